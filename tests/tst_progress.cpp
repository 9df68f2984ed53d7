// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record of games in the real window: the plugin loaded after the first frame, games kept
// as they are played, the Progress page in the Parents window with a point for each finished
// game and the animals missed; a game left when the window closes kept unfinished; and,
// without the plugin, a game that plays on and a page that says why in one line.

#include "fakes.h"
#include "parents/parentswindow.h"
#include "shell/gamerecords.h"
#include "shell/mainwindow.h"

#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The label showing the right name, or a wrong one.
int labelNamed(MainWindow &w, bool right)
{
    const WindowState &s = w.form().state();
    const QString name = s.AnimalNames[std::size_t(s.CurrentAnimal)];
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        if (s.Label(i).visible && (s.Label(i).caption() == name) == right)
            return i;
    }
    return 0;
}

void doubleClick(MainWindow &w, int label)
{
    w.form().LabelClick(label);
    w.form().LabelDblClick(label);
}

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void withoutThePluginTheGamePlaysOn();
    void gamesBeforeThePluginWaitForIt();
    void gamesPlayedShowOnTheProgressPage();

private:
    QTemporaryDir m_data;
    QTemporaryDir m_noPlugins;
};

void TestProgress::initTestCase()
{
    QVERIFY(m_data.isValid() && m_noPlugins.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("barnyvale"));
}

void TestProgress::withoutThePluginTheGamePlaysOn()
{
    qputenv("BARNYVALE_PLUGIN_DIR", m_noPlugins.path().toLocal8Bit());
    MainWindow w(3);
    w.setParentalGate([](QWidget *) { return true; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.form().MenuClick(MenuId::Start);
    QVERIFY(w.form().state().Image1(w.form().state().CurrentAnimal).visible);

    w.openParents();
    QVERIFY(w.parentsWindow()->pageTitles().contains(QStringLiteral("Progress")));
    const QWidget *page = w.parentsWindow()->page(QStringLiteral("Progress"));
    const QList<QLabel *> lines = page->findChildren<QLabel *>();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst()->text().startsWith(QStringLiteral("Progress cannot be shown: ")),
             qPrintable(lines.constFirst()->text()));
    w.close();
}

// Two games end before the plugin is loaded (one finished, one left for a new Start): both
// are kept once it comes.
void TestProgress::gamesBeforeThePluginWaitForIt()
{
    qputenv("BARNYVALE_PLUGIN_DIR", BARNYVALE_TEST_PLUGIN_DIR);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    auto f = loadedForm();
    GameRecords records(f->form);
    f->form.observers().add(&records.recorder());
    f->form.MenuClick(MenuId::Start);
    while (!f->state().AnimalList.isEmpty()) {
        f->form.LabelClick(1);
        f->form.LabelDblClick(1);
    }
    f->form.MenuClick(MenuId::Start);
    f->form.MenuClick(MenuId::Start);
    QVERIFY(!QFile::exists(GameRecords::databasePath()));

    records.load();
    std::unique_ptr<QWidget> page(records.createProgressPage(nullptr));
    page->show();
    auto *chart = page->findChild<QChartView *>();
    QVERIFY(chart);
    auto *scores = qobject_cast<QLineSeries *>(chart->chart()->series().value(0));
    QTRY_COMPARE(scores->count(), 1);
    QCOMPARE(scores->at(0).y(), 100.0);
    records.end();
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

// Three short games (one animal each, a wrong word in the first), then the Progress page;
// then a fourth game left when the window closes.
void TestProgress::gamesPlayedShowOnTheProgressPage()
{
    qputenv("BARNYVALE_PLUGIN_DIR", BARNYVALE_TEST_PLUGIN_DIR);
    const QString database = m_data.filePath(QStringLiteral("barnyvale/games.sqlite"));
    {
        MainWindow w(5);
        w.setParentalGate([](QWidget *) { return true; });
        NameList &list = w.form().state().nameList;
        for (int animal = 1; animal <= WindowState::AnimalCount; ++animal)
            list.setChecked(animal, animal == 18);
        w.show();
        for (int game = 0; game < 3; ++game) {
            w.form().MenuClick(MenuId::Start);
            if (game == 0)
                doubleClick(w, labelNamed(w, false));
            doubleClick(w, labelNamed(w, true));
            QVERIFY(w.form().state().surface.lines().size() > 0);
        }
        QTRY_VERIFY(QFile::exists(database));

        w.openParents();
        ParentsWindow *parents = w.parentsWindow();
        QVERIFY(parents->showPage(QStringLiteral("Progress")));
        QWidget *page = parents->page(QStringLiteral("Progress"));
        QVERIFY(QTest::qWaitForWindowExposed(parents));
        auto *chart = page->findChild<QChartView *>();
        QVERIFY(chart);
        auto *scores = qobject_cast<QLineSeries *>(chart->chart()->series().value(0));
        QVERIFY(scores);
        QTRY_COMPARE(scores->count(), 3);
        const QList<QPointF> points = scores->points();
        QCOMPARE(points.at(0).y(), 50.0);
        QCOMPARE(points.at(1).y(), 100.0);
        QCOMPARE(points.at(2).y(), 100.0);
        QVERIFY(points.at(0).x() <= points.at(1).x() && points.at(1).x() <= points.at(2).x());

        auto *missed = page->findChild<QListWidget *>();
        QVERIFY(missed);
        QCOMPARE(missed->count(), 2);
        QCOMPARE(missed->item(0)->text(), QStringLiteral("English"));
        const QString sheep = missed->item(1)->text();
        QVERIFY2(sheep.startsWith(QStringLiteral("Sheep → "))
                         && sheep.endsWith(QStringLiteral(" ×1")),
                 qPrintable(sheep));
        QVERIFY(!missed->item(1)->icon().isNull());

        w.form().MenuClick(MenuId::Start);
        doubleClick(w, labelNamed(w, false));
        w.close();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
    db.setDatabaseName(database);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("SELECT finished, shots, mistakes, score FROM games "
                                      "ORDER BY id")));
    QStringList games;
    while (query.next())
        games.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(query.value(0).toInt())
                             .arg(query.value(1).toInt())
                             .arg(query.value(2).toInt())
                             .arg(query.value(3).toString()));
    QCOMPARE(games, QStringList({QStringLiteral("1 2 1 50"), QStringLiteral("1 1 0 100"),
                                 QStringLiteral("1 1 0 100"), QStringLiteral("0 1 1 ")}));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
