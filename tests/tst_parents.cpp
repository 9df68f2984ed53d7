// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The door for adults: a question a young child cannot answer, and the window behind it.

#include "parents/gatequestion.h"
#include "parents/parentalgate.h"
#include "parents/parentswindow.h"
#include "shell/mainwindow.h"
#include "shell/plugins.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// QtTest runs each private slot as a test case, and a slot ending in _data fills the rows that its
// namesake then reads with QFETCH.
class TestParents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersInWords_data();
    void numbersInWords();
    void questionAcceptsOnlyTheSum_data();
    void questionAcceptsOnlyTheSum();
    void randomQuestionsStayTwoDigit();
    void gateAsksAgainAfterAWrongAnswer();
    void parentsItemOpensTheWindowOnlyPastTheGate();
    void windowShowsThePageChosen();
    void escapeClosesTheWindow();
    void missingOrBrokenPartIsSaid();
};

void TestParents::numbersInWords_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("words");
    // The rows cover a teen, a round ten, a hyphenated compound and a number over a hundred, which
    // is joined with "and".
    QTest::newRow("teen") << 13 << QStringLiteral("thirteen");
    QTest::newRow("round ten") << 40 << QStringLiteral("forty");
    QTest::newRow("hyphenated") << 57 << QStringLiteral("fifty-seven");
    QTest::newRow("hundreds") << 108 << QStringLiteral("one hundred and eight");
}

void TestParents::numbersInWords()
{
    QFETCH(int, n);
    QFETCH(QString, words);
    QCOMPARE(GateQuestion::inWords(n), words);
}

void TestParents::questionAcceptsOnlyTheSum_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The question is 23 plus 38, so 61 is the only sum. The padded row passes, so spaces around
    // the answer are ignored; the words and an empty string do not pass.
    QTest::newRow("the sum") << QStringLiteral("61") << true;
    QTest::newRow("spaces around") << QStringLiteral(" 61 ") << true;
    QTest::newRow("one off") << QStringLiteral("62") << false;
    QTest::newRow("the words") << QStringLiteral("sixty-one") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestParents::questionAcceptsOnlyTheSum()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const GateQuestion question(23, 38);
    QCOMPARE(question.text(), QStringLiteral("What is twenty-three plus thirty-eight?"));
    QCOMPARE(question.accepts(typed), accepted);
}

void TestParents::randomQuestionsStayTwoDigit()
{
    // Two hundred random draws must all give a sum from 22 to 99, and the question text must
    // contain no digit, so it can only be read in words.
    for (int i = 0; i < 200; ++i) {
        const GateQuestion question = GateQuestion::random();
        QVERIFY2(question.answer() >= 22 && question.answer() <= 99, qPrintable(question.text()));
        QVERIFY(!question.text().contains(QRegularExpression(QStringLiteral("[0-9]"))));
    }
}

void TestParents::gateAsksAgainAfterAWrongAnswer()
{
    // The sum is 20 plus 22, which is 42. The first try of 41 is one off and must be refused.
    ParentalGate gate(GateQuestion(20, 22));
    gate.show();
    gate.answerBox()->setText(QStringLiteral("41"));
    gate.accept();
    // A wrong answer leaves the result Rejected, keeps the dialog open and clears the box for a
    // new try.
    QCOMPARE(gate.result(), int(QDialog::Rejected));
    QVERIFY(gate.isVisible());
    QVERIFY(gate.answerBox()->text().isEmpty());
    gate.answerBox()->setText(QStringLiteral("42"));
    gate.accept();
    QCOMPARE(gate.result(), int(QDialog::Accepted));
}

void TestParents::parentsItemOpensTheWindowOnlyPastTheGate()
{
    MainWindow window(7);
    window.show();
    int asked = 0;
    bool answer = false;
    // The lambda captures by reference, so changing answer later changes what the gate returns.
    // asked counts how many times the gate was consulted.
    window.setParentalGate([&](QWidget *) {
        ++asked;
        return answer;
    });
    window.menuAction(MenuId::Parents)->trigger();
    QCOMPARE(asked, 1);
    // When the gate refuses, no Parents window is created at all.
    QVERIFY(!window.parentsWindow());

    answer = true;
    window.menuAction(MenuId::Parents)->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(window.parentsWindow());
    QVERIFY(window.parentsWindow()->isVisible());

    // Once open, it is not asked again until the program ends.
    window.parentsWindow()->hide();
    window.menuAction(MenuId::Parents)->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(window.parentsWindow()->isVisible());
}

void TestParents::windowShowsThePageChosen()
{
    ParentsWindow window;
    window.addPage(QStringLiteral("Sound"), new QLabel);
    window.addPage(QStringLiteral("Progress"), new QLabel);
    QCOMPARE(window.pageTitles(),
             (QStringList {QStringLiteral("Sound"), QStringLiteral("Progress")}));
    // The first page added is the one shown at the start.
    QCOMPARE(window.currentTitle(), QStringLiteral("Sound"));
    QVERIFY(window.showPage(QStringLiteral("Progress")));
    QCOMPARE(window.currentTitle(), QStringLiteral("Progress"));
    // An unknown title returns false and keeps the current page.
    QVERIFY(!window.showPage(QStringLiteral("Nothing")));
    QCOMPARE(window.currentTitle(), QStringLiteral("Progress"));
}

void TestParents::escapeClosesTheWindow()
{
    ParentsWindow window;
    auto *field = new QLineEdit;
    window.addPage(QStringLiteral("Sound"), field);
    window.show();
    // The window must be active before the key is sent. QTRY_VERIFY then polls, because the window
    // may close only after events are processed.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Escape goes to the line edit inside the page, not to the window itself.
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

// A page that cannot be shown says why: where the part was looked for, or what the system said.
void TestParents::missingOrBrokenPartIsSaid()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file has a library suffix but holds plain text, so it is found but cannot be loaded.
    QFile junk(dir.filePath(QStringLiteral("barnyvale_broken.so")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    qputenv("BARNYVALE_PLUGIN_DIR", QFile::encodeName(dir.path()));
    // The guard unsets the variable when the test leaves, even if a check below returns early.
    const auto restore = qScopeGuard([] { qunsetenv("BARNYVALE_PLUGIN_DIR"); });

    // A part with no file reports the folder that was searched.
    const QString absent = Plugins::whyNotLoaded(QStringLiteral("barnyvale_absent"));
    QVERIFY2(absent.startsWith(QStringLiteral("was not found (") + dir.path()), qPrintable(absent));
    // For the broken part, load is called before whyNotLoaded is checked.
    QVERIFY(!Plugins::load(QStringLiteral("barnyvale_broken")));
    const QString broken = Plugins::whyNotLoaded(QStringLiteral("barnyvale_broken"));
    QVERIFY2(broken.startsWith(QStringLiteral("could not be loaded (")), qPrintable(broken));
}

// QTEST_MAIN provides main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestParents)
#include "tst_parents.moc"
