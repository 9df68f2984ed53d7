// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fontspec.h"
#include "menus.h"

#include <QSizeF>
#include <QString>

#include <optional>

// The only ways the handlers reach the world outside the window state. Each has a real
// implementation in the shell and a scripted one for the tests.

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // 0 <= r < 1
    virtual double next() = 0;

    // A random whole number below n: floor(r * n), 0 when n is 0.
    int below(int n);
};

class Pause
{
public:
    virtual ~Pause() = default;
    // Shows the window as it now stands, then waits; no input is handled meanwhile.
    virtual void pause(int milliseconds) = 0;
};

class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // Size of one line of text in twips, as a label that sizes itself to its caption.
    virtual QSizeF textSize(const QString &text, const FontSpec &font) const = 0;
    // Height of one printed line in twips.
    virtual double lineHeight(const FontSpec &font) const = 0;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A modal box with the warning icon and one OK button. Line breaks are single CRs.
    virtual void messageBox(const QString &prompt, const QString &title) = 0;
    // A modal one-line input box with OK and Cancel: the typed text, empty for Cancel;
    // nullopt when no box can be shown at all (the program is closing).
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title) = 0;
    // Pops up a hidden menu at the pointer; the item chosen, if any.
    virtual std::optional<MenuId> popupMenu(MenuId menu) = 0;
};
