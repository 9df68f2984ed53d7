// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/fontspec.h"

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

// The one place where the face names the window asks for meet the fonts the program
// carries, so the game looks the same on every machine.
namespace FontMap {
// Height of a line, in ems.
inline constexpr double LineHeight = 1.16;

// Registers all the bundled fonts now, after the application object exists. Without it each
// face is registered when a font of it is first asked for.
void registerFonts();
// The font to draw with, sized in twips (20 to a point) for a painter that works in twips.
QFont font(const FontSpec &spec);
// The height of a line of that font, in twips.
double lineHeight(const FontSpec &spec);
// The same font sized in pixels at 96 dpi, times scale, for widgets.
QFont widgetFont(const FontSpec &spec, double scale);
// The text to draw for a caption: a symbol font's letters become the pictures they stand for.
QString displayText(const FontSpec &spec, const QString &caption);

// A caption laid out on one line in a box that holds all of its ink: a script face's swashes
// reach past the advance width, and the bundled faces reserve more room above and below than
// the line height the window was designed with. In the units of font(): twips.
struct TextBox
{
    QSizeF size;
    QPointF baseline; // where the text starts, from the box's top-left corner
};
TextBox textBox(const FontSpec &spec, const QString &caption);
} // namespace FontMap
