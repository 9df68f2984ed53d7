// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "labeloptions.h"

#include "form/form1.h"

namespace {
void setLabelFont(WindowState &s, const QString &fontName)
{
    for (int j = 1; j <= WindowState::LabelSlots; ++j)
        s.Label(j).setFontName(fontName);
}
} // namespace

// The labels now on screen stay as they are; the next animal shows the new count.
void LabelOptions::setLabelCount(int count)
{
    WindowState &s = m_form.state();
    s.LabelCount = qint16(count);
    s.menus[MenuId::Labels].caption = QStringLiteral("Labels : ") + QString::number(count);
}

// Names and captions are converted together, so a right answer stays right. The list rows
// keep their text until a Reset.
void LabelOptions::setCase(bool upper)
{
    WindowState &s = m_form.state();
    const auto convert = [upper](const QString &text) {
        return upper ? text.toUpper() : text.toLower();
    };
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.AnimalNames[std::size_t(i)] = convert(s.AnimalNames[std::size_t(i)]);
    for (int j = 1; j <= WindowState::LabelSlots; ++j)
        s.Label(j).setCaption(convert(s.Label(j).caption()));
    s.menus[MenuId::FontCase].caption =
            upper ? QStringLiteral("Case : Uppercase") : QStringLiteral("Case : Lowercase");
}

void LabelOptions::Capitals()
{
    WindowState &s = m_form.state();
    setLabelFont(s, QStringLiteral("tahoma"));
    s.menus[MenuId::Fonts].caption = QStringLiteral("Font : Capitals");
}

void LabelOptions::Cursive()
{
    WindowState &s = m_form.state();
    setLabelFont(s, QStringLiteral("script mt bold"));
    s.menus[MenuId::Fonts].caption = QStringLiteral("Font : Cursive");
}
