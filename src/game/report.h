// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Form1;

// The report printed on the window when the last animal of a game has been named.
class Report
{
public:
    explicit Report(Form1 &form) : m_form(form) {}

    void ShowReport();

    // Right answers in per cent, rounded to two decimals, half-way to even. 1 <= shots
    static double score(qint64 shots, qint64 mistakes);
    // " 10", " 66.67", " .67", " 0": a sign place, no trailing zeros, no zero before the
    // point, and a point whatever the user's locale. 0 <= value
    static QString reportNumber(double value);

private:
    Form1 &m_form;
};
