// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <limits>

namespace {

// The draws of ShowAnimal: the deck row, each wrong name entry
// (1..19), then colour (0..5) and slot (1..3) of each of the three placings.
QList<double> turnDraws(int deckRow, int deckSize, const QList<int> &wrongEntries,
                        const QList<int> &slots = {1, 1, 1})
{
    QList<double> draws;
    // An empty deck still draws for its row, which can only be 0.
    draws.append(deckSize > 0 ? ScriptedRandom::pick(deckRow, deckSize) : 0.5);
    for (int k : wrongEntries)
        draws.append(ScriptedRandom::pick(k - 1, 19));
    for (int i = 0; i < 3; ++i)
        draws << 0.0 << ScriptedRandom::pick(slots.value(i, 1) - 1, 3);
    return draws;
}

// Records every measurement, so a test sees in which order a label's font and caption
// changed.
class RecordingMeasure : public FixedTextMeasure
{
public:
    QSizeF textSize(const QString &text, const FontSpec &font) const override
    {
        measured.append({text, font.name, font.size});
        return FixedTextMeasure::textSize(text, font);
    }
    struct Look
    {
        QString caption;
        QString fontName;
        double size = 0;
        friend bool operator==(const Look &, const Look &) = default;
        friend char *toString(const Look &look)
        {
            return QTest::toString(QStringLiteral("(\"%1\", %2, %3)")
                                           .arg(look.caption, look.fontName)
                                           .arg(look.size));
        }
    };
    mutable QList<Look> measured;
};

// A loaded window with a turn of Bull (picture at 200, 300, 6540 x 3870): Label(1) "Bull",
// Label(2) "Cow", Label(3) "Duck" when three labels play. The deck is 1, 2, 3.
struct Answering
{
    ScriptedRandom random;
    RecordingPause pause;
    RecordingMeasure measure;
    ScriptedDialogs dialogs;
    Form1 form {random, pause, measure, dialogs};

    explicit Answering(int labelCount = 2)
    {
        random.script({0.0});
        form.Load();
        state().LabelCount = qint16(labelCount);
        state().AnimalList = deckOf({1, 2, 3});
        random.script(turnDraws(0, 3, labelCount == 3 ? QList<int> {2, 3} : QList<int> {2}));
        form.game.ShowAnimal();
    }

    WindowState &state() { return form.state(); }

    void drag(int label, double x, double y)
    {
        form.LabelClick(label);
        form.FormMouseMove(1, x, y);
        form.FormMouseUp();
    }
    void doubleClick(int label)
    {
        form.LabelClick(label);
        form.LabelDblClick(label);
    }
};

constexpr double Slot2 = 8925.0 / 3;

} // namespace

class TestAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelClick();
    void drop_data();
    void drop();
    void dropBeside();
    void clickWithoutMove();
    void moveNeedsLeftButtonAlone_data();
    void moveNeedsLeftButtonAlone();
    void nothingPickedUp();
    void doubleClickJudgesPickedUpLabel();
    void hiddenThirdLabel();
    void rightAnswer();
    void wrongAnswer();
    void growLabel();
    void showMistakeRestores();
    void nameReadWhenJudged_data();
    void nameReadWhenJudged();
    void gameByDoubleClicks();
    void gameWithoutAnimals_data();
    void gameWithoutAnimals();
    void countsStopAtTheirTop();
};

void TestAnswers::labelClick()
{
    Answering a(3);
    WindowState &s = a.state();
    const WordLabel &label = s.Label(2);
    a.form.LabelClick(2);
    QCOMPARE(s.DraggedLabel, 2);
    QCOMPARE(s.zOrder().last(), (ControlRef {ControlRef::Label, 2}));
    QVERIFY(s.HiLiteShape.visible);
    QCOMPARE(s.HiLiteShape.width, label.width() + 200);
    QCOMPARE(s.HiLiteShape.height, label.height() + 200);
    QCOMPARE(s.HiLiteShape.left, label.left - 100);
    QCOMPARE(s.HiLiteShape.top, label.top - 100);
    QCOMPARE(s.Shots, 0);
    QCOMPARE(a.pause.pauses.size(), 0);
}

