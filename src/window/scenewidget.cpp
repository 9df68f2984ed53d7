// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenewidget.h"

#include "fontmap.h"
#include "windowstate.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
QColor toColor(Colour c)
{
    return QColor(Palette::red(c), Palette::green(c), Palette::blue(c));
}

int buttonCode(Qt::MouseButtons buttons)
{
    return int(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}

constexpr double DesignedWidth = WindowState::ClientWidth / WindowState::TwipsPerPixel;
constexpr double DesignedHeight = WindowState::ClientHeight / WindowState::TwipsPerPixel;
} // namespace

SceneWidget::SceneWidget(const WindowState &state, WindowEvents &events, QWidget *parent)
    : QWidget(parent), m_state(state), m_router(state, events)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held change nothing, so the scene does not track them.
    setMinimumSize(int(DesignedWidth / 4), int(DesignedHeight / 4));
}

QSize SceneWidget::sizeHint() const
{
    return {int(DesignedWidth), int(DesignedHeight)};
}

double SceneWidget::scale() const
{
    return std::min(width() / DesignedWidth, height() / DesignedHeight);
}

QTransform SceneWidget::twipsToWidget() const
{
    const double s = scale();
    QTransform transform;
    transform.translate((width() - DesignedWidth * s) / 2, (height() - DesignedHeight * s) / 2);
    transform.scale(s / WindowState::TwipsPerPixel, s / WindowState::TwipsPerPixel);
    return transform;
}

QPointF SceneWidget::toTwips(QPointF widgetPosition) const
{
    return twipsToWidget().inverted().map(widgetPosition);
}

const QImage &SceneWidget::photograph(const QString &path)
{
    auto it = m_photographs.find(path);
    if (it == m_photographs.end())
        it = m_photographs.insert(path, QImage(path));
    return *it;
}

void SceneWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = toColor(m_state.BackColor);
    painter.fillRect(rect(), background);
    painter.setTransform(twipsToWidget());
    painter.setClipRect(QRectF(0, 0, WindowState::ClientWidth, WindowState::ClientHeight));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Printed text lies on the window itself, under every control. A line too long for the
    // window is drawn smaller on its own row rather than cut off at the edge; it keeps a blank's
    // width free at the right, as its leading blank does at the left.
    for (const PrintedLine &line : m_state.surface.lines()) {
        if (line.text.isEmpty())
            continue;
        QFont font = FontMap::font(line.font);
        const QFontMetricsF metrics(font);
        const double baseline = line.top + metrics.ascent();
        const double room = WindowState::ClientWidth - metrics.horizontalAdvance(QLatin1Char(' '));
        QString drawn = line.text;
        while (drawn.endsWith(QLatin1Char(' ')))
            drawn.chop(1);
        const double width = metrics.horizontalAdvance(drawn);
        if (width > room)
            font.setPixelSize(std::max(1, int(font.pixelSize() * room / width)));
        painter.setFont(font);
        painter.setPen(toColor(line.color));
        painter.drawText(QPointF(0, baseline), line.text);
    }

    for (const ControlRef &control : m_state.zOrder()) {
        switch (control.kind) {
        case ControlRef::HiLite:
            if (m_state.HiLiteShape.visible)
                painter.fillRect(m_state.HiLiteShape.rect(),
                                 toColor(m_state.HiLiteShape.fillColor));
            break;
        case ControlRef::Label: {
            const WordLabel &label = m_state.Label(control.index);
            if (label.visible)
                paintLabel(painter, label);
            break;
        }
        case ControlRef::Image: {
            const Picture &picture = m_state.Image1(control.index);
            if (picture.visible && !picture.photograph.isEmpty())
                painter.drawImage(picture.rect(), photograph(picture.photograph));
            break;
        }
        }
    }

    if (!m_painted) {
        m_painted = true;
        Q_EMIT firstPaint();
    }
}

// A word beside a wide photograph can reach past the right edge of the window: it is drawn
// smaller, down to a point, so that the child still sees the whole word.
void SceneWidget::paintLabel(QPainter &painter, const WordLabel &label) const
{
    constexpr double SmallestFit = 0.6;
    const QRectF rect = label.rect();
    const FontMap::TextBox box = FontMap::textBox(label.font(), label.caption());
    const double room = WindowState::ClientWidth - rect.left();
    double fit = 1;
    if (box.size.width() > room && room > 0)
        fit = std::max(SmallestFit, room / box.size.width());

    painter.fillRect(rect, toColor(label.backColor));
    painter.save();
    painter.setFont(FontMap::font(label.font()));
    painter.setPen(toColor(label.foreColor));
    // Shrink about the middle of the box's left edge, so the word stays centred in height.
    painter.translate(rect.left(), rect.center().y());
    painter.scale(fit, fit);
    painter.drawText(QPointF(box.baseline.x() + (rect.width() - box.size.width()) / 2,
                             box.baseline.y() - rect.height() / 2),
                     FontMap::displayText(label.font(), label.caption()));
    painter.restore();
}

void SceneWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

void SceneWidget::mousePressEvent(QMouseEvent *event)
{
    m_router.press(buttonCode(event->button()), buttonCode(event->buttons()),
                   toTwips(event->position()));
    Q_EMIT handled();
}

void SceneWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_router.doubleClick(buttonCode(event->button()), buttonCode(event->buttons()),
                         toTwips(event->position()));
    Q_EMIT handled();
}

void SceneWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_router.move(buttonCode(event->buttons()), toTwips(event->position()));
    Q_EMIT handled();
}

void SceneWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_router.release(buttonCode(event->button()), buttonCode(event->buttons()),
                     toTwips(event->position()));
    Q_EMIT handled();
}
