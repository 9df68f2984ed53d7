// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gatequestion.h"

#include <QRandomGenerator>

#include <array>

GateQuestion::GateQuestion(int a, int b) : m_a(a), m_b(b) {}

GateQuestion GateQuestion::random()
{
    QRandomGenerator *generator = QRandomGenerator::system();
    // bounded() leaves out its upper bound, so a runs from 11 to 59 and b from 11 to 39. Every
    // answer therefore lies between 22 and 98: two digits, and within the dialog's validator.
    return GateQuestion(generator->bounded(11, 60), generator->bounded(11, 40));
}

QString GateQuestion::text() const
{
    return QStringLiteral("What is %1 plus %2?").arg(inWords(m_a), inWords(m_b));
}

bool GateQuestion::accepts(const QString &typed) const
{
    bool ok = false;
    // The text is trimmed first, so " 57 " counts as 57. A space inside the digits, a letter, or a
    // number too large for int leaves ok false.
    const int value = typed.trimmed().toInt(&ok, 10);
    return ok && value == answer();
}

QString GateQuestion::inWords(int n)
{
    static constexpr std::array<const char *, 20> small = {
            "zero",     "one",     "two",     "three",     "four",     "five",    "six",
            "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
            "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char *, 10> tens = {
            "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 20)
        return QLatin1String(small[std::size_t(n)]);
    if (n < 100) {
        // Tens and units are joined by a hyphen: 47 gives "forty-seven", and 40 gives just
        // "forty".
        QString words = QLatin1String(tens[std::size_t(n / 10)]);
        if (n % 10)
            words += QLatin1Char('-') + QLatin1String(small[std::size_t(n % 10)]);
        return words;
    }
    // The rest after the hundreds goes through the same function again: 305 gives "three hundred
    // and five", and 300 gives just "three hundred".
    QString words = QLatin1String(small[std::size_t(n / 100)]) + QStringLiteral(" hundred");
    if (n % 100)
        words += QStringLiteral(" and ") + inWords(n % 100);
    return words;
}