void TestAnswers::drop_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("judged");
    // Bull spans 200 <= x <= 6740 and 300 <= y <= 4170, all edges included.
    QTest::newRow("inside") << 3000.0 << 2000.0 << true;
    QTest::newRow("top-left corner") << 200.0 << 300.0 << true;
    QTest::newRow("right edge") << 6740.0 << 2000.0 << true;
    QTest::newRow("bottom edge") << 3000.0 << 4170.0 << true;
    QTest::newRow("bottom-right corner") << 6740.0 << 4170.0 << true;
    QTest::newRow("left of it") << 199.0 << 2000.0 << false;
    QTest::newRow("above it") << 3000.0 << 299.0 << false;
    QTest::newRow("right of it") << 6741.0 << 2000.0 << false;
    QTest::newRow("below it") << 3000.0 << 4171.0 << false;
}

void TestAnswers::drop()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, judged);
    Answering a;
    WindowState &s = a.state();
    a.random.script({ScriptedRandom::pick(1, 3)});
    a.drag(2, x, y);

    QCOMPARE(s.Shots, judged ? 1 : 0);
    QCOMPARE(s.Mistakes, judged ? 1 : 0);
    QCOMPARE(a.pause.pauses.size(), judged ? 41 : 0);
    QCOMPARE(s.Label(2).left, judged ? 6840.0 : x);
    QCOMPARE(s.Label(2).top, judged ? 200.0 : y);
    QCOMPARE(s.HiLiteShape.visible, !judged);
    QCOMPARE(s.AnimalList.size(), 3);
    QVERIFY(s.surface.lines().isEmpty());
}

void TestAnswers::dropBeside()
{
    // The label stays where it was let go, highlight and all, and the next drag moves it
    // on without a new click.
    Answering a;
    WindowState &s = a.state();
    a.drag(1, 8000, 6000);
    QCOMPARE(s.Label(1).left, 8000.0);
    QCOMPARE(s.Label(1).top, 6000.0);
    QVERIFY(s.HiLiteShape.visible);
    QCOMPARE(s.HiLiteShape.left, 7900.0);
    QCOMPARE(s.HiLiteShape.top, 5900.0);
    const double width = s.HiLiteShape.width;

    a.form.FormMouseMove(1, 9000, 7000);
    QCOMPARE(s.Label(1).left, 9000.0);
    QCOMPARE(s.HiLiteShape.left, 8900.0);
    QCOMPARE(s.HiLiteShape.top, 6900.0);
    QCOMPARE(s.HiLiteShape.width, width);
    a.form.FormMouseUp();
    QCOMPARE(s.Shots, 0);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), 3);

    a.form.FormMouseMove(1, 1000, 1000);
    a.form.FormMouseUp();
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.AnimalList, deckOf({2, 3}));
}

void TestAnswers::clickWithoutMove()
{
    // The slots begin 100 twips right of the picture, so a release with the label still in
    // its slot judges nothing.
    Answering a;
    a.form.LabelClick(1);
    QCOMPARE(a.state().Label(1).left, 6840.0);
    a.form.FormMouseUp();
    QCOMPARE(a.state().Shots, 0);
    QVERIFY(a.state().HiLiteShape.visible);
}

void TestAnswers::moveNeedsLeftButtonAlone_data()
{
    QTest::addColumn<int>("buttons");
    QTest::newRow("none") << 0;
    QTest::newRow("right") << 2;
    QTest::newRow("left and right") << 3;
    QTest::newRow("middle") << 4;
    QTest::newRow("left and middle") << 5;
    QTest::newRow("all three") << 7;
}

void TestAnswers::moveNeedsLeftButtonAlone()
{
    QFETCH(int, buttons);
    Answering a;
    WindowState &s = a.state();
    a.form.LabelClick(2);
    const QRectF label = s.Label(2).rect();
    const QRectF hiLite = s.HiLiteShape.rect();
    a.form.FormMouseMove(buttons, 3000, 2000);
    QCOMPARE(s.Label(2).rect(), label);
    QCOMPARE(s.HiLiteShape.rect(), hiLite);
    // A release of any button still judges where the label stands: here, in its slot.
    a.form.FormMouseUp();
    QCOMPARE(s.Shots, 0);
}

void TestAnswers::nothingPickedUp()
{
    Answering a;
    WindowState &s = a.state();
    const QRectF label = s.Label(1).rect();
    a.form.FormMouseMove(1, 3000, 2000);
    a.form.FormMouseUp();
    QCOMPARE(s.Label(1).rect(), label);
    QCOMPARE(s.Shots, 0);
    QVERIFY(!s.HiLiteShape.visible);
}

