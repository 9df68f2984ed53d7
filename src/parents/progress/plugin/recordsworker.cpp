// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsworker.h"

#include "recordstore.h"

#include <QDir>
#include <QSaveFile>

namespace {
// One name a thread: connections are not shared between threads.
QString connectionName(const QObject *owner)
{
    // The worker's address in hex makes the name differ between live workers: a worker at 0x7f10
    // is named "barnyvale-records-7f10".
    return QStringLiteral("barnyvale-records-%1").arg(quintptr(owner), 0, 16);
}
} // namespace

RecordsWorker::RecordsWorker(QObject *parent) : QObject(parent) {}

RecordsWorker::~RecordsWorker() = default;

void RecordsWorker::open(const QString &path)
{
    m_path = path;
    // The store is made once and reused on a later open; after close() has reset it, the next open
    // makes a new one.
    if (!m_store)
        m_store = std::make_unique<RecordStore>(connectionName(this));
    m_store->open(path);
    // Games queued before the store opened, or while it was closed, are written now, and changed()
    // is sent only if at least one was.
    if (writeWaiting())
        Q_EMIT changed();
}

void RecordsWorker::close()
{
    // m_path and the waiting games stay, so save() keeps queueing them until open() runs again.
    m_store.reset();
}

void RecordsWorker::save(const GameRecord &game)
{
    // At the cap the oldest is dropped first, so the list never holds more than MaxWaiting games.
    if (m_waiting.size() >= MaxWaiting)
        m_waiting.removeFirst();
    m_waiting.append(game);
    // A folder that could not be written may be writable now.
    if (m_store && !m_store->isOpen() && !m_path.isEmpty())
        m_store->open(m_path);
    if (writeWaiting())
        Q_EMIT changed();
}

bool RecordsWorker::writeWaiting()
{
    if (!m_store || !m_store->isOpen())
        return false;
    bool wrote = false;
    // Writing stops at the first failure, so games keep their order and the one that failed stays
    // first for the next attempt.
    while (!m_waiting.isEmpty() && m_store->save(m_waiting.constFirst())) {
        m_waiting.removeFirst();
        wrote = true;
    }
    return wrote;
}

void RecordsWorker::sendProgress()
{
    ProgressData data;
    if (m_store)
        data = m_store->progress();
    data.waiting = waiting();
    Q_EMIT progressReady(data);
}

void RecordsWorker::exportCsv(const QString &file)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (!m_store || !m_store->isOpen()) {
        Q_EMIT exported(false, QStringLiteral("The games could not be exported: there is no "
                                              "record of games to read."));
        return;
    }
    // QSaveFile replaces the target only on commit(), so any failure below leaves an existing file
    // as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        Q_EMIT exported(false, QStringLiteral("The games could not be exported to %1: %2")
                                       .arg(shown, out.errorString()));
        return;
    }
    if (!m_store->writeCsv(out)) {
        out.cancelWriting();
        // If the file itself reported no error, the failure came from reading the store.
        const QString why = out.error() != QFileDevice::NoError
                                    ? out.errorString()
                                    : QStringLiteral("the record of games could not be read");
        Q_EMIT exported(
                false, QStringLiteral("The games could not be exported to %1: %2").arg(shown, why));
        return;
    }
    if (!out.commit()) {
        Q_EMIT exported(false, QStringLiteral("The games could not be exported to %1: %2")
                                       .arg(shown, out.errorString()));
        return;
    }
    Q_EMIT exported(true, QStringLiteral("The games were exported to %1.").arg(shown));
}

void RecordsWorker::forgetAll()
{
    // Games waiting in memory are dropped even when the store is closed, and changed() is sent
    // either way.
    m_waiting.clear();
    if (m_store && m_store->isOpen())
        m_store->forgetAll();
    Q_EMIT changed();
}
