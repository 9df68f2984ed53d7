// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QListWidget;
class QStackedWidget;

// The window for grown-ups: one page a subject, chosen from a list on its left. Its choices
// last until the program ends.
class ParentsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ParentsWindow(QWidget *parent = nullptr);

    // Takes the page; pages show in the order they are added.
    void addPage(const QString &title, QWidget *page);
    // Shows the page of that title; false when there is none.
    bool showPage(const QString &title);
    QWidget *page(const QString &title) const;
    QStringList pageTitles() const;
    QString currentTitle() const;

private:
    QListWidget *m_titles;
    QStackedWidget *m_pages;
};
