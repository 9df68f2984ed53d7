// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// The exact prompt every rename input box must show, carriage returns included;
// editNameAsksUntilAnswered compares each shown prompt with it character for character.
const QString RenamePrompt =
        QStringLiteral("Write a new name.\r\rChanges will take place when the game (re)starts!");

// Returns true only when the file opened for writing and every byte was written, so a short write
// fails the caller's QVERIFY instead of leaving a truncated file to load. The QFile closes when it
// leaves scope, so the bytes are written before the caller loads them.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Loads an Extra file of `lines` names "Beast1", "Beast2", ..., all checked.
void loadBeasts(FormFixture &f, int lines)
{
    // Each line is a check flag, a space, a name and CRLF. For lines = 2 the bytes are "1
    // Beast1\r\n1 Beast2\r\n"; lines = 0 leaves the file empty.
    QByteArray bytes;
    for (int k = 1; k <= lines; ++k)
        bytes += "1 Beast" + QByteArray::number(k) + "\r\n";
    // QVERIFY and QCOMPARE return only from this helper, so every caller checks
    // QTest::currentTestFailed() before going on.
    QVERIFY(writeFile(ExtraFileName, bytes));
    f.form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f.dialogs.messages.size(), 0);
    // The list holds one row per file line plus the blank row 0, so 25 lines give 26 rows and an
    // empty file gives 1.
    QCOMPARE(f.state().nameList.count(), lines + 1);
}

// One entry per row: its check box and its text.
QStringList rowsOf(const NameList &list)
{
    // The check mark is put in front of the text so one QCOMPARE catches a changed check box and a
    // changed name at once.
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append((list.isChecked(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                    + list.text(i));
    return rows;
}

// Only the check flags, row 0 included, so Invert results can be compared whole: 21 flags for the
// built-in names, 26 after a 25-line file.
QList<bool> checksOf(const NameList &list)
{
    QList<bool> checks;
    for (int i = 0; i < list.count(); ++i)
        checks.append(list.isChecked(i));
    return checks;
}

// Copies the whole container including index 0, which these tests expect to be empty, so
// names[row] lines up with list row numbers.
QStringList animalNames(const WindowState &s)
{
    return QStringList(s.AnimalNames.cbegin(), s.AnimalNames.cend());
}

// The list after a Reset: the blank row, then every name, checked.
QStringList resetRows(const QStringList &names)
{
    // Row 0's text is a single space, so "[ ] " + " " gives "[ ]  " with two spaces. It comes back
    // unchecked even when it was checked before the Reset, as resetAfterRenames checks.
    QStringList rows {QStringLiteral("[ ]  ")};
    for (const QString &name : names)
        rows.append(QStringLiteral("[x] ") + name);
    return rows;
}

// Every slot from 1 to LabelSlots is joined with '|', hidden labels included, so a single QCOMPARE
// shows whether any caption changed.
QString labelCaptions(const WindowState &s)
{
    QStringList captions;
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        captions.append(s.Label(i).caption());
    return captions.join(QLatin1Char('|'));
}

// Each deck row is trimmed, read as an animal number and sorted, so the comparison does not depend
// on the order of the rows.
QList<int> deckAnimals(const WindowState &s)
{
    QList<int> animals;
    for (const QString &row : s.AnimalList)
        animals.append(row.trimmed().toInt());
    std::sort(animals.begin(), animals.end());
    return animals;
}

} // namespace

// QtTest runs the private slots in declaration order; each slot ending in _data supplies the rows
// for the slot with the same name minus that suffix.
class TestListEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void animalsMenuClearsPrintedText_data();
    void animalsMenuClearsPrintedText();
    void editShowsAndHideHides();
    void mouseDownNamesTheRow_data();
    void mouseDownNamesTheRow();
    void popupRunsTheChosenItem();
    void editNameWithoutAnimalRow_data();
    void editNameWithoutAnimalRow();
    void editNameAsksUntilAnswered_data();
    void editNameAsksUntilAnswered();
    void editNameKeepsLabelsOnScreen();
    void invert_data();
    void invert();
    void resetAfterRenames_data();
    void resetAfterRenames();
    void resetAfterExtraFile_data();
    void resetAfterExtraFile();
    void rowsPastTwenty();
    void checksTakeEffectAtNextGame();
    void modelCheckBoxes_data();
    void modelCheckBoxes();
    void modelStaysConsistent();
};

