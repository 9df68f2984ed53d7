// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

namespace {

// The draws of ShowAnimal: the deck row, each wrong name entry
// (1..19) in the order drawn, then colour (0..5 for palette 1..6) and slot (1..3) of each
// of the three placings.
QList<double> turnDraws(int deckRow, int deckSize, const QList<int> &wrongEntries,
                        const QList<int> &colours = {0, 0, 0}, const QList<int> &slots = {1, 1, 1})
{
    QList<double> draws;
    // An empty deck still draws for its row, which can only be 0.
    draws.append(deckSize > 0 ? ScriptedRandom::pick(deckRow, deckSize) : 0.5);
    for (int k : wrongEntries)
        draws.append(ScriptedRandom::pick(k - 1, 19));
    for (int i = 0; i < 3; ++i) {
        draws.append(ScriptedRandom::pick(colours.value(i), 6));
        draws.append(ScriptedRandom::pick(slots.value(i, 1) - 1, 3));
    }
    return draws;
}

// A loaded window, English names, the given number of labels.
struct Turns : FormFixture
{
    explicit Turns(int labelCount = 2)
    {
        random.script({0.0});
        form.Load();
        state().LabelCount = qint16(labelCount);
    }

    void showAnimal(const QList<double> &draws)
    {
        random.script(draws);
        const int before = random.draws();
        form.game.ShowAnimal();
        QCOMPARE(random.draws() - before, draws.size());
        QVERIFY(!random.overrun());
    }
};

const double Slot1 = 200;
const double Slot2 = 8925.0 / 3;
const double Slot3 = 8925.0 / 3 * 2;

} // namespace

class TestTurns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAnimal();
    void wrongNameEntries_data();
    void wrongNameEntries();
    void lastAnimalNeverWrong();
    void redrawTwoLabels_data();
    void redrawTwoLabels();
    void redrawThreeLabels();
    void colours_data();
    void colours();
    void highestColourDraw();
    void labelSlots_data();
    void labelSlots();
    void placeLabelsKeepsLooks();
    void emptyDeck();
    void pictureDoubleClick();
    void pictureDoubleClickOneAnimal();
    void tooFewWrongNames_data();
    void tooFewWrongNames();
    void shortListOffersOnlyItsOwnNames_data();
    void shortListOffersOnlyItsOwnNames();
};

void TestTurns::showAnimal()
{
    Turns t;
    WindowState &s = t.state();
    s.AnimalList = deckOf({4, 9, 2});
    s.CurrentAnimal = 7;
    s.Image1(7).visible = true;
    s.HiLiteShape.visible = true;

    t.showAnimal(turnDraws(1, 3, {5}));
    QCOMPARE(s.DeckPosition, 1);
    QCOMPARE(s.CurrentAnimal, 9);
    QVERIFY(!s.Image1(7).visible);
    QVERIFY(s.Image1(9).visible);
    QCOMPARE(s.zOrder().last(), (ControlRef {ControlRef::Image, 9}));
    QVERIFY(!s.HiLiteShape.visible);
    QCOMPARE(s.Label(1).caption(), str("Horse"));
    QCOMPARE(s.Label(2).caption(), str("Cat"));
    QVERIFY(s.Label(1).visible);
    QVERIFY(s.Label(2).visible);
    QVERIFY(!s.Label(3).visible);
    // The deck only loses a row to a right answer.
    QCOMPARE(s.AnimalList, deckOf({4, 9, 2}));
}

void TestTurns::wrongNameEntries_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("lowest draw: entry 1") << 0.0 << str("Bull");
    QTest::newRow("middle: entry 10") << ScriptedRandom::pick(9, 19) << str("Lamb");
    QTest::newRow("highest draw: entry 19, not 20") << 0.999999 << str("Swan");
}

void TestTurns::wrongNameEntries()
{
    QFETCH(double, draw);
    QFETCH(QString, wrong);
    Turns t;
    t.state().AnimalList = deckOf({20});
    QList<double> draws = turnDraws(0, 1, {});
    draws.insert(1, draw);
    t.showAnimal(draws);
    QCOMPARE(t.state().Label(1).caption(), str("Calf"));
    QCOMPARE(t.state().Label(2).caption(), wrong);
}

void TestTurns::lastAnimalNeverWrong()
{
    // Entry 20 is a right name like any other, but never offered as a wrong one.
    Turns t(3);
    WindowState &s = t.state();
    s.AnimalList = deckOf({1, 2, 3, 20});
    bool calfShown = false;
    for (int turn = 0; turn < 400; ++turn) {
        t.form.game.ShowAnimal();
        QVERIFY(s.Label(2).caption() != str("Calf"));
        QVERIFY(s.Label(3).caption() != str("Calf"));
        calfShown = calfShown || s.Label(1).caption() == str("Calf");
    }
    QVERIFY(calfShown);
}

