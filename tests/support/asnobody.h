// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <unistd.h>

// Root reads and writes past file modes. A test of what a parent's own account meets (a
// folder it may not write, a file it may not read) plays as the unprivileged user "nobody"
// while one of these lives; for any other user it does nothing. The paths the test uses must
// be reachable by others, as under /tmp.
class AsNobody
{
public:
    static constexpr uid_t Nobody = 65534;

    AsNobody() : m_dropped(::geteuid() == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0) {}
    ~AsNobody()
    {
        if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot become root again");
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    bool m_dropped;
};
