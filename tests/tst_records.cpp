// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record of games in a real SQLite file: what a parent reads back (the missed words, the
// chart, the exported bytes), and what the world does to the file: a file that is no record,
// a newer layout, a folder that cannot be written, a disk that fills up, a program killed in
// the middle of a save, two copies of the game writing at once. The game is never stopped,
// and no game kept before is lost.

#include "asnobody.h"
#include "filesizelimit.h"
#include "readonlydirectory.h"

#include "parents/progress/plugin/progresspage.h"
#include "parents/progress/plugin/recordstore.h"
#include "parents/progress/plugin/recordsworker.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <map>
#include <tuple>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime Monday(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// Game `number` of `turns` turns: the animals in order from the number on, a wrong word
// before every third.
GameRecord game(int number, int turns = 20, bool finished = true)
{
    GameRecord g;
    g.started = Monday.addSecs(3600 * qint64(number));
    g.ended = g.started.addSecs(100 + number);
    g.language = number % 2 ? QStringLiteral("Italian") : QStringLiteral("English");
    g.labelCount = 2 + number % 2;
    g.finished = finished;
    for (int t = 0; t < turns; ++t) {
        TurnRecord turn;
        turn.animal = 1 + (number + t) % 20;
        turn.rightName = QStringLiteral("Animal %1").arg(turn.animal);
        if (t % 3 == 0)
            turn.wrongWords.append(QStringLiteral("Animal %1").arg(1 + (turn.animal + 4) % 20));
        turn.answeredBy = QStringLiteral("drag");
        turn.seconds = 1.5;
        g.turns.append(turn);
    }
    g.shots = turns + (turns + 2) / 3;
    g.mistakes = (turns + 2) / 3;
    if (finished)
        g.score = 75;
    return g;
}

