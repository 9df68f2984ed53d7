// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "namelist.h"

NameList::NameList(QObject *parent) : QAbstractListModel(parent) {}

int NameList::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant NameList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !contains(index.row()))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The view's text and its edit text are the same string.
        return row.text;
    case Qt::CheckStateRole:
        return row.checked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool NameList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check box can be changed through the model. Names change only through setText().
    // The call reports success even when the state was already the same.
    if (!index.isValid() || !contains(index.row()) || role != Qt::CheckStateRole)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags NameList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is absent, so the view cannot rename a row in place.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void NameList::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    // After the reset there is no row to stay current. setCurrentRow(-1) signals only when a row
    // was current before.
    setCurrentRow(-1);
}

void NameList::append(const QString &text)
{
    // The new row's index is the old count, and it starts unchecked.
    beginInsertRows({}, count(), count());
    m_rows.append(Row {text, false});
    endInsertRows();
}

QString NameList::text(int row) const
{
    return contains(row) ? m_rows[row].text : QString();
}

void NameList::setText(int row, const QString &text)
{
    if (!contains(row))
        return;
    m_rows[row].text = text;
    const QModelIndex changed = index(row);
    // Only the text roles are reported; the check state is unchanged.
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

bool NameList::isChecked(int row) const
{
    return contains(row) && m_rows[row].checked;
}

void NameList::setChecked(int row, bool checked)
{
    // Setting the same state again emits nothing, so connected views don't refresh for nothing.
    if (!contains(row) || m_rows[row].checked == checked)
        return;
    m_rows[row].checked = checked;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

int NameList::checkedCount() const
{
    // Every row is counted, row 0 included if it ever becomes checked.
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const Row &row) { return row.checked; }));
}

void NameList::setCurrentRow(int row)
{
    // Any row out of range, such as 5 in a 3-row list, becomes -1. No signal is sent when the
    // current row does not change.
    if (!contains(row))
        row = -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    Q_EMIT currentRowChanged(row);
}
