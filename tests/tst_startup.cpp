// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>

namespace {

// Entry i - 1 is the English name of animal i, as loadFillsEnglishList checks against
// AnimalNames[i] and list row i.
const std::array<const char *, 20> English = {
        "Bull",  "Cow", "Duck",  "Egg",  "Cat", "Goat",   "Goose",   "Hen",   "Horse", "Lamb",
        "Mouse", "Pig", "Chick", "Colt", "Dog", "Rabbit", "Rooster", "Sheep", "Swan",  "Calf",
};
const std::array<const char *, 20> Italian = {
        "Toro",    "Mucca",    "Anatra",  "Uovo",   "Gatto",  "Capra",   "Oca",
        "Gallina", "Cavallo",  "Agnello", "Topo",   "Maiale", "Pulcino", "Puledro",
        "Cane",    "Coniglio", "Gallo",   "Pecora", "Cigno",  "Vitello",
};
// Several entries keep a trailing space, and the tests compare them exactly: languageDiscardsEdits
// expects "Perro " with its space.
const std::array<const char *, 20> RiverPlate = {
        "Toro",    "Vaca",    "Pato",    "Huevo",      "Gato",    "Cabra",    "Ganso",
        "Gallina", "Caballo", "Cordero", "Rat\u00F3n", "Chancho", "Pollito ", "Potro ",
        "Perro ",  "Conejo",  "Gallo",   "Oveja",      "Cisne ",  "Ternero",
};

// Draws for the start of a game with every animal checked: the background colour, then a
// deck built by always inserting at the top, so deck row r holds animal 20 - r.
QList<double> allCheckedStart(int colour)
{
    // The first draw picks choice colour of the 4 background colours; loadShowsNothing_data pairs
    // each choice with its Colour.
    QList<double> draws {ScriptedRandom::pick(colour, 4)};
    // There is one draw per checked animal, so all 20 must be checked. A shorter script would
    // overrun, and a longer one would leave draws for the turn to misread.
    for (int i = 1; i <= 20; ++i)
        draws.append(0.0);
    return draws;
}

// The draws of a two-label turn: deck row, wrong name entry k (1..19), then the colour and
// slot of each of the three placings.
QList<double> twoLabelTurn(int deckRow, int deckSize, int wrongEntry)
{
    // The wrong entry is picked as k - 1 of 19 because entries run 1..19; entry 20 is never drawn
    // as a wrong name.
    QList<double> draws {ScriptedRandom::pick(deckRow, deckSize),
                         ScriptedRandom::pick(wrongEntry - 1, 19)};
    // Each placing draws a colour of 6, then a slot of 3. Choice 0 of each gives the first colour
    // and slot 1.
    for (int i = 0; i < 3; ++i)
        draws << ScriptedRandom::pick(0, 6) << ScriptedRandom::pick(0, 3);
    return draws;
}

// The loop starts at row 1, so row 0, the blank row, keeps its mark. An empty rows list leaves
// every animal unchecked.
void checkOnly(NameList &list, std::initializer_list<int> rows)
{
    for (int i = 1; i < list.count(); ++i)
        list.setChecked(i, false);
    for (int i : rows)
        list.setChecked(i, true);
}

// Load makes exactly one draw, the background colour, so this script is used up by the time Load
// returns.
void loadWithColour(FormFixture &f, int colour)
{
    f.random.script({ScriptedRandom::pick(colour, 4)});
    f.form.Load();
}

} // namespace

// Each slot builds a fresh FormFixture, scripts the draws it expects, and then compares the
// WindowState that Load, MakeList, Start and the language commands leave behind.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadShowsNothing_data();
    void loadShowsNothing();
    void loadFillsEnglishList();

    void makeListOrder_data();
    void makeListOrder();
    void makeListAllChecked_data();
    void makeListAllChecked();
    void makeListShortList();

    void startTwice();
    void startDuringEditing();

    void languageCommand_data();
    void languageCommand();
    void languageDiscardsEdits();
    void languageKeepsCaseMenu();
    void languageRestart_data();
    void languageRestart();
};

