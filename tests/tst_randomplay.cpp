// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A child at the controls: thousands of games of random window events, with the state checked
// after every one. Each game has a seed of its own; a failure names it, and
//     BARNYVALE_SEED=<seed> tst_randomplay
// plays that game alone (BARNYVALE_GAMES=<n> plays n games from that seed on).

#include "fakes.h"
#include "vocabulary/extrafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

// With GamesPerRow at 100, randomGames_data turns these 1000 seeds into ten rows: seeds 1-100,
// 101-200, and so on up to 901-1000. cleanupTestCase runs its coverage checks only once this many
// games have passed.
constexpr int DefaultGames = 1000;
constexpr int GamesPerRow = 100;
constexpr int MinEvents = 80; // events of one game, at random between these two
constexpr int MaxEvents = 140;
// GuardedRandom::next throws RunawayLoop on the draw after this many. playOne resets the count
// before each event, so the limit holds per event and not per game.
constexpr int DrawLimit = 100'000; // draws one event may take before it counts as a hang
// The watchdog wakes once per period and aborts when no beat came since its last wake. An event
// that hangs just after a wake is caught at the second wake after it began, so detection takes
// between 60 and 120 seconds.
constexpr auto HangLimit = std::chrono::seconds(60);

// This is a relative path, so it resolves against the current directory. initTestCase makes that
// directory the temporary one, and every read, write and remove in the games lands there.
const QString ExtraName = QString::fromLatin1(ExtraFile::FileName);

// GuardedRandom::next throws this. It does not derive from std::exception, so only the RunawayLoop
// handler in Session::play catches it, and the message there can name the draw limit.
struct RunawayLoop
{};

// The scripted source, fallback only, which stops an event that keeps on drawing.
class GuardedRandom : public ScriptedRandom
{
public:
    // The game's seed is passed on, so rerunning one seed repeats every draw the form makes.
    explicit GuardedRandom(quint32 seed) : ScriptedRandom({}, seed) {}

    double next() override
    {
        // The count rises before the draw. With DrawLimit at 100000, the 100001st draw in one
        // event throws, unwinding out of the form's handler and back into Session::play.
        if (++m_eventDraws > DrawLimit)
            throw RunawayLoop();
        return ScriptedRandom::next();
    }
    // playOne calls this before each event and reads eventDraws right after it to keep
    // tally.mostDraws.
    void newEvent() { m_eventDraws = 0; }
    int eventDraws() const { return m_eventDraws; }

private:
    int m_eventDraws = 0;
};

// FormFixture with the guarded random source.
struct Table
{
    explicit Table(quint32 seed) : random(seed) {}

    GuardedRandom random;
    RecordingPause pause;
    FixedTextMeasure measure;
    ScriptedDialogs dialogs;
    // Members are built in declaration order, so random, pause, measure and dialogs exist before
    // form takes references to them. Moving form above them would hand it unbuilt objects.
    Form1 form {random, pause, measure, dialogs};

    // This is the state that plan, the snapshots and every check read after each event.
    WindowState &state() { return form.state(); }
};

