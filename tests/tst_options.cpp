// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include "form/colour.h"
#include "options/credits.h"
#include "vocabulary/extrafile.h"
#include "vocabulary/nametables.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Lets MenuId serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(MenuId)

namespace {

// Only the text of each printed line, in print order, so a whole screen can be compared with a
// QStringList.
QStringList texts(const TextSurface &surface)
{
    QStringList result;
    for (const PrintedLine &line : surface.lines())
        result.append(line.text);
    return result;
}

// Maps a pick k from 0 to 4 to palette entry 10 + k, so a pick of 3 expects Colours[13].
Colour bright(int k)
{
    return Palette::Colours[std::size_t(10 + k)];
}

// Any item other than Italian or RiverPlatan maps to English, which covers the English menu item.
BuiltInLanguage languageOf(MenuId item)
{
    return item == MenuId::Italian       ? BuiltInLanguage::Italian
           : item == MenuId::RiverPlatan ? BuiltInLanguage::RiverPlatan
                                         : BuiltInLanguage::English;
}

// A game under way: the window loaded and started, the draws from the seeded generator.
void startGame(FormFixture &f)
{
    f.form.Load();
    f.form.MenuClick(MenuId::Start);
}

// The labels of an animal with three words, after which "2" is chosen and the next animal
// shown: the third label stands hidden with the word it had.
void leaveThirdLabelHidden(FormFixture &f)
{
    f.form.Load();
    f.form.MenuClick(MenuId::Tre);
    f.form.MenuClick(MenuId::Start);
    // Choosing two labels while three are shown keeps label 3 visible until the next animal; the
    // double click moves on and hides it with its old word.
    f.form.MenuClick(MenuId::Two);
    f.form.ImageDblClick(f.state().CurrentAnimal);
    QVERIFY(!f.state().Label(3).visible);
    QVERIFY(!f.state().Label(3).caption().isEmpty());
}

// Every control the game shows, so a screen can be seen to hide them all.
void showAllControls(FormFixture &f)
{
    // Three labels, a double click to show them all, a label click for the highlight shape and
    // Edit for the list; each is then checked visible, so a screen can be proven to hide it.
    WindowState &s = f.state();
    f.form.MenuClick(MenuId::Tre);
    f.form.ImageDblClick(s.CurrentAnimal);
    f.form.LabelClick(1);
    f.form.MenuClick(MenuId::Edit);
    QVERIFY(s.HiLiteShape.visible);
    QVERIFY(s.nameList.visible);
    QVERIFY(s.Image1(s.CurrentAnimal).visible);
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        QVERIFY(s.Label(i).visible);
}

void verifyGameHidden(const WindowState &s)
{
    QVERIFY(!s.HiLiteShape.visible);
    QVERIFY(!s.nameList.visible);
    QVERIFY(!s.Image1(s.CurrentAnimal).visible);
    // QVERIFY2 adds the slot number to the failure message.
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        QVERIFY2(!s.Label(i).visible, qPrintable(QString::number(i)));
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelCountTakesEffectWithNextAnimal();

    void caseConversion_data();
    void caseConversion();
    void caseConvertsHiddenLabel();
    void languageChangeAfterUppercaseReloadsTableCase();

    void font_data();
    void font();

    void help_data();
    void help();
    void helpWithExtraLanguagePrintsNothing();
    void credits();
    void screenErased_data();
    void screenErased();
};

// The Labels caption changes at once, but the number of labels shown changes only with the next
// animal: going from 2 to 3 adds label 3 after the double click, and going back keeps it visible
// with its word until the next one.
void TestOptions::labelCountTakesEffectWithNextAnimal()
{
    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    // A game starts with two labels.
    QCOMPARE(s.menus[MenuId::Labels].caption, QStringLiteral("Labels : 2"));
    QVERIFY(!s.Label(3).visible);
    const QString first = s.Label(1).caption();
    const QString second = s.Label(2).caption();

    f.form.MenuClick(MenuId::Tre);
    QCOMPARE(int(s.LabelCount), 3);
    QCOMPARE(s.menus[MenuId::Labels].caption, QStringLiteral("Labels : 3"));
    QVERIFY(!s.Label(3).visible);
    QCOMPARE(s.Label(1).caption(), first);
    QCOMPARE(s.Label(2).caption(), second);

    f.form.ImageDblClick(s.CurrentAnimal);
    QVERIFY(s.Label(3).visible);
    const QString third = s.Label(3).caption();

    f.form.MenuClick(MenuId::Two);
    QCOMPARE(int(s.LabelCount), 2);
    QCOMPARE(s.menus[MenuId::Labels].caption, QStringLiteral("Labels : 2"));
    QVERIFY(s.Label(3).visible);
    QCOMPARE(s.Label(3).caption(), third);

    f.form.ImageDblClick(s.CurrentAnimal);
    QVERIFY(!s.Label(3).visible);
    QVERIFY(s.Label(2).visible);
}

void TestOptions::caseConversion_data()
{
    QTest::addColumn<MenuId>("language");
    QTest::addColumn<int>("animal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("English Cow") << MenuId::English << 2 << QStringLiteral("Cow")
                                 << QStringLiteral("COW") << QStringLiteral("cow");
    // The River Plate name of animal 15 ends in a blank, which must survive both conversions.
    QTest::newRow("River Plate, trailing blank")
            << MenuId::RiverPlatan << 15 << QStringLiteral("Perro ") << QStringLiteral("PERRO ")
            << QStringLiteral("perro ");
    // The accented letter must change case along with the rest of the word.
    QTest::newRow("River Plate, accent")
            << MenuId::RiverPlatan << 11 << QString::fromUtf8("Rat\u00F3n")
            << QString::fromUtf8("RAT\u00D3N") << QString::fromUtf8("rat\u00F3n");
}

// Names and the word on screen are converted together, so the right word stays right; the
// list editor keeps what it was given until a Reset.
void TestOptions::caseConversion()
{
    QFETCH(MenuId, language);
    QFETCH(int, animal);
    QFETCH(QString, name);
    QFETCH(QString, upper);
    QFETCH(QString, lower);

    FormFixture f;
    f.form.Load();
    f.form.MenuClick(language);
    WindowState &s = f.state();
    // Only `animal` stays checked, so the game started below must show it, and label 1 is expected
    // to carry its name.
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.nameList.setChecked(i, i == animal);
    f.form.MenuClick(MenuId::Start);
    QCOMPARE(s.Label(1).caption(), name);
    QCOMPARE(s.AnimalNames[std::size_t(animal)], name);

    f.form.MenuClick(MenuId::Uppercase);
    QCOMPARE(s.AnimalNames[std::size_t(animal)], upper);
    QCOMPARE(s.Label(1).caption(), upper);
    QCOMPARE(s.menus[MenuId::FontCase].caption, QStringLiteral("Case : Uppercase"));
    // The list row keeps the table's spelling through both conversions.
    QCOMPARE(s.nameList.text(animal), name);

    f.form.MenuClick(MenuId::Lowercase);
    QCOMPARE(s.AnimalNames[std::size_t(animal)], lower);
    QCOMPARE(s.Label(1).caption(), lower);
    QCOMPARE(s.menus[MenuId::FontCase].caption, QStringLiteral("Case : Lowercase"));
    QCOMPARE(s.nameList.text(animal), name);
    // Every name, not only the one on screen; the table's capitals do not come back.
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        QCOMPARE(s.AnimalNames[std::size_t(i)],
                 NameTables::name(languageOf(language), i).toLower());

    // A click and a double click on label 1 still count as a right answer after the case changes:
    // one shot, no mistake, and with one animal checked the deck is left empty.
    f.form.LabelClick(1);
    f.form.LabelDblClick(1);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QVERIFY(s.AnimalList.isEmpty());

    f.form.MenuClick(MenuId::Reset);
    // Reset rebuilds the list from the converted names, so the row now shows the lower-case name.
    QCOMPARE(s.nameList.text(animal), lower);
}

void TestOptions::caseConvertsHiddenLabel()
{
    FormFixture f;
    leaveThirdLabelHidden(f);
    if (QTest::currentTestFailed())
        return;
    WindowState &s = f.state();
    QStringList before;
    for (int j = 1; j <= WindowState::LabelSlots; ++j)
        before.append(s.Label(j).caption());

    // The hidden third label is converted along with the shown ones and stays hidden.
    f.form.MenuClick(MenuId::Uppercase);
    for (int j = 1; j <= WindowState::LabelSlots; ++j)
        QCOMPARE(s.Label(j).caption(), before.at(j - 1).toUpper());
    QVERIFY(!s.Label(3).visible);
    // Proves the hidden label's caption was rewritten rather than left as it was.
    QVERIFY(s.Label(3).caption() != before.at(2));
}

// The case choice converts what is loaded; a new language comes in as its table writes it.
void TestOptions::languageChangeAfterUppercaseReloadsTableCase()
{
    // After Uppercase, choosing Italian loads names as the Italian table writes them while the
    // case menu still reads Uppercase; the picture stays up and label 1 names the current animal
    // in Italian.
    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    f.form.MenuClick(MenuId::Uppercase);

    f.form.MenuClick(MenuId::Italian);
    QVERIFY(s.Image1(s.CurrentAnimal).visible);
    QCOMPARE(s.Label(1).caption(), NameTables::name(BuiltInLanguage::Italian, s.CurrentAnimal));
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        QCOMPARE(s.AnimalNames[std::size_t(i)], NameTables::name(BuiltInLanguage::Italian, i));
    QCOMPARE(s.menus[MenuId::FontCase].caption, QStringLiteral("Case : Uppercase"));
}

void TestOptions::font_data()
{
    QTest::addColumn<MenuId>("item");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Capitals") << MenuId::Capitals << QStringLiteral("tahoma")
                              << QStringLiteral("Font : Capitals");
    QTest::newRow("Cursive") << MenuId::Cursive << QStringLiteral("script mt bold")
                             << QStringLiteral("Font : Cursive");
}

// The face changes on every label at once, and survives the frowning face and the next
// animal.
void TestOptions::font()
{
    QFETCH(MenuId, item);
    QFETCH(QString, face);
    QFETCH(QString, caption);

    FormFixture f;
    leaveThirdLabelHidden(f);
    if (QTest::currentTestFailed())
        return;
    WindowState &s = f.state();
    // Size and weight are taken from label 1 before the change and must hold on every label; only
    // the face changes.
    const FontSpec designed = s.Label(1).font();

    f.form.MenuClick(item);
    QCOMPARE(s.menus[MenuId::Fonts].caption, caption);
    for (int j = 1; j <= WindowState::LabelSlots; ++j) {
        QCOMPARE(s.Label(j).fontName(), face);
        QCOMPARE(s.Label(j).fontSize(), designed.size);
        QCOMPARE(s.Label(j).font().bold, designed.bold);
    }

    const QString wrong = s.Label(2).caption();
    QStringList facesDuringMistake;
    QStringList captionsDuringMistake;
    // While a wrong answer is shown, every pause records label 2's face and caption.
    f.pause.onPause = [&](int) {
        facesDuringMistake.append(s.Label(2).fontName());
        captionsDuringMistake.append(s.Label(2).caption());
    };
    f.form.LabelClick(2);
    f.form.LabelDblClick(2);
    QCOMPARE(s.Mistakes, 1);
    QVERIFY(!facesDuringMistake.isEmpty());
    // Each pause during the mistake sees a different face and the caption "L"; afterwards label 2
    // gets back the chosen face and its word.
    QCOMPARE(facesDuringMistake.count(QStringLiteral("wingdings")), facesDuringMistake.size());
    QCOMPARE(captionsDuringMistake.count(QStringLiteral("L")), captionsDuringMistake.size());
    QCOMPARE(s.Label(2).fontName(), face);
    QCOMPARE(s.Label(2).caption(), wrong);

    // The hook is cleared before a right answer, after which the next animal's labels must still
    // use the chosen face.
    f.pause.onPause = nullptr;
    f.form.LabelClick(1);
    f.form.LabelDblClick(1);
    // Shots count both answers, Mistakes only the wrong one.
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 1);
    for (int j = 1; j <= WindowState::LabelSlots; ++j)
        QCOMPARE(s.Label(j).fontName(), face);
}

void TestOptions::help_data()
{
    QTest::addColumn<MenuId>("language");
    QTest::addColumn<int>("colour");
    // colour is the first pick scripted; the second pass uses (colour + 3) % 5, so 4 gives 2 and
    // each row runs with two different colours.
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("Italian")
            << MenuId::Italian << 0
            << QStringList({QString(), QStringLiteral(" Trova il nome degli animali !"), QString(),
                            QStringLiteral(" Rispondi trascinando la parola giusta nella foto"),
                            QStringLiteral(" oppure facendo doppio click con il mouse nella "
                                           "parola."),
                            QString(),
                            QStringLiteral(" Per passare ad un'altro animale, fai doppio click "
                                           "nella foto."),
                            QStringLiteral(" Clicca su START per iniziare a giocare.")});
    QTest::newRow("English")
            << MenuId::English << 2
            << QStringList({QString(), QStringLiteral(" Identify the animals ! "), QString(),
                            QStringLiteral(" You can answer by either dragging the words on the "
                                           "picture"),
                            QStringLiteral(" OR you can select the correct name by double "
                                           "clicking on it."),
                            QString(),
                            QStringLiteral(" Double click the picture to skip to the next "
                                           "animal."),
                            QStringLiteral(" Click START to begin the game!")});
    QTest::newRow("River Plate Spanish")
            << MenuId::RiverPlatan << 4
            << QStringList({QString(), QStringLiteral(" Como se llaman estos animales ? "),
                            QString(),
                            QString::fromUtf8(" Para contestar pod\u00E9s arrastrar la palabra en "
                                              "la foto"),
                            QStringLiteral(" o simplemente doble-click en el nombre del animal."),
                            QString(),
                            QStringLiteral(" Para pasar a otro animal, doble-click en la foto."),
                            QStringLiteral(" START para empezar a jugar!")});
}

// The block of the language in force, over the hidden game, in 20-point type and one colour.
void TestOptions::help()
{
    QFETCH(MenuId, language);
    QFETCH(int, colour);
    QFETCH(QStringList, lines);

    FormFixture f;
    f.form.Load();
    f.form.MenuClick(language);
    f.form.MenuClick(MenuId::Start);
    showAllControls(f);
    if (QTest::currentTestFailed())
        return;
    WindowState &s = f.state();
    // Line height of the surface font at 20 points, the size help is printed in; line n must sit
    // at n times this height.
    const double lineHeight = f.measure.lineHeight({s.surface.font.name, 20, s.surface.font.bold});

    for (const int k : {colour, (colour + 3) % 5}) {
        // One scripted draw picks colour index k out of 5.
        f.random.script({ScriptedRandom::pick(k, 5)});
        const int drawsBefore = f.random.draws();
        f.form.MenuClick(MenuId::Help);

        QCOMPARE(texts(s.surface), lines);
        // Help takes exactly one random draw, one colour for the whole block.
        QCOMPARE(f.random.draws() - drawsBefore, 1);
        for (qsizetype n = 0; n < s.surface.lines().size(); ++n) {
            const PrintedLine &line = s.surface.lines().at(n);
            QCOMPARE(line.color, bright(k));
            QCOMPARE(line.font.size, 20.0);
            QCOMPARE(line.top, double(n) * lineHeight);
        }
        // The surface's own font stays at 48 after printing, so the 20-point size belongs to the
        // printed lines only.
        QCOMPARE(s.surface.font.size, 48.0);
        verifyGameHidden(s);
    }
}

void TestOptions::helpWithExtraLanguagePrintsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Restores the earlier working directory when the test returns, also after an early return
    // from a failed check.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    QFile file(QString::fromLatin1(ExtraFile::FileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1 Moo\r\n1 Quack\r\n0 Oink\r\n");
    file.close();

