// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// How the record of games stands, said in one line on the Progress page.
struct StoreStatus
{
    enum class State {
        Closed,  // not opened yet
        Kept,    // games are being kept
        NotKept, // games are not being kept: reason says why
    };
    State state = State::Closed;
    QString reason;
    // The file an unreadable record was moved to before a new one was begun.
    QString putAside;

    bool keeping() const { return state == State::Kept; }
    // The line for the page; empty when there is nothing to say.
    QString line() const;
};

// A finished game on the chart.
struct ScorePoint
{
    QDateTime ended;
    double score = 0; // per cent, as the report printed it

    bool operator==(const ScorePoint &) const = default;
};

// A wrong word the child took for an animal, and how often.
struct MistakenFor
{
    QString word;
    int times = 0;

    bool operator==(const MistakenFor &) const = default;
};

// An animal the child named wrongly, in one language.
struct MissedAnimal
{
    QString language;
    int animal = 0;
    QString name;                // its right name, as last shown
    int times = 0;               // wrong words chosen for it in all
    QList<MistakenFor> takenFor; // most often first

    bool operator==(const MissedAnimal &) const = default;
};

// What the Progress page shows.
struct ProgressData
{
    StoreStatus status;
    int games = 0;
    int unfinished = 0;
    int waiting = 0;            // games not written yet, kept in memory
    QList<ScorePoint> scores;   // finished games, oldest first
    QList<MissedAnimal> missed; // by language, then most missed first
};

Q_DECLARE_METATYPE(ProgressData)