// A loop that draws nothing escapes the draw count: this ends the run when one event has
// not returned for a minute, naming the game and the event.
class Watchdog
{
public:
    // The thread starts in the initializer list. m_thread is declared last, so the mutex, the
    // condition variable and the fields run() touches are built before run() starts.
    Watchdog() : m_thread([this] { run(); }) {}
    ~Watchdog()
    {
        {
            // m_stop is set under the lock so the wait_for predicate sees it. notify_all then
            // wakes run() at once instead of leaving it in a wait of up to a minute. join comes
            // before the members run() uses are destroyed.
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // playOne calls this at the start of every event with the game seed and the event number,
    // counted from 1. The watchdog counts a change of m_beats as progress; the seed and the event
    // are kept only for the abort message.
    void beat(quint32 seed, int event)
    {
        const std::lock_guard lock(m_mutex);
        ++m_beats;
        m_seed = seed;
        m_event = event;
    }

private:
    // The lock is held except while waiting. wait_for returns true once m_stop is set, which ends
    // the loop. It returns false on a timeout, and then a beat count unchanged since the last wake
    // means the event has not returned.
    void run()
    {
        std::unique_lock lock(m_mutex);
        quint64 last = m_beats;
        while (!m_wake.wait_for(lock, HangLimit, [this] { return m_stop; })) {
            if (m_beats == last) {
                std::fprintf(stderr,
                             "tst_randomplay: game seed %u hangs at event %d; rerun with "
                             "BARNYVALE_SEED=%u\n",
                             m_seed, m_event, m_seed);
                // A hung event cannot be interrupted from this thread, so the whole process ends.
                // The seed printed to stderr is what reproduces the hang.
                std::abort();
            }
            last = m_beats;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    quint64 m_beats = 0;
    quint32 m_seed = 0;
    int m_event = 0;
    std::thread m_thread;
};

// Names a parent might type in the rename box.
QString typedName(std::mt19937 &rng)
{
    // One time in five the name comes from random characters; otherwise it is one of these fixed
    // names, chosen uniformly. Both draws use the game's generator, so a seed always types the
    // same names. The fixed names cover empty, blank, padded, doubled inner spaces, every kind of
    // line end, tabs, a NUL character and a 10000-character name.
    static const QStringList names = {
            QString(),
            QStringLiteral("   "),
            QStringLiteral("Big  Cat"),
            QStringLiteral("  Pollito "),
            QStringLiteral("Bull"),
            QStringLiteral("Cow"),
            QString::fromUtf8("Rat\xC3\xB3n"),
            QString::fromUtf8("\xCE\x93\xCE\xAC\xCF\x84\xCE\xB1"), // Greek
            QString::fromUtf8("\xE7\x8C\xAB"),                     // CJK
            QString::fromUtf8("\xF0\x9F\x90\x84 Cow"),             // outside the BMP
            QString::fromUtf8("Stra\xC3\x9F"
                              "e"),                    // grows when upper-cased
            QString::fromUtf8("\xC3\x89\xE2\x80\x9D"), // cp1252 bytes that read as UTF-8
            QStringLiteral("Big\r\nCat"),
            QStringLiteral("Line\nFeed"),
            QStringLiteral("Car\rriage"),
            QStringLiteral("\tTab\t"),
            QString(QChar(0)),
            QString(10'000, QLatin1Char('w')),
    };
    // The distribution yields 0 to 4, so this branch is taken with odds of one in five.
    if (std::uniform_int_distribution(0, 4)(rng) == 0) {
        // A few characters from an awkward alphabet.
        static const QString pool = QString::fromUtf8(" aZ\xC3\xA9\xE2\x82\xAC\xCE\xA9\t\r\n1");
        QString text;
        // The generated text is 1 to 12 characters long; each index is drawn from 0 to pool.size()
        // - 1 inclusive.
        const int length = std::uniform_int_distribution(1, 12)(rng);
        for (int i = 0; i < length; ++i)
            text += pool[std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(rng)];
        return text;
    }
    return names[std::uniform_int_distribution<qsizetype>(0, names.size() - 1)(rng)];
}

// What a parent might leave in the list file: nothing, a sound list, or a broken one.
std::optional<QByteArray> handEditedFile(std::mt19937 &rng)
{
    // The eight cases are equally likely. Case 0 means no file, so writeFile removes it, and case
    // 1 is an empty file. Case 3 uses bare CR line ends and has no final line end. Case 4 writes
    // thirty names with blank lines between them. Case 5 opens with a UTF-8 byte-order mark and
    // holds a line with only a flag and a line whose flag is a word.
    switch (std::uniform_int_distribution(0, 7)(rng)) {
    case 0:
        return std::nullopt;
    case 1:
        return QByteArray();
    case 2:
        return QByteArrayLiteral("1 Bull\r\n0 Cow\r\n1 Duck\r\n");
    case 3:
        return QByteArrayLiteral("1 Uno\r1 Dos\r0 Tres\r1 Cuatro");
    case 4: {
        QByteArray bytes;
        for (int i = 1; i <= 30; ++i)
            bytes += "1 Name" + QByteArray::number(i) + "\n\n";
        return bytes;
    }
    case 5:
        return QByteArrayLiteral("\xEF\xBB\xBF"
                                 "1 \xCE\x93\xCE\xAC\xCF\x84\xCE\xB1\r\n"
                                 "1   Big   Cat  \r\n0\r\nyes Dog\r\n1 Rat\xC3\xB3n\r\n");
    case 6:
        return QByteArrayLiteral("1 Rat\xF3n\r\n1 Ping\xFCino\r\n1 \x80uro\r\n");
    default: {
        // The buffer is 0 to 600 bytes long, and every byte is overwritten before return, so the
        // uninitialized contents never escape. Length 0 gives an empty array.
        QByteArray bytes(std::uniform_int_distribution(0, 600)(rng), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(std::uniform_int_distribution(0, 255)(rng));
        return bytes;
    }
    }
}

std::optional<QByteArray> readFile()
{
    // This returns nullopt whenever the file cannot be opened, a missing file included. That lets
    // a deleted file compare equal to an m_diskFile of nullopt.
    QFile file(ExtraName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeFile(const std::optional<QByteArray> &bytes)
{
    // The file is removed first, so nullopt leaves no file, and a shorter write cannot leave old
    // bytes behind. Any failed or short write is fatal, because m_diskFile would no longer
    // describe the disk.
    QFile::remove(ExtraName);
    if (!bytes)
        return;
    QFile file(ExtraName);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        qFatal("cannot write the list file in the test directory");
}

// A name as the file keeps it: the line holds no line end, no outer or double spaces.
QString storedName(const QString &name)
{
    // For example, "  Big\r\nCat " becomes "  Big  Cat " and then splits into "Big" and "Cat",
    // which join back as "Big Cat". A blank "   " becomes empty. Tabs are not touched, so
    // "\tTab\t" comes back unchanged. checkSave uses this to predict each saved name.
    QString text = name;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// The animal a deck row holds, or nothing for a row that is not " <1..20>".
std::optional<int> deckIndex(const QString &row)
{
    // A row needs a leading space and then digits only. For example, " 7" gives 7, while "7" fails
    // the space test and " 0" fails the range test.
    if (row.size() < 2 || row[0] != QLatin1Char(' '))
        return std::nullopt;
    const QString digits = row.mid(1);
    bool ok = false;
    const int value = digits.toInt(&ok);
    // The round trip through QString::number rejects any spelling other than the plain one. For
    // example, " 07" and " +7" would both parse as 7 but do not match "7".
    if (!ok || value < 1 || value > WindowState::AnimalCount || QString::number(value) != digits)
        return std::nullopt;
    return value;
}

// One thing the child or the parent does.
struct Event
{
    // apply maps each kind onto one handler of the form or the list. EditFile rewrites the list
    // file on disk instead.
    enum Kind {
        Menu,
        Click,
        DblClick,
        ImageDblClick,
        Move,
        Up,
        ListDown,
        CurrentRow,
        CheckRow,
        EditFile,
    } kind = Menu;
    MenuId menu = MenuId::Start;
    // index is the label for Click and DblClick, the picture for ImageDblClick, the row for
    // CurrentRow and CheckRow, and the mouse button for ListDown.
    int index = 0; // label, picture, row or button
    int buttons = 0;
    double x = 0;
    double y = 0;
    bool on = false;
    // popup is the item answered to the popup menu, and apply queues it only when the button is 2.
    // answers are queued as input-box replies in order; a nullopt among them stands for the
    // program closing under the box.
    std::optional<MenuId> popup;
    QList<std::optional<QString>> answers;
    std::optional<QByteArray> file;

    // The menu command this event runs, if any.
    std::optional<MenuId> command() const
    {
        // play uses this to decide when the list file must be compared after an event, and
        // checkEffect uses it to tell new games, saves, loads and renames apart. A right-button
        // press with no popup choice yields nullopt.
        if (kind == Menu)
            return menu;
        if (kind == ListDown && index == 2)
            return popup;
        return std::nullopt;
    }

    QString describe() const
    {
        // These strings fill m_log, and failure prints the last twelve of them, so each string
        // names the handler called and its arguments.
        const auto num = [](double v) { return QString::number(v); };
        switch (kind) {
        case Menu:
            return QStringLiteral("MenuClick(%1) answers %2").arg(int(menu)).arg(answers.size());
        case Click:
            return QStringLiteral("LabelClick(%1)").arg(index);
        case DblClick:
            return QStringLiteral("LabelDblClick(%1)").arg(index);
        case ImageDblClick:
            return QStringLiteral("ImageDblClick(%1)").arg(index);
        case Move:
            return QStringLiteral("FormMouseMove(%1, %2, %3)").arg(buttons).arg(num(x), num(y));
        case Up:
            return QStringLiteral("FormMouseUp()");
        case ListDown:
            return QStringLiteral("NameListMouseDown(%1) popup %2 answers %3")
                    .arg(index)
                    .arg(popup ? int(*popup) : -1)
                    .arg(answers.size());
        case CurrentRow:
            return QStringLiteral("setCurrentRow(%1)").arg(index);
        case CheckRow:
            return QStringLiteral("setChecked(%1, %2)").arg(index).arg(on);
        case EditFile:
            return file ? QStringLiteral("file edited, %1 bytes").arg(file->size())
                        : QStringLiteral("file deleted");
        }
        return {};
    }
};

// What the checks compare an event's effect with.
struct Snapshot
{
    // playOne takes this before apply. The dragged word's caption and corner are read only when a
    // word is picked up; otherwise they stay empty and at (0, 0). The picture fields describe the
    // current animal's picture, which is picture 0 when no animal is on screen.
    explicit Snapshot(WindowState &s, const ScriptedDialogs &d)
        : deck(s.AnimalList), current(s.CurrentAnimal), deckPosition(s.DeckPosition),
          dragged(s.DraggedLabel), shots(s.Shots), mistakes(s.Mistakes), names(s.AnimalNames),
          currentRow(s.nameList.currentRow()), checkedCount(s.nameList.checkedCount()),
          pictureVisible(s.Image1(s.CurrentAnimal).visible),
          picture(s.Image1(s.CurrentAnimal).rect()), messages(d.messages.size()),
          inputBoxes(d.inputBoxes.size())
    {
        for (int row = 0; row < s.nameList.count(); ++row)
            rows.append({s.nameList.isChecked(row), s.nameList.text(row)});
        if (dragged > 0) {
            draggedCaption = s.Label(dragged).caption();
            draggedCorner = {s.Label(dragged).left, s.Label(dragged).top};
        }
    }

    QStringList deck;
    int current;
    int deckPosition;
    int dragged;
    qint32 shots;
    qint32 mistakes;
    // names is indexed by animal number. checkAlways requires entry 0 to stay empty, which is what
    // a judged answer is compared with when no animal is on screen.
    std::array<QString, WindowState::AnimalCount + 1> names;
    QList<ExtraFile::Row> rows; // the list editor's rows, row 0 included
    int currentRow;
    int checkedCount;
    bool pictureVisible;
    QRectF picture;
    QString draggedCaption;
    QPointF draggedCorner;
    qsizetype messages;
    qsizetype inputBoxes;
};

// Counts summed over every game of the run. cleanupTestCase prints them and requires each path to
// have been reached at least once. mostDraws is the largest draw count of any single event.
struct Tally
{
    qint64 games = 0;
    qint64 events = 0;
    qint64 rightAnswers = 0;
    qint64 wrongAnswers = 0;
    qint64 finishedGames = 0;
    qint64 reports = 0;
    qint64 renames = 0;
    qint64 saves = 0;
    qint64 refusedSaves = 0;
    qint64 loads = 0;
    qint64 failedLoads = 0;
    qint64 fileEdits = 0;
    int mostDraws = 0;
};

// tally lives at namespace scope, so its counts survive across data rows; each row is a separate
// call to randomGames with new Sessions.
Tally tally;

// One game: a fresh window, Load, then random events, each followed by the checks.
class Session
{
public:
    // m_rng and the form's GuardedRandom are separate generators with the same seed. m_rng chooses
    // the events, the file contents and the typed names, while the form draws only from its own
    // source.
    Session(quint32 seed, Watchdog &watchdog)
        : m_seed(seed), m_rng(seed), m_table(seed), m_watchdog(watchdog)
    {}

    // Empty when the game went well; else what went wrong, where, and how to see it again.
    QString play()
    {
        // The game's file is written before Load, so each game starts from one of the hand-edited
        // variants.
        m_diskFile = handEditedFile(m_rng);
        writeFile(m_diskFile);
        m_table.form.Load();
        const int events = std::uniform_int_distribution(MinEvents, MaxEvents)(m_rng);
        // Events are taken from m_pending, and plan refills the queue only when it is empty. A
        // gesture can therefore be cut short when the event limit falls inside it.
        while (m_played < events) {
            if (m_pending.isEmpty())
                plan();
            const Event event = m_pending.takeFirst();
            QString problem;
            try {
                problem = playOne(event);
            } catch (const RunawayLoop &) {
                problem = QStringLiteral("the event drew more than %1 random numbers: it does not "
                                         "return")
                                  .arg(DrawLimit);
            } catch (const std::exception &error) {
                problem = QStringLiteral("exception: ") + QString::fromLocal8Bit(error.what());
            }
            // After any menu command the disk must still hold m_diskFile. checkSave has already
            // updated m_diskFile for a save that succeeded, so only unexpected writes fail here.
            if (problem.isEmpty() && event.command() && readFile() != m_diskFile)
                problem = QStringLiteral("the list file changed behind the game's back");
            if (!problem.isEmpty())
                return failure(problem);
        }
        // This is the final check that the last save or file edit of the game is still on disk.
        if (readFile() != m_diskFile)
            return failure(QStringLiteral("the saved list file was lost or changed"));
        ++tally.games;
        return {};
    }

private:
    QString failure(const QString &problem) const
    {
        // m_played already counts the failing event, so the number reported is that event's own
        // number in the game.
        QString text = QStringLiteral("game seed %1, event %2: %3\nlast events:")
                               .arg(m_seed)
                               .arg(m_played)
                               .arg(problem);
        for (qsizetype i = std::max<qsizetype>(0, m_log.size() - 12); i < m_log.size(); ++i)
            text += QStringLiteral("\n  %1: %2").arg(i + 1).arg(m_log[i]);
        text += QStringLiteral("\nrerun this game alone with BARNYVALE_SEED=%1").arg(m_seed);
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

    // A position in or around the client area, often exactly on an edge of the picture.
    QPointF position()
    {
        // There are four equal cases. Case 0 picks from the picture's edges, its centre and one
        // unit outside each edge. Case 1 picks a corner of the client area. Cases 2 and 3 pick
        // anywhere within 600 units beyond each side.
        const WindowState &s = m_table.state();
        const QRectF picture = s.Image1(s.CurrentAnimal).rect();
        switch (pick(0, 3)) {
        case 0: {
            const std::array<double, 5> xs = {picture.left() - 1, picture.left(),
                                              picture.center().x(), picture.right(),
                                              picture.right() + 1};
            const std::array<double, 5> ys = {picture.top() - 1, picture.top(),
                                              picture.center().y(), picture.bottom(),
                                              picture.bottom() + 1};
            return {xs[std::size_t(pick(0, 4))], ys[std::size_t(pick(0, 4))]};
        }
        case 1: {
            const std::array<QPointF, 4> corners = {
                    QPointF(0, 0), QPointF(WindowState::ClientWidth, 0),
                    QPointF(0, WindowState::ClientHeight),
                    QPointF(WindowState::ClientWidth, WindowState::ClientHeight)};
            return corners[std::size_t(pick(0, 3))];
        }
        default:
            return {std::uniform_real_distribution(-600.0, WindowState::ClientWidth + 600)(m_rng),
                    std::uniform_real_distribution(-600.0, WindowState::ClientHeight + 600)(m_rng)};
        }
    }

    QList<std::optional<QString>> typedAnswers()
    {
        // There are zero to three names, sometimes followed by a closing nullopt. An empty list
        // leaves the form to whatever the dialogs give once the queue is empty.
        QList<std::optional<QString>> answers;
        const int count = pick(0, 3);
        for (int i = 0; i < count; ++i)
            answers.append(typedName(m_rng));
        if (chance(0.2))
            answers.append(std::nullopt); // the program closes under the box
        return answers;
    }

    // Queues the next single event, or the events of one gesture.
    void plan()
    {
        // roll gives a percentage table: 14 for any menu, 4 for Start, 8 for a click, 10 for a
        // double-click, 3 for a lone DblClick, 5 for the right word, 4 for a picture, 14 for a
        // move, 5 for a mouse-up, 9 for a drag, 5 for a list press, 5 for a current row, 5 for a
        // checkbox, 6 for a rename, 1 for a file edit and 2 for save-and-load. Where e is appended
        // and then changed, the queue keeps the earlier copy.
        const WindowState &s = m_table.state();
        Event e;
        const int roll = pick(0, 99);
        if (roll < 14) {
            e.kind = Event::Menu;
            // This casts a number from 0 to MenuCount - 1 into a menu id, so every item can be
            // clicked, including those of the popup.
            e.menu = MenuId(pick(0, MenuCount - 1));
            if (e.menu == MenuId::EditName)
                e.answers = typedAnswers();
        } else if (roll < 18) {
            e.kind = Event::Menu;
            e.menu = MenuId::Start;
        } else if (roll < 26) {
            e.kind = Event::Click;
            e.index = pick(1, 3);
        } else if (roll < 36) { // a double-click: Click, then DblClick
            e.kind = Event::Click;
            e.index = pick(1, 3);
            m_pending.append(e);
            e.kind = Event::DblClick;
        } else if (roll < 39) {
            e.kind = Event::DblClick;
            e.index = pick(1, 3);
        } else if (roll < 44) { // a child who knows the word
            // With no visible label matching the animal's name, the click goes to label 1. With
            // several matches, the last one wins.
            int right = 1;
            for (int i = 1; i <= 3; ++i) {
                if (s.Label(i).visible
                    && s.Label(i).caption() == s.AnimalNames[std::size_t(s.CurrentAnimal)])
                    right = i;
            }
            e.kind = Event::Click;
            e.index = right;
            m_pending.append(e);
            e.kind = Event::DblClick;
        } else if (roll < 48) {
            e.kind = Event::ImageDblClick;
            // Picture 0 is included, as well as every animal's picture.
            e.index = pick(0, WindowState::AnimalCount);
        } else if (roll < 62) {
            e.kind = Event::Move;
            e.buttons = pick(0, 7);
            const QPointF p = position();
            e.x = p.x();
            e.y = p.y();
        } else if (roll < 67) {
            e.kind = Event::Up;
        } else if (roll < 76) { // a drag: pick up a word, move it, let go
            Event click;
            click.kind = Event::Click;
            click.index = pick(1, 3);
            // The drag starts with a click eight times in ten. Without that click, the moves and
            // the mouse-up act on whatever word is already picked up, or on none.
            if (chance(0.8))
                m_pending.append(click);
            const int steps = pick(1, 3);
            for (int i = 0; i < steps; ++i) {
                Event move;
                move.kind = Event::Move;
                // Most steps hold button 1, the left button; the rest take any value from 0 to 7.
                move.buttons = chance(0.85) ? 1 : pick(0, 7);
                const QPointF p = position();
                move.x = p.x();
                move.y = p.y();
                m_pending.append(move);
            }
            e.kind = Event::Up;
        } else if (roll < 81) {
            e.kind = Event::ListDown;
            // The button is 1, 2 or 4. Only button 2 gets a popup answer queued, and one press in
            // seven of those has no choice at all.
            e.index = std::array {1, 2, 4}[std::size_t(pick(0, 2))];
            const QList<MenuId> items = s.menus.children(MenuId::POPnamelist);
            if (chance(0.85))
                e.popup = items[pick(0, int(items.size()) - 1)];
            // An unset popup compares unequal to EditName, so no answers are queued for it.
            if (e.popup == MenuId::EditName)
                e.answers = typedAnswers();
        } else if (roll < 86) {
            e.kind = Event::CurrentRow;
            const int count = s.nameList.count();
            // One time in five the row is out of range: -1, -7, one past the end, or five past it.
            // Otherwise it is a valid row, or 0 when the list is empty.
            e.index = chance(0.2) ? std::array {-1, -7, count, count + 5}[std::size_t(pick(0, 3))]
                                  : pick(0, std::max(0, count - 1));
        } else if (roll < 91) {
            e.kind = Event::CheckRow;
            // The range includes -1 and count, one step outside the list at each end.
            e.index = pick(-1, s.nameList.count());
            e.on = chance(0.5);
        } else if (roll < 97) { // a rename: choose a row, right-click, "Edit name"
            Event row;
            row.kind = Event::CurrentRow;
            // The rename covers no row (-1), row 0, the rows and one past the end. checkRename
            // expects no input box when the row is 0 or below.
            row.index = pick(-1, s.nameList.count());
            m_pending.append(row);
            e.kind = Event::ListDown;
            e.index = 2;
            e.popup = MenuId::EditName;
            e.answers = typedAnswers();
        } else if (roll < 98) {
            e.kind = Event::EditFile;
            e.file = handEditedFile(m_rng);
        } else { // save, then load it back
            e.kind = Event::ListDown;
            e.index = 2;
            e.popup = MenuId::SaveExtra;
            m_pending.append(e);
            // e is reset so the save's index and popup do not carry into the Menu event that
            // follows it.
            e = Event();
            e.kind = Event::Menu;
            e.menu = MenuId::LoadExtra;
        }
        m_pending.append(e);
    }

    void apply(const Event &e)
    {
        Form1 &form = m_table.form;
        ScriptedDialogs &dialogs = m_table.dialogs;
        // Leftover answers from an event that did not use them are cleared here, so they cannot be
        // read by a later event.
        dialogs.inputAnswers.clear();
        dialogs.popupAnswers.clear();
        for (const std::optional<QString> &answer : e.answers)
            dialogs.inputAnswers.enqueue(answer);
        switch (e.kind) {
        case Event::Menu:
            return form.MenuClick(e.menu);
        case Event::Click:
            return form.LabelClick(e.index);
        case Event::DblClick:
            return form.LabelDblClick(e.index);
        case Event::ImageDblClick:
            return form.ImageDblClick(e.index);
        case Event::Move:
            return form.FormMouseMove(e.buttons, e.x, e.y);
        case Event::Up:
            return form.FormMouseUp();
        case Event::ListDown:
            if (e.index == 2)
                dialogs.popupAnswers.enqueue(e.popup);
            return form.NameListMouseDown(e.index);
        case Event::CurrentRow:
            return m_table.state().nameList.setCurrentRow(e.index);
        case Event::CheckRow:
            return m_table.state().nameList.setChecked(e.index, e.on);
        case Event::EditFile:
            // m_diskFile changes before the write, so play's final comparison expects the new
            // contents.
            m_diskFile = e.file;
            ++tally.fileEdits;
            return writeFile(e.file);
        }
    }

    QString playOne(const Event &event)
    {
        // The order matters. The beat comes before apply so the watchdog can time this event. The
        // draw count is reset before apply so only this event's draws count. The snapshot is taken
        // before apply so checkEffect sees the old state.
        ++m_played;
        ++tally.events;
        m_log.append(event.describe());
        m_watchdog.beat(m_seed, m_played);
        m_table.random.newEvent();
        WindowState &s = m_table.state();
        const Snapshot before(s, m_table.dialogs);
        apply(event);
        tally.mostDraws = std::max(tally.mostDraws, m_table.random.eventDraws());
        // checkEffect updates m_named before the comparison that follows, and a new game resets it
        // to 0. For example, 7 shots with 2 mistakes require 5 right answers.
        QString problem = checkAlways();
        if (problem.isEmpty())
            problem = checkEffect(event, before);
        // Every answer judged right named one animal; every other one was a mistake.
        if (problem.isEmpty() && s.Shots - s.Mistakes != m_named)
            problem = QStringLiteral("%1 shots and %2 mistakes, but %3 animals named")
                              .arg(s.Shots)
                              .arg(s.Mistakes)
                              .arg(m_named);
        return problem;
    }

    // What holds after every event, whatever it was.
    QString checkAlways()
    {
        // These checks hold whatever the event was: each index in range, exactly one language item
        // checked, and no picture but the current one showing.
        WindowState &s = m_table.state();
        if (s.CurrentAnimal < 0 || s.CurrentAnimal > WindowState::AnimalCount)
            return QStringLiteral("CurrentAnimal %1 out of range").arg(s.CurrentAnimal);
        if (s.DraggedLabel < 0 || s.DraggedLabel > WindowState::LabelSlots)
            return QStringLiteral("DraggedLabel %1 out of range").arg(s.DraggedLabel);
        if (s.LabelCount != 2 && s.LabelCount != 3)
            return QStringLiteral("LabelCount %1").arg(s.LabelCount);
        const int row = s.nameList.currentRow();
        if (row != -1 && (row < 0 || row >= s.nameList.count()))
            return QStringLiteral("current row %1 of %2 rows").arg(row).arg(s.nameList.count());
        if (!s.AnimalNames[0].isEmpty())
            return QStringLiteral("entry 0 of AnimalNames holds \"%1\"").arg(s.AnimalNames[0]);

        QSet<int> seen;
        // Each deck row must be a valid " n" and name an animal only once.
        for (const QString &deckRow : std::as_const(s.AnimalList)) {
            const std::optional<int> index = deckIndex(deckRow);
            if (!index || seen.contains(*index))
                return QStringLiteral("bad or repeated deck row \"%1\" in %2")
                        .arg(deckRow, s.AnimalList.join(QLatin1Char(',')));
            seen.insert(*index);
        }
        // An empty deck goes together with CurrentAnimal 0, and a non-empty deck with an animal on
        // screen.
        if (s.AnimalList.isEmpty() != (s.CurrentAnimal == 0))
            return QStringLiteral("deck of %1 rows with CurrentAnimal %2")
                    .arg(s.AnimalList.size())
                    .arg(s.CurrentAnimal);
        // value() returns an empty string for a DeckPosition outside the deck, so a bad position
        // also fails here.
        if (!s.AnimalList.isEmpty()
            && s.AnimalList.value(s.DeckPosition)
                       != QLatin1Char(' ') + QString::number(s.CurrentAnimal))
            return QStringLiteral("deck row %1 is \"%2\", the animal on screen is %3")
                    .arg(s.DeckPosition)
                    .arg(s.AnimalList.value(s.DeckPosition))
                    .arg(s.CurrentAnimal);

        for (int i = 0; i <= WindowState::AnimalCount; ++i) {
            if (s.Image1(i).visible && i != s.CurrentAnimal)
                return QStringLiteral("picture %1 shows while the animal is %2")
                        .arg(i)
                        .arg(s.CurrentAnimal);
        }
        if (s.HiLiteShape.visible && s.DraggedLabel == 0)
            return QStringLiteral("the highlight shows with no word picked up");
        if (s.Mistakes < 0 || s.Mistakes > s.Shots)
            return QStringLiteral("%1 mistakes in %2 shots").arg(s.Mistakes).arg(s.Shots);
        int checkedLanguages = 0;
        for (const MenuId id :
             {MenuId::English, MenuId::RiverPlatan, MenuId::Italian, MenuId::LoadExtra})
            checkedLanguages += s.menus[id].checked ? 1 : 0;
        if (checkedLanguages != 1)
            return QStringLiteral("%1 language items checked").arg(checkedLanguages);
        return {};
    }

    // What the event itself must have done.
    QString checkEffect(const Event &e, const Snapshot &before)
    {
        WindowState &s = m_table.state();
        const ScriptedDialogs &dialogs = m_table.dialogs;
        const std::optional<MenuId> command = e.command();
        // A language command starts a new game only while a picture was showing. Otherwise it must
        // leave the counters and the deck alone, like any other event.
        const bool language = command == MenuId::English || command == MenuId::Italian
                              || command == MenuId::RiverPlatan;
        const bool newGame = command == MenuId::Start || (language && before.pictureVisible);

        // Judging: by a double-click on any picked-up word, or by a drop of its corner on the
        // picture, edges included, while the deck holds a row.
        const bool onPicture =
                before.picture.left() <= before.draggedCorner.x()
                && before.draggedCorner.x() <= before.picture.left() + before.picture.width()
                && before.picture.top() <= before.draggedCorner.y()
                && before.draggedCorner.y() <= before.picture.top() + before.picture.height();
        // A DblClick judges a picked-up word wherever it is. A mouse-up judges it only when the
        // deck had a row and the corner lies on the picture.
        const bool judged = before.dragged > 0
                            && (e.kind == Event::DblClick
                                || (e.kind == Event::Up && !before.deck.isEmpty() && onPicture));
        // With no animal on screen, before.names[0] is empty, so an empty caption counts as right.
        const bool right =
                judged && before.draggedCaption == before.names[std::size_t(before.current)];

        if (newGame) {
            m_named = 0;
            // A new game sets both counters to zero and deals exactly the rows checked among 1 to
            // AnimalCount. The size comparison also catches a row dealt twice.
            if (s.Shots != 0 || s.Mistakes != 0)
                return QStringLiteral("a new game kept its counters");
            QSet<int> checked;
            for (int i = 1; i <= WindowState::AnimalCount; ++i) {
                if (s.nameList.isChecked(i))
                    checked.insert(i);
            }
            QSet<int> dealt;
            for (const QString &row : std::as_const(s.AnimalList))
                dealt.insert(deckIndex(row).value_or(0));
            if (dealt != checked || s.AnimalList.size() != checked.size())
                return QStringLiteral("new deck %1 is not the checked animals")
                        .arg(s.AnimalList.join(QLatin1Char(',')));
        } else {
            // Shots rise by one exactly when the event was judged, and Mistakes rise only when it
            // was judged wrong.
            if (s.Shots != before.shots + (judged ? 1 : 0))
                return QStringLiteral("Shots went from %1 to %2, judged: %3")
                        .arg(before.shots)
                        .arg(s.Shots)
                        .arg(judged);
            if (s.Mistakes != before.mistakes + (judged && !right ? 1 : 0))
                return QStringLiteral("Mistakes went from %1 to %2, right: %3")
                        .arg(before.mistakes)
                        .arg(s.Mistakes)
                        .arg(right);
            QStringList expected = before.deck;
            if (right && before.current != 0) {
                // Only a right answer takes a row away: the one of the animal on screen.
                expected.removeAt(before.deckPosition);
                ++m_named;
                if (expected.isEmpty())
                    ++tally.finishedGames;
            } else if (right) {
                ++m_named; // the empty word of a game without animals is right too
            }
            if (s.AnimalList != expected)
                return QStringLiteral("deck went from %1 to %2")
                        .arg(before.deck.join(QLatin1Char(',')),
                             s.AnimalList.join(QLatin1Char(',')));
            if (judged)
                ++(right ? tally.rightAnswers : tally.wrongAnswers);
        }

        // The report is due after a mouse-up or a DblClick once at least one shot was taken and
        // the deck is empty. Its first surface line must be the report title, and the picture and
        // the first two words must be hidden.
        const bool reportDue = (e.kind == Event::Up || e.kind == Event::DblClick) && s.Shots > 0
                               && s.AnimalList.isEmpty();
        if (reportDue) {
            ++tally.reports;
            if (s.surface.lines().value(0).text != QLatin1String(" REPORT & STATS  ")
                || s.Image1(s.CurrentAnimal).visible || s.Label(1).visible || s.Label(2).visible)
                return QStringLiteral("the game is over but no report shows");
        }
        // A new game, a picture double-click and a right answer each set up a fresh turn, which
        // checkTurn then inspects.
        if (newGame || e.kind == Event::ImageDblClick || right) {
            const QString problem = checkTurn(reportDue);
            if (!problem.isEmpty())
                return QStringLiteral("new turn: ") + problem;
        }

        if (command == MenuId::SaveExtra)
            return checkSave(before);
        if (command == MenuId::LoadExtra)
            return checkLoad(before);
        if (command == MenuId::EditName)
            return checkRename(e, before);
        // After any list press, the popup's rename caption must name the row that was current
        // before it. For row -1, value() yields an empty name, so the caption reads " - Change
        // name".
        if (e.kind == Event::ListDown
            && s.menus[MenuId::EditName].caption
                       != before.rows.value(before.currentRow).name
                                  + QStringLiteral(" - Change name"))
            return QStringLiteral("popup caption \"%1\"").arg(s.menus[MenuId::EditName].caption);
        // A menu or a popup may open a box. Any other event that opens one fails here.
        if (e.kind != Event::ListDown && e.kind != Event::Menu
            && dialogs.messages.size() != before.messages)
            return QStringLiteral("a message box came up: %1").arg(dialogs.messages.last().prompt);
        return {};
    }

    // The words of a turn that ShowAnimal has just set up.
    QString checkTurn(bool reportDue)
    {
        // Label 1 must hold the current animal's name. Labels 2 and 3 must differ from it, differ
        // from each other, and come from the names the loop collects.
        WindowState &s = m_table.state();
        const WordLabel &answer = s.Label(1);
        if (answer.caption() != s.AnimalNames[std::size_t(s.CurrentAnimal)])
            return QStringLiteral("Label(1) reads \"%1\", the name of animal %2 is \"%3\"")
                    .arg(answer.caption())
                    .arg(s.CurrentAnimal)
                    .arg(s.AnimalNames[std::size_t(s.CurrentAnimal)]);
        QStringList offered;
        for (int i = 1; i < WindowState::AnimalCount; ++i)
            offered.append(s.AnimalNames[std::size_t(i)]);
        for (int i = 2; i <= 3; ++i) {
            const WordLabel &wrong = s.Label(i);
            if (wrong.visible
                && (wrong.caption() == answer.caption() || !offered.contains(wrong.caption())))
                return QStringLiteral("Label(%1) reads \"%2\" beside \"%3\"")
                        .arg(i)
                        .arg(wrong.caption(), answer.caption());
        }
        if (s.Label(3).visible && s.Label(2).caption() == s.Label(3).caption())
            return QStringLiteral("two wrong words read \"%1\"").arg(s.Label(2).caption());
        if (s.Label(3).visible && s.LabelCount != 3)
            return QStringLiteral("a third word shows with two in play");
        const Picture &picture = s.Image1(s.CurrentAnimal);
        QSet<double> tops;
        for (int i = 1; i <= 3; ++i) {
            // All three words stand at the same x. For example, a picture at left 50 and width 300
            // puts every word at 450.
            if (s.Label(i).left != picture.left + picture.width + 100)
                return QStringLiteral("Label(%1) stands at x %2").arg(i).arg(s.Label(i).left);
            tops.insert(s.Label(i).top);
        }
        // The three tops must fill the three slots exactly once, whatever their order.
        if (tops != QSet<double> {200, WindowState::Height / 3, WindowState::Height / 3 * 2})
            return QStringLiteral("the words are not in the three slots");
        // While the report shows, the picture and the right word may be hidden.
        if (!reportDue && (!picture.visible || s.HiLiteShape.visible || !answer.visible))
            return QStringLiteral(
                    "the picture or its right word is hidden, or the highlight shows");
        return {};
    }

    QString checkSave(const Snapshot &before)
    {
        const ScriptedDialogs &dialogs = m_table.dialogs;
        const std::optional<QByteArray> disk = readFile();
        // With fewer than two checked rows, the save must warn once under the title ATTENTION and
        // leave the file as it was.
        if (before.checkedCount < 2) {
            ++tally.refusedSaves;
            if (dialogs.messages.size() != before.messages + 1
                || dialogs.messages.last().title != QLatin1String("ATTENTION"))
                return QStringLiteral("a save of fewer than two checked rows gave no warning");
            if (disk != m_diskFile)
                return QStringLiteral("a refused save changed the file");
            return {};
        }
        if (dialogs.messages.size() != before.messages)
            return QStringLiteral("the save failed: %1").arg(dialogs.messages.last().prompt);
        if (!disk)
            return QStringLiteral("the save left no file");
        ++tally.saves;
        // Taking the new bytes as the expected file keeps play's after-command comparison and its
        // final comparison in step with this save.
        m_diskFile = disk;
        // Line k of the file is row k of the list, whatever the names hold.
        QList<ExtraFile::Row> expected;
        // Row 0 of the list is skipped. Line k of the file is compared with row k, its name
        // normalised by storedName and its checked flag kept as it was.
        for (qsizetype row = 1; row < before.rows.size(); ++row)
            expected.append({before.rows[row].checked, storedName(before.rows[row].name)});
        const QList<ExtraFile::Row> saved = ExtraFile::parse(*disk);
        if (saved != expected) {
            // Only the first differing line is reported, counted from 1, with the list's name cut
            // to 40 characters.
            for (qsizetype k = 0; k < std::max(saved.size(), expected.size()); ++k) {
                if (saved.value(k) != expected.value(k))
                    return QStringLiteral("saved %1 rows for %2; line %3 reads \"%4\" for \"%5\"")
                            .arg(saved.size())
                            .arg(expected.size())
                            .arg(k + 1)
                            .arg(saved.value(k).name, before.rows.value(k + 1).name.left(40));
            }
        }
        return {};
    }

    QString checkLoad(const Snapshot &before)
    {
        WindowState &s = m_table.state();
        const ScriptedDialogs &dialogs = m_table.dialogs;
        QList<ExtraFile::Row> rowsNow;
        for (int row = 0; row < s.nameList.count(); ++row)
            rowsNow.append({s.nameList.isChecked(row), s.nameList.text(row)});
        // With no file expected, the load must give exactly one message titled "Extra language"
        // and change neither the row count nor the names.
        if (!m_diskFile) {
            ++tally.failedLoads;
            if (dialogs.messages.size() != before.messages + 1
                || dialogs.messages.last().title != QLatin1String("Extra language"))
                return QStringLiteral("a load without a file gave no message");
            if (rowsNow.size() != before.rows.size() || s.AnimalNames != before.names)
                return QStringLiteral("a failed load changed the list");
            return {};
        }
        ++tally.loads;
        const QList<ExtraFile::Row> rows = ExtraFile::parse(*m_diskFile);
        // After the load, the list must be row 0 followed by exactly the parsed rows.
        if (rowsNow.size() != rows.size() + 1 || rowsNow.mid(1) != rows)
            return QStringLiteral("loaded %1 rows from a file of %2")
                    .arg(rowsNow.size())
                    .arg(rows.size());
        // Animals beyond the file's rows keep their old names. For example, a file of three rows
        // renames animals 1 to 3 only.
        for (int i = 1; i <= WindowState::AnimalCount; ++i) {
            const QString expected =
                    i <= rows.size() ? rows[i - 1].name : before.names[std::size_t(i)];
            if (s.AnimalNames[std::size_t(i)] != expected)
                return QStringLiteral("name %1 reads \"%2\" after the load")
                        .arg(i)
                        .arg(s.AnimalNames[std::size_t(i)]);
        }
        if (s.menus[MenuId::Language].caption != QLatin1String("Language : Extra"))
            return QStringLiteral("the language menu reads \"%1\"")
                    .arg(s.menus[MenuId::Language].caption);
        return {};
    }

    QString checkRename(const Event &e, const Snapshot &before)
    {
        WindowState &s = m_table.state();
        // The row is the one current before the event. A row of 0 or below expects no input box at
        // all.
        const int row = before.currentRow;
        const qsizetype shown = m_table.dialogs.inputBoxes.size() - before.inputBoxes;
        std::optional<QString> typed;
        qsizetype expectedBoxes = 0;
        if (row > 0) {
            // The box comes back after an empty answer and closes with a name or with the program.
            expectedBoxes = e.answers.size() + 1;
            // An empty answer brings the box back. The first non-empty answer or nullopt ends it.
            // For example, answers "" and "Cow" give two boxes and the name "Cow"; a nullopt in
            // first place gives one box and no rename. With only empty answers, one more box than
            // answers is expected.
            for (qsizetype i = 0; i < e.answers.size(); ++i) {
                if (!e.answers[i] || !e.answers[i]->isEmpty()) {
                    typed = e.answers[i];
                    expectedBoxes = i + 1;
                    break;
                }
            }
        }
        if (shown != expectedBoxes)
            return QStringLiteral("%1 input boxes for %2 answers on row %3")
                    .arg(shown)
                    .arg(e.answers.size())
                    .arg(row);
        for (int r = 0; r < s.nameList.count(); ++r) {
            // The typed name is expected verbatim, spaces and line ends included, in the row and
            // in AnimalNames alike. Every checked flag must stay as it was.
            const QString expected = typed && r == row ? *typed : before.rows.value(r).name;
            if (s.nameList.text(r) != expected
                || s.nameList.isChecked(r) != before.rows.value(r).checked)
                return QStringLiteral("row %1 reads \"%2\" after renaming row %3")
                        .arg(r)
                        .arg(s.nameList.text(r).left(40))
                        .arg(row);
        }
        for (int i = 1; i <= WindowState::AnimalCount; ++i) {
            const QString expected = typed && i == row ? *typed : before.names[std::size_t(i)];
            if (s.AnimalNames[std::size_t(i)] != expected)
                return QStringLiteral("name %1 changed by renaming row %2").arg(i).arg(row);
        }
        if (typed)
            ++tally.renames;
        return {};
    }

    const quint32 m_seed;
    std::mt19937 m_rng;
    Table m_table;
    Watchdog &m_watchdog;
    // m_pending holds the planned events not yet played, and m_log holds one describe() line for
    // each event played.
    QList<Event> m_pending;
    QStringList m_log;
    int m_played = 0;
    qint32 m_named = 0;                   // right answers since the game began
    std::optional<QByteArray> m_diskFile; // what the list file must hold
};

} // namespace

class TestRandomPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void randomGames_data();
    void randomGames();

private:
    // m_fixedSeeds becomes false when BARNYVALE_SEED picks the games, which turns off the coverage
    // checks in cleanupTestCase.
    std::optional<QTemporaryDir> m_dir;
    QString m_previousDir;
    bool m_fixedSeeds = true;
};

void TestRandomPlay::initTestCase()
{
    // Some two thousand saves end in fsync each, which on a disk takes longer than all the
    // play: the games keep their files in memory where the system offers it.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    // QTemporaryDir replaces the XXXXXX with a unique suffix. The directory goes away when m_dir
    // is destroyed with the test object.
    if (memory.isDir() && memory.isWritable())
        m_dir.emplace(memory.filePath() + QStringLiteral("/tst_randomplay-XXXXXX"));
    else
        m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    // Changing the current directory is what makes ExtraName resolve inside the temporary
    // directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

// The checks of the games are only as good as the paths they reached: a full run of the fixed
// seeds must have reached them all.
void TestRandomPlay::cleanupTestCase()
{
    // The earlier directory is restored before the temporary one can be removed.
    QDir::setCurrent(m_previousDir);
    qInfo("%lld games, %lld events: %lld right and %lld wrong answers, %lld decks named to "
          "the end, %lld reports printed, %lld renames, %lld saves (%lld refused), %lld loads "
          "(%lld without a file), %lld file edits; at most %d random draws in one event",
          tally.games, tally.events, tally.rightAnswers, tally.wrongAnswers, tally.finishedGames,
          tally.reports, tally.renames, tally.saves, tally.refusedSaves, tally.loads,
          tally.failedLoads, tally.fileEdits, tally.mostDraws);
    // A run with chosen seeds, or one where fewer than DefaultGames games passed (a failed or
    // skipped row, say), skips the coverage checks.
    if (!m_fixedSeeds || tally.games < DefaultGames)
        return;
    // Each game plays at least MinEvents events, 80000 over 1000 games. The mean of 110 events per
    // game gives about 110000.
    QVERIFY(tally.events >= 100'000);
    QVERIFY(tally.rightAnswers > 0);
    QVERIFY(tally.wrongAnswers > 0);
    QVERIFY(tally.finishedGames > 0);
    QVERIFY(tally.reports > 0);
    QVERIFY(tally.renames > 0);
    QVERIFY(tally.saves > 0);
    QVERIFY(tally.refusedSaves > 0);
    QVERIFY(tally.loads > 0);
    QVERIFY(tally.failedLoads > 0);
}

void TestRandomPlay::randomGames_data()
{
    QTest::addColumn<quint32>("firstSeed");
    QTest::addColumn<int>("games");

    bool ok = false;
    // An unset or non-numeric variable fails toUInt, which leads to the fixed rows below.
    const quint32 seed = qEnvironmentVariable("BARNYVALE_SEED").toUInt(&ok);
    if (ok) {
        m_fixedSeeds = false;
        const int games = qEnvironmentVariableIsSet("BARNYVALE_GAMES")
                                  ? qEnvironmentVariableIntValue("BARNYVALE_GAMES")
                                  : 1;
        QTest::addRow("seed %u", seed) << seed << std::max(games, 1);
        return;
    }
    // This produces ten rows, labelled "seeds 1-100" through "seeds 901-1000".
    for (int first = 1; first <= DefaultGames; first += GamesPerRow)
        QTest::addRow("seeds %d-%d", first, first + GamesPerRow - 1)
                << quint32(first) << GamesPerRow;
}

void TestRandomPlay::randomGames()
{
    QFETCH(quint32, firstSeed);
    QFETCH(int, games);

    // There is one watchdog per row. Its destructor stops and joins the thread when the row ends,
    // also when QFAIL returns early.
    Watchdog watchdog;
    for (quint32 seed = firstSeed; seed < firstSeed + quint32(games); ++seed) {
        // Each seed gets a fresh Session, and with it a fresh form and random source. A failure
        // ends the row at once, so later seeds of that row are not played.
        Session session(seed, watchdog);
        const QString problem = session.play();
        if (!problem.isEmpty())
            QFAIL(qPrintable(problem));
    }
}

// The test runs with a non-GUI application object; the games draw nothing on screen.
QTEST_GUILESS_MAIN(TestRandomPlay)

#include "tst_randomplay.moc"