// A connection of the test's own, to look at the file behind the store's back.
class Peek
{
public:
    explicit Peek(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~Peek() { QSqlDatabase::removeDatabase(Name); }
    Peek(const Peek &) = delete;
    Peek &operator=(const Peek &) = delete;

    QVariant value(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        return m_open && query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    QString integrity() const { return value(QStringLiteral("PRAGMA integrity_check")).toString(); }
    int games() const { return value(QStringLiteral("SELECT count(*) FROM games")).toInt(); }
    // Games whose turns are not all there.
    int broken(int turns) const
    {
        return value(QStringLiteral("SELECT count(*) FROM games AS g WHERE (SELECT count(*) "
                                    "FROM turns AS t WHERE t.game = g.id) != %1")
                             .arg(turns))
                .toInt();
    }

private:
    static inline const QString Name = QStringLiteral("peek");
    bool m_open = false;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A history of many games in two languages, some left unfinished, drawn from a seed.
QList<GameRecord> history(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList languages = {QStringLiteral("English"), QStringLiteral("Italian")};
    QList<GameRecord> games;
    for (int i = 0; i < count; ++i) {
        GameRecord g;
        g.started = Monday.addSecs(qint64(random.bounded(90 * 24 * 3600)));
        g.ended = g.started.addSecs(60 + random.bounded(600));
        g.language = languages.at(random.bounded(2));
        g.finished = random.bounded(5) != 0;
        const int turns = g.finished ? 20 : random.bounded(20);
        for (int t = 0; t < turns; ++t) {
            TurnRecord turn;
            turn.animal = 1 + random.bounded(20);
            turn.rightName = QStringLiteral("%1 %2").arg(g.language).arg(turn.animal);
            for (int w = random.bounded(4) - 1; w > 0; --w) {
                const int other = 1 + random.bounded(20);
                // The Case menu shows the same word in capitals.
                QString word = QStringLiteral("Word %1").arg(other);
                turn.wrongWords.append(random.bounded(3) == 0 ? word.toUpper() : word);
            }
            turn.answeredBy = QStringLiteral("double-click");
            turn.seconds = random.bounded(100) / 10.0;
            g.shots += 1 + turn.wrongWords.size();
            g.mistakes += turn.wrongWords.size();
            g.turns.append(turn);
        }
        if (g.finished && g.shots > 0)
            g.score = std::round(10000.0 * double(g.shots - g.mistakes) / double(g.shots)) / 100;
        games.append(g);
    }
    return games;
}

// Saves each game, and says which failed.
QString saveAll(RecordStore &store, const QList<GameRecord> &games)
{
    for (qsizetype i = 0; i < games.size(); ++i) {
        if (!store.save(games.at(i)))
            return QStringLiteral("game %1: %2").arg(i).arg(store.status().line());
    }
    return QString();
}

// The test program run again as a second copy of the game: saves `count` games (for ever
// when 0) to the file, saying "begin N" before each save and "saved N" after its commit.
int writeGames(const QString &path, int count, int tag)
{
    RecordStore store(QStringLiteral("writer"));
    store.open(path);
    if (!store.isOpen()) {
        std::printf("failed %s\n", qPrintable(store.status().line()));
        return 1;
    }
    for (int i = 1; count == 0 || i <= count; ++i) {
        std::printf("begin %d\n", i);
        std::fflush(stdout);
        if (!store.save(game(tag * 100'000 + i))) {
            std::printf("failed %s\n", qPrintable(store.status().line()));
            return 1;
        }
        std::printf("saved %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

QProcess *startWriter(const QString &path, int count, int tag, QObject *parent)
{
    auto *process = new QProcess(parent);
    process->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--write-games"), path, QString::number(count), QString::number(tag)});
    return process;
}

// The last "saved N" a writer printed.
int lastSaved(const QByteArray &output)
{
    int last = 0;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("saved "))
            last = line.mid(6).toInt();
    }
    return last;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void csvExportBytes();
    void missedWordsOnAGeneratedHistory();
    void chartPointsOnAGeneratedHistory();
    void unreadableFileIsPutAside_data();
    void unreadableFileIsPutAside();
    void newerLayoutIsLeftAlone_data();
    void newerLayoutIsLeftAlone();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void fullDiskThroughAFileSizeLimit();
    void killedInTheMiddleOfASave();
    void twoCopiesAtOnce();
    void forgetAllAsksFirst();

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_path;
};

void TestRecords::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // Reachable by nobody, for the tests that play as nobody.
    ::chmod(qPrintable(m_dir->path()), 0755);
    m_path = m_dir->filePath(QStringLiteral("games.sqlite"));
}

void TestRecords::cleanup()
{
    m_dir.reset();
}

// Every game one row a turn, a game without turns one row of its own; times in local time with
// the offset (the test runs an hour east of UTC); a comma, a quote and a line break quoted as
// RFC 4180 says; a name outside ASCII in UTF-8; lines ending in CR LF.
void TestRecords::csvExportBytes()
{
    RecordStore store(QStringLiteral("csv"));
    store.open(m_path);
    QVERIFY(store.isOpen());

    GameRecord first;
    first.started = Monday;
    first.ended = Monday.addSecs(95);
    first.language = QStringLiteral("Extra");
    first.labelCount = 3;
    first.shots = 3;
    first.mistakes = 1;
    first.score = 66.67;
    first.finished = true;
    first.turns = {
            {3, QStringLiteral("Pato"), {}, QStringLiteral("pull"), 2.5},
            {18,
             QString::fromUtf8("\xc3\x91"
                               "and\xc3\xba"),
             {QStringLiteral("Big, \"bad\" wolf"), QStringLiteral("Two\nlines")},
             QStringLiteral("keyboard"),
             12.25},
    };
    GameRecord left;
    left.started = Monday.addDays(1);
    left.ended = left.started.addSecs(4);
    left.language = QStringLiteral("English");
    left.finished = false;
    QVERIFY(store.save(left));
    QVERIFY(store.save(first));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(store.writeCsv(buffer));
    const QByteArray expected =
            "game,started,ended,language,labels,shots,mistakes,score,finished,turn,animal,name,"
            "answered by,wrong words,seconds\r\n"
            "2,2026-03-02T10:00:00+01:00,2026-03-02T10:01:35+01:00,Extra,3,3,1,66.67,yes,1,3,"
            "Pato,pull,,2.5\r\n"
            "2,2026-03-02T10:00:00+01:00,2026-03-02T10:01:35+01:00,Extra,3,3,1,66.67,yes,2,18,"
            "\xc3\x91"
            "and\xc3\xba,keyboard,\"Big, \"\"bad\"\" wolf; Two\nlines\",12.25\r\n"
            "1,2026-03-03T10:00:00+01:00,2026-03-03T10:00:04+01:00,English,2,0,0,,no,,,,,,\r\n";
    QCOMPARE(buffer.data(), expected);

    // The page writes the same bytes to the file a parent chose.
    RecordsWorker worker;
    worker.open(m_path);
    ProgressPage page(&worker, {});
    const QString file = m_dir->filePath(QStringLiteral("export.csv"));
    page.exportTo(file);
    QTRY_COMPARE(
            page.resultLine(),
            QStringLiteral("The games were exported to %1.").arg(QDir::toNativeSeparators(file)));
    QCOMPARE(fileBytes(file), expected);
}

// Per language, each animal with every wrong word it was taken for, words differing only in
// case as one, most often missed first; counted here from the generated games themselves.
void TestRecords::missedWordsOnAGeneratedHistory()
{
    const QList<GameRecord> games = history(400, 2026);
    RecordStore store(QStringLiteral("missed"));
    store.open(m_path);
    QCOMPARE(saveAll(store, games), QString());

    struct Count
    {
        int times = 0;
        std::map<QString, int> words; // case-folded
    };
    std::map<std::pair<QString, int>, Count> counted;
    for (const GameRecord &g : games) {
        for (const TurnRecord &t : g.turns) {
            for (const QString &w : t.wrongWords) {
                Count &c = counted[{g.language, t.animal}];
                ++c.times;
                ++c.words[w.toCaseFolded()];
            }
        }
    }

    const ProgressData data = store.progress();
    QCOMPARE(qsizetype(data.missed.size()), qsizetype(counted.size()));
    QString language;
    int before = INT_MAX;
    for (const MissedAnimal &m : data.missed) {
        if (m.language != language) {
            QVERIFY2(m.language > language, qPrintable(m.language));
            language = m.language;
            before = INT_MAX;
        }
        QVERIFY2(m.times <= before, "most often missed first");
        before = m.times;
        const Count &c = counted[{m.language, m.animal}];
        QCOMPARE(m.times, c.times);
        QCOMPARE(m.name, QStringLiteral("%1 %2").arg(m.language).arg(m.animal));
        std::map<QString, int> words;
        int sum = 0;
        int previous = INT_MAX;
        for (const MistakenFor &f : m.takenFor) {
            words[f.word.toCaseFolded()] = f.times;
            sum += f.times;
            QVERIFY(f.times <= previous);
            previous = f.times;
        }
        QCOMPARE(words, c.words);
        QCOMPARE(sum, m.times);
    }
    const MissedAnimal &top = data.missed.constFirst();
    QCOMPARE(ProgressPage::missedText(top).left(top.name.size() + 3),
             top.name + QStringLiteral(" → "));
}

// One point for each finished game, at its end, at the score the report printed, oldest
// first; unfinished games draw none. A second line joins the averages of each week.
void TestRecords::chartPointsOnAGeneratedHistory()
{
    const QList<GameRecord> games = history(300, 7);
    RecordsWorker worker;
    worker.open(m_path);
    for (const GameRecord &g : games)
        worker.save(g);
    QCOMPARE(worker.waiting(), 0);

    QList<QPointF> expected;
    for (const GameRecord &g : games) {
        if (g.finished && g.score)
            expected.append(QPointF(qreal(g.ended.toMSecsSinceEpoch()), *g.score));
    }
    std::sort(expected.begin(), expected.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });

    // The line of weekly averages: the games of each week from Monday, local time.
    std::map<QDate, std::tuple<double, double, int>> weeks;
    for (const QPointF &p : expected) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date();
        auto &[time, sum, count] = weeks[day.addDays(1 - day.dayOfWeek())];
        time += p.x();
        sum += p.y();
        ++count;
    }
    QList<QPointF> weekly;
    for (const auto &[monday, week] : weeks) {
        const auto &[time, sum, count] = week;
        weekly.append(QPointF(time / count, sum / count));
    }
    QVERIFY(weekly.size() > 10);

    ProgressPage page(&worker, {});
    QSignalSpy shown(&page, &ProgressPage::shown);
    page.refresh();
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(page.chartPoints(), expected);
    QCOMPARE(page.weeklyPoints(), weekly);
    QCOMPARE(page.statusLine(), QString());
}

void TestRecords::unreadableFileIsPutAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << QStringLiteral("garbage");
    QTest::newRow("damaged pages") << QStringLiteral("pages");
    QTest::newRow("cut short") << QStringLiteral("cut");
}

// The file is renamed with the date, whole, and a new record begun; the page says so in one
// line, and the next game is kept.
void TestRecords::unreadableFileIsPutAside()
{
    QFETCH(QString, damage);
    {
        RecordStore store(QStringLiteral("before"));
        store.open(m_path);
        QCOMPARE(saveAll(store, history(200, 1)), QString());
    }
    QByteArray bytes = fileBytes(m_path);
    QVERIFY(bytes.size() > 64 * 1024);
    if (damage == QLatin1String("garbage")) {
        QRandomGenerator random(3);
        for (char &c : bytes)
            c = char(random.bounded(256));
    } else if (damage == QLatin1String("pages")) {
        for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 8192; ++i)
            bytes[i] = char(0xA5);
    } else {
        bytes.truncate(bytes.size() / 2);
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const QDate today(2026, 4, 1);
    const QString asideName = QStringLiteral("games-put-aside-2026-04-01.sqlite");
    RecordStore store(QStringLiteral("after"));
    store.open(m_path, today);
    QVERIFY(store.isOpen());
    QVERIFY(store.status().keeping());
    QCOMPARE(fileBytes(m_dir->filePath(asideName)), bytes);
    QCOMPARE(store.status().line(),
             QStringLiteral("The record of games could not be read. It was put aside as %1, and "
                            "a new one begun.")
                     .arg(asideName));
    QVERIFY(store.save(game(1)));
    const ProgressData data = store.progress();
    QCOMPARE(data.games, 1);
    QCOMPARE(data.status.line(), store.status().line());
}

// A file from a later version of the game is neither changed nor moved: games are not kept.
void TestRecords::newerLayoutIsLeftAlone_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer version")
            << QStringLiteral("PRAGMA user_version = %1").arg(RecordStore::SchemaVersion + 1)
            << QStringLiteral("the record was made by a newer version of the game");
    // A healthy file this program cannot write into: kept where it is, not put aside.
    QTest::newRow("a table it does not know")
            << QStringLiteral("DROP TABLE wrong_words")
            << QStringLiteral("the record of games has an unknown layout");
}

void TestRecords::newerLayoutIsLeftAlone()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    {
        RecordStore store(QStringLiteral("now"));
        store.open(m_path);
        QVERIFY(store.save(game(1)));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v"));
        db.setDatabaseName(m_path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(change));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v"));
    const QByteArray before = fileBytes(m_path);

    RecordStore store(QStringLiteral("later"));
    store.open(m_path);
    QVERIFY(!store.isOpen());
    QCOMPARE(store.status().line(), QStringLiteral("Games are not being kept: %1.").arg(reason));
    QVERIFY(!store.save(game(2)));
    store.close();
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList {QStringLiteral("games.sqlite")});
}