void TestAnswers::doubleClickJudgesPickedUpLabel()
{
    // A double-click judges the label picked up last, wherever it stands; the index the
    // event carries is not read.
    Answering a;
    WindowState &s = a.state();
    a.form.LabelClick(2);
    a.random.script({ScriptedRandom::pick(0, 3)});
    a.form.LabelDblClick(1);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(s.AnimalList.size(), 3);
    QCOMPARE(s.DraggedLabel, 2);

    // Picked up and dropped far from the picture: a double-click still judges it.
    a.drag(1, 10000, 7000);
    QCOMPARE(s.Shots, 1);
    a.form.LabelDblClick(1);
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(s.AnimalList, deckOf({2, 3}));
    QCOMPARE(s.DraggedLabel, 1);
}

void TestAnswers::hiddenThirdLabel()
{
    // Label(3) was clicked last in a three-label game; the next game has two labels and
    // nobody clicks: a drag moves the hidden Label(3), and its old caption is judged.
    Answering a(3);
    WindowState &s = a.state();
    a.form.LabelClick(3);
    QCOMPARE(s.Label(3).caption(), str("Duck"));
    a.form.MenuClick(MenuId::Two);
    QCOMPARE(s.LabelCount, 2);
    s.AnimalList = deckOf({5});
    a.random.script(turnDraws(0, 1, {1}));
    a.form.game.ShowAnimal(); // Cat, with Bull beside it
    QVERIFY(!s.Label(3).visible);
    QCOMPARE(s.Label(3).caption(), str("Duck"));
    QCOMPARE(s.DraggedLabel, 3);

    a.form.FormMouseMove(1, 1000, 1000);
    QCOMPARE(s.Label(3).left, 1000.0);
    QCOMPARE(s.Label(3).top, 1000.0);
    a.pause.pauses.clear();
    a.form.FormMouseUp();
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
    // The animation takes its full time on a label nobody sees.
    QCOMPARE(a.pause.pauses.size(), 41);
    QVERIFY(!s.Label(3).visible);
    QCOMPARE(s.Label(3).caption(), str("Duck"));
    QCOMPARE(s.AnimalList, deckOf({5}));
}

void TestAnswers::rightAnswer()
{
    Answering a;
    WindowState &s = a.state();
    s.AnimalList = deckOf({4, 9, 2});
    a.random.script(turnDraws(1, 3, {1}));
    a.form.game.ShowAnimal();
    QCOMPARE(s.CurrentAnimal, 9);
    QCOMPARE(s.DeckPosition, 1);

    // The word grows first; the row goes and the next animal comes after the animation.
    bool checked = false;
    a.pause.onPause = [&](int) {
        if (checked)
            return;
        checked = true;
        QCOMPARE(s.AnimalList.size(), 3);
        QCOMPARE(s.CurrentAnimal, 9);
        QCOMPARE(s.Shots, 1);
        QVERIFY(!s.HiLiteShape.visible);
    };
    a.random.script(turnDraws(1, 2, {3}));
    a.drag(1, 2000, 2000);
    QVERIFY(checked);
    QVERIFY(!a.random.overrun());
    QCOMPARE(s.AnimalList, deckOf({4, 2}));
    QCOMPARE(s.CurrentAnimal, 2);
    QVERIFY(!s.Image1(9).visible);
    QVERIFY(s.Image1(2).visible);
    QCOMPARE(s.Label(1).caption(), str("Cow"));
    QCOMPARE(s.Label(2).caption(), str("Duck"));
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.DraggedLabel, 1);
    QVERIFY(!s.HiLiteShape.visible);
    QVERIFY(s.surface.lines().isEmpty());

    // The index still holds in the next turn: a drag moves Label(1) without a click, and
    // without a highlight.
    a.form.FormMouseMove(1, 7000, 7000);
    QCOMPARE(s.Label(1).left, 7000.0);
    QVERIFY(!s.HiLiteShape.visible);
}

