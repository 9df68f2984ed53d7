// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parents/progress/gamerecord.h"
#include "progressdata.h"

#include <QDate>
#include <QSqlDatabase>

#include <memory>

class QIODevice;
class QSqlQuery;

// The record of games in one SQLite file, through one connection: used on the thread that
// made it. Every call returns; none throws or asks. When the file cannot be written, status()
// says why and the caller keeps what it could not save.
class RecordStore
{
public:
    // The newest layout of the file; older ones are brought up to it when opened.
    static constexpr int SchemaVersion = 1;
    // How long a write waits for another copy of the game to finish its own.
    static constexpr int BusyTimeoutMs = 5000;

    // connection: a name unique in the process
    explicit RecordStore(const QString &connection);
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    // Opens the file, or makes it and its folder. A file that cannot be read as a record
    // of games is moved aside (renamed with the date) and a new one begun. today: the date in
    // that name.
    void open(const QString &path, const QDate &today = QDate::currentDate());
    void close();
    bool isOpen() const;
    const StoreStatus &status() const { return m_status; }
    QString path() const { return m_path; }

    // Writes the game and its turns in one transaction; false when nothing was written.
    bool save(const GameRecord &game);
    ProgressData progress();
    // Every game, one row a turn, as CSV (RFC 4180, UTF-8). false: a read failed.
    bool writeCsv(QIODevice &out);
    bool forgetAll();

private:
    enum class Outcome { Ok, Unreadable, Failed };

    Outcome openConnection();
    Outcome prepare();
    bool migrate(int from);
    void putAside(const QDate &today);
    void fail(const QString &reason);
    void failWith(const QSqlQuery &query);
    bool exec(const QString &sql);
    bool commitOrRollBack(bool ok);

    QString m_connection;
    QString m_path;
    StoreStatus m_status;
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};
