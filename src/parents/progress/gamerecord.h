// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One animal of a game: what the child was shown and how it was named.
struct TurnRecord
{
    int animal = 0; // 1..20; 0 is the empty slot of a game without animals
    QString rightName;
    QStringList wrongWords; // each wrong word chosen before the right one, in order
    // "drag", "pull", "double-click" or "keyboard"; empty when the game ended before the
    // right word was given
    QString answeredBy;
    double seconds = 0; // from the animal shown to the right answer (or the game's end)

    bool operator==(const TurnRecord &) const = default;
};

// One game as a parent sees it later: plain data, the same whether it is kept or not.
struct GameRecord
{
    QDateTime started; // UTC
    QDateTime ended;
    QString language; // as on the Language menu: "English", "Italian", ..., "Extra"
    int labelCount = 2;
    qint64 shots = 0;
    qint64 mistakes = 0;
    std::optional<double> score; // as the report printed it; none for an unfinished game
    bool finished = false;
    QList<TurnRecord> turns;

    bool operator==(const GameRecord &) const = default;
};
