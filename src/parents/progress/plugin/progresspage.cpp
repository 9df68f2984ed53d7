// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresspage.h"

#include "recordsworker.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
// Icons in the missed list are drawn on a square this many pixels wide and high.
constexpr int IconSide = 56;
// Past this many games the points would hide the line.
constexpr int MostMarkedPoints = 60;

// The mean score of the games of each calendar week (Monday to Sunday, local time), placed
// at the mean time of those games: whether the child gets better week by week.
QList<QPointF> weeklyAverages(const QList<ScorePoint> &scores)
{
    // The scores must come oldest first, as ProgressData keeps them. A week that came back later
    // in the list would start a second point rather than join the first.
    QList<QPointF> weeks;
    QDate week;
    double time = 0;
    double sum = 0;
    int count = 0;
    // close() appends the mean time and mean score of the week being summed. For example, games
    // scoring 70 and 90 give one point at 80, halfway between their times. A week with no games
    // adds nothing.
    const auto close = [&] {
        if (count > 0)
            weeks.append(QPointF(time / count, sum / count));
    };
    for (const ScorePoint &p : scores) {
        const QDate day = p.ended.toLocalTime().date();
        // This steps back to Monday. A Wednesday (dayOfWeek 3) moves back 2 days, and a Sunday (7)
        // moves back 6.
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        // week starts as a null QDate, so the first score always opens a week.
        if (monday != week) {
            close();
            week = monday;
            time = sum = 0;
            count = 0;
        }
        // Times are summed as milliseconds since the epoch, the same x unit the chart's points
        // use.
        time += double(p.ended.toMSecsSinceEpoch());
        sum += p.score;
        ++count;
    }
    close();
    return weeks;
}

bool askToForget(QWidget *parent)
{
    // No is the default button, so pressing Enter keeps the games. This is the default m_confirm
    // that forgetAll calls.
    return QMessageBox::question(parent, QStringLiteral("Forget all games"),
                                 QStringLiteral("Forget every game kept so far? This cannot be "
                                                "undone."),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
} // namespace

// worker may be null. The page then shows empty data, and Export and Forget send nothing. The
// chart is created without a parent and handed to the chart view.
ProgressPage::ProgressPage(RecordsWorker *worker, const QStringList &photographs, QWidget *parent)
    : QWidget(parent), m_worker(worker), m_photographs(photographs), m_confirm(&askToForget),
      m_status(new QLabel(this)), m_summary(new QLabel(this)), m_chart(new QChart),
      m_chartView(new QChartView(m_chart, this)), m_scores(new QLineSeries(m_chart)),
      m_weekly(new QLineSeries(m_chart)), m_missed(new QListWidget(this)),
      m_export(new QPushButton(QStringLiteral("Export…"), this)),
      m_forget(new QPushButton(QStringLiteral("Forget all games"), this)),
      m_result(new QLabel(this))
{
    // The status and result lines stay hidden until they have something to say.
    m_status->setWordWrap(true);
    m_status->hide();
    m_result->setWordWrap(true);
    m_result->hide();

    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->addSeries(m_scores);
    m_chart->addSeries(m_weekly);
    // One time axis and one score axis are shared by both series. fill sets the time range each
    // time.
    auto *time = new QDateTimeAxis(m_chart);
    time->setFormat(QStringLiteral("d MMM"));
    time->setTickCount(5);
    auto *score = new QValueAxis(m_chart);
    // Scores are per cent. Six ticks give 0, 20, 40, 60, 80 and 100, each shown like "40%".
    score->setRange(0, 100);
    score->setLabelFormat(QStringLiteral("%d%%"));
    score->setTickCount(6);
    m_chart->addAxis(time, Qt::AlignBottom);
    m_chart->addAxis(score, Qt::AlignLeft);
    m_scores->attachAxis(time);
    m_scores->attachAxis(score);
    m_scores->setName(QStringLiteral("Each game"));
    m_weekly->attachAxis(time);
    m_weekly->attachAxis(score);
    m_weekly->setName(QStringLiteral("Average of each week"));
    // A wider, coloured pen sets the weekly line apart from the line of single games.
    QPen weekly = m_weekly->pen();
    weekly.setWidth(3);
    weekly.setColor(QColor(0xe0, 0x7b, 0x00));
    m_weekly->setPen(weekly);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(200);
    m_chartView->setAccessibleName(QStringLiteral("Score of each finished game"));

    m_missed->setIconSize(QSize(IconSide, IconSide));
    m_missed->setAccessibleName(QStringLiteral("Animals most often missed"));
    m_missed->setSelectionMode(QAbstractItemView::NoSelection);
    m_missed->setWordWrap(true);

    auto *chartTitle = new QLabel(QStringLiteral("<b>Score of each finished game</b>"), this);
    auto *missedTitle = new QLabel(QStringLiteral("<b>Animals most often missed</b> "
                                                  "(and what they were taken for)"),
                                   this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    buttons->addWidget(m_forget);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_summary);
    layout->addWidget(chartTitle);
    layout->addWidget(m_chartView, 3);
    layout->addWidget(missedTitle);
    layout->addWidget(m_missed, 2);
    layout->addLayout(buttons);
    layout->addWidget(m_result);

    connect(m_export, &QPushButton::clicked, this, &ProgressPage::chooseExportFile);
    connect(m_forget, &QPushButton::clicked, this, &ProgressPage::forgetAll);
    if (worker) {
        // Answers come back from the worker through signals. Requests go to it with invokeMethod,
        // so the worker's methods run in the worker's own thread.
        connect(worker, &RecordsWorker::progressReady, this, &ProgressPage::fill);
        // A hidden page ignores changes, because showEvent asks for fresh data whenever the page
        // is shown.
        connect(worker, &RecordsWorker::changed, this, [this] {
            if (isVisible())
                refresh();
        });
        // The message is shown whether or not the export worked.
        connect(worker, &RecordsWorker::exported, this, [this](bool ok, const QString &message) {
            Q_UNUSED(ok);
            m_result->setText(message);
            m_result->show();
        });
    }
    // Empty data shows "0 finished games." and "No games kept yet.". Both buttons are disabled
    // because the status is Closed, not Kept.
    fill(ProgressData());
}

void ProgressPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void ProgressPage::refresh()
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker.data()] { worker->sendProgress(); });
}

