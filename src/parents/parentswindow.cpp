// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parentswindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QStackedWidget>

// Qt::Window keeps it a window of its own even when it has a parent.
ParentsWindow::ParentsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_titles(new QListWidget(this)),
      m_pages(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Parents"));
    m_titles->setAccessibleName(QStringLiteral("Pages"));
    m_titles->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_titles);
    // A stretch of 1 gives the pages all the width the fixed-width list leaves.
    layout->addWidget(m_pages, 1);
    // Row n of the list is always page n of the stack, because addPage appends to both together.
    connect(m_titles, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Escape closes it, as it closes the game's own dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    resize(860, 600);
}

void ParentsWindow::addPage(const QString &title, QWidget *page)
{
    page->setAccessibleName(title);
    m_titles->addItem(title);
    m_pages->addWidget(page);
    // The list's width is worked out anew after every page is added, to fit the widest title plus
    // its frame and a fixed margin.
    m_titles->setFixedWidth(m_titles->sizeHintForColumn(0) + 4 * m_titles->frameWidth() + 24);
    // Only the first page added is selected automatically; later pages leave the current choice
    // alone.
    if (m_titles->currentRow() < 0)
        m_titles->setCurrentRow(0);
}

bool ParentsWindow::showPage(const QString &title)
{
    const QStringList titles = pageTitles();
    // indexOf finds the first match, so of two pages with the same title only the first can be
    // shown or fetched.
    const qsizetype row = titles.indexOf(title);
    if (row < 0)
        return false;
    m_titles->setCurrentRow(int(row));
    return true;
}

QWidget *ParentsWindow::page(const QString &title) const
{
    const qsizetype row = pageTitles().indexOf(title);
    return row < 0 ? nullptr : m_pages->widget(int(row));
}

QStringList ParentsWindow::pageTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_titles->count(); ++row)
        titles.append(m_titles->item(row)->text());
    return titles;
}

QString ParentsWindow::currentTitle() const
{
    const QListWidgetItem *item = m_titles->currentItem();
    return item ? item->text() : QString();
}