    // With an extra file loaded, Help prints nothing, yet it still hides the game and leaves the
    // surface font at 48.
    FormFixture f;
    startGame(f);
    f.form.MenuClick(MenuId::LoadExtra);
    WindowState &s = f.state();
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(s.menus[MenuId::LoadExtra].checked);
    f.form.MenuClick(MenuId::Credits);
    // Credits still prints with the extra file loaded.
    QVERIFY(!s.surface.lines().isEmpty());
    f.form.MenuClick(MenuId::Start);
    showAllControls(f);
    if (QTest::currentTestFailed())
        return;

    f.form.MenuClick(MenuId::Help);
    QVERIFY(s.surface.lines().isEmpty());
    QCOMPARE(s.surface.font.size, 48.0);
    verifyGameHidden(s);
}

// The title group, the concept, the programmer, and support with its address: four colours.
void TestOptions::credits()
{
    FormFixture f;
    startGame(f);
    showAllControls(f);
    if (QTest::currentTestFailed())
        return;
    WindowState &s = f.state();
    f.random.script({ScriptedRandom::pick(3, 5), ScriptedRandom::pick(1, 5),
                     ScriptedRandom::pick(4, 5), ScriptedRandom::pick(0, 5)});
    const int drawsBefore = f.random.draws();
    f.form.MenuClick(MenuId::Credits);

    const QStringList printed = texts(s.surface);
    // Nine lines, with the blanks at 0, 2, 4 and 6 between the groups.
    QCOMPARE(printed.size(), 9);
    for (const int empty : {0, 2, 4, 6})
        QCOMPARE(printed.at(empty), QString());
    // The title must contain the build's version macro, escaped so its characters match literally,
    // and must end with a month name and a four-digit year.
    const QRegularExpression title(
            QStringLiteral("^ Barnyvale ")
            + QRegularExpression::escape(QLatin1String(BARNYVALE_VERSION))
            + QStringLiteral("\\b.* (January|February|March|April|May|June|July|August|September|"
                             "October|November|December) \\d{4}$"));
    QVERIFY2(title.match(printed.at(1)).hasMatch(), qPrintable(printed.at(1)));
    QVERIFY2(QRegularExpression(QStringLiteral("^ Original concept : \\S"))
                     .match(printed.at(3))
                     .hasMatch(),
             qPrintable(printed.at(3)));
    QVERIFY2(QRegularExpression(QStringLiteral("^ Programmer : \\S"))
                     .match(printed.at(5))
                     .hasMatch(),
             qPrintable(printed.at(5)));
    QCOMPARE(printed.at(7), QStringLiteral(" Tech.support  - comments & feedback :  "));
    QVERIFY2(QRegularExpression(QStringLiteral("^ \\S+$")).match(printed.at(8)).hasMatch(),
             qPrintable(printed.at(8)));

    QCOMPARE(f.random.draws() - drawsBefore, 4);
    const QList<Colour> expected = {bright(3), bright(3), bright(3), bright(1), bright(1),
                                    bright(4), bright(4), bright(0), bright(0)};
    // The height of one line at 28 points; credits print larger than help.
    const double lineHeight = f.measure.lineHeight({s.surface.font.name, 28, s.surface.font.bold});
    for (qsizetype n = 0; n < s.surface.lines().size(); ++n) {
        const PrintedLine &line = s.surface.lines().at(n);
        QCOMPARE(line.color, expected.at(n));
        QCOMPARE(line.font.size, 28.0);
        QCOMPARE(line.top, double(n) * lineHeight);
    }
    QCOMPARE(s.surface.font.size, 48.0);
    verifyGameHidden(s);
}

void TestOptions::screenErased_data()
{
    QTest::addColumn<MenuId>("screen");
    QTest::addColumn<MenuId>("eraser");

    QTest::newRow("help, Start") << MenuId::Help << MenuId::Start;
    QTest::newRow("help, Animals menu") << MenuId::Help << MenuId::Animals;
    QTest::newRow("credits, Start") << MenuId::Credits << MenuId::Start;
    QTest::newRow("credits, Animals menu") << MenuId::Credits << MenuId::Animals;
}

// The text stays until the window is cleared; only a new game brings the game back.
void TestOptions::screenErased()
{
    QFETCH(MenuId, screen);
    QFETCH(MenuId, eraser);

    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    f.form.MenuClick(screen);
    QVERIFY(!s.surface.lines().isEmpty());

    f.form.MenuClick(eraser);
    QVERIFY(s.surface.lines().isEmpty());
    const bool newGame = eraser == MenuId::Start;
    QCOMPARE(s.Image1(s.CurrentAnimal).visible, newGame);
    QCOMPARE(s.Label(1).visible, newGame);
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
