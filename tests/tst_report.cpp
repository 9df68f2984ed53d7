// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include "form/colour.h"
#include "game/report.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>

#include <clocale>

namespace {

// Collects each printed line's text in print order, so a comparison also checks the empty lines
// and how many lines there are.
QStringList texts(const TextSurface &surface)
{
    QStringList result;
    for (const PrintedLine &line : surface.lines())
        result.append(line.text);
    return result;
}

// Collects each printed line's colour in the same order as texts(), so the two lists can be read
// side by side.
QList<Colour> colours(const TextSurface &surface)
{
    QList<Colour> result;
    for (const PrintedLine &line : surface.lines())
        result.append(line.color);
    return result;
}

Colour bright(int k)
{
    // Reads the palette entry k places past index 10; the expected colours of the report are built
    // from these entries.
    return Palette::Colours[std::size_t(10 + k)];
}

// The numbers that make the next four bright colour picks come out as k0..k3.
QList<double> brightPicks(std::initializer_list<int> ks)
{
    QList<double> numbers;
    for (const int k : ks)
        numbers.append(ScriptedRandom::pick(k, 5));
    return numbers;
}

// A game under way: the window loaded and started, the draws from the seeded generator.
void startGame(FormFixture &f)
{
    // Load comes before Start so that the game begins on a window that is already set up.
    f.form.Load();
    f.form.MenuClick(MenuId::Start);
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void scorePrinted_data();
    void scorePrinted();
    void countPrinted_data();
    void countPrinted();

    void reportLinesColoursAndPlaces();
    void gameEndPrintsReportAndReleaseReprintsIt();
};

// A user whose locale writes a decimal comma and groups thousands must still see a point.
void TestReport::initTestCase()
{
    // The C locale may be missing on the machine, so a failure only logs a message and the test
    // goes on with Qt's locale alone.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        qInfo("de_DE.UTF-8 is not installed; only Qt's default locale is German");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Confirms that the German default is in effect, so a number formatted through the default
    // locale would show a comma here.
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
}

void TestReport::scorePrinted_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<QString>("printed");

    // Each expected score is (shots - mistakes) / shots * 100, printed after one leading space: 10
    // shots with 3 mistakes gives 7/10, so " 70".
    QTest::newRow("whole score") << 10 << 3 << QStringLiteral(" 70");
    QTest::newRow("rounded up to two places") << 12 << 4 << QStringLiteral(" 66.67");
    QTest::newRow("no mistakes") << 8 << 0 << QStringLiteral(" 100");
    // 17/32 of 100 is exactly 53.125, which prints as 53.12; 19/32 of 100 is exactly 59.375, which
    // prints as 59.38: the half goes to the even digit each time.
    QTest::newRow("half goes to even, down") << 32 << 15 << QStringLiteral(" 53.12");
    QTest::newRow("half goes to even, up") << 32 << 13 << QStringLiteral(" 59.38");
    // 1/150 of 100 is 0.666..., which prints as ".67" with no zero before the point.
    QTest::newRow("below one, no leading zero") << 150 << 149 << QStringLiteral(" .67");
    QTest::newRow("every shot wrong") << 1 << 1 << QStringLiteral(" 0");
    QTest::newRow("trailing zero dropped") << 16 << 14 << QStringLiteral(" 12.5");
}

void TestReport::scorePrinted()
{
    QFETCH(int, shots);
    QFETCH(int, mistakes);
    QFETCH(QString, printed);
    // The score is computed first and then formatted, so each row checks both steps at once.
    QCOMPARE(Report::reportNumber(Report::score(shots, mistakes)), printed);
}

void TestReport::countPrinted_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("printed");

    QTest::newRow("10") << 10 << QStringLiteral(" 10");
    QTest::newRow("3") << 3 << QStringLiteral(" 3");
    QTest::newRow("0") << 0 << QStringLiteral(" 0");
    // The German locale would group this as 12.345, but the report shows the digits without a
    // separator.
    QTest::newRow("no thousands separator") << 12345 << QStringLiteral(" 12345");
}

void TestReport::countPrinted()
{
    QFETCH(int, count);
    QFETCH(QString, printed);
    QCOMPARE(Report::reportNumber(count), printed);
}

