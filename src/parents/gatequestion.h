// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A sum of two two-digit numbers written in words: easy for a reader, out of reach for a
// child who cannot read yet, who might otherwise press the right button by chance.
class GateQuestion
{
public:
    // 10 <= a, b <= 99
    GateQuestion(int a, int b);
    // Drawn from the system's generator, never from the game's, so the game's draws stay the
    // same whether the door is opened or not.
    static GateQuestion random();

    QString text() const;
    int answer() const { return m_a + m_b; }
    // Digits, with spaces around them allowed.
    bool accepts(const QString &typed) const;

    // 0 <= n <= 999
    static QString inWords(int n);

private:
    int m_a;
    int m_b;
};
