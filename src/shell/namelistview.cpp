// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "namelistview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
// Check boxes as large as the names and drawn in the list's own text colour, so a parent
// sees at a glance which animals take part, on the list's dark background too.
class CheckBoxStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // Check boxes scale with the text: 70% of the line height, never under 13 px; with no
        // option or widget the height is 0 and the minimum applies. Example: height 24 gives 16,
        // height 15 gives 10, raised to 13.
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) {
            const int lineHeight = option   ? option->fontMetrics.height()
                                   : widget ? widget->fontMetrics().height()
                                            : 0;
            return std::max(13, int(lineHeight * 0.7));
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Only check boxes inside item views are drawn here; every other element keeps the base
        // style's look.
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QColor ink = option->palette.color(QPalette::Text);
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        // The stroke thickens with the box: a 16 px rect gives a 14 px box and a pen of 1.56;
        // small boxes keep 1.5.
        const double pen = std::max(1.5, box.width() / 9);
        // Saved and restored so the pen, brush and antialiasing do not leak into the rest of the
        // row's painting.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, pen));
        painter->setBrush(Qt::NoBrush);
        // Inset by half the pen so the whole stroke stays inside the option rect.
        const QRectF frame = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter->drawRoundedRect(frame, pen, pen);
        // Only a checked box gets the tick; unchecked and partly checked both show the empty
        // frame.
        if (option->state & State_On) {
            QPainterPath tick;
            tick.moveTo(frame.left() + frame.width() * 0.2, frame.top() + frame.height() * 0.52);
            tick.lineTo(frame.left() + frame.width() * 0.42, frame.top() + frame.height() * 0.75);
            tick.lineTo(frame.left() + frame.width() * 0.8, frame.top() + frame.height() * 0.25);
            painter->setPen(QPen(ink, pen * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPath(tick);
        }
        painter->restore();
    }
};
} // namespace

NameListView::NameListView(QWidget *parent) : QListView(parent)
{
    auto *style = new CheckBoxStyle;
    style->setParent(this); // a widget does not own the style it is given
    setStyle(style);
}

void NameListView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    // Masking keeps just the three buttons, so a press of any other button reports 0.
    Q_EMIT pressed(int(event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)));
}