void TestRecords::readOnlyFolder_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("no record yet") << false;
    QTest::newRow("a record kept before") << true;
}

// The game goes on, the page says games are not being kept, the file is not touched, and the
// game waits in memory: once the folder can be written again, it is kept with the next one.
void TestRecords::readOnlyFolder()
{
    QFETCH(bool, existing);
    const QString folder = m_dir->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/games.sqlite");
    if (existing) {
        RecordStore store(QStringLiteral("earlier"));
        store.open(path);
        QVERIFY(store.save(game(1)));
    }
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

    RecordsWorker worker;
    {
        ReadOnlyDirectory readOnly(folder);
        if (!readOnly.holds())
            QSKIP("this file system lets the folder be written whatever its mode");
        worker.open(path);
        worker.save(game(2));
        QCOMPARE(worker.waiting(), 1);
        QSignalSpy ready(&worker, &RecordsWorker::progressReady);
        worker.sendProgress();
        QCOMPARE(ready.size(), 1);
        const ProgressData data = ready.constFirst().constFirst().value<ProgressData>();
        QCOMPARE(data.status.state, StoreStatus::State::NotKept);
        QCOMPARE(data.status.line(),
                 QStringLiteral("Games are not being kept: the folder %1 cannot be written.")
                         .arg(QDir::toNativeSeparators(folder)));
        QCOMPARE(data.waiting, 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    }
    worker.save(game(3));
    QCOMPARE(worker.waiting(), 0);
    worker.close();
    Peek peek(path);
    QCOMPARE(peek.games(), existing ? 3 : 2);
    QCOMPARE(peek.integrity(), QStringLiteral("ok"));
}

// A disk that fills during a save: the save fails whole, the page says games are not being
// kept, the games before are intact, and the game is kept once there is room again.
void TestRecords::fullDiskThroughAFileSizeLimit()
{
    RecordsWorker worker;
    worker.open(m_path);
    for (int i = 1; i <= 5; ++i)
        worker.save(game(i));
    QCOMPARE(worker.waiting(), 0);

    GameRecord big = game(6, 400);
    for (TurnRecord &t : big.turns)
        t.rightName = QString(300, QLatin1Char('x'));
    qint64 used = 0;
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        used = qMax(used, QFileInfo(m_path + suffix).size());
    {
        FileSizeLimit full(rlim_t(used + 4096));
        QVERIFY(full.active());
        worker.save(big);
        QCOMPARE(worker.waiting(), 1);
        QSignalSpy ready(&worker, &RecordsWorker::progressReady);
        worker.sendProgress();
        const ProgressData data = ready.constFirst().constFirst().value<ProgressData>();
        QVERIFY2(data.status.line().startsWith(
                         QStringLiteral("Games are not being kept: the disk ")),
                 qPrintable(data.status.line()));
        QCOMPARE(data.games, 5);
    }
    worker.save(game(7));
    QCOMPARE(worker.waiting(), 0);
    worker.close();
    Peek peek(m_path);
    QCOMPARE(peek.integrity(), QStringLiteral("ok"));
    QCOMPARE(peek.games(), 7);
    QCOMPARE(peek.value(QStringLiteral("SELECT count(*) FROM turns")).toInt(), 6 * 20 + 400);
}

// A second copy of the program saves games for ever and is killed at a random moment, again
// and again: the file stays whole, every game that was committed is there, and no game is
// there in part.
void TestRecords::killedInTheMiddleOfASave()
{
    QRandomGenerator random(2026);
    int committed = 0;
    int midSave = 0;
    const int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        QProcess *writer = startWriter(m_path, 0, round + 1, this);
        QVERIFY(writer->waitForStarted());
        const pid_t pid = pid_t(writer->processId());
        QVERIFY(pid > 0);
        // Killed once it has kept a game of its own.
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += writer->readAllStandardOutput()).contains("saved ")
                                         || writer->state() != QProcess::Running,
                                 10000);
        QTest::qWait(int(random.bounded(80)));
        QVERIFY2(writer->state() == QProcess::Running,
                 (output + writer->readAllStandardError()).constData());
        ::kill(pid, SIGKILL);
        QVERIFY(writer->waitForFinished());
        QCOMPARE(writer->exitStatus(), QProcess::CrashExit);
        output += writer->readAllStandardOutput();
        QVERIFY2(!output.contains("failed"), output.constData());
        const int saved = lastSaved(output);
        QVERIFY(saved > 0);
        midSave += output.trimmed().split('\n').constLast().startsWith("begin") ? 1 : 0;
        delete writer;

        Peek peek(m_path);
        QCOMPARE(peek.integrity(), QStringLiteral("ok"));
        const int games = peek.games();
        // The game being saved when the kill came is there whole, or not at all.
        QVERIFY2(games == committed + saved || games == committed + saved + 1,
                 qPrintable(QStringLiteral("round %1: %2 games, %3 reported")
                                    .arg(round)
                                    .arg(games)
                                    .arg(committed + saved)));
        QCOMPARE(peek.broken(20), 0);
        committed = games;
    }
    qInfo("%d kills, %d of them in the middle of a save", rounds, midSave);
    QVERIFY(midSave > 0);
}