void TestListEditor::animalsMenuClearsPrintedText_data()
{
    QTest::addColumn<MenuId>("screen");

    QTest::newRow("help") << MenuId::Help;
    QTest::newRow("credits") << MenuId::Credits;
}

// Help and Credits print text on the surface. Choosing the Animals menu must erase it and leave
// the list's rows, check marks and hidden state as they were.
void TestListEditor::animalsMenuClearsPrintedText()
{
    QFETCH(MenuId, screen);

    auto f = loadedForm();
    f->form.MenuClick(screen);
    QVERIFY(!f->state().surface.lines().isEmpty());
    const QStringList rows = rowsOf(f->state().nameList);

    f->form.MenuClick(MenuId::Animals);

    QVERIFY(f->state().surface.lines().isEmpty());
    QCOMPARE(rowsOf(f->state().nameList), rows);
    QVERIFY(!f->state().nameList.visible);
}

// Edit and Hide only change visibility: the unchecked row 4 and current row 7 set beforehand
// survive both clicks.
void TestListEditor::editShowsAndHideHides()
{
    auto f = loadedForm();
    NameList &list = f->state().nameList;
    QVERIFY(!list.visible);
    list.setChecked(4, false);
    list.setCurrentRow(7);
    const QStringList rows = rowsOf(list);

    f->form.MenuClick(MenuId::Edit);
    QVERIFY(list.visible);
    QCOMPARE(rowsOf(list), rows);
    QCOMPARE(list.currentRow(), 7);

    f->form.MenuClick(MenuId::Hide);
    QVERIFY(!list.visible);
    QCOMPARE(rowsOf(list), rows);
    QCOMPARE(list.currentRow(), 7);
}

void TestListEditor::mouseDownNamesTheRow_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("popup");

    // Button 2 is the only one these rows expect to open the popup; buttons 1 and 4 only rewrite
    // the caption. Row -1 gives " - Change name" because no row text goes before it, and row 0
    // gives two leading spaces because its text is one space.
    QTest::newRow("right on Cow") << 2 << 2 << QStringLiteral("Cow - Change name") << true;
    QTest::newRow("left on Cow") << 1 << 2 << QStringLiteral("Cow - Change name") << false;
    QTest::newRow("middle on Calf") << 4 << 20 << QStringLiteral("Calf - Change name") << false;
    QTest::newRow("right, no current row") << 2 << -1 << QStringLiteral(" - Change name") << true;
    QTest::newRow("left, no current row") << 1 << -1 << QStringLiteral(" - Change name") << false;
    QTest::newRow("right on the blank row") << 2 << 0 << QStringLiteral("  - Change name") << true;
}

void TestListEditor::mouseDownNamesTheRow()
{
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(bool, popup);

    auto f = loadedForm();
    // A stale caption is planted first so that every row, whatever the button, proves the press
    // rewrites it.
    f->state().menus[MenuId::EditName].caption = QStringLiteral("from an earlier press");
    f->state().nameList.setCurrentRow(row);
    const QStringList rows = rowsOf(f->state().nameList);

    f->form.NameListMouseDown(button);

    QCOMPARE(f->state().menus[MenuId::EditName].caption, caption);
    // No popup answer is queued here, so no popup item may run: the rows must stay as they were
    // and no input box may appear.
    QCOMPARE(f->dialogs.popups, popup ? QList<MenuId> {MenuId::POPnamelist} : QList<MenuId> {});
    // A dismissed popup changes nothing.
    QCOMPARE(rowsOf(f->state().nameList), rows);
    QCOMPARE(f->dialogs.inputBoxes.size(), 0);
}

