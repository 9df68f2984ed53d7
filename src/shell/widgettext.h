// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Dialog texts break lines with a single CR; widgets want LF.
inline QString widgetText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A menu caption shows "&" as itself, not as a shortcut mark.
inline QString menuText(QString caption)
{
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}
