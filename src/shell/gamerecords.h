// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parents/progress/gamerecorder.h"

#include <QList>
#include <QObject>

class Form1;
class RecordsInterface;
class QWidget;

// The record of games beside the window: the recorder watches every game, and each game it
// hands over goes to the plugin that keeps it. The plugin is loaded after the first frame;
// games that end before then wait for it. Without the plugin the game plays on, unrecorded.
class GameRecords : public QObject
{
    Q_OBJECT

public:
    explicit GameRecords(Form1 &form, QObject *parent = nullptr);
    ~GameRecords() override;

    // The listener to add beside the game.
    GameObserver &recorder() { return m_recorder; }
    // Loads the plugin and opens the record, once.
    void load();
    // The game on screen ends unfinished and every game is written: the window closes.
    void end();
    // The Progress page, or a page that says in one line why there is none.
    QWidget *createProgressPage(QWidget *parent);

    // games.sqlite in the user's data folder.
    static QString databasePath();

private:
    void keep(const GameRecord &game);

    Form1 &m_form;
    SystemClock m_clock;
    GameRecorder m_recorder;
    RecordsInterface *m_plugin = nullptr;
    bool m_tried = false;
    bool m_ended = false;
    QList<GameRecord> m_waiting;
};
