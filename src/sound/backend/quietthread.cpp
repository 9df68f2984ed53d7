// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quietthread.h"

#include <QtGlobal>

#include <atomic>

namespace {
thread_local int t_depth = 0;
std::atomic<QtMessageHandler> s_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_depth > 0)
        return;
    if (const QtMessageHandler previous = s_previous.load())
        previous(type, context, message);
}
} // namespace

// The filter stands only while a quiet thread needs it, so it never outlives this plugin.
QuietThread::QuietThread()
{
    if (t_depth++ == 0)
        s_previous = qInstallMessageHandler(filter);
}

QuietThread::~QuietThread()
{
    if (--t_depth == 0)
        qInstallMessageHandler(s_previous.exchange(nullptr));
}
