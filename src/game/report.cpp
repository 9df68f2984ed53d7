// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include "form/form1.h"
#include "options/infoscreens.h"

#include <array>
#include <charconv>
#include <cmath>

double Report::score(qint64 shots, qint64 mistakes)
{
    // The subtraction and product are taken in 64 bits before the division: 3 shots with 1 mistake
    // gives (3 - 1) * 100 / 3 = 66.666..., which rounds to 66.67.
    const double q = double((shots - mistakes) * 100) / double(shots);
    // Printing to two places rounds the exact binary value, ties to even, as the
    // C library does; reading it back gives the rounded score.
    std::array<char, 64> digits {};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), q,
                                            std::chars_format::fixed, 2);
    // If the digits cannot be written, the score is returned unrounded.
    if (error != std::errc())
        return q;
    double rounded = 0;
    std::from_chars(digits.data(), end, rounded);
    return rounded;
}

QString Report::reportNumber(double value)
{
    std::array<char, 64> digits {};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed, 2);
    // Qt's own formatting is the fallback if to_chars fails; both give two decimals.
    QString text = error == std::errc() ? QString::fromLatin1(digits.data(), end - digits.data())
                                        : QString::number(value, 'f', 2);
    // Zeros are trimmed only after a point, so "10.00" becomes "10." and then "10", "66.70"
    // becomes "66.7", and " 10" keeps its zero.
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // Only values below one lose their leading zero: "0.67" becomes ".67". "0.00" has already been
    // trimmed to "0", so it prints as " 0".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return QLatin1Char(' ') + text;
}

void Report::ShowReport()
{
    WindowState &s = m_form.state();
    // The turn's picture and words are hidden so that the report stands alone on the window.
    s.Image1(s.CurrentAnimal).visible = false;
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        s.Label(i).visible = false;
    TextSurface &surface = s.surface;
    surface.clear();
    InfoScreens &screens = m_form.infoScreens;

    // A new random bright colour is picked before each line, so the lines can differ in colour.
    screens.pickBrightColour();
    surface.print(QStringLiteral(" REPORT & STATS  "));
    surface.print(QString());
    screens.pickBrightColour();
    surface.print(QStringLiteral(" Total shots : ") + reportNumber(s.Shots));
    screens.pickBrightColour();
    surface.print(QStringLiteral(" Mistakes : ") + reportNumber(s.Mistakes));
    surface.print(QString());
    // With no shots there is no score to print, and gameFinished is not told.
    if (s.Shots < 1)
        return;
    const double percent = score(s.Shots, s.Mistakes);
    screens.pickBrightColour();
    surface.print(QStringLiteral(" Score : ") + reportNumber(percent) + QLatin1Char('%'));
    m_form.observers().gameFinished();
}