void TestAnswers::wrongAnswer()
{
    Answering a(3);
    WindowState &s = a.state();
    s.Mistakes = 2;

    // The face shows while the label still stands where it was dropped; it goes back to a
    // slot and the mistake is counted only after the animation.
    int seen = 0;
    a.pause.onPause = [&](int) {
        ++seen;
        QCOMPARE(s.Shots, 1);
        QCOMPARE(s.Mistakes, 2);
        QCOMPARE(s.Label(3).left, 1500.0);
        QCOMPARE(s.Label(3).top, 2500.0);
        QCOMPARE(s.Label(3).caption(), str("L"));
        QCOMPARE(s.Label(3).fontName(), str("wingdings"));
        QVERIFY(!s.HiLiteShape.visible);
    };
    a.random.script({ScriptedRandom::pick(1, 3)});
    a.drag(3, 1500, 2500);
    QCOMPARE(seen, 41);
    QVERIFY(!a.random.overrun());
    QCOMPARE(s.Mistakes, 3);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Label(3).caption(), str("Duck"));
    QCOMPARE(s.Label(3).left, 6840.0);
    QCOMPARE(s.Label(3).top, 8925.0 / 3 * 2);
    QCOMPARE(s.Label(2).top, 200.0);
    QCOMPARE(s.Label(1).top, Slot2);
    QCOMPARE(s.CurrentAnimal, 1);
    QCOMPARE(s.AnimalList.size(), 3);
    QCOMPARE(s.DraggedLabel, 3);
    QVERIFY(!s.HiLiteShape.visible);

    // Back in its slot, the same label follows the next drag at once, still without its
    // highlight.
    a.pause.onPause = nullptr;
    a.form.FormMouseMove(1, 5000, 5000);
    QCOMPARE(s.Label(3).left, 5000.0);
    QVERIFY(!s.HiLiteShape.visible);
}

void TestAnswers::growLabel()
{
    Answering a;
    WindowState &s = a.state();
    QList<double> sizes;
    a.pause.onPause = [&](int) {
        sizes.append(s.Label(1).fontSize());
        QCOMPARE(s.Label(1).width(), 4 * s.Label(1).fontSize() * 10); // "Bull" follows its font
    };
    a.form.LabelClick(1);
    a.form.feedback.GrowLabel();

    QList<int> expectedPauses(40, 20);
    expectedPauses.append(1000);
    QCOMPARE(a.pause.pauses, expectedPauses);
    QList<double> expectedSizes;
    for (int i = 73; i <= 112; ++i)
        expectedSizes.append(i);
    expectedSizes.append(112);
    QCOMPARE(sizes, expectedSizes);
    QCOMPARE(s.Label(1).fontSize(), 72.0);
    QCOMPARE(s.Label(1).width(), 4 * 72 * 10.0);
    QCOMPARE(s.Label(1).caption(), str("Bull"));
    QVERIFY(!s.HiLiteShape.visible);
}

void TestAnswers::showMistakeRestores()
{
    // A caption with a trailing space, in the font of the Capitals option.
    Answering a;
    WindowState &s = a.state();
    a.form.MenuClick(MenuId::Capitals);
    s.Label(2).setCaption(str("Perro "));
    a.form.LabelClick(2);
    QVERIFY(s.HiLiteShape.visible);

    qsizetype atLastPause = 0;
    QList<double> sizes;
    a.pause.onPause = [&](int) {
        QCOMPARE(s.Label(2).fontName(), str("wingdings"));
        QCOMPARE(s.Label(2).caption(), str("L"));
        sizes.append(s.Label(2).fontSize());
        atLastPause = a.measure.measured.size();
    };
    a.form.feedback.ShowMistake();
    QCOMPARE(a.pause.pauses.size(), 41);
    QCOMPARE(sizes.first(), 73.0);
    QCOMPARE(sizes.last(), 112.0);

    // Size first (inside GrowLabel), then font name, then caption.
    using Look = RecordingMeasure::Look;
    const QList<Look> restores = a.measure.measured.mid(atLastPause);
    const QList<Look> expected {
            {str("L"), str("wingdings"), 72},
            {str("L"), str("tahoma"), 72},
            {str("Perro "), str("tahoma"), 72},
    };
    QCOMPARE(restores, expected);
    QCOMPARE(s.Label(2).caption(), str("Perro "));
    QCOMPARE(s.Label(2).fontName(), str("tahoma"));
    QCOMPARE(s.Label(2).fontSize(), 72.0);
    QVERIFY(!s.HiLiteShape.visible);
}

void TestAnswers::nameReadWhenJudged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("right");
    QTest::newRow("name with a trailing space") << str("River Plate") << true;
    QTest::newRow("renamed during the turn") << str("rename") << false;
    QTest::newRow("uppercase during the turn") << str("uppercase") << true;
}

