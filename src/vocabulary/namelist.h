// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/colour.h"
#include "form/fontspec.h"

#include <QAbstractListModel>

// The list of animals, one check box a row: row 0 is a blank spacer, row i names animal i and
// is checked when animal i takes part in the next game. A list view shows it; its current
// row is the row a rename works on.
class NameList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NameList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int count() const { return int(m_rows.size()); }
    void clear();
    void append(const QString &text);
    // Rows outside 0 <= row < count() read as empty and unchecked; writes to them are ignored.
    QString text(int row) const;
    void setText(int row, const QString &text);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    int checkedCount() const;

    // -1 when no row is current.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

    // The control itself: shown or hidden, where it stands (twips) and how it looks.
    bool visible = false;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    Colour backColor = Palette::DarkBlue;
    Colour foreColor = Palette::White;
    FontSpec font {QStringLiteral("Verdana"), 21.75, true};

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    struct Row
    {
        QString text;
        bool checked = false;
    };
    bool contains(int row) const { return row >= 0 && row < count(); }

    QList<Row> m_rows;
    int m_currentRow = -1;
};