void TestReport::reportLinesColoursAndPlaces()
{
    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    // Ten shots with three mistakes make the score 70, as the last line expected below.
    s.Shots = 10;
    s.Mistakes = 3;
    s.AnimalList.clear();
    const int shown = s.CurrentAnimal;
    QVERIFY(s.Image1(shown).visible);
    // A visible word and a leftover printed line let the test check that the report clears both.
    s.Label(3).visible = true;
    s.surface.print(QStringLiteral("left over"));

    // Four picks are scripted, one for each printed line with text; the empty lines draw nothing.
    f.random.script(brightPicks({4, 0, 3, 1}));
    const int drawsBefore = f.random.draws();
    f.form.report.ShowReport();

    QCOMPARE(texts(s.surface),
             QStringList({QStringLiteral(" REPORT & STATS  "), QString(),
                          QStringLiteral(" Total shots :  10"), QStringLiteral(" Mistakes :  3"),
                          QString(), QStringLiteral(" Score :  70%")}));
    // Empty lines keep the colour of the line before them.
    QCOMPARE(colours(s.surface),
             QList<Colour>({bright(4), bright(4), bright(0), bright(3), bright(3), bright(1)}));
    // Exactly the four scripted numbers are used, and foreColor keeps the last pick, the colour of
    // the score line.
    QCOMPARE(f.random.draws() - drawsBefore, 4);
    QCOMPARE(f.random.remaining(), 0);
    QCOMPARE(s.surface.foreColor, bright(1));

    // Empty lines take up a line each.
    const double lineHeight = f.measure.lineHeight(s.surface.font);
    QCOMPARE(s.surface.font.size, 48.0);
    QCOMPARE(s.surface.lines().at(0).top, 0.0);
    QCOMPARE(s.surface.lines().at(2).top, 2 * lineHeight);
    QCOMPARE(s.surface.lines().at(5).top, 5 * lineHeight);

    // The report hides the photograph that was on show and every word slot.
    QVERIFY(!s.Image1(shown).visible);
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        QVERIFY2(!s.Label(i).visible, qPrintable(QString::number(i)));
}

// A one-animal game answered wrong once, then right: the report follows the right answer,
// and every later release over the window prints it again in new colours.
void TestReport::gameEndPrintsReportAndReleaseReprintsIt()
{
    FormFixture f;
    f.form.Load();
    WindowState &s = f.state();
    // Only animal 7 stays checked, so the game holds just one animal.
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.nameList.setChecked(i, i == 7);
    f.form.MenuClick(MenuId::Start);
    QCOMPARE(int(s.CurrentAnimal), 7);

    // A click and double-click on word 2 count as a mistake; the game goes on, so nothing is
    // printed yet.
    f.form.LabelClick(2);
    f.form.LabelDblClick(2);
    QVERIFY(s.surface.lines().isEmpty());
    // The right word ends the one-animal game, which gives 2 shots and 1 mistake, a score of 50.
    f.form.LabelClick(1);
    f.form.LabelDblClick(1);

    const QStringList report = {
            QStringLiteral(" REPORT & STATS  "), QString(), QStringLiteral(" Total shots :  2"),
            QStringLiteral(" Mistakes :  1"),    QString(), QStringLiteral(" Score :  50%")};
    QCOMPARE(texts(s.surface), report);
    QCOMPARE(int(s.CurrentAnimal), 0);
    // The loop starts at 0, since CurrentAnimal is now 0 and that picture must be hidden too.
    for (int i = 0; i <= WindowState::AnimalCount; ++i)
        QVERIFY2(!s.Image1(i).visible, qPrintable(QString::number(i)));
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        QVERIFY2(!s.Label(i).visible, qPrintable(QString::number(i)));

    f.random.script(brightPicks({2, 2, 4, 0}));
    const int drawsBefore = f.random.draws();
    // A release prints the same text again and draws four new colours, one for each line with
    // text.
    f.form.FormMouseUp();
    QCOMPARE(texts(s.surface), report);
    QCOMPARE(colours(s.surface),
             QList<Colour>({bright(2), bright(2), bright(2), bright(4), bright(4), bright(0)}));
    QCOMPARE(f.random.draws() - drawsBefore, 4);
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