void TestTurns::redrawTwoLabels_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("entry3");
    QTest::addColumn<bool>("redraw");
    QTest::newRow("same name") << str("Perro ") << str("Perro ") << true;
    QTest::newRow("trailing space differs") << str("Perro ") << str("Perro") << false;
    QTest::newRow("case differs") << str("Perro ") << str("PERRO ") << false;
    QTest::newRow("accent differs") << str("Rat\u00F3n") << str("Raton") << false;
}

void TestTurns::redrawTwoLabels()
{
    QFETCH(QString, right);
    QFETCH(QString, entry3);
    QFETCH(bool, redraw);
    Turns t;
    WindowState &s = t.state();
    s.AnimalNames[15] = right;
    s.AnimalNames[3] = entry3;
    s.AnimalList = deckOf({15});

    // Entry 3 first; only when it equals the right name is entry 6 drawn after it.
    t.showAnimal(turnDraws(0, 1, redraw ? QList<int> {3, 6} : QList<int> {3}));
    QCOMPARE(s.Label(1).caption(), right);
    QCOMPARE(s.Label(2).caption(), redraw ? str("Goat") : entry3);
}

void TestTurns::redrawThreeLabels()
{
    // Both wrong names are drawn again, in order, while any two captions are equal.
    Turns t(3);
    WindowState &s = t.state();
    s.AnimalList = deckOf({5});
    t.showAnimal(turnDraws(0, 1, {2, 2, /* 2 = 3 */ 5, 4, /* 1 = 2 */ 4, 5, /* 1 = 3 */ 7, 8}));
    QCOMPARE(s.Label(1).caption(), str("Cat"));
    QCOMPARE(s.Label(2).caption(), str("Goose"));
    QCOMPARE(s.Label(3).caption(), str("Hen"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(s.Label(i).visible);
}

void TestTurns::colours_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<Colour>>("colours");
    QTest::newRow("blue, green, cyan")
            << QList<int> {0, 1, 2} << QList<Colour> {0x800000, 0x008000, 0x808000};
    QTest::newRow("dark yellow, magenta, red")
            << QList<int> {5, 4, 3} << QList<Colour> {0x008080, 0x800080, 0x000080};
    QTest::newRow("all the same") << QList<int> {1, 1, 1}
                                  << QList<Colour> {0x008000, 0x008000, 0x008000};
}

void TestTurns::colours()
{
    QFETCH(QList<int>, draws);
    QFETCH(QList<Colour>, colours);
    Turns t(3);
    t.state().AnimalList = deckOf({1});
    t.showAnimal(turnDraws(0, 1, {2, 3}, draws));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(t.state().Label(i).backColor, colours[i - 1]);
    QCOMPARE(t.state().Label(1).foreColor, Colour(0xFFFFFF));
}

// The highest draw gives dark yellow, never a light colour.
void TestTurns::highestColourDraw()
{
    Turns top(3);
    top.state().AnimalList = deckOf({1});
    QList<double> highest = turnDraws(0, 1, {2, 3});
    highest[3] = highest[5] = highest[7] = 0.999999;
    top.showAnimal(highest);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(top.state().Label(i).backColor, Colour(0x008080));
}

void TestTurns::labelSlots_data()
{
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("top1");
    QTest::addColumn<double>("top2");
    QTest::addColumn<double>("top3");

    for (int count : {2, 3}) {
        const QByteArray labels = QByteArray::number(count) + " labels, ";
        QTest::newRow(labels + "right name in slot 1") << count << 1 << Slot1 << Slot2 << Slot3;
        QTest::newRow(labels + "right name in slot 2") << count << 2 << Slot2 << Slot1 << Slot3;
        QTest::newRow(labels + "right name in slot 3") << count << 3 << Slot3 << Slot2 << Slot1;
    }
}

void TestTurns::labelSlots()
{
    QFETCH(int, labelCount);
    QFETCH(int, slot);
    QFETCH(double, top1);
    QFETCH(double, top2);
    QFETCH(double, top3);
    Turns t(labelCount);
    WindowState &s = t.state();
    s.AnimalList = deckOf({3});
    const QList<int> wrong = labelCount == 3 ? QList<int> {1, 2} : QList<int> {1};
    // The first two placings are overwritten by the third.
    t.showAnimal(turnDraws(0, 1, wrong, {0, 0, 0}, {(slot % 3) + 1, (slot + 1) % 3 + 1, slot}));

    // Duck: 200 + 3750 + 100.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(s.Label(i).left, 4050.0);
    QCOMPARE(s.Label(1).top, top1);
    QCOMPARE(s.Label(2).top, top2);
    QCOMPARE(s.Label(3).top, top3);
    QCOMPARE(s.Label(3).visible, labelCount == 3);

    // A wrong answer places them again, around the same picture.
    t.random.script({ScriptedRandom::pick(slot - 1, 3)});
    s.Label(1).left = s.Label(1).top = 0;
    t.form.game.PlaceLabels();
    QCOMPARE(s.Label(1).left, 4050.0);
    QCOMPARE(s.Label(1).top, top1);
    QCOMPARE(s.Label(2).top, top2);
    QCOMPARE(s.Label(3).top, top3);
}

void TestTurns::placeLabelsKeepsLooks()
{
    Turns t(3);
    WindowState &s = t.state();
    s.AnimalList = deckOf({6});
    t.showAnimal(turnDraws(0, 1, {1, 2}, {3, 4, 5}));
    s.Label(2).visible = false;
    t.random.script({ScriptedRandom::pick(2, 3)});
    t.form.game.PlaceLabels();
    QCOMPARE(s.Label(1).caption(), str("Goat"));
    QCOMPARE(s.Label(2).caption(), str("Bull"));
    QCOMPARE(s.Label(3).caption(), str("Cow"));
    QCOMPARE(s.Label(1).backColor, Colour(0x000080));
    QCOMPARE(s.Label(3).backColor, Colour(0x008080));
    QVERIFY(s.Label(1).visible);
    QVERIFY(!s.Label(2).visible);
    QCOMPARE(s.Label(1).top, Slot3);
}

void TestTurns::emptyDeck()
{
    Turns t;
    WindowState &s = t.state();
    s.CurrentAnimal = 12;
    s.Image1(12).visible = true;
    s.DeckPosition = 4;

    // The deck draw is made and gives row 0.
    t.showAnimal(turnDraws(0, 0, {8}, {0, 0, 0}, {1, 1, 2}));
    QCOMPARE(s.DeckPosition, 0);
    QCOMPARE(s.CurrentAnimal, 0);
    QVERIFY(!s.Image1(12).visible);
    QVERIFY(s.Image1(0).visible);
    QCOMPARE(s.Label(1).caption(), QString());
    QCOMPARE(s.Label(2).caption(), str("Hen"));
    QVERIFY(s.Label(1).visible);
    QVERIFY(s.Label(2).visible);
    // The empty slot lies at 0, 0 and is 375 wide.
    QCOMPARE(s.Label(1).left, 475.0);
    QCOMPARE(s.Label(2).left, 475.0);
    QCOMPARE(s.Label(1).top, Slot2);
}

void TestTurns::pictureDoubleClick()
{
    Turns t;
    WindowState &s = t.state();
    s.AnimalList = deckOf({4, 9, 2});
    t.showAnimal(turnDraws(2, 3, {1}));
    QCOMPARE(s.CurrentAnimal, 2);
    s.Shots = 3;
    s.Mistakes = 2;
    s.DraggedLabel = 2;
    s.HiLiteShape.visible = true;

    t.random.script(turnDraws(0, 3, {7}));
    t.form.ImageDblClick(2);
    QVERIFY(!t.random.overrun());
    QCOMPARE(s.AnimalList, deckOf({4, 9, 2}));
    QCOMPARE(s.Shots, 3);
    QCOMPARE(s.Mistakes, 2);
    QCOMPARE(s.DraggedLabel, 2);
    QVERIFY(!s.HiLiteShape.visible);
    QVERIFY(!s.Image1(2).visible);
    QVERIFY(s.Image1(4).visible);
    QCOMPARE(s.Label(1).caption(), str("Egg"));
    QCOMPARE(s.Label(2).caption(), str("Goose"));
}

void TestTurns::pictureDoubleClickOneAnimal()
{
    // With one animal left the same one comes back, with a new wrong name and new slots.
    Turns t;
    WindowState &s = t.state();
    s.AnimalList = deckOf({18});
    t.showAnimal(turnDraws(0, 1, {1}, {0, 0, 0}, {1, 1, 1}));
    t.random.script(turnDraws(0, 1, {2}, {2, 2, 2}, {2, 2, 2}));
    t.form.ImageDblClick(18);
    QVERIFY(!t.random.overrun());
    QCOMPARE(s.CurrentAnimal, 18);
    QVERIFY(s.Image1(18).visible);
    QCOMPARE(s.Label(1).caption(), str("Sheep"));
    QCOMPARE(s.Label(2).caption(), str("Cow"));
    QCOMPARE(s.Label(1).backColor, Colour(0x808000));
    QCOMPARE(s.Label(1).top, Slot2);
    QCOMPARE(s.AnimalList, deckOf({18}));
}

void TestTurns::tooFewWrongNames_data()
{
    // Names renamed in the list editor or loaded from a file may not give enough different
    // wrong names; the turn then shows fewer words instead of drawing for ever.
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QString>("others"); // entries 1..19 except the right one
    QTest::addColumn<QString>("entry4");
    QTest::addColumn<int>("shown");

    QTest::newRow("2 labels, every name the right one") << 2 << str("Calf") << str("Calf") << 1;
    QTest::newRow("3 labels, every name the right one") << 3 << str("Calf") << str("Calf") << 1;
    QTest::newRow("3 labels, one other name") << 3 << str("Calf") << str("Moo") << 2;
    QTest::newRow("3 labels, one name everywhere") << 3 << str("Moo") << str("Moo") << 2;
    QTest::newRow("2 labels, one other name") << 2 << str("Calf") << str("Moo") << 2;
    QTest::newRow("3 labels, two other names") << 3 << str("Moo") << str("Baa") << 3;
}

void TestTurns::tooFewWrongNames()
{
    QFETCH(int, labelCount);
    QFETCH(QString, others);
    QFETCH(QString, entry4);
    QFETCH(int, shown);
    Turns t(labelCount);
    WindowState &s = t.state();
    // The right name is entry 20's, which is never drawn as a wrong name; it differs only
    // from names that stand in entries 1..19.
    for (int i = 1; i <= 19; ++i)
        s.AnimalNames[std::size_t(i)] = others;
    s.AnimalNames[4] = entry4;
    s.AnimalList = deckOf({20, 1});
    for (int i = 1; i <= 3; ++i)
        s.Label(i).visible = true;

    t.random.script({ScriptedRandom::pick(0, 2)});
    t.form.game.ShowAnimal();
    QCOMPARE(s.CurrentAnimal, 20);
    QCOMPARE(s.Label(1).caption(), str("Calf"));
    QVERIFY(s.Label(1).visible);
    QCOMPARE(s.Label(2).visible, shown >= 2);
    QCOMPARE(s.Label(3).visible, shown >= 3);
    QStringList captions {s.Label(1).caption()};
    for (int i = 2; i <= shown; ++i) {
        QVERIFY(s.Label(i).caption() != str("Calf"));
        QVERIFY(!captions.contains(s.Label(i).caption()));
        captions.append(s.Label(i).caption());
    }
    // The labels are still coloured and placed.
    QCOMPARE(s.Label(1).left, 200 + 5250 + 100.0);
}

void TestTurns::shortListOffersOnlyItsOwnNames_data()
{
    // A hand-written list of fewer lines than animals: the animals past its end have no row
    // and keep the names of the language before. They take no part, and their names are never
    // offered; a draw that falls on one is made again.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QList<int>>("wrongEntries"); // as drawn
    QTest::addColumn<QStringList>("shown");       // Label(1), then each wrong word shown

    QTest::newRow("2 labels, an animal past the list")
            << 5 << 2 << QList<int> {12, 3} << QStringList {str("Uno"), str("Tres")};
    QTest::newRow("2 labels, past the list, then the right name")
            << 5 << 2 << QList<int> {19, 1, 2} << QStringList {str("Uno"), str("Dos")};
    QTest::newRow("3 labels, one of the two past the list")
            << 5 << 3 << QList<int> {2, 7, 4, 3}
            << QStringList {str("Uno"), str("Cuatro"), str("Tres")};
    QTest::newRow("3 labels, two lines: one wrong word")
            << 2 << 3 << QList<int> {15, 1, 2} << QStringList {str("Uno"), str("Dos")};
    QTest::newRow("3 labels, one line: no wrong word")
            << 1 << 3 << QList<int> {} << QStringList {str("Uno")};
}

void TestTurns::shortListOffersOnlyItsOwnNames()
{
    QFETCH(int, lines);
    QFETCH(int, labelCount);
    QFETCH(QList<int>, wrongEntries);
    QFETCH(QStringList, shown);
    const QStringList listNames = {str("Uno"), str("Dos"), str("Tres"), str("Cuatro"),
                                   str("Cinco")};
    Turns t(labelCount);
    WindowState &s = t.state();
    s.nameList.clear();
    s.nameList.append(QString());
    for (int i = 1; i <= lines; ++i) {
        s.nameList.append(listNames[i - 1]);
        s.nameList.setChecked(i, true);
        s.AnimalNames[std::size_t(i)] = listNames[i - 1];
    }
    s.AnimalList = deckOf({1});

    t.showAnimal(turnDraws(0, 1, wrongEntries));
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(s.Label(i).visible, i <= shown.size());
        if (i <= shown.size())
            QCOMPARE(s.Label(i).caption(), shown[i - 1]);
    }
}

QTEST_GUILESS_MAIN(TestTurns)
#include "tst_turns.moc"