QIcon ProgressPage::photograph(int animal)
{
    // Empty icons are cached too, so a missing or unreadable photograph is tried only once per
    // animal.
    auto it = m_icons.find(animal);
    if (it != m_icons.end())
        return *it;
    QIcon icon;
    // The list is indexed by animal number. A number outside the list gives an empty name and so
    // an empty icon.
    const QString file = m_photographs.value(animal);
    if (!file.isEmpty()) {
        const QPixmap picture(file);
        if (!picture.isNull()) {
            // Square, so that the words of every row start in one column.
            const QPixmap scaled = picture.scaled(IconSide, IconSide, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
            QPixmap square(IconSide, IconSide);
            square.fill(Qt::transparent);
            QPainter painter(&square);
            // The scaled picture is centred on the square. For example, a 112 by 56 picture scales
            // to 56 by 28 and is drawn at (0, 14).
            painter.drawPixmap((IconSide - scaled.width()) / 2, (IconSide - scaled.height()) / 2,
                               scaled);
            painter.end();
            icon = QIcon(square);
        }
    }
    m_icons.insert(animal, icon);
    return icon;
}

QString ProgressPage::missedText(const MissedAnimal &missed)
{
    QStringList takenFor;
    // This keeps the order of takenFor, for example "cow ×3, goat ×1".
    for (const MistakenFor &f : missed.takenFor)
        takenFor.append(QStringLiteral("%1 ×%2").arg(f.word).arg(f.times));
    return missed.name + QStringLiteral(" → ") + takenFor.join(QStringLiteral(", "));
}

void ProgressPage::fill(const ProgressData &data)
{
    QString status = data.status.line();
    // Waiting games are added to the status line, after a space when there is already text. For
    // example, 3 waiting gives "3 games wait to be written."
    if (data.waiting > 0)
        status += (status.isEmpty() ? QString() : QStringLiteral(" "))
                  + (data.waiting == 1
                             ? QStringLiteral("1 game waits to be written.")
                             : QStringLiteral("%1 games wait to be written.").arg(data.waiting));
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    const bool kept = data.status.keeping();
    // Export needs a kept record with at least one game. Forgetting is also allowed when the only
    // games are still waiting in memory.
    m_export->setEnabled(kept && data.games > 0);
    m_forget->setEnabled(kept && (data.games > 0 || data.waiting > 0));

    // For example, 5 games with 2 unfinished reads "3 finished games, and 2 left unfinished."
    const int finished = data.games - data.unfinished;
    QString summary = finished == 1 ? QStringLiteral("1 finished game")
                                    : QStringLiteral("%1 finished games").arg(finished);
    if (data.unfinished > 0)
        summary += data.unfinished == 1
                           ? QStringLiteral(", and 1 left unfinished")
                           : QStringLiteral(", and %1 left unfinished").arg(data.unfinished);
    m_summary->setText(summary + QLatin1Char('.'));

    QList<QPointF> points;
    points.reserve(data.scores.size());
    for (const ScorePoint &p : data.scores)
        points.append(QPointF(qreal(p.ended.toMSecsSinceEpoch()), p.score));
    m_scores->replace(points);
    // At 61 games or more the markers go and only the line is drawn.
    m_scores->setPointsVisible(points.size() <= MostMarkedPoints);
    m_scores->setMarkerSize(6);
    const QList<QPointF> weeks = weeklyAverages(data.scores);
    m_weekly->replace(weeks);
    // One week has no trend to show.
    m_weekly->setVisible(weeks.size() > 1);
    m_chart->legend()->setVisible(weeks.size() > 1);
    // This is the single horizontal axis added in the constructor. The cast check keeps a missing
    // axis from crashing.
    auto *time = qobject_cast<QDateTimeAxis *>(m_chart->axes(Qt::Horizontal).value(0));
    if (time) {
        const QDateTime now = QDateTime::currentDateTime();
        // With no scores, the range runs from a day before now to a day after.
        QDateTime first = data.scores.isEmpty() ? now.addDays(-1)
                                                : data.scores.constFirst().ended.toLocalTime();
        QDateTime last = data.scores.isEmpty() ? now.addDays(1)
                                               : data.scores.constLast().ended.toLocalTime();
        // A margin either side keeps the first and last points off the edges, and spreads
        // the games of one sitting over the width.
        const qint64 margin = qMax<qint64>(first.secsTo(last) / 20, 30 * 60);
        first = first.addSecs(-margin);
        last = last.addSecs(margin);
        time->setRange(first, last);
        // Under 5 days, the labels show hours, which covers a single sitting. Over 300 days, only
        // month and year are shown.
        const qint64 days = first.secsTo(last) / (24 * 3600);
        time->setFormat(days < 5     ? QStringLiteral("d MMM hh:mm")
                        : days > 300 ? QStringLiteral("MMM yyyy")
                                     : QStringLiteral("d MMM"));
    }

    // The list is rebuilt on every fill. A bold heading row is added each time the language
    // differs from the previous animal's, so the grouping relies on data.missed being ordered by
    // language.
    m_missed->clear();
    QString language;
    for (const MissedAnimal &missed : data.missed) {
        if (missed.language != language) {
            language = missed.language;
            auto *heading = new QListWidgetItem(language, m_missed);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            // With only ItemIsEnabled set, headings and animals can be read but not selected.
            heading->setFlags(Qt::ItemIsEnabled);
        }
        auto *item = new QListWidgetItem(photograph(missed.animal), missedText(missed), m_missed);
        item->setFlags(Qt::ItemIsEnabled);
        item->setToolTip(missed.times == 1
                                 ? QStringLiteral("Named wrongly once")
                                 : QStringLiteral("Named wrongly %1 times").arg(missed.times));
    }
    // The placeholder tells "no games yet" apart from "games, but nothing missed".
    if (data.missed.isEmpty()) {
        auto *none = new QListWidgetItem(data.games > 0 ? QStringLiteral("No animal missed yet.")
                                                        : QStringLiteral("No games kept yet."),
                                         m_missed);
        none->setFlags(Qt::ItemIsEnabled);
    }
    // This is emitted after every fill, including the empty one the constructor makes.
    Q_EMIT shown();
}

void ProgressPage::chooseExportFile()
{
    // The suggested file sits in the Documents location, or in the home folder when that location
    // is empty.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Export games"),
                                         QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                                 .filePath(QStringLiteral("barnyvale-games.csv")),
                                         QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (!file.isEmpty())
        exportTo(file);
}

void ProgressPage::exportTo(const QString &file)
{
    // The worker writes the file, and its outcome arrives later through the exported signal as the
    // result line.
    if (m_worker)
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker.data(), file] { worker->exportCsv(file); });
}

void ProgressPage::forgetAll()
{
    // Nothing happens unless the confirmation says yes and a worker exists. The old result line is
    // then hidden, so an earlier export message does not stay under the cleared page.
    if (!m_confirm(this) || !m_worker)
        return;
    m_result->hide();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker.data()] { worker->forgetAll(); });
}

QString ProgressPage::statusLine() const
{
    // isVisibleTo(this) reads whether fill showed the line, even while the page itself is hidden.
    return m_status->isVisibleTo(this) ? m_status->text() : QString();
}

QString ProgressPage::resultLine() const
{
    return m_result->isVisibleTo(this) ? m_result->text() : QString();
}

QList<QPointF> ProgressPage::chartPoints() const
{
    return m_scores->points();
}

QList<QPointF> ProgressPage::weeklyPoints() const
{
    // The weekly line is hidden when there is one week or none, and then this returns no points.
    return m_weekly->isVisible() ? m_weekly->points() : QList<QPointF>();
}

QStringList ProgressPage::missedLines() const
{
    QStringList lines;
    // Every row is returned, including language headings and the placeholder line.
    for (int row = 0; row < m_missed->count(); ++row)
        lines.append(m_missed->item(row)->text());
    return lines;
}
