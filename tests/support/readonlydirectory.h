// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "asnobody.h"

#include <QFile>
#include <QString>

#include <optional>

#include <sys/stat.h>

// Makes a directory refuse new entries by its mode, as a parent's own account meets it: root,
// who ignores modes, plays as nobody meanwhile. The directories above it must let others
// through. Undone by lift() or when it goes out of scope.
class ReadOnlyDirectory
{
public:
    explicit ReadOnlyDirectory(const QString &path) : m_path(path)
    {
        m_done = ::chmod(qPrintable(path), 0555) == 0;
        if (::geteuid() == 0)
            m_nobody.emplace();
    }
    ~ReadOnlyDirectory() { lift(); }
    ReadOnlyDirectory(const ReadOnlyDirectory &) = delete;
    ReadOnlyDirectory &operator=(const ReadOnlyDirectory &) = delete;

    void lift()
    {
        m_nobody.reset();
        ::chmod(qPrintable(m_path), 0755);
    }

    QString how() const
    {
        return m_nobody ? QStringLiteral("mode 0555, as nobody") : QStringLiteral("mode 0555");
    }

    // Whether creating a file there really fails.
    bool holds() const
    {
        if (!m_done)
            return false;
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString m_path;
    std::optional<AsNobody> m_nobody;
    bool m_done = false;
};
