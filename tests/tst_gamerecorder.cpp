// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record of a game as the recorder puts it together beside the window: every turn, every
// wrong word, the gesture and the time of each answer; games left for another kept too,
// marked unfinished; and a game that plays the same with the recorder as without it.

#include "fakes.h"

#include "game/report.h"
#include "parents/progress/gamerecorder.h"

#include <QTest>

namespace {

// Time moves only when a test says so.
class FakeClock final : public RecordClock
{
public:
    QDateTime now() const override { return m_start.addMSecs(m_ms); }
    qint64 elapsedMs() const override { return m_ms; }
    void advance(qint64 ms) { m_ms += ms; }

private:
    QDateTime m_start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    qint64 m_ms = 0;
};

struct Recording
{
    FormFixture f;
    FakeClock clock;
    QList<GameRecord> games;
    GameRecorder recorder {f.form, clock, [this](const GameRecord &g) { games.append(g); }};

    explicit Recording(quint32 seed = 11)
    {
        f.random = ScriptedRandom({}, seed);
        f.form.observers().add(&recorder);
        f.form.Load();
    }
    WindowState &state() { return f.state(); }

    int labelNamed(bool right)
    {
        const QString name = state().AnimalNames[std::size_t(state().CurrentAnimal)];
        for (int i = 1; i <= WindowState::LabelSlots; ++i) {
            const WordLabel &label = state().Label(i);
            if (label.visible && (label.caption() == name) == right)
                return i;
        }
        return 0;
    }
    // A word dropped on the photograph by its frame.
    void drag(int label)
    {
        const Picture &picture = state().Image1(state().CurrentAnimal);
        f.form.LabelClick(label);
        f.form.FormMouseMove(1, picture.left + 10, picture.top + 10);
        f.form.FormMouseUp();
    }
    void doubleClick(int label)
    {
        f.form.LabelClick(label);
        f.form.LabelDblClick(label);
    }
};

} // namespace

class TestGameRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finishedGameIsRecordedTurnByTurn();
    void gameLeftUnfinished_data();
    void gameLeftUnfinished();
    void gestureNames_data();
    void gestureNames();
    void recorderChangesNothingInTheGame();
};

// A whole game with a wrong word before every third animal: the record holds each animal in
// the order shown, its wrong words, the gesture and seconds of its answer, and the report's
// counters and score.
void TestGameRecorder::finishedGameIsRecordedTurnByTurn()
{
    Recording r;
    r.f.form.MenuClick(MenuId::Tre);
    r.clock.advance(1000);
    r.f.form.MenuClick(MenuId::Start);

    QList<TurnRecord> expected;
    for (int turn = 0; !r.state().AnimalList.isEmpty(); ++turn) {
        TurnRecord t;
        t.animal = r.state().CurrentAnimal;
        t.rightName = r.state().AnimalNames[std::size_t(t.animal)].trimmed();
        r.clock.advance(500 + 100 * turn);
        if (turn % 3 == 0) {
            const int wrong = r.labelNamed(false);
            t.wrongWords.append(r.state().Label(wrong).caption().trimmed());
            r.drag(wrong);
            r.clock.advance(250);
        }
        t.seconds = (500 + 100 * turn + (turn % 3 == 0 ? 250 : 0)) / 1000.0;
        t.answeredBy = turn % 2 ? QStringLiteral("double-click") : QStringLiteral("drag");
        if (turn % 2)
            r.doubleClick(r.labelNamed(true));
        else
            r.drag(r.labelNamed(true));
        expected.append(t);
    }

    QCOMPARE(r.games.size(), 1);
    const GameRecord &game = r.games.constFirst();
    QVERIFY(game.finished);
    QCOMPARE(game.language, QStringLiteral("English"));
    QCOMPARE(game.labelCount, 3);
    QCOMPARE(game.turns.size(), WindowState::AnimalCount);
    QCOMPARE(game.turns, expected);
    QCOMPARE(game.shots, qint64(r.state().Shots));
    QCOMPARE(game.mistakes, qint64(r.state().Mistakes));
    QCOMPARE(game.mistakes, 7);
    QCOMPARE(game.score, std::optional<double>(Report::score(27, 7)));
    QCOMPARE(game.started, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 1), Qt::UTC));
    qint64 ms = 1000;
    for (const TurnRecord &t : expected)
        ms += qint64(t.seconds * 1000 + 0.5);
    QCOMPARE(game.ended, game.started.addMSecs(ms - 1000));
    QVERIFY(!r.recorder.playing());
}

