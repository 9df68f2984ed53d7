// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsservice.h"

#include "progresspage.h"
#include "recordsworker.h"

// The worker is made on this thread and run() moves it to the records thread; registering
// ProgressData lets it cross threads in queued calls.
RecordsService::RecordsService(QObject *parent) : QObject(parent), m_worker(new RecordsWorker)
{
    qRegisterMetaType<ProgressData>();
    m_thread.setObjectName(QStringLiteral("records"));
    run();
}

RecordsService::~RecordsService()
{
    finish();
    delete m_worker;
}

void RecordsService::run()
{
    // A second start does nothing; after finish() the worker is back on this thread, so it is
    // moved over again.
    if (m_thread.isRunning())
        return;
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);
}

void RecordsService::open(const QString &path)
{
    run();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, path] { worker->open(path); });
}

void RecordsService::save(const GameRecord &game)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, game] { worker->save(game); });
}

void RecordsService::wait()
{
    // Queues an empty call and blocks until it runs; calls to the worker run in order, so all
    // earlier ones are done by then.
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(
                m_worker, [] {}, Qt::BlockingQueuedConnection);
}

void RecordsService::finish()
{
    if (!m_thread.isRunning())
        return;
    // The connection is closed on the thread that opened it, and the worker comes back here
    // until the record is opened again.
    QMetaObject::invokeMethod(
            m_worker,
            [worker = m_worker, here = QThread::currentThread()] {
                worker->close();
                worker->moveToThread(here);
            },
            Qt::BlockingQueuedConnection);
    // The thread stops only once the worker has closed and moved back here.
    m_thread.quit();
    m_thread.wait();
}

QWidget *RecordsService::createProgressPage(const QStringList &photographs, QWidget *parent)
{
    return new ProgressPage(m_worker, photographs, parent);
}