void TestListEditor::popupRunsTheChosenItem()
{
    WorkDir dir;
    // SaveExtra below writes ExtraFileName, which the test then reads back by the same name, so
    // the directory must be entered first.
    QVERIFY(dir.entered());
    auto f = loadedForm();
    NameList &list = f->state().nameList;
    f->form.MenuClick(MenuId::Edit);
    list.setCurrentRow(4);

    // Each right press on row 4 opens the popup, and the queued answer is the item run from it.
    f->dialogs.popupAnswers.enqueue(MenuId::Invert);
    f->form.NameListMouseDown(2);
    // All 20 animals start checked and the blank row unchecked, so one Invert leaves 0 checked.
    QCOMPARE(list.checkedCount(), 0);

    f->dialogs.popupAnswers.enqueue(MenuId::EditName);
    f->dialogs.inputAnswers.enqueue(QStringLiteral("Ovum"));
    f->form.NameListMouseDown(2);
    QCOMPARE(list.text(4), QStringLiteral("Ovum"));
    QCOMPARE(f->dialogs.inputBoxes.size(), 1);
    // The title is the row's text before the rename, "Egg", and the answer then replaces it.
    QCOMPARE(f->dialogs.inputBoxes.constFirst().title, QStringLiteral("Egg"));

    // A second Invert checks rows 1 to 20 again, so every saved line below starts with "1 ", and
    // row 4 is saved under its new name.
    f->dialogs.popupAnswers.enqueue(MenuId::Invert);
    f->form.NameListMouseDown(2);
    f->dialogs.popupAnswers.enqueue(MenuId::SaveExtra);
    f->form.NameListMouseDown(2);
    QFile saved(ExtraFileName);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // startsWith is used because rows 6 to 20 follow these five lines.
    QVERIFY(saved.readAll().startsWith("1 Bull\r\n1 Cow\r\n1 Duck\r\n1 Ovum\r\n1 Cat\r\n"));

    f->dialogs.popupAnswers.enqueue(MenuId::Hide);
    f->form.NameListMouseDown(2);
    QVERIFY(!list.visible);

    // Five presses, five popups: Invert, EditName, Invert, SaveExtra, Hide.
    QCOMPARE(f->dialogs.popups.size(), 5);
    // Every press was on row 4, so the caption carries that row's last name, Ovum.
    QCOMPARE(f->state().menus[MenuId::EditName].caption, QStringLiteral("Ovum - Change name"));
}

void TestListEditor::editNameWithoutAnimalRow_data()
{
    QTest::addColumn<int>("row");

    QTest::newRow("no current row") << -1;
    QTest::newRow("blank row") << 0;
}

// With no current row or the blank row current there is no animal to rename: no input box or
// message appears, so the queued answer is never taken, and neither rows nor names change.
void TestListEditor::editNameWithoutAnimalRow()
{
    QFETCH(int, row);

    auto f = loadedForm();
    f->state().nameList.setCurrentRow(row);
    f->dialogs.inputAnswers.enqueue(QStringLiteral("Nobody"));
    const QStringList rows = rowsOf(f->state().nameList);
    const QStringList names = animalNames(f->state());

    f->form.MenuClick(MenuId::EditName);

    QCOMPARE(f->dialogs.inputBoxes.size(), 0);
    QCOMPARE(f->dialogs.messages.size(), 0);
    QCOMPARE(rowsOf(f->state().nameList), rows);
    QCOMPARE(animalNames(f->state()), names);
}

void TestListEditor::editNameAsksUntilAnswered_data()
{
    QTest::addColumn<MenuId>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("title");

    // answers lists what each input box returns in turn. An empty answer, as in the Cancel rows,
    // makes the editor ask again, so the number of boxes shown must equal answers.size().
    QTest::newRow("OK at once") << MenuId::English << 15 << true
                                << QStringList {QStringLiteral("Doggy")} << QStringLiteral("Dog");
    QTest::newRow("Cancel twice, then OK")
            << MenuId::English << 15 << true
            << QStringList {QString(), QString(), QStringLiteral("Doggy")} << QStringLiteral("Dog");
    QTest::newRow("unchecked row stays unchecked")
            << MenuId::English << 6 << false << QStringList {QString(), QStringLiteral("Billy")}
            << QStringLiteral("Goat");
    QTest::newRow("spaces kept as typed")
            << MenuId::English << 1 << true << QStringList {QStringLiteral(" Big  Bull ")}
            << QStringLiteral("Bull");
    QTest::newRow("blanks alone accepted")
            << MenuId::English << 20 << true << QStringList {QStringLiteral("   ")}
            << QStringLiteral("Calf");
    QTest::newRow("case kept") << MenuId::English << 3 << true
                               << QStringList {QStringLiteral("dUCK")} << QStringLiteral("Duck");
    // The River Plate name of row 13 ends in a space, and the title must show it unchanged.
    QTest::newRow("title keeps the row's trailing space")
            << MenuId::RiverPlatan << 13 << true << QStringList {QString(), QStringLiteral("Pollo")}
            << QStringLiteral("Pollito ");
}