void TestStartup::loadShowsNothing_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<Colour>("colour");
    QTest::newRow("dark green") << 0 << Colour(0x004000);
    QTest::newRow("dark purple") << 1 << Colour(0x400040);
    QTest::newRow("dark blue") << 2 << Colour(0x400000);
    QTest::newRow("dark red") << 3 << Colour(0x000040);
}

void TestStartup::loadShowsNothing()
{
    QFETCH(int, draw);
    QFETCH(Colour, colour);
    FormFixture f;
    loadWithColour(f, draw);
    const WindowState &s = f.state();

    QCOMPARE(s.BackColor, colour);
    // Exactly one draw means Load builds no deck and shows no turn.
    QCOMPARE(f.random.draws(), 1);
    QVERIFY(!f.random.overrun());

    for (int i = 1; i <= 3; ++i)
        QVERIFY2(!s.Label(i).visible, qPrintable(QString::number(i)));
    // Index 0 is the empty slot's picture, which is shown when a turn has no animal.
    for (int i = 0; i <= 20; ++i)
        QVERIFY2(!s.Image1(i).visible, qPrintable(QString::number(i)));
    QVERIFY(!s.HiLiteShape.visible);
    QVERIFY(!s.nameList.visible);
    QVERIFY(s.surface.lines().isEmpty());

    QCOMPARE(s.LabelCount, 2);
    QCOMPARE(s.CurrentAnimal, 0);
    QCOMPARE(s.DraggedLabel, 0);
    QCOMPARE(s.Shots, 0);
    QCOMPARE(s.Mistakes, 0);
    QVERIFY(s.AnimalList.isEmpty());

    // Every picture waits at the common position; the empty slot stays where it was.
    for (int i = 1; i <= 20; ++i) {
        // Every picture waits at 200, 300 until a turn shows it.
        QCOMPARE(s.Image1(i).left, 200.0);
        QCOMPARE(s.Image1(i).top, 300.0);
    }
    QCOMPARE(s.Image1(0).left, 0.0);
    QCOMPARE(s.Image1(0).top, 0.0);

    // The list editor covers the window, from the top-left corner, when it is shown.
    QCOMPARE(s.nameList.left, 0.0);
    QCOMPARE(s.nameList.top, 0.0);
    QCOMPARE(s.nameList.width, 12000.0);
    // 8925 * 92 / 100 is 8211, so the list leaves the bottom part of the window uncovered.
    QCOMPARE(s.nameList.height, 8925.0 * 92 / 100);
}

void TestStartup::loadFillsEnglishList()
{
    FormFixture f;
    loadWithColour(f, 0);
    const WindowState &s = f.state();

    QCOMPARE(s.menus[MenuId::Language].caption, str("Language : English"));
    QVERIFY(s.menus[MenuId::English].checked);
    QVERIFY(!s.menus[MenuId::Italian].checked);
    QVERIFY(!s.menus[MenuId::RiverPlatan].checked);
    QVERIFY(!s.menus[MenuId::LoadExtra].checked);

    // Slot 0 holds no name. Its list row is a single space and is never checked, so it can never
    // enter a deck.
    QCOMPARE(s.AnimalNames[0], QString());
    QCOMPARE(s.nameList.count(), 21);
    QCOMPARE(s.nameList.text(0), str(" "));
    QVERIFY(!s.nameList.isChecked(0));
    for (int i = 1; i <= 20; ++i) {
        QCOMPARE(s.AnimalNames[std::size_t(i)], str(English[std::size_t(i - 1)]));
        QCOMPARE(s.nameList.text(i), str(English[std::size_t(i - 1)]));
        QVERIFY2(s.nameList.isChecked(i), English[std::size_t(i - 1)]);
    }
}

