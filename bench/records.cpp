// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The record of games, over a database of 10 000 games it makes first: saving a finished
// game on the records thread, handing it over on the GUI thread, and opening the Progress
// page (figures read on the records thread, the page filled and painted). Prints rows of a
// Markdown table: Measure | Value | Target | Verdict.
#include "parents/progress/plugin/progresspage.h"
#include "parents/progress/plugin/recordsservice.h"
#include "parents/progress/plugin/recordstore.h"
#include "parents/progress/plugin/recordsworker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int StoredGames = 10'000;

// Builds one game from the random stream: about five in six are finished (bounded(6) != 0), a
// finished game always has 20 turns, and an unfinished one has 0 to 19. Shots count each turn's
// right word plus its wrong ones, and mistakes count only the wrong ones.
GameRecord randomGame(QRandomGenerator &random, const QDateTime &when)
{
    GameRecord g;
    g.started = when;
    g.ended = when.addSecs(60 + random.bounded(600));
    g.language = random.bounded(3) ? QStringLiteral("English") : QStringLiteral("Italian");
    g.labelCount = 2 + random.bounded(2);
    g.finished = random.bounded(6) != 0;
    const int turns = g.finished ? 20 : random.bounded(20);
    for (int t = 0; t < turns; ++t) {
        TurnRecord turn;
        turn.animal = 1 + random.bounded(20);
        turn.rightName = QStringLiteral("Animal %1").arg(turn.animal);
        // The count starts at bounded(5) - 2, so from -2 to 2. Three of the five draws give no
        // wrong word, one gives one and one gives two.
        for (int w = random.bounded(5) - 2; w > 0; --w)
            turn.wrongWords.append(QStringLiteral("Animal %1").arg(1 + random.bounded(20)));
        turn.answeredBy = QStringLiteral("drag");
        turn.seconds = random.bounded(80) / 10.0;
        g.shots += 1 + turn.wrongWords.size();
        g.mistakes += turn.wrongWords.size();
        g.turns.append(turn);
    }
    // Only finished games get a score, and they have 20 turns, so shots is at least 20 and never
    // zero. For example, 22 shots with 2 mistakes gives 100 × 20 / 22 ≈ 90.9.
    if (g.finished)
        g.score = 100.0 * double(g.shots - g.mistakes) / double(g.shots);
    return g;
}

// Takes the upper middle for an even count: 200 values give index 100, the 101st smallest. An
// empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// The index is size × 95 / 100, capped at the last element. With 200 values that is index 190;
// with 7 values it is 6, the largest.
double percentile95(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(std::min<qsizetype>(v.size() - 1, v.size() * 95 / 100));
}

void row(const QString &measure, const QString &value, const QString &target,
         const QString &verdict)
{
    std::printf("| %s | %s | %s | %s |\n", qPrintable(measure), qPrintable(value),
                qPrintable(target), qPrintable(verdict));
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("not met");
}

QString ms(double value)
{
    // Shows three decimals below 1 ms so that values near the 0.1 ms target stay readable, for
    // example 0.0423 → "0.042 ms" and 3.27 → "3.3 ms".
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 1 ? 3 : 1);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("games.sqlite"));
    QRandomGenerator random(2026);
    // Games are 3000 s apart, so 10 000 of them span about 347 days. Starting 400 days back, the
    // last one lies some 53 days before now.
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-400);

    // The history: 10 000 games over a year.
    {
        // The block closes this store before the timed open below reopens the same file.
        RecordStore store(QStringLiteral("generate"));
        store.open(path);
        for (int i = 0; i < StoredGames; ++i) {
            // The first failed save stops the run, printing the store's status line and exiting
            // with 1.
            if (!store.save(randomGame(random, first.addSecs(qint64(i) * 3000)))) {
                std::fprintf(stderr, "records: %s\n", qPrintable(store.status().line()));
                return 1;
            }
        }
    }

    // Saving, as the records thread does it, into the full database.
    QList<double> saves;
    QList<double> opens;
    {
        QElapsedTimer timer;
        timer.start();
        RecordStore store(QStringLiteral("save"));
        store.open(path);
        opens.append(double(timer.nsecsElapsed()) / 1e6);
        // The open above is timed once, before any save.
        for (int i = 0; i < 200; ++i) {
            GameRecord g = randomGame(random, QDateTime::currentDateTimeUtc());
            g.finished = true;
            // Pads the game to 20 turns with copies of its first turn, or with a default-built
            // turn when it has none, so each timed save has the 20 turns its row names.
            while (g.turns.size() < 20)
                g.turns.append(g.turns.value(0));
            timer.restart();
            store.save(g);
            saves.append(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    // Handing over on the GUI thread, and opening the page.
    QList<double> handovers;
    QList<double> pages;
    {
        RecordsService service;
        service.open(path);
        // Waits here so that opening the file on the records thread does not fall inside the first
        // timed hand-over.
        service.wait();
        const GameRecord g = randomGame(random, QDateTime::currentDateTimeUtc());
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer timer;
            timer.start();
            service.save(g);
            handovers.append(double(timer.nsecsElapsed()) / 1e6);
            // Only the call is timed. Waiting afterwards keeps the next hand-over from queueing
            // behind a save still running.
            service.wait();
        }
        QStringList photographs;
        // One empty path for each index from 0 to 20.
        for (int i = 0; i <= 20; ++i)
            photographs.append(QString());
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer timer;
            timer.start();
            auto *page =
                    qobject_cast<ProgressPage *>(service.createProgressPage(photographs, nullptr));
            QEventLoop loop;
            QObject::connect(page, &ProgressPage::shown, &loop, &QEventLoop::quit);
            // If the page is not shown within 5 s, exec returns 1 and main exits with 1, printing
            // no table.
            QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
            page->resize(860, 600);
            page->show();
            if (loop.exec() != 0)
                return 1;
            // Grabbing forces a full paint, so the time includes painting and not just showing the
            // page.
            page->grab(); // painted, chart included
            pages.append(double(timer.nsecsElapsed()) / 1e6);
            delete page;
        }
        service.finish();
    }

    // The median decides: on a busy machine the tail is the scheduler's slices (multiples of
    // 4 ms), not the save.
    const double save = median(saves);
    // The hand-over is judged on its 95th percentile, while the save and the page are judged on
    // their medians.
    const double handover = percentile95(handovers);
    const double page = median(pages);
    std::printf("\n");
    row(QStringLiteral("Measure"), QStringLiteral("Value"), QStringLiteral("Target"),
        QStringLiteral("Verdict"));
    row(QStringLiteral("---"), QStringLiteral("---:"), QStringLiteral("---"),
        QStringLiteral("---"));
    row(QStringLiteral("Records: save a finished game, 20 turns, into 10 000 (median of 200; "
                       "95th percentile %1)")
                .arg(ms(percentile95(saves))),
        ms(save), QStringLiteral("≤ 5 ms"), verdict(save <= 5));
    row(QStringLiteral("Records: hand a game to the records thread, GUI thread (95th "
                       "percentile of 200)"),
        ms(handover), QStringLiteral("≤ 0.1 ms"), verdict(handover <= 0.1));
    row(QStringLiteral("Records: open the Progress page over 10 000 games, read, filled and "
                       "painted (median of 7)"),
        ms(page), QStringLiteral("≤ 200 ms"), verdict(page <= 200));
    // The open is reported alone, with an empty target and verdict.
    row(QStringLiteral("Records: open the record of 10 000 games, with its check (records "
                       "thread)"),
        ms(opens.constFirst()), QString(), QString());
    return 0;
}
