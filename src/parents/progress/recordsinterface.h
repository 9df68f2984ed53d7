// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gamerecord.h"

#include <QtPlugin>

class QWidget;

// What the plugin that keeps the record of games offers the program. Its libraries (the
// database, the chart) are loaded with it, after the first frame. Every call comes on the GUI
// thread and returns at once; the writing happens on the plugin's own thread.
class RecordsInterface
{
public:
    virtual ~RecordsInterface() = default;

    // Opens the record kept in this file, making it (and its folder) if need be.
    virtual void open(const QString &path) = 0;
    // Keeps a game. When it cannot be written it is tried again with the next one.
    virtual void save(const GameRecord &game) = 0;
    // Waits until every game handed over has been written or has failed, and closes the
    // record: the window closes. open() opens it again.
    virtual void finish() = 0;
    // The Progress page for the Parents window. photographs: the resource of each animal's
    // picture, by animal number (0, the empty slot, has none).
    virtual QWidget *createProgressPage(const QStringList &photographs, QWidget *parent) = 0;
};

#define RecordsInterface_iid "io.github.barnyvale.RecordsInterface/1"
Q_DECLARE_INTERFACE(RecordsInterface, RecordsInterface_iid)