// Each checked row, in ascending order, goes in at a place drawn from 0 to deck size - 1, so the
// first row inserted always stays last. For example, [1] becomes [2,1], then [2,3,1], then
// [4,2,3,1].
void TestStartup::makeListOrder_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QStringList>("deck");

    // Every row draws, even where the place can only be 0: " 1" at 0 of an empty deck,
    // " 2" at 0 of 1, " 3" at 1 of 2, " 4" at 0 of 3.
    QTest::newRow("four animals") << QList<int> {1, 2, 3, 4}
                                  << QList<double> {0.7, 0.99, ScriptedRandom::pick(1, 2),
                                                    ScriptedRandom::pick(0, 3)}
                                  << deckOf({4, 2, 3, 1});
    // Row 5 starts the deck, and 9 goes in at 0 of 1. Then pick(1, 2) puts 20 between them, giving
    // " 9", " 20", " 5".
    QTest::newRow("scattered rows, two digits")
            << QList<int> {5, 9, 20} << QList<double> {0.3, 0.5, ScriptedRandom::pick(1, 2)}
            << deckOf({9, 20, 5});
    QTest::newRow("one animal") << QList<int> {7} << QList<double> {0.9} << deckOf({7});
    // With nothing checked, MakeList makes no draw and leaves an empty deck.
    QTest::newRow("none") << QList<int> {} << QList<double> {} << QStringList();
}

void TestStartup::makeListOrder()
{
    QFETCH(QList<int>, checked);
    QFETCH(QList<double>, draws);
    QFETCH(QStringList, deck);
    FormFixture f;
    loadWithColour(f, 0);
    NameList &list = f.state().nameList;
    for (int i = 1; i <= 20; ++i)
        list.setChecked(i, checked.contains(i));
    // The old rows must be dropped, not kept: the compare below fails if MakeList appends to them.
    f.state().AnimalList = deckOf({11, 12}); // a deck left from an earlier game goes

    f.random.script(draws);
    const int before = f.random.draws();
    f.form.game.MakeList();

    QCOMPARE(f.state().AnimalList, deck);
    // Exactly one draw per checked row, including the forced draw for the first.
    QCOMPARE(f.random.draws() - before, draws.size());
    QVERIFY(!f.random.overrun());
}

void TestStartup::makeListAllChecked_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<QStringList>("deck");

    // A draw of 0 puts each new row on top, so the last one inserted, " 20", comes first.
    QStringList descending;
    for (int i = 20; i >= 1; --i)
        descending.append(QLatin1Char(' ') + QString::number(i));
    // 0.999999 picks place size - 1, just before " 1": [1], [2,1], [2,3,1], [2,3,4,1], and so on
    // up to " 20", " 1".
    QStringList lastButOne;
    for (int i = 2; i <= 20; ++i)
        lastButOne.append(QLatin1Char(' ') + QString::number(i));
    lastButOne.append(QStringLiteral(" 1"));

    QTest::newRow("always at the top") << 0.0 << descending;
    QTest::newRow("always before the last") << 0.999999 << lastButOne;
    // A negative draw marks the row that runs on the fixture's own draws, with no script. Only
    // order-free properties are checked for it.
    QTest::newRow("seeded") << -1.0 << QStringList();
}

void TestStartup::makeListAllChecked()
{
    QFETCH(double, draw);
    QFETCH(QStringList, deck);
    FormFixture f;
    loadWithColour(f, 0);
    if (draw >= 0)
        f.random.script(QList<double>(20, draw));
    const int before = f.random.draws();
    f.form.game.MakeList();

    const QStringList &rows = f.state().AnimalList;
    // Whatever the draws, the deck must hold each of the 20 rows once, with " 1" last.
    QCOMPARE(f.random.draws() - before, 20);
    QCOMPARE(rows.size(), 20);
    QCOMPARE(rows.last(), QStringLiteral(" 1"));
    QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()).size(), 20);
    for (int i = 1; i <= 20; ++i)
        QVERIFY(rows.contains(QLatin1Char(' ') + QString::number(i)));
    if (!deck.isEmpty())
        QCOMPARE(rows, deck);
}