void TestListEditor::editNameAsksUntilAnswered()
{
    QFETCH(MenuId, language);
    QFETCH(int, row);
    QFETCH(bool, checked);
    QFETCH(QStringList, answers);
    QFETCH(QString, title);

    auto f = loadedForm();
    // The language is chosen first, so the rows and names snapshotted below are that language's.
    f->form.MenuClick(language);
    NameList &list = f->state().nameList;
    // The check state is set before the rename so the test can see the rename keep whatever state
    // it found.
    list.setChecked(row, checked);
    list.setCurrentRow(row);
    for (const QString &answer : answers)
        f->dialogs.inputAnswers.enqueue(answer);
    QStringList rows = rowsOf(list);
    QStringList names = animalNames(f->state());

    f->form.MenuClick(MenuId::EditName);

    // One box per answer: each empty answer asks again and the last, non-empty answer is taken.
    QCOMPARE(f->dialogs.inputBoxes.size(), answers.size());
    for (const ScriptedDialogs::Shown &shown : std::as_const(f->dialogs.inputBoxes)) {
        QCOMPARE(shown.prompt, RenamePrompt);
        QCOMPARE(shown.title, title);
    }
    // Only that row's text and that animal's name change.
    const QString name = answers.constLast();
    // For row 15 checked with "Doggy", rows[15] becomes "[x] Doggy" and names[15] "Doggy"; the
    // text is stored as typed, spaces and case included.
    rows[row] = (checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + name;
    names[row] = name;
    QCOMPARE(rowsOf(list), rows);
    QCOMPARE(animalNames(f->state()), names);
    QCOMPARE(list.currentRow(), row);
}

void TestListEditor::editNameKeepsLabelsOnScreen()
{
    auto f = loadedForm();
    // Three labels so more captions are covered by the comparison below.
    f->state().LabelCount = 3;
    f->form.MenuClick(MenuId::Start);
    const WindowState &s = f->state();
    const int shown = s.CurrentAnimal;
    // The animal shown is numbered 1 to 20, which is also its row in the list, so renameRow can
    // rename it by that number.
    QVERIFY(shown >= 1 && shown <= 20);
    const QString captions = labelCaptions(s);
    const QStringList deck = s.AnimalList;

    renameRow(*f, shown, QStringLiteral("Mystery"));

    QCOMPARE(s.AnimalNames[std::size_t(shown)], QStringLiteral("Mystery"));
    QCOMPARE(labelCaptions(s), captions);
    QCOMPARE(s.CurrentAnimal, shown);
    QCOMPARE(s.AnimalList, deck);
    // Renaming touches neither the labels nor the deck, and the picture stays up.
    QVERIFY(s.Image1(shown).visible);

    // The next picture of that animal carries the new name.
    f->form.ImageDblClick(shown);
    // Label 1 is compared with the name of whichever animal comes next, so the check holds whether
    // or not that is the renamed one.
    QCOMPARE(s.Label(1).caption(), s.AnimalNames[std::size_t(s.CurrentAnimal)]);
}

void TestListEditor::invert_data()
{
    QTest::addColumn<bool>("row0Checked");

    QTest::newRow("blank row unchecked") << false;
    QTest::newRow("blank row checked") << true;
}

// Invert flips rows 1 to 20 and leaves row 0 alone, checked or not.
void TestListEditor::invert()
{
    QFETCH(bool, row0Checked);

    auto f = loadedForm();
    NameList &list = f->state().nameList;
    list.setChecked(0, row0Checked);
    // 20 animals are checked after loading, plus row 0 when this row sets it: 20 or 21.
    QCOMPARE(list.checkedCount(), 20 + int(row0Checked));

    f->form.MenuClick(MenuId::Invert);
    QList<bool> none(21, false);
    none[0] = row0Checked;
    QCOMPARE(checksOf(list), none);

    // Twice restores a mixed choice.
    for (const int row : {2, 3, 11, 20})
        list.setChecked(row, true);
    const QList<bool> mixed = checksOf(list);
    f->form.MenuClick(MenuId::Invert);
    QList<bool> flipped = mixed;
    for (int i = 1; i <= 20; ++i)
        flipped[i] = !mixed[i];
    QCOMPARE(checksOf(list), flipped);
    f->form.MenuClick(MenuId::Invert);
    QCOMPARE(checksOf(list), mixed);
    // Row 0's text stays a single space through every Invert.
    QCOMPARE(list.text(0), QStringLiteral(" "));
}

void TestListEditor::resetAfterRenames_data()
{
    QTest::addColumn<bool>("visible");

    QTest::newRow("list hidden") << false;
    QTest::newRow("list shown") << true;
}

// Reset rebuilds the list from the current animal names: renamed animals keep their new names,
// every animal row comes back checked, the blank row unchecked, and visibility is left as it was.
void TestListEditor::resetAfterRenames()
{
    QFETCH(bool, visible);

    auto f = loadedForm();
    NameList &list = f->state().nameList;
    list.visible = visible;
    renameRow(*f, 3, QStringLiteral("Drake"));
    renameRow(*f, 15, QStringLiteral("Puppy"));
    for (const int row : {1, 3, 9, 20})
        list.setChecked(row, false);
    list.setChecked(0, true);

    f->form.MenuClick(MenuId::Reset);

    QStringList names = EnglishNames;
    // EnglishNames counts from 0 while rows count from 1, hence 3 - 1 and 15 - 1.
    names[3 - 1] = QStringLiteral("Drake");
    names[15 - 1] = QStringLiteral("Puppy");
    QCOMPARE(rowsOf(list), resetRows(names));
    QCOMPARE(animalNames(f->state()), QStringList {QString()} + names);
    QCOMPARE(list.visible, visible);
}

void TestListEditor::resetAfterExtraFile_data()
{
    QTest::addColumn<int>("lines");

    QTest::newRow("five lines") << 5;
    QTest::newRow("twenty-five lines") << 25;
    QTest::newRow("empty file") << 0;
}

// Reset takes names from the loaded file. With 5 lines, animals 1 to 5 become Beast1 to Beast5 and
// 6 to 20 keep their English names; with 25 lines only the first 20 are used and the list goes
// back to 21 rows; an empty file leaves every English name.
void TestListEditor::resetAfterExtraFile()
{
    QFETCH(int, lines);

    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    loadBeasts(*f, lines);
    // loadBeasts reports failure only through QTest's state, so the test stops here instead of
    // comparing against a list that never loaded.
    if (QTest::currentTestFailed())
        return;

    f->form.MenuClick(MenuId::Reset);

    // Animals past the end of a short file keep the names they had.
    QStringList names = EnglishNames;
    for (int k = 1; k <= qMin(lines, 20); ++k)
        names[k - 1] = QStringLiteral("Beast%1").arg(k);
    QCOMPARE(rowsOf(f->state().nameList), resetRows(names));
    // Index 0 stays empty whatever the file holds.
    QCOMPARE(f->state().AnimalNames[0], QString());
}

void TestListEditor::rowsPastTwenty()
{
    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    loadBeasts(*f, 25);
    if (QTest::currentTestFailed())
        return;
    NameList &list = f->state().nameList;
    const QStringList names = animalNames(f->state());

    // A row past the twentieth has no animal: only its text changes.
    renameRow(*f, 22, QStringLiteral("Unicorn"));
    // The title is the row's text before the rename, Beast22.
    QCOMPARE(f->dialogs.inputBoxes.constFirst().title, QStringLiteral("Beast22"));
    QCOMPARE(list.text(22), QStringLiteral("Unicorn"));
    QCOMPARE(animalNames(f->state()), names);

    // Invert reaches the last row.
    f->form.MenuClick(MenuId::Invert);
    // loadBeasts checked rows 1 to 25 and row 0 is unchecked, so one Invert clears all 26 flags.
    QCOMPARE(checksOf(list), QList<bool>(26, false));
}

// Unchecking through setData, as a view would, must leave the running game alone: deck, current
// animal and captions stay until Start builds a new deck from the checked animals only.
void TestListEditor::checksTakeEffectAtNextGame()
{
    auto f = loadedForm();
    f->form.MenuClick(MenuId::Start);
    const WindowState &s = f->state();
    const QStringList deck = s.AnimalList;
    const int shown = s.CurrentAnimal;
    const QString captions = labelCaptions(s);

    // The player unchecks animals in the list, as a click on a check box does.
    f->form.MenuClick(MenuId::Edit);
    NameList &list = f->state().nameList;
    for (int row = 1; row <= 20; ++row) {
        // Rows whose number is not a multiple of 4 are unchecked, leaving 4, 8, 12, 16 and 20
        // checked.
        if (row % 4 != 0)
            QVERIFY(list.setData(list.index(row), Qt::Unchecked, Qt::CheckStateRole));
    }
    f->form.MenuClick(MenuId::Hide);

    QCOMPARE(s.AnimalList, deck);
    QCOMPARE(s.CurrentAnimal, shown);
    QCOMPARE(labelCaptions(s), captions);

    f->form.MenuClick(MenuId::Start);
    // deckAnimals sorts, so the new deck must hold exactly these five animals in any order.
    QCOMPARE(deckAnimals(s), (QList<int> {4, 8, 12, 16, 20}));
}

void TestListEditor::modelCheckBoxes_data()
{
    QTest::addColumn<QVariant>("uncheck");
    QTest::addColumn<QVariant>("check");

    // setData must take the check state both as a plain int and as a Qt::CheckState value.
    QTest::newRow("as int") << QVariant(int(Qt::Unchecked)) << QVariant(int(Qt::Checked));
    QTest::newRow("as Qt::CheckState")
            << QVariant::fromValue(Qt::Unchecked) << QVariant::fromValue(Qt::Checked);
}

void TestListEditor::modelCheckBoxes()
{
    QFETCH(QVariant, uncheck);
    QFETCH(QVariant, check);

    auto f = loadedForm();
    NameList &list = f->state().nameList;
    // 21 rows, the blank row and 20 animals; a row has no children, so the row count under index 3
    // is 0.
    QCOMPARE(list.rowCount(), 21);
    QCOMPARE(list.rowCount(list.index(3)), 0);

    const QModelIndex cow = list.index(2);
    QVERIFY(list.flags(cow).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(list.flags(cow).testFlag(Qt::ItemIsEnabled));
    QCOMPARE(list.data(cow, Qt::DisplayRole).toString(), QStringLiteral("Cow"));
    QCOMPARE(list.data(cow, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(list.data(list.index(0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Each accepted check change must emit one dataChanged whose first and last index are the
    // changed row.
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QVERIFY(list.setData(cow, uncheck, Qt::CheckStateRole));
    QVERIFY(!list.isChecked(2));
    QCOMPARE(list.data(cow, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.constFirst().at(0).toModelIndex(), cow);
    QCOMPARE(changed.constFirst().at(1).toModelIndex(), cow);

    QVERIFY(list.setData(cow, check, Qt::CheckStateRole));
    QVERIFY(list.isChecked(2));
    QCOMPARE(changed.size(), 2);

    // Names change only by a rename, never by editing in the list.
    QVERIFY(!list.flags(cow).testFlag(Qt::ItemIsEditable));
    // An EditRole setData is refused, and the text stays as it was.
    QVERIFY(!list.setData(cow, QStringLiteral("Moo"), Qt::EditRole));
    QCOMPARE(list.text(2), QStringLiteral("Cow"));
}

void TestListEditor::modelStaysConsistent()
{
    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    NameList &list = f->state().nameList;
    // The tester watches every signal the list emits for the rest of the test and reports any
    // break in the model's rules as a QtTest failure.
    const QAbstractItemModelTester tester(&list,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);

    f->form.MenuClick(MenuId::Reset);
    QCOMPARE(list.rowCount(), 21);
    f->form.MenuClick(MenuId::Invert);
    renameRow(*f, 5, QStringLiteral("Kitty"));
    QCOMPARE(list.data(list.index(5), Qt::DisplayRole).toString(), QStringLiteral("Kitty"));

    // 25 lines and then 3 make the row count grow to 26 and shrink to 4, so both directions are
    // watched.
    loadBeasts(*f, 25);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(list.rowCount(), 26);
    loadBeasts(*f, 3);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(list.rowCount(), 4);
    // A built-in language brings back 21 rows, with row 2 now read from the Italian table.
    f->form.MenuClick(MenuId::Italian);
    QCOMPARE(list.rowCount(), 21);
    QCOMPARE(list.data(list.index(2), Qt::DisplayRole).toString(), QStringLiteral("Mucca"));
}

// This macro sets up a QCoreApplication, so nothing these tests run may need a GUI application.
QTEST_GUILESS_MAIN(TestListEditor)
#include "tst_listeditor.moc"
