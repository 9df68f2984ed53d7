// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parents/progress/recordsinterface.h"

#include <QObject>
#include <QThread>

class RecordsWorker;

// The record of games as the program sees it: everything is handed to a worker on a thread of
// its own, so a save never holds up the game's drawing.
class RecordsService : public QObject, public RecordsInterface
{
    Q_OBJECT
    Q_INTERFACES(RecordsInterface)

public:
    explicit RecordsService(QObject *parent = nullptr);
    ~RecordsService() override;

    void open(const QString &path) override;
    void save(const GameRecord &game) override;
    void finish() override;
    QWidget *createProgressPage(const QStringList &photographs, QWidget *parent) override;

    RecordsWorker *worker() const { return m_worker; }
    // Waits until everything handed over so far is done.
    void wait();

private:
    void run();

    QThread m_thread;
    RecordsWorker *m_worker;
};