void TestStartup::makeListShortList()
{
    // A list loaded from a short file: rows that do not exist count as unchecked.
    FormFixture f;
    loadWithColour(f, 0);
    NameList &list = f.state().nameList;
    // Only rows 0..5 exist after this, so animals 6..20 have no row and must not reach the deck.
    list.clear();
    list.append(str(" "));
    for (int i = 1; i <= 5; ++i) {
        list.append(QStringLiteral("Name %1").arg(i));
        list.setChecked(i, true);
    }
    // Five draws of 0 put each row on top, in turn, which reverses the order to 5, 4, 3, 2, 1.
    f.random.script({0.0, 0.0, 0.0, 0.0, 0.0});
    f.form.game.MakeList();
    QCOMPARE(f.state().AnimalList, deckOf({5, 4, 3, 2, 1}));
    QVERIFY(!f.random.overrun());

    // And a list with only its blank row gives an empty deck and the empty slot.
    list.clear();
    list.append(str(" "));
    // Only the colour draw is scripted, and overrun is not checked, so the test looks only at what
    // an empty deck forces: no rows, animal 0 and the empty slot's picture.
    f.random.script({ScriptedRandom::pick(0, 4)});
    f.form.MenuClick(MenuId::Start);
    QVERIFY(f.state().AnimalList.isEmpty());
    QCOMPARE(f.state().CurrentAnimal, 0);
    QVERIFY(f.state().Image1(0).visible);
}

void TestStartup::startTwice()
{
    FormFixture f;
    loadWithColour(f, 0);
    WindowState &s = f.state();

    // First game: deck row 3 of 20 is animal 17, "Rooster"; the wrong name is entry 2.
    f.random.script(allCheckedStart(1) + twoLabelTurn(3, 20, 2));
    f.form.MenuClick(MenuId::Start);
    QVERIFY(!f.random.overrun());
    QCOMPARE(s.BackColor, Colour(0x400040));
    QCOMPARE(s.AnimalList.size(), 20);
    QCOMPARE(s.CurrentAnimal, 17);
    QCOMPARE(s.DeckPosition, 3);
    QVERIFY(s.Image1(17).visible);
    QCOMPARE(s.Label(1).caption(), str("Rooster"));
    QCOMPARE(s.Label(2).caption(), str("Cow"));

    // The game goes on: a few answers, a row gone, a label picked up, the list open and
    // text on the window.
    s.Shots = 5;
    s.Mistakes = 3;
    s.DraggedLabel = 2;
    s.AnimalList.removeFirst();
    s.nameList.visible = true;
    s.surface.print(str(" REPORT & STATS  "));
    // Only animals 4 and 6 will be in the second deck.
    checkOnly(s.nameList, {4, 6});

    // Colour 3 is dark red. The 0.5 puts row 4 at 0 of the empty deck, and pick(0, 1) puts row 6
    // on top of it, giving [6, 4]. Deck row 1 of 2 is then animal 4, Egg, with wrong entry 1,
    // Bull.
    f.random.script(QList<double> {ScriptedRandom::pick(3, 4), 0.5, ScriptedRandom::pick(0, 1)}
                    + twoLabelTurn(1, 2, 1));
    f.form.MenuClick(MenuId::Start);
    QVERIFY(!f.random.overrun());
    QCOMPARE(s.BackColor, Colour(0x000040));
    QCOMPARE(s.Shots, 0);
    QCOMPARE(s.Mistakes, 0);
    // Start clears the counters and the printed text, and closes the list editor.
    QVERIFY(s.surface.lines().isEmpty());
    QVERIFY(!s.nameList.visible);
    QCOMPARE(s.AnimalList, deckOf({6, 4}));
    QCOMPARE(s.CurrentAnimal, 4);
    // The previous game's picture is hidden before the new one is shown.
    QVERIFY(!s.Image1(17).visible);
    QVERIFY(s.Image1(4).visible);
    QCOMPARE(s.Label(1).caption(), str("Egg"));
    QCOMPARE(s.Label(2).caption(), str("Bull"));
    // What a new game does not touch.
    QCOMPARE(s.DraggedLabel, 2);
    QCOMPARE(s.LabelCount, 2);
}

// No draws are scripted after Load here. With one checked row, though, the deck row can only be 0,
// so the animal and its right name are fixed.
void TestStartup::startDuringEditing()
{
    // The check marks set in the open list take effect in the new deck at once.
    FormFixture f;
    loadWithColour(f, 0);
    f.form.MenuClick(MenuId::Start);
    f.form.MenuClick(MenuId::Edit);
    QVERIFY(f.state().nameList.visible);
    checkOnly(f.state().nameList, {20});
    f.form.MenuClick(MenuId::Start);
    QVERIFY(!f.state().nameList.visible);
    QCOMPARE(f.state().AnimalList, deckOf({20}));
    QCOMPARE(f.state().CurrentAnimal, 20);
    QCOMPARE(f.state().Label(1).caption(), str("Calf"));
}

