// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Sound page of the Parents window: first of its pages, its two choices and their
// defaults, and choices that hold for as long as the program runs.

#include "shell/mainwindow.h"
#include "sound/soundpage.h"

#include <QCheckBox>
#include <QTest>

class TestSoundPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soundIsTheFirstPage();
    void choicesReachTheCuesAndLast();
};

void TestSoundPage::soundIsTheFirstPage()
{
    MainWindow w(7u);
    w.setParentalGate([](QWidget *) { return true; });
    w.openParents();
    QVERIFY(w.parentsWindow());
    QCOMPARE(w.parentsWindow()->pageTitles().value(0), QStringLiteral("Sound"));
    QCOMPARE(w.parentsWindow()->currentTitle(), QStringLiteral("Sound"));
    auto *page = qobject_cast<SoundPage *>(w.parentsWindow()->page(QStringLiteral("Sound")));
    QVERIFY(page);
    QCOMPARE(page->sayPickedWords()->text(), QStringLiteral("Say each word when it is picked"));
    QVERIFY(page->soundOn()->isChecked());
    QVERIFY(!page->sayPickedWords()->isChecked());
    QVERIFY(page->sayPickedWords()->isEnabled());
}

void TestSoundPage::choicesReachTheCuesAndLast()
{
    MainWindow w(7u);
    w.setParentalGate([](QWidget *) { return true; });
    w.openParents();
    auto *page = qobject_cast<SoundPage *>(w.parentsWindow()->page(QStringLiteral("Sound")));
    QVERIFY(page);
    page->sayPickedWords()->click();
    QCOMPARE(w.sound().cues().choices(), (SoundChoices {true, true}));
    page->soundOn()->click();
    QCOMPARE(w.sound().cues().choices(), (SoundChoices {false, true}));
    QVERIFY(!page->sayPickedWords()->isEnabled());
    // Closed and opened again, the page shows the choices in force.
    w.parentsWindow()->close();
    w.openParents();
    page = qobject_cast<SoundPage *>(w.parentsWindow()->page(QStringLiteral("Sound")));
    QVERIFY(!page->soundOn()->isChecked());
    QVERIFY(page->sayPickedWords()->isChecked());
    QVERIFY(!page->sayPickedWords()->isEnabled());
}

QTEST_MAIN(TestSoundPage)
#include "tst_soundpage.moc"
