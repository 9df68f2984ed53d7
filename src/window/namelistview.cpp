// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "namelistview.h"

#include <QMouseEvent>

void NameListView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    // The list handles the press first; the signal then carries only the left, right and middle
    // button bits.
    Q_EMIT pressed(int(event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)));
}
