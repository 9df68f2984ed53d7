// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
// SQLite's primary result codes that the store tells apart.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    ReadOnly = 8,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADb = 26,
};

// The native code arrives as text; text that is not a number gives 0, which matches none of the
// codes above. An extended code of 266 gives 266 & 0xff = 10, IoErr.
int codeOf(const QSqlError &error)
{
    // Extended codes carry the primary one in their low byte.
    return error.nativeErrorCode().toInt() & 0xff;
}

// Only a damaged file or one that is not a database counts: open() puts just these aside, while a
// full disk, a lock or a refused folder leaves the file where it is.
bool unreadable(const QSqlError &error)
{
    const int code = codeOf(error);
    return code == Corrupt || code == NotADb;
}

// The reason a parent reads after "Games are not being kept: ".
QString reasonFor(const QSqlError &error, const QString &path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    switch (codeOf(error)) {
    case Full:
        return QStringLiteral("the disk is full");
    case Perm:
    case ReadOnly:
    case CantOpen:
        return QStringLiteral("the folder %1 cannot be written").arg(folder);
    case Busy:
        return QStringLiteral("another copy of the game kept the record busy");
    case IoErr:
        return QStringLiteral("the disk could not be written (%1)").arg(error.databaseText());
    default:
        break;
    }
    // For any other code SQLite's text is preferred, then Qt's, then a fixed phrase, so the reason
    // is never empty.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("the record could not be written") : text;
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, quote, CR or LF, with inner quotes doubled:
    // say "hi" becomes "say ""hi""".
    static const QString Special = QStringLiteral(",\"\r\n");
    const bool quote =
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return Special.contains(c); });
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString number(double value)
{
    // Fifteen significant digits in the shorter of fixed or exponent form: 85 prints as 85 and 0.1
    // as 0.1.
    return QString::number(value, 'g', 15);
}

QDateTime fromMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// Local time with its offset from UTC, as a spreadsheet reads it.
QString csvTime(qint64 ms)
{
    const QDateTime utc = fromMs(ms);
    // The same instant shown at the local offset in force on that date, so the ISO text carries
    // that offset, such as +01:00.
    return utc.toOffsetFromUtc(utc.toLocalTime().offsetFromUtc()).toString(Qt::ISODate);
}

// A read that fails changes nothing, so it does not change the status either.
bool read(QSqlQuery &query, const QString &sql)
{
    query.setForwardOnly(true);
    return query.exec(sql);
}

// Version 1: games, their turns, and the wrong words of each turn. Times are milliseconds
// since 1970 (UTC).
const char *const SchemaV1[] = {
        "CREATE TABLE games ("
        " id INTEGER PRIMARY KEY,"
        " started INTEGER NOT NULL,"
        " ended INTEGER NOT NULL,"
        " language TEXT NOT NULL,"
        " label_count INTEGER NOT NULL,"
        " shots INTEGER NOT NULL,"
        " mistakes INTEGER NOT NULL,"
        " score REAL,"
        " finished INTEGER NOT NULL)",
        "CREATE INDEX games_by_end ON games (finished, ended)",
        "CREATE TABLE turns ("
        " game INTEGER NOT NULL,"
        " turn INTEGER NOT NULL,"
        " animal INTEGER NOT NULL,"
        " right_name TEXT NOT NULL,"
        " answered_by TEXT,"
        " seconds REAL NOT NULL,"
        " PRIMARY KEY (game, turn)) WITHOUT ROWID",
        "CREATE TABLE wrong_words ("
        " game INTEGER NOT NULL,"
        " turn INTEGER NOT NULL,"
        " position INTEGER NOT NULL,"
        " word TEXT NOT NULL,"
        " PRIMARY KEY (game, turn, position)) WITHOUT ROWID",
        // What each animal was taken for, counted as games are saved, so the Progress page
        // reads a few hundred rows however many games are kept. Words that differ only in
        // letter case (the Case menu) count as one.
        "CREATE TABLE missed ("
        " language TEXT NOT NULL,"
        " animal INTEGER NOT NULL,"
        " word_key TEXT NOT NULL,"
        " word TEXT NOT NULL,"
        " times INTEGER NOT NULL,"
        " last_game INTEGER NOT NULL,"
        " right_name TEXT NOT NULL,"
        " PRIMARY KEY (language, animal, word_key)) WITHOUT ROWID",
};
} // namespace

