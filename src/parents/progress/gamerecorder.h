// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/gameobserver.h"
#include "gamerecord.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

class Form1;

// Where the recorder reads the time: the wall clock for when a game began and ended, a
// steady clock for how long a turn took (the wall clock may jump).
class RecordClock
{
public:
    virtual ~RecordClock() = default;
    virtual QDateTime now() const = 0;    // UTC
    virtual qint64 elapsedMs() const = 0; // steady, from any fixed origin
};

class SystemClock final : public RecordClock
{
public:
    SystemClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// Watches the game and puts together the record of each one, handing it over when the game
// ends: finished when its report is printed, unfinished when another game starts over it
// (Start, a change of language) or the window closes, if anything was answered in it. It only
// reads the window state.
class GameRecorder final : public GameObserver
{
public:
    using Sink = std::function<void(const GameRecord &)>;

    GameRecorder(const Form1 &form, const RecordClock &clock, Sink sink);

    // The game on screen, if one is being played, ends unfinished (the window closes).
    void abandon();
    bool playing() const { return m_game.has_value(); }

    static QString gestureName(Gesture how);

    void gameStarted() override;
    void turnShown(int animal, const QString &rightName, const QStringList &words) override;
    void answeredRight(int animal, const QString &name, Gesture how) override;
    void answeredWrong(int animal, const QString &word, Gesture how) override;
    void gameFinished() override;

private:
    QString language() const;
    void closeTurn();
    void hand(bool finished);

    const Form1 &m_form;
    const RecordClock &m_clock;
    Sink m_sink;
    std::optional<GameRecord> m_game;
    std::optional<TurnRecord> m_turn;
    qint64 m_turnShownMs = 0;
};
