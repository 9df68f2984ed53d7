// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parents/progress/gamerecord.h"
#include "progressdata.h"

#include <QObject>

#include <memory>

class RecordStore;

// The record of games on its own thread: every method runs there, called through
// QMetaObject::invokeMethod, and answers with a signal. Games that could not be written wait
// here and are tried again before the next one, so a disk that was full loses nothing while
// the program runs.
class RecordsWorker : public QObject
{
    Q_OBJECT

public:
    // At most this many games wait in memory; past it the oldest is let go.
    static constexpr int MaxWaiting = 10'000;

    explicit RecordsWorker(QObject *parent = nullptr);
    ~RecordsWorker() override;

    void open(const QString &path);
    void save(const GameRecord &game);
    void close();
    void sendProgress();
    void exportCsv(const QString &file);
    void forgetAll();

    int waiting() const { return int(m_waiting.size()); }

Q_SIGNALS:
    // The games kept changed (one was saved, or all forgotten).
    void changed();
    void progressReady(const ProgressData &data);
    void exported(bool ok, const QString &message);

private:
    bool writeWaiting();

    std::unique_ptr<RecordStore> m_store;
    QString m_path;
    QList<GameRecord> m_waiting;
};