QString StoreStatus::line() const
{
    switch (state) {
    case State::Closed:
        return QStringLiteral("The record of games is being opened.");
    case State::NotKept:
        return QStringLiteral("Games are not being kept: %1.").arg(reason);
    case State::Kept:
        break;
    }
    // While Kept the line is empty unless this opening put a damaged file aside; the path is cut
    // to its file name.
    if (!putAside.isEmpty())
        return QStringLiteral("The record of games could not be read. It was put aside as %1, "
                              "and a new one begun.")
                .arg(QFileInfo(putAside).fileName());
    return QString();
}

// Statements prepared once for each save.
struct RecordStore::Statements
{
    // Each query is tied to the connection here and prepared once in prepare(); save() then only
    // binds values and runs them.
    explicit Statements(const QSqlDatabase &db) : game(db), turn(db), wrong(db), missed(db) {}
    QSqlQuery game;
    QSqlQuery turn;
    QSqlQuery wrong;
    QSqlQuery missed;
};

RecordStore::RecordStore(const QString &connection) : m_connection(connection) {}

RecordStore::~RecordStore()
{
    close();
}

bool RecordStore::isOpen() const
{
    // A connection can be open yet not count: the store is open only after prepare() succeeded and
    // set this pointer.
    return m_statements != nullptr;
}

void RecordStore::close()
{
    // The prepared queries go first and db lives in its own block, so nothing still uses the
    // connection when removeDatabase drops it.
    m_statements.reset();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void RecordStore::fail(const QString &reason)
{
    m_status.state = StoreStatus::State::NotKept;
    m_status.reason = reason;
}

void RecordStore::failWith(const QSqlQuery &query)
{
    fail(reasonFor(query.lastError(), m_path));
}

bool RecordStore::exec(const QString &sql)
{
    // Runs on the store's connection and turns any failure into the status, so callers need only
    // test the result.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(sql))
        return true;
    failWith(query);
    return false;
}

void RecordStore::open(const QString &path, const QDate &today)
{
    // Opening again starts over: the old connection is removed and the status reset, so no reason
    // from an earlier file lingers.
    close();
    m_path = path;
    m_status = StoreStatus();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(QStringLiteral("the folder %1 cannot be made")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
        return;
    }
    Outcome outcome = openConnection();
    // Only a damaged file gets a second try, with a fresh file at the same path; if the rename
    // failed, putAside set NotKept and nothing more is tried.
    if (outcome == Outcome::Unreadable) {
        close();
        putAside(today);
        if (m_status.state == StoreStatus::State::NotKept)
            return;
        outcome = openConnection();
    }
    if (outcome != Outcome::Ok) {
        close();
        // A reason from a deeper step is kept; this general one covers outcomes that set none,
        // such as a failed integrity check on the fresh file.
        if (m_status.state != StoreStatus::State::NotKept)
            fail(QStringLiteral("the record of games cannot be read"));
        return;
    }
    // A put-aside path stays in the status, so line() still tells the parent about it.
    m_status.state = StoreStatus::State::Kept;
}

RecordStore::Outcome RecordStore::openConnection()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        fail(QStringLiteral("the database driver is missing"));
        return Outcome::Failed;
    }
    db.setDatabaseName(m_path);
    // A write that meets another copy's lock waits up to BusyTimeoutMs, 5000 ms, before failing as
    // Busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        fail(reasonFor(error, m_path));
        // The reason is set either way; the outcome decides only whether open() puts the file
        // aside.
        return unreadable(error) ? Outcome::Unreadable : Outcome::Failed;
    }
    return prepare();
}

