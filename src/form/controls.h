// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"
#include "fontspec.h"

#include <QList>
#include <QRectF>
#include <QString>

class TextMeasure;

// The controls of the window as plain data. Positions and sizes are in twips, measured from
// the top-left corner of the client area.

// A word label: an opaque coloured box that sizes itself to its caption.
class WordLabel
{
public:
    explicit WordLabel(const TextMeasure *measure = nullptr);

    // The size a word rests at: only an answer's animation changes it, and puts it back.
    static constexpr double DesignedFontSize = 72;

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QString &fontName() const { return m_font.name; }
    void setFontName(const QString &name);
    double fontSize() const { return m_font.size; }
    void setFontSize(double points);
    const FontSpec &font() const { return m_font; }

    double width() const { return m_width; }
    double height() const { return m_height; }
    QRectF rect() const { return {left, top, m_width, m_height}; }

    double left = 0;
    double top = 0;
    bool visible = false;
    Colour backColor = Palette::DarkBlue;
    Colour foreColor = Palette::White;

private:
    void autoSize();

    const TextMeasure *m_measure;
    QString m_caption;
    FontSpec m_font {QStringLiteral("Trebuchet MS"), DesignedFontSize, true};
    double m_width = 0;
    double m_height = 0;
};

// A picture control: shows its photograph at its natural size, 15 twips to a pixel.
struct Picture
{
    QString photograph; // resource path; empty for the slot that stands for no animal
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;

    QRectF rect() const { return {left, top, width, height}; }
};

// A filled rectangle.
struct Shape
{
    double left = 240;
    double top = 7440;
    double width = 735;
    double height = 495;
    bool visible = false;
    Colour fillColor = Palette::BrightGreen;

    QRectF rect() const { return {left, top, width, height}; }
};

// One line of text printed on the window surface.
struct PrintedLine
{
    QString text;
    Colour color = Palette::White;
    FontSpec font;
    double top = 0;

    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};

// The window as a text surface: lines printed one under the other from the top-left corner.
class TextSurface
{
public:
    explicit TextSurface(const TextMeasure *measure = nullptr) : m_measure(measure) {}

    void clear();
    void print(const QString &text);
    const QList<PrintedLine> &lines() const { return m_lines; }

    FontSpec font {QStringLiteral("Trebuchet MS"), 48, true};
    Colour foreColor = Palette::White;

private:
    const TextMeasure *m_measure;
    QList<PrintedLine> m_lines;
    double m_printY = 0;
};

// Labels and pictures share one layer; this names one of them for the stacking order.
struct ControlRef
{
    enum Kind { HiLite, Label, Image } kind = HiLite;
    int index = 0;

    friend bool operator==(const ControlRef &, const ControlRef &) = default;
};
