// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

ScriptedRandom::ScriptedRandom(QList<double> script, quint32 seed)
    : m_script(std::move(script)), m_fallback(seed)
{}

double ScriptedRandom::next()
{
    // Counted before the script is checked, so draws() also counts numbers that came from the
    // seeded generator.
    ++m_draws;
    if (!m_script.isEmpty())
        return m_script.dequeue();
    // Once set, overrun stays true even if script() queues more numbers later.
    m_overrun = true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_fallback);
}

void RecordingPause::pause(int milliseconds)
{
    pauses.append(milliseconds);
    if (onPause)
        onPause(milliseconds);
}

QSizeF FixedTextMeasure::textSize(const QString &text, const FontSpec &font) const
{
    // Width is 10 twips per character per point of font size, height 20 × 1.16 per point: "Cow" at
    // size 12 gives 3 × 12 × 10 = 360 by 12 × 20 × 1.16 = 278.4.
    return {text.size() * font.size * 10, lineHeight(font)};
}

double FixedTextMeasure::lineHeight(const FontSpec &font) const
{
    return font.size * 20 * 1.16;
}

void ScriptedDialogs::messageBox(const QString &prompt, const QString &title)
{
    messages.append({prompt, title});
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &prompt, const QString &title)
{
    // Recorded before the answer is looked at, so a box that got no answer still shows up in
    // inputBoxes.
    inputBoxes.append({prompt, title});
    if (inputAnswers.isEmpty())
        return std::nullopt;
    return inputAnswers.dequeue();
}

std::optional<MenuId> ScriptedDialogs::popupMenu(MenuId menu)
{
    popups.append(menu);
    if (popupAnswers.isEmpty())
        return std::nullopt;
    return popupAnswers.dequeue();
}
