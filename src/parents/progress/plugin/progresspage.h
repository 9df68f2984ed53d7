// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progressdata.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QListWidget;
class QPushButton;
class RecordsWorker;

// The Progress page of the Parents window: each finished game's score over time, the animals
// the child named wrongly and what they were taken for, and the games exported or forgotten.
// It asks the worker for its figures whenever it is shown or the games change.
class ProgressPage : public QWidget
{
    Q_OBJECT

public:
    ProgressPage(RecordsWorker *worker, const QStringList &photographs, QWidget *parent = nullptr);

    // Fills the page from these figures.
    void fill(const ProgressData &data);
    // Asks the worker for the figures again.
    void refresh();
    // Writes every game to this file; the outcome shows on the page.
    void exportTo(const QString &file);
    // Forgets every game once the question is answered yes.
    void forgetAll();
    // Tests answer the question without a box.
    void setConfirm(std::function<bool(QWidget *)> confirm) { m_confirm = std::move(confirm); }

    // What the page shows, for tests and screen readers.
    QString statusLine() const;
    QString resultLine() const;
    QList<QPointF> chartPoints() const;  // x: ms since 1970, y: score
    QList<QPointF> weeklyPoints() const; // the weekly averages drawn, if any
    QStringList missedLines() const;

    // "Sheep → Goat ×3, Cow ×1"
    static QString missedText(const MissedAnimal &missed);

Q_SIGNALS:
    void shown(); // the figures asked for are on the page

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseExportFile();
    QIcon photograph(int animal);

    QPointer<RecordsWorker> m_worker;
    QStringList m_photographs;
    QHash<int, QIcon> m_icons;
    std::function<bool(QWidget *)> m_confirm;
    QLabel *m_status;
    QLabel *m_summary;
    QChart *m_chart;
    QChartView *m_chartView;
    QLineSeries *m_scores;
    QLineSeries *m_weekly;
    QListWidget *m_missed;
    QPushButton *m_export;
    QPushButton *m_forget;
    QLabel *m_result;
};
