// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "seams.h"

// The label is sized at once, so with a measure it matches the empty caption in the designed font;
// with none, width and height stay 0.
WordLabel::WordLabel(const TextMeasure *measure) : m_measure(measure)
{
    autoSize();
}

void WordLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    autoSize();
}

void WordLabel::setFontName(const QString &name)
{
    m_font.name = name;
    autoSize();
}

void WordLabel::setFontSize(double points)
{
    m_font.size = points;
    autoSize();
}

void WordLabel::autoSize()
{
    // Width and height keep their last values when there is no measure; each setter calls this, so
    // the box follows its text otherwise.
    if (!m_measure)
        return;
    const QSizeF size = m_measure->textSize(m_caption, m_font);
    m_width = size.width();
    m_height = size.height();
}

void TextSurface::clear()
{
    m_lines.clear();
    // The next print starts at the top again.
    m_printY = 0;
}

void TextSurface::print(const QString &text)
{
    m_lines.append(PrintedLine {text, foreColor, font, m_printY});
    // The next line's top moves down by this font's line height as it stands now; with no measure
    // every line is printed at 0.
    m_printY += m_measure ? m_measure->lineHeight(font) : 0;
}