void TestGameRecorder::gameLeftUnfinished_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("nextLanguage"); // of the game that follows, if one does
    QTest::newRow("Start again") << QStringLiteral("start") << QStringLiteral("English");
    QTest::newRow("a language change") << QStringLiteral("language") << QStringLiteral("Italian");
    QTest::newRow("the window closed") << QStringLiteral("close") << QString();
}

// Two animals named, then a wrong word for the third, then the game is left: it is kept,
// unfinished, without a score, with the third animal's wrong word and no answer.
void TestGameRecorder::gameLeftUnfinished()
{
    QFETCH(QString, how);
    QFETCH(QString, nextLanguage);

    Recording r;
    r.f.form.MenuClick(MenuId::Start);
    for (int i = 0; i < 2; ++i)
        r.drag(r.labelNamed(true));
    const int third = r.state().CurrentAnimal;
    const QString wrong = r.state().Label(r.labelNamed(false)).caption().trimmed();
    r.clock.advance(4000);
    r.drag(r.labelNamed(false));
    r.clock.advance(2000);

    if (how == QLatin1String("start"))
        r.f.form.MenuClick(MenuId::Start);
    else if (how == QLatin1String("language"))
        r.f.form.MenuClick(MenuId::Italian);
    else
        r.recorder.abandon();

    QCOMPARE(r.games.size(), 1);
    const GameRecord &game = r.games.constFirst();
    QVERIFY(!game.finished);
    QCOMPARE(game.score, std::nullopt);
    QCOMPARE(game.language, QStringLiteral("English"));
    QCOMPARE(game.shots, 3);
    QCOMPARE(game.mistakes, 1);
    QCOMPARE(game.turns.size(), 3);
    const TurnRecord &left = game.turns.constLast();
    QCOMPARE(left.animal, third);
    QCOMPARE(left.wrongWords, QStringList {wrong});
    QCOMPARE(left.answeredBy, QString());
    QCOMPARE(left.seconds, 6.0);
    QCOMPARE(game.ended, game.started.addMSecs(6000));

    QCOMPARE(r.recorder.playing(), !nextLanguage.isEmpty());
    if (!nextLanguage.isEmpty()) {
        // The game that followed, left before any answer, is not kept; one answer, and it is.
        r.f.form.MenuClick(MenuId::Start);
        QCOMPARE(r.games.size(), 1);
        r.drag(r.labelNamed(true));
        r.recorder.abandon();
        QCOMPARE(r.games.size(), 2);
        QCOMPARE(r.games.constLast().language, nextLanguage);
        QCOMPARE(r.games.constLast().turns.size(), 1);
    }
}

void TestGameRecorder::gestureNames_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("name");
    QTest::newRow("frame drag") << Gesture::FrameDrag << QStringLiteral("drag");
    QTest::newRow("pull") << Gesture::Pull << QStringLiteral("pull");
    QTest::newRow("double-click") << Gesture::DoubleClick << QStringLiteral("double-click");
    QTest::newRow("keyboard") << Gesture::Keyboard << QStringLiteral("keyboard");
}

// The gesture the shell names for the next answer is the one recorded.
void TestGameRecorder::gestureNames()
{
    QFETCH(Gesture, gesture);
    QFETCH(QString, name);
    Recording r;
    r.f.form.MenuClick(MenuId::Start);
    r.f.form.setNextGesture(gesture);
    r.drag(r.labelNamed(true));
    r.recorder.abandon();
    QCOMPARE(r.games.constFirst().turns.constFirst().answeredBy, name);
}

// The same seed gives the same game, draw for draw, with the recorder listening or not.
void TestGameRecorder::recorderChangesNothingInTheGame()
{
    const auto play = [](FormFixture &f) {
        f.form.MenuClick(MenuId::Start);
        QStringList seen;
        for (int turn = 0; turn < 30 && !f.state().AnimalList.isEmpty(); ++turn) {
            const int label = turn % 4 == 1 ? 2 : 1;
            f.form.LabelClick(label);
            f.form.LabelDblClick(label);
            seen.append(QStringLiteral("%1 %2 %3")
                                .arg(f.state().CurrentAnimal)
                                .arg(f.state().Shots)
                                .arg(f.state().Mistakes));
        }
        seen.append(QString::number(f.random.draws()));
        return seen;
    };
    FormFixture plain;
    plain.random = ScriptedRandom({}, 5);
    plain.form.Load();
    Recording recorded(5);
    QCOMPARE(play(recorded.f), play(plain));
    QCOMPARE(recorded.games.size(), 1);
}

QTEST_GUILESS_MAIN(TestGameRecorder)
#include "tst_gamerecorder.moc"