void TestAnswers::nameReadWhenJudged()
{
    // The right label is compared with the animal's name as it stands when judged.
    QFETCH(QString, change);
    QFETCH(bool, right);
    Answering a;
    WindowState &s = a.state();
    if (change == QLatin1String("River Plate")) {
        a.form.MenuClick(MenuId::RiverPlatan);
        s.AnimalList = deckOf({15, 1});
        a.random.script(turnDraws(0, 2, {2}));
        a.form.game.ShowAnimal();
        QCOMPARE(s.Label(1).caption(), str("Perro "));
    } else if (change == QLatin1String("rename")) {
        s.AnimalNames[1] = str("Ox");
    } else {
        a.form.MenuClick(MenuId::Uppercase);
        QCOMPARE(s.Label(1).caption(), str("BULL"));
    }
    const int animal = s.CurrentAnimal;
    const qsizetype deck = s.AnimalList.size();
    a.doubleClick(1);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, right ? 0 : 1);
    QCOMPARE(s.AnimalList.size(), right ? deck - 1 : deck);

    if (!right) {
        // From the next showing of the animal on, the captions match again.
        s.AnimalList = deckOf({animal});
        a.form.ImageDblClick(animal);
        QCOMPARE(s.Label(1).caption(), str("Ox"));
        a.doubleClick(1);
        QCOMPARE(s.Mistakes, 1);
        QVERIFY(s.AnimalList.isEmpty());
    }
}

void TestAnswers::gameByDoubleClicks()
{
    // Every double-click counts; the report comes as soon as the last animal is named.
    Answering a;
    WindowState &s = a.state();
    a.doubleClick(2); // wrong
    QCOMPARE(s.Mistakes, 1);
    for (int named = 0; named < 3; ++named) {
        QVERIFY(s.surface.lines().isEmpty());
        QVERIFY(s.Label(1).visible);
        QCOMPARE(s.Label(1).caption(), s.AnimalNames[std::size_t(s.CurrentAnimal)]);
        a.doubleClick(1);
    }
    QCOMPARE(s.Shots, 4);
    QCOMPARE(s.Mistakes, 1);
    QVERIFY(s.AnimalList.isEmpty());
    QVERIFY(!s.surface.lines().isEmpty());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!s.Label(i).visible);
    for (int i = 0; i <= 20; ++i)
        QVERIFY(!s.Image1(i).visible);

    // Every later release prints it again, with new colours; a drag moves nothing visible.
    const QList<PrintedLine> report = s.surface.lines();
    const int before = a.random.draws();
    a.form.FormMouseMove(1, 500, 500);
    a.form.FormMouseUp();
    QVERIFY(a.random.draws() > before);
    QCOMPARE(s.surface.lines().size(), report.size());
    QCOMPARE(s.Shots, 4);
}

void TestAnswers::gameWithoutAnimals_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("mistakes");
    QTest::newRow("empty label: right") << 1 << 0;
    QTest::newRow("other label: wrong") << 2 << 1;
}

void TestAnswers::gameWithoutAnimals()
{
    QFETCH(int, label);
    QFETCH(int, mistakes);
    Answering a;
    WindowState &s = a.state();
    for (int i = 1; i <= 20; ++i)
        s.nameList.setChecked(i, false);
    a.form.MenuClick(MenuId::Start);
    QVERIFY(s.AnimalList.isEmpty());
    QCOMPARE(s.CurrentAnimal, 0);
    QCOMPARE(s.Label(1).caption(), QString());

    // A drop on the empty slot is never judged: the deck is empty.
    a.drag(label, 100, 100);
    QCOMPARE(s.Shots, 0);
    QVERIFY(s.surface.lines().isEmpty());

    a.doubleClick(label);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, mistakes);
    QCOMPARE(a.pause.pauses.size(), 41);
    QVERIFY(s.AnimalList.isEmpty());
    QVERIFY(!s.surface.lines().isEmpty());
    QVERIFY(!s.Image1(0).visible);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!s.Label(i).visible);
}

void TestAnswers::countsStopAtTheirTop()
{
    // Counts stop at the top of their range; they never wrap round to negative.
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    Answering a;
    WindowState &s = a.state();
    s.Shots = top - 1;
    s.Mistakes = top - 1;
    a.doubleClick(2);
    QCOMPARE(s.Shots, top);
    QCOMPARE(s.Mistakes, top);
    a.doubleClick(2);
    QCOMPARE(s.Shots, top);
    QCOMPARE(s.Mistakes, top);

    // A right answer at the top is still right: the animal leaves the deck.
    a.doubleClick(1);
    QCOMPARE(s.Shots, top);
    QCOMPARE(s.AnimalList, deckOf({2, 3}));
}

QTEST_GUILESS_MAIN(TestAnswers)
#include "tst_answers.moc"