// Two copies of the game saving at the same moment wait for each other: every game is there.
void TestRecords::twoCopiesAtOnce()
{
    {
        RecordStore store(QStringLiteral("first"));
        store.open(m_path);
    }
    QProcess *a = startWriter(m_path, 60, 1, this);
    QProcess *b = startWriter(m_path, 60, 2, this);
    for (QProcess *writer : {a, b}) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
        QCOMPARE(lastSaved(writer->readAllStandardOutput()), 60);
    }
    Peek peek(m_path);
    QCOMPARE(peek.integrity(), QStringLiteral("ok"));
    QCOMPARE(peek.games(), 120);
    QCOMPARE(peek.broken(20), 0);
}

// Nothing is forgotten until the question is answered yes; then no game is left, not even
// in the file's free pages.
void TestRecords::forgetAllAsksFirst()
{
    RecordsWorker worker;
    worker.open(m_path);
    GameRecord g = game(1);
    g.turns[0].wrongWords = {QStringLiteral("Zebrafinch")};
    worker.save(g);
    worker.save(game(2));

    ProgressPage page(&worker, {});
    bool answer = false;
    int asked = 0;
    page.setConfirm([&](QWidget *) {
        ++asked;
        return answer;
    });
    QSignalSpy changed(&worker, &RecordsWorker::changed);
    page.forgetAll();
    QCoreApplication::processEvents();
    QCOMPARE(asked, 1);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(Peek(m_path).games(), 2);

    answer = true;
    page.forgetAll();
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(Peek(m_path).games(), 0);
    worker.close();
    QVERIFY(!fileBytes(m_path).contains("Zebrafinch"));
    QVERIFY(!fileBytes(m_path + QStringLiteral("-wal")).contains("Zebrafinch"));
}

int main(int argc, char *argv[])
{
    // Local times in the export: an hour east of UTC all year.
    qputenv("TZ", "CET-1");
    ::tzset();
    if (argc == 5 && qstrcmp(argv[1], "--write-games") == 0) {
        QCoreApplication app(argc, argv);
        return writeGames(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
    }
    QApplication app(argc, argv);
    TestRecords test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_records.moc"