void TestStartup::languageCommand_data()
{
    QTest::addColumn<MenuId>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MenuId>("checkedItem");
    QTest::addColumn<QStringList>("names");

    const auto names = [](const std::array<const char *, 20> &column) {
        QStringList list;
        for (const char *name : column)
            list.append(QString::fromUtf8(name));
        return list;
    };
    QTest::newRow("English") << MenuId::English << str("Language : English") << MenuId::English
                             << names(English);
    QTest::newRow("Italian") << MenuId::Italian << str("Language : Italian") << MenuId::Italian
                             << names(Italian);
    QTest::newRow("River Plate") << MenuId::RiverPlatan << str("Language : River Plate Spanish")
                                 << MenuId::RiverPlatan << names(RiverPlate);
}

void TestStartup::languageCommand()
{
    QFETCH(MenuId, command);
    QFETCH(QString, caption);
    QFETCH(MenuId, checkedItem);
    QFETCH(QStringList, names);
    FormFixture f;
    loadWithColour(f, 0);
    WindowState &s = f.state();

    // Twice in a row: the second repeats every step.
    for (int round = 0; round < 2; ++round) {
        f.form.MenuClick(command);
        QCOMPARE(s.menus[MenuId::Language].caption, caption);
        for (MenuId item :
             {MenuId::Italian, MenuId::English, MenuId::RiverPlatan, MenuId::LoadExtra})
            QCOMPARE(s.menus[item].checked, item == checkedItem);
        QCOMPARE(s.AnimalNames[0], QString());
        QCOMPARE(s.nameList.count(), 21);
        QCOMPARE(s.nameList.text(0), str(" "));
        QVERIFY(!s.nameList.isChecked(0));
        for (int i = 1; i <= 20; ++i) {
            QCOMPARE(s.AnimalNames[std::size_t(i)], names[i - 1]);
            QCOMPARE(s.nameList.text(i), names[i - 1]);
            QVERIFY(s.nameList.isChecked(i));
        }
        checkOnly(s.nameList, {3});
    }
}

void TestStartup::languageDiscardsEdits()
{
    // Renamed and unchecked animals get their table names and check marks back, and a list
    // longer than 21 rows (from an Extra file) is cut back to 21.
    FormFixture f;
    loadWithColour(f, 0);
    WindowState &s = f.state();
    // Both marks start wrong, so the command must set English off and clear LoadExtra, not just
    // leave them.
    s.menus[MenuId::LoadExtra].checked = true;
    s.menus[MenuId::English].checked = false;
    s.AnimalNames[15] = str("Doggy");
    s.nameList.setText(15, str("Doggy"));
    // The list now has 23 rows.
    s.nameList.append(str("Llama"));
    s.nameList.append(str("Alpaca"));
    // Only appended row 21 is checked, so each of the 20 marks counted below must be restored by
    // the command.
    checkOnly(s.nameList, {21});

    f.form.MenuClick(MenuId::RiverPlatan);
    QCOMPARE(s.nameList.count(), 21);
    QCOMPARE(s.AnimalNames[15], str("Perro "));
    QCOMPARE(s.nameList.text(15), str("Perro "));
    QCOMPARE(s.nameList.text(11), str("Rat\u00F3n"));
    // Rows 1..20 come back checked; row 0 stays unchecked.
    QCOMPARE(s.nameList.checkedCount(), 20);
    QVERIFY(!s.menus[MenuId::LoadExtra].checked);

    f.form.MenuClick(MenuId::English);
    QCOMPARE(s.AnimalNames[15], str("Dog"));
    QVERIFY(s.menus[MenuId::English].checked);
}

void TestStartup::languageKeepsCaseMenu()
{
    // The case chosen before is not applied to the new names, and its menu keeps its word.
    FormFixture f;
    loadWithColour(f, 0);
    // Uppercase rewrites AnimalNames in place, giving "BULL".
    f.form.MenuClick(MenuId::Uppercase);
    QCOMPARE(f.state().AnimalNames[1], str("BULL"));
    f.form.MenuClick(MenuId::English);
    QCOMPARE(f.state().AnimalNames[1], str("Bull"));
    QCOMPARE(f.state().nameList.text(1), str("Bull"));
    QCOMPARE(f.state().menus[MenuId::FontCase].caption, str("Case : Uppercase"));
}

