// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quietthread.h"

#include <QMutex>
#include <QtGlobal>

#include <atomic>

namespace {
thread_local int t_depth = 0;
// Quiet threads across the process; the filter stands while there is one.
QMutex s_lock;
int s_quietThreads = 0;
std::atomic<QtMessageHandler> s_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_depth > 0)
        return;
    if (const QtMessageHandler previous = s_previous.load())
        previous(type, context, message);
}
} // namespace

// The filter stands only while a quiet thread needs it, so it never outlives this plugin. It
// is put up once for all threads: a second thread putting it up again would take it for the
// handler before it.
QuietThread::QuietThread()
{
    if (t_depth++ > 0)
        return;
    const QMutexLocker lock(&s_lock);
    if (s_quietThreads++ == 0)
        s_previous = qInstallMessageHandler(filter);
}

QuietThread::~QuietThread()
{
    if (--t_depth > 0)
        return;
    const QMutexLocker lock(&s_lock);
    if (--s_quietThreads == 0)
        qInstallMessageHandler(s_previous.exchange(nullptr));
}