RecordStore::Outcome RecordStore::prepare()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    const auto run = [&](const QString &sql) { return query.exec(sql); };
    const auto outcome = [&] {
        failWith(query);
        return unreadable(query.lastError()) ? Outcome::Unreadable : Outcome::Failed;
    };

    // The first read of the file: a file that is no database fails here.
    if (!run(QStringLiteral("PRAGMA journal_mode = WAL")))
        return outcome();
    if (!run(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return outcome();
    // The check answers one row "ok" for a sound file and otherwise a row for each problem;
    // anything else gives Unreadable with no reason of its own.
    if (!run(QStringLiteral("PRAGMA integrity_check")))
        return outcome();
    QStringList problems;
    while (query.next())
        problems.append(query.value(0).toString());
    if (problems != QStringList {QStringLiteral("ok")})
        return Outcome::Unreadable;

    // A new, empty file reads 0 here, so migrate(0) makes the version 1 tables; a file already at
    // 1 goes straight to its statements.
    if (!run(QStringLiteral("PRAGMA user_version")) || !query.next())
        return outcome();
    const int version = query.value(0).toInt();
    // A newer file is Failed, never Unreadable, so it is not put aside.
    if (version > SchemaVersion) {
        fail(QStringLiteral("the record was made by a newer version of the game"));
        return Outcome::Failed;
    }
    // A migration that left a reason counts as Failed and the file stays; otherwise it is treated
    // as damaged.
    if (version < SchemaVersion && !migrate(version))
        return m_status.state == StoreStatus::State::NotKept ? Outcome::Failed
                                                             : Outcome::Unreadable;

    auto statements = std::make_unique<Statements>(db);
    const QSqlQuery *failed = nullptr;
    // The && chain stops at the first statement that will not prepare, and failed points at it so
    // its error can be read below.
    const auto prepareOne = [&failed](QSqlQuery &statement, const QString &sql) {
        if (!statement.prepare(sql))
            failed = &statement;
        return failed == nullptr;
    };
    // Each language, animal and folded word starts at times 1; a later save of the same key adds
    // one and takes the newest spelling, game and right name. "Goat" in game 4 then "goat" in game
    // 9 for one animal leave times 2, word "goat", last_game 9.
    const bool prepared =
            prepareOne(statements->game,
                       QStringLiteral("INSERT INTO games (started, ended, language, label_count, "
                                      "shots, mistakes, score, finished) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
            && prepareOne(statements->turn,
                          QStringLiteral("INSERT INTO turns (game, turn, animal, right_name, "
                                         "answered_by, seconds) VALUES (?, ?, ?, ?, ?, ?)"))
            && prepareOne(statements->wrong,
                          QStringLiteral("INSERT INTO wrong_words (game, turn, position, word) "
                                         "VALUES (?, ?, ?, ?)"))
            && prepareOne(statements->missed,
                          QStringLiteral("INSERT INTO missed (language, animal, word_key, word, "
                                         "times, last_game, right_name) "
                                         "VALUES (?, ?, ?, ?, 1, ?, ?) "
                                         "ON CONFLICT (language, animal, word_key) DO UPDATE SET "
                                         "times = times + 1, word = excluded.word, "
                                         "last_game = excluded.last_game, "
                                         "right_name = excluded.right_name"));
    // Put aside only a file that is damaged: a good record whose statements cannot be made
    // here, a busy file say, stays where it is.
    if (!prepared) {
        const QSqlError error = failed->lastError();
        if (unreadable(error)) {
            failWith(*failed);
            return Outcome::Unreadable;
        }
        fail(QStringLiteral("the record of games has an unknown layout"));
        return Outcome::Failed;
    }
    // From here isOpen() is true and save(), progress(), writeCsv() and forgetAll() do their work.
    m_statements = std::move(statements);
    return Outcome::Ok;
}

// Brings a file of an older layout up to the newest, one step at a time, in one
// transaction; a second copy of the game opening it at the same moment waits, then finds it
// done.
bool RecordStore::migrate(int from)
{
    // BEGIN IMMEDIATE takes the write lock at once, so a second copy blocks here, up to the busy
    // timeout, rather than both making tables.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        failWith(query);
        return commitOrRollBack(false);
    }
    // The version is read again under the lock, replacing from, since another copy may have
    // migrated after prepare() read it.
    from = query.value(0).toInt();
    bool ok = true;
    if (from < 1) {
        // Once a statement fails, ok stays false and the && skips the rest.
        for (const char *sql : SchemaV1) {
            ok = ok && exec(QString::fromLatin1(sql));
        }
    }
    // Later layouts add their steps here, each from the one before.
    ok = ok && exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    // The new version is written in the same transaction, so a rollback leaves tables and version
    // as they were.
    return commitOrRollBack(ok);
}

bool RecordStore::commitOrRollBack(bool ok)
{
    if (ok && exec(QStringLiteral("COMMIT")))
        return true;
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Moves the file (and its journal) out of the way under a name with the date, keeping it
// for whoever wants to look at it.
void RecordStore::putAside(const QDate &today)
{
    const QFileInfo info(m_path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                         + QStringLiteral("-put-aside-") + today.toString(Qt::ISODate);
    // records.sqlite becomes records-put-aside- with today's ISO date and .sqlite; if that name is
    // taken, -2, -3 and so on go before the suffix until one is free.
    QString target = stem + QLatin1Char('.') + info.suffix();
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QStringLiteral("-%1.").arg(n) + info.suffix();
    // Without the rename nothing more can be tried, so open() stops on NotKept.
    if (!QFile::rename(m_path, target)) {
        fail(QStringLiteral("the record of games cannot be read, nor put aside"));
        return;
    }
    // The write-ahead log and shared-memory files, when present, move under the new name too, so
    // they stay with the file they belong to.
    for (const QString &journal : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(m_path + journal))
            QFile::rename(m_path + journal, target + journal);
    }
    m_status.putAside = target;
    // Closed lets open() go on to make the new file; the put-aside path is what line() reports.
    m_status.state = StoreStatus::State::Closed;
}

bool RecordStore::save(const GameRecord &game)
{
    // A store that is not open writes nothing and leaves the status as it is.
    if (!m_statements)
        return false;
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QSqlQuery &g = m_statements->game;
    g.bindValue(0, game.started.toMSecsSinceEpoch());
    g.bindValue(1, game.ended.toMSecsSinceEpoch());
    g.bindValue(2, game.language);
    g.bindValue(3, game.labelCount);
    g.bindValue(4, game.shots);
    g.bindValue(5, game.mistakes);
    // No score is stored as NULL, and progress() leaves such games out of the chart.
    g.bindValue(6, game.score ? QVariant(*game.score) : QVariant(QMetaType::fromType<double>()));
    g.bindValue(7, game.finished ? 1 : 0);
    bool ok = g.exec();
    QSqlQuery *failed = ok ? nullptr : &g;
    // The new game's id is its INTEGER PRIMARY KEY, which the turn and word rows point back to.
    const qint64 id = g.lastInsertId().toLongLong();
    for (qsizetype t = 0; ok && t < game.turns.size(); ++t) {
        const TurnRecord &turn = game.turns.at(t);
        QSqlQuery &q = m_statements->turn;
        q.bindValue(0, id);
        // Turns and words are numbered from 1: the third turn, t = 2, is stored as 3.
        q.bindValue(1, qint64(t + 1));
        q.bindValue(2, turn.animal);
        q.bindValue(3, turn.rightName);
        q.bindValue(4, turn.answeredBy.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                 : QVariant(turn.answeredBy));
        q.bindValue(5, turn.seconds);
        ok = q.exec();
        if (!ok)
            failed = &q;
        for (qsizetype w = 0; ok && w < turn.wrongWords.size(); ++w) {
            QSqlQuery &r = m_statements->wrong;
            r.bindValue(0, id);
            r.bindValue(1, qint64(t + 1));
            r.bindValue(2, qint64(w + 1));
            r.bindValue(3, turn.wrongWords.at(w));
            ok = r.exec();
            if (!ok) {
                failed = &r;
                break;
            }
            // A word for an animal number of 0 or less is kept in wrong_words but not counted in
            // missed, which progress() reads only for animals above 0.
            if (turn.animal <= 0)
                continue;
            QSqlQuery &m = m_statements->missed;
            m.bindValue(0, game.language);
            m.bindValue(1, turn.animal);
            // The key is case-folded, so "Goat" and "GOAT" share one row while word keeps the
            // latest spelling.
            m.bindValue(2, turn.wrongWords.at(w).toCaseFolded());
            m.bindValue(3, turn.wrongWords.at(w));
            m.bindValue(4, id);
            m.bindValue(5, turn.rightName);
            ok = m.exec();
            if (!ok)
                failed = &m;
        }
    }
    if (failed)
        failWith(*failed);
    if (!commitOrRollBack(ok))
        return false;
    // A good save clears a reason left by an earlier failed one, such as a busy record; a
    // put-aside path stays.
    m_status.state = StoreStatus::State::Kept;
    m_status.reason.clear();
    return true;
}

ProgressData RecordStore::progress()
{
    ProgressData data;
    // The status is copied first, so even a store that is not open reports why.
    data.status = m_status;
    if (!m_statements)
        return data;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // One read transaction, so the figures agree with each other.
    if (!read(query, QStringLiteral("BEGIN")))
        return data;

    // total() sums finished = 0, which is 1 for each unfinished game: five games with two
    // unfinished give 5 and 2.0, read as 2.
    if (read(query, QStringLiteral("SELECT count(*), total(finished = 0) FROM games"))
        && query.next()) {
        data.games = query.value(0).toInt();
        data.unfinished = query.value(1).toInt();
    }
    // With finished fixed at 1 the rows come by end time, oldest first, the order of the
    // games_by_end index.
    if (read(query, QStringLiteral("SELECT ended, score FROM games WHERE finished = 1 AND score "
                                   "IS NOT NULL ORDER BY finished, ended"))) {
        while (query.next())
            data.scores.append({fromMs(query.value(0).toLongLong()), query.value(1).toDouble()});
    }

    // Each animal with every word it was taken for, named as in the latest game it was missed.
    QList<MissedAnimal> missed;
    // byAnimal maps language and animal to an index in missed; latest holds for each index the
    // highest last_game seen, whose right_name names the animal.
    QHash<QString, qsizetype> byAnimal;
    QHash<qsizetype, qint64> latest;
    if (read(query, QStringLiteral("SELECT language, animal, word, times, last_game, right_name "
                                   "FROM missed WHERE animal > 0"))) {
        while (query.next()) {
            const QString language = query.value(0).toString();
            const int animal = query.value(1).toInt();
            const int times = query.value(3).toInt();
            const qint64 game = query.value(4).toLongLong();
            // The newline keeps language and number apart, so "en" with 12 and "en1" with 2 give
            // different keys.
            const QString key = language + QLatin1Char('\n') + QString::number(animal);
            qsizetype at = byAnimal.value(key, -1);
            if (at < 0) {
                at = missed.size();
                byAnimal.insert(key, at);
                missed.append({language, animal, QString(), 0, {}});
            }
            MissedAnimal &m = missed[at];
            // Rows for one animal: Goat 3 times, last game 7, named Sheep; Cow once, last game 9,
            // named sheep. The animal ends named sheep with times 4.
            if (game > latest.value(at, -1)) {
                latest.insert(at, game);
                m.name = query.value(5).toString();
            }
            m.times += times;
            m.takenFor.append({query.value(2).toString(), times});
        }
    }
    query.finish();
    read(query, QStringLiteral("COMMIT"));

    for (MissedAnimal &m : missed) {
        // Within an animal, words taken for it most often come first, and ties go by the locale's
        // order; animals below sort by language, then most missed, then number.
        std::stable_sort(m.takenFor.begin(), m.takenFor.end(),
                         [](const MistakenFor &a, const MistakenFor &b) {
                             if (a.times != b.times)
                                 return a.times > b.times;
                             return a.word.localeAwareCompare(b.word) < 0;
                         });
    }
    std::stable_sort(missed.begin(), missed.end(),
                     [](const MissedAnimal &a, const MissedAnimal &b) {
                         if (a.language != b.language)
                             return a.language < b.language;
                         if (a.times != b.times)
                             return a.times > b.times;
                         return a.animal < b.animal;
                     });
    data.missed = missed;
    return data;
}

bool RecordStore::writeCsv(QIODevice &out)
{
    if (!m_statements)
        return false;
    // Each field is quoted as needed, fields joined by commas and the line ended with CRLF; a
    // short write gives false.
    const auto line = [&out](QStringList fields) {
        for (QString &field : fields)
            field = csvField(field);
        const QString text = fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        const QByteArray bytes = text.toUtf8();
        return out.write(bytes) == bytes.size();
    };
    // The header goes out before any read, and a failed write returns before the read transaction
    // begins.
    if (!line({QStringLiteral("game"), QStringLiteral("started"), QStringLiteral("ended"),
               QStringLiteral("language"), QStringLiteral("labels"), QStringLiteral("shots"),
               QStringLiteral("mistakes"), QStringLiteral("score"), QStringLiteral("finished"),
               QStringLiteral("turn"), QStringLiteral("animal"), QStringLiteral("name"),
               QStringLiteral("answered by"), QStringLiteral("wrong words"),
               QStringLiteral("seconds")}))
        return false;

    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!read(query, QStringLiteral("BEGIN")))
        return false;
    // The LEFT JOIN keeps a game with no turns as one row with NULL turn columns; the subquery
    // joins a turn's wrong words in position order, so Goat then Cow give "Goat; Cow".
    const bool readAll =
            read(query,
                 QStringLiteral(
                         "SELECT g.id, g.started, g.ended, g.language, g.label_count, g.shots, "
                         "g.mistakes, "
                         "g.score, g.finished, t.turn, t.animal, t.right_name, t.answered_by, "
                         "t.seconds, "
                         "(SELECT group_concat(word, '; ') FROM (SELECT word FROM wrong_words AS w "
                         " WHERE w.game = t.game AND w.turn = t.turn ORDER BY position)) "
                         "FROM games AS g LEFT JOIN turns AS t ON t.game = g.id "
                         "ORDER BY g.started, g.id, t.turn"));
    bool ok = readAll;
    while (ok && query.next()) {
        // A row without a turn leaves turn, animal and seconds empty; its other turn columns are
        // NULL and become empty text anyway.
        const bool hasTurn = !query.value(9).isNull();
        const QVariant score = query.value(7);
        // Fields follow the header, so seconds, column 13, is written after the wrong words,
        // column 14.
        ok = line({query.value(0).toString(), csvTime(query.value(1).toLongLong()),
                   csvTime(query.value(2).toLongLong()), query.value(3).toString(),
                   query.value(4).toString(), query.value(5).toString(), query.value(6).toString(),
                   score.isNull() ? QString() : number(score.toDouble()),
                   query.value(8).toInt() ? QStringLiteral("yes") : QStringLiteral("no"),
                   hasTurn ? query.value(9).toString() : QString(),
                   hasTurn ? query.value(10).toString() : QString(), query.value(11).toString(),
                   query.value(12).toString(), query.value(14).toString(),
                   hasTurn ? number(query.value(13).toDouble()) : QString()});
    }
    query.finish();
    read(query, QStringLiteral("COMMIT"));
    return ok;
}

bool RecordStore::forgetAll()
{
    if (!m_statements)
        return false;
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // All four tables are emptied in one transaction, stopping at the first failure, so a failure
    // leaves every table as it was.
    const bool ok = exec(QStringLiteral("DELETE FROM missed"))
                    && exec(QStringLiteral("DELETE FROM wrong_words"))
                    && exec(QStringLiteral("DELETE FROM turns"))
                    && exec(QStringLiteral("DELETE FROM games"));
    if (!commitOrRollBack(ok))
        return false;
    // Forgotten means gone from the disk too, not only from the tables.
    exec(QStringLiteral("VACUUM"));
    // The checkpoint empties the write-ahead log as well; both steps run after the commit, so the
    // result is true once the rows are gone.
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}