void TestStartup::languageRestart_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("restart");
    // The restart column tells whether a language command starts a new game. It does so only while
    // a game, or the list editor over one, is under way, even when that game has no animals.
    QTest::newRow("before the first game") << str("loaded") << false;
    QTest::newRow("during a game") << str("game") << true;
    QTest::newRow("list editor open over a game") << str("editing") << true;
    QTest::newRow("game without animals") << str("empty") << true;
    QTest::newRow("over the help screen") << str("help") << false;
    QTest::newRow("over the credits") << str("credits") << false;
    QTest::newRow("over the report") << str("report") << false;
}

void TestStartup::languageRestart()
{
    QFETCH(QString, situation);
    QFETCH(bool, restart);
    FormFixture f;
    loadWithColour(f, 0);
    WindowState &s = f.state();

    // Every situation except "loaded" starts a game first. "empty" does it with no rows checked,
    // and "report" with only row 9, Horse.
    if (situation != QLatin1String("loaded")) {
        if (situation == QLatin1String("empty"))
            checkOnly(s.nameList, {});
        else if (situation == QLatin1String("report"))
            checkOnly(s.nameList, {9});
        f.form.MenuClick(MenuId::Start);
    }
    if (situation == QLatin1String("editing")) {
        f.form.MenuClick(MenuId::Edit);
        // The edited check marks are discarded: a restart still deals all 20 rows.
        checkOnly(s.nameList, {1});
    } else if (situation == QLatin1String("help")) {
        f.form.MenuClick(MenuId::Help);
    } else if (situation == QLatin1String("credits")) {
        f.form.MenuClick(MenuId::Credits);
    } else if (situation == QLatin1String("report")) {
        // The one animal named by a double-click: the game is over.
        QCOMPARE(s.Label(1).caption(), str("Horse"));
        // Double-clicking the right name of the one-row deck empties the deck and prints the
        // report.
        f.form.LabelClick(1);
        f.form.LabelDblClick(1);
        QVERIFY(!s.surface.lines().isEmpty());
        QVERIFY(s.AnimalList.isEmpty());
    }
    // Mistakes is set to 4 as a marker: a new game resets it to 0, and otherwise it stays.
    s.Mistakes = 4;
    // These snapshots let the no-restart branch prove that the command drew nothing and changed
    // neither the deck nor the printed text.
    const QStringList deck = s.AnimalList;
    const qsizetype printed = s.surface.lines().size();
    const int before = f.random.draws();

    f.form.MenuClick(MenuId::Italian);
    QCOMPARE(s.menus[MenuId::Language].caption, str("Language : Italian"));
    // In every situation the command re-checks all 20 rows.
    QCOMPARE(s.nameList.checkedCount(), 20);
    if (restart) {
        QVERIFY(f.random.draws() > before);
        QCOMPARE(s.Mistakes, 0);
        // The restarted deck has 20 rows because the check marks were reset before it was built.
        QCOMPARE(s.AnimalList.size(), 20);
        QVERIFY(!s.nameList.visible);
        QVERIFY(s.CurrentAnimal >= 1);
        QVERIFY(s.Image1(s.CurrentAnimal).visible);
        // Label(1) holds the right name, in Italian table order.
        QCOMPARE(s.Label(1).caption(), str(Italian[std::size_t(s.CurrentAnimal - 1)]));
    } else {
        QCOMPARE(f.random.draws(), before);
        QCOMPARE(s.Mistakes, 4);
        QCOMPARE(s.AnimalList, deck);
        QCOMPARE(s.surface.lines().size(), printed);
        for (int i = 0; i <= 20; ++i)
            QVERIFY(!s.Image1(i).visible);
        // The next game speaks the new language.
        f.form.MenuClick(MenuId::Start);
        QCOMPARE(s.Label(1).caption(), str(Italian[std::size_t(s.CurrentAnimal - 1)]));
    }
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
