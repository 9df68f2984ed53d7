// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamerecorder.h"

#include "form/form1.h"
#include "game/report.h"
#include "vocabulary/languages.h"
#include "vocabulary/nametables.h"

#include <limits>

namespace {
// Names are kept as a parent reads them: some built-in names end in a space.
QString tidy(const QString &name)
{
    return name.trimmed();
}

// The game's own counters stop at the top of their range; so do these.
void countOne(qint64 &counter, qint64 top)
{
    if (counter < top)
        ++counter;
}
} // namespace

GameRecorder::GameRecorder(const Form1 &form, const RecordClock &clock, Sink sink)
    : m_form(form), m_clock(clock), m_sink(std::move(sink))
{}

QString GameRecorder::gestureName(Gesture how)
{
    switch (how) {
    case Gesture::Pull:
        return QStringLiteral("pull");
    case Gesture::DoubleClick:
        return QStringLiteral("double-click");
    case Gesture::Keyboard:
        return QStringLiteral("keyboard");
    case Gesture::FrameDrag:
        break;
    }
    return QStringLiteral("drag");
}

QString GameRecorder::language() const
{
    const std::optional<BuiltInLanguage> language = checkedLanguage(m_form.state().menus);
    return language ? NameTables::languageName(*language) : QStringLiteral("Extra");
}

void GameRecorder::gameStarted()
{
    // A game still open was left for this one.
    abandon();
    GameRecord game;
    game.started = m_clock.now();
    game.language = language();
    game.labelCount = m_form.state().LabelCount;
    m_game = game;
}

void GameRecorder::turnShown(int animal, const QString &rightName, const QStringList &words)
{
    Q_UNUSED(words);
    if (!m_game)
        return;
    closeTurn();
    TurnRecord turn;
    turn.animal = animal;
    turn.rightName = tidy(rightName);
    m_turn = turn;
    m_turnShownMs = m_clock.elapsedMs();
}

void GameRecorder::answeredWrong(int animal, const QString &word, Gesture how)
{
    Q_UNUSED(animal);
    Q_UNUSED(how);
    if (!m_game || !m_turn)
        return;
    countOne(m_game->shots, std::numeric_limits<qint32>::max());
    countOne(m_game->mistakes, std::numeric_limits<qint32>::max());
    m_turn->wrongWords.append(tidy(word));
}

void GameRecorder::answeredRight(int animal, const QString &name, Gesture how)
{
    Q_UNUSED(animal);
    Q_UNUSED(name);
    if (!m_game || !m_turn)
        return;
    countOne(m_game->shots, std::numeric_limits<qint32>::max());
    m_turn->answeredBy = gestureName(how);
    closeTurn();
}

void GameRecorder::gameFinished()
{
    if (!m_game)
        return;
    // The report's own counters, and its score as printed.
    const WindowState &s = m_form.state();
    m_game->shots = s.Shots;
    m_game->mistakes = s.Mistakes;
    if (s.Shots >= 1)
        m_game->score = Report::score(s.Shots, s.Mistakes);
    hand(true);
}

void GameRecorder::abandon()
{
    if (m_game)
        hand(false);
}

// A turn is kept once anything was answered in it; the empty slot shown before the report,
// or an animal left before any word reached it, is not a turn.
void GameRecorder::closeTurn()
{
    if (!m_turn)
        return;
    if (!m_turn->answeredBy.isEmpty() || !m_turn->wrongWords.isEmpty()) {
        m_turn->seconds = double(qMax<qint64>(0, m_clock.elapsedMs() - m_turnShownMs)) / 1000.0;
        m_game->turns.append(*m_turn);
    }
    m_turn.reset();
}

// A game left before any word reached a photograph (Start pressed twice, a language tried
// out) says nothing about the child and is not kept.
void GameRecorder::hand(bool finished)
{
    closeTurn();
    if (!finished && m_game->shots == 0) {
        m_game.reset();
        return;
    }
    m_game->finished = finished;
    m_game->ended = m_clock.now();
    const GameRecord game = std::move(*m_game);
    m_game.reset();
    m_sink(game);
}
