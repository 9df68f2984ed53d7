// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

// The list of animals on screen. Reports each mouse press after the list has moved its
// current row, so the press works on the row under the pointer.
class NameListView : public QListView
{
    Q_OBJECT

public:
    explicit NameListView(QWidget *parent = nullptr);

Q_SIGNALS:
    // button: 1 left, 2 right, 4 middle
    void pressed(int button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
