// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// While one lives, Qt's messages from the calling thread are dropped; other threads' pass on
// as before. The sound library warns on the console about a missing server or device, and a
// child's game has nothing to say about that.
class QuietThread
{
public:
    QuietThread();
    ~QuietThread();
    QuietThread(const QuietThread &) = delete;
    QuietThread &operator=(const QuietThread &) = delete;
};
