// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cropview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Each wheel notch, or each press of plus or minus, multiplies or divides the zoom by 1.1.
constexpr double ZoomStep = 1.1;
// An arrow key moves the frame by this share of its width.
constexpr double KeyStep = 0.05;
} // namespace

// The frame works in photo pixels. This widget converts between those and its own coordinates
// through widgetPerPhotoPixel and photoArea.
CropView::CropView(const QImage &photo, QSize proportions, double smallestWidth, QWidget *parent)
    : QWidget(parent), m_photo(photo), m_frame(photo.size(), proportions, smallestWidth)
{
    // Strong focus lets a click or Tab give the view the keyboard, which the arrow keys and zoom
    // keys need.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(240, 180);
    setAccessibleName(QStringLiteral("Photograph and frame"));
    setAccessibleDescription(
            QStringLiteral("Arrow keys move the frame; plus and minus zoom in and out."));
}

QSize CropView::sizeHint() const
{
    // A 3000 by 2000 photo hints 640 by 427, and the hint never falls below the 240 by 180
    // minimum.
    return m_photo.size().scaled(640, 480, Qt::KeepAspectRatio).expandedTo(minimumSize());
}

double CropView::widgetPerPhotoPixel() const
{
    // The smaller ratio makes the whole photo fit: a 640 by 480 widget with a 3200 by 1600 photo
    // gives min(0.2, 0.3) = 0.2.
    return std::min(width() / double(m_photo.width()), height() / double(m_photo.height()));
}

QRectF CropView::photoArea() const
{
    const double scale = widgetPerPhotoPixel();
    const QSizeF size = QSizeF(m_photo.size()) * scale;
    // Centred in the widget: in that example the area is 640 by 320, with its top-left at (0, 80).
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRectF CropView::frameArea() const
{
    const double scale = widgetPerPhotoPixel();
    const QRectF frame = m_frame.rect();
    // The frame's photo-pixel rectangle is scaled and then offset by the photo area's corner.
    return QRectF(photoArea().topLeft() + frame.topLeft() * scale, frame.size() * scale);
}

void CropView::setZoom(double zoom)
{
    m_frame.setZoom(zoom);
    update();
    // Emitted after the change so that listeners such as the dialog's slider and preview read the
    // new frame.
    Q_EMIT frameChanged();
}

void CropView::moveFrameBy(QPointF delta)
{
    m_frame.moveBy(delta);
    update();
    Q_EMIT frameChanged();
}

void CropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF area = photoArea();
    // The scaled copy is cached and remade only when the photo's on-screen pixel size changes, as
    // on a resize or a change of screen scale, not on every frame move.
    const QSize pixels = (area.size() * devicePixelRatioF()).toSize();
    if (m_shown.size() != pixels) {
        m_shown = m_photo.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With the ratio set, drawImage places the high-resolution copy at the area's logical
        // size.
        m_shown.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawImage(area.topLeft(), m_shown);

    const QRectF frame = frameArea();
    QPainterPath outside;
    outside.addRect(area);
    outside.addRect(frame);
    // A path's default fill rule is odd-even, so the frame's rectangle stays uncovered while the
    // rest of the photo is darkened.
    painter.fillPath(outside, QColor(0, 0, 0, 150));
    painter.setRenderHint(QPainter::Antialiasing);
    // A black line under a thin white one keeps the border visible on both light and dark photos.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(frame);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2, Qt::DashLine));
        painter.drawRect(frame.adjusted(-4, -4, 4, 4));
    }
}

void CropView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press outside the frame brings the frame there first.
    if (!frameArea().contains(event->position())) {
        const double scale = widgetPerPhotoPixel();
        // Widget coordinates become photo pixels by subtracting the photo area's corner and
        // dividing by the scale.
        m_frame.moveCentreTo((event->position() - photoArea().topLeft()) / scale);
        update();
        Q_EMIT frameChanged();
    }
    // The grab point is taken after any jump, so the drag continues from where the pointer now is.
    m_grab = event->position();
    m_dragging = true;
    setCursor(Qt::ClosedHandCursor);
}

void CropView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // m_grab is updated on each move, so every call moves the frame only by the pointer's latest
    // step, converted to photo pixels.
    moveFrameBy((event->position() - m_grab) / widgetPerPhotoPixel());
    m_grab = event->position();
}

void CropView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void CropView::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 in angleDelta and gives one 1.1 step; finer wheels and touchpads give
    // fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    // Ignored when there is no vertical part, so the event can pass to the parent.
    if (steps == 0)
        return event->ignore();
    setZoom(m_frame.zoom() * std::pow(ZoomStep, steps));
}

void CropView::keyPressEvent(QKeyEvent *event)
{
    // The step is 5% of the frame's width in photo pixels and is used for both directions: a frame
    // 400 wide moves 20 pixels.
    const double step = m_frame.rect().width() * KeyStep;
    switch (event->key()) {
    case Qt::Key_Left:
        return moveFrameBy({-step, 0});
    case Qt::Key_Right:
        return moveFrameBy({step, 0});
    case Qt::Key_Up:
        return moveFrameBy({0, -step});
    case Qt::Key_Down:
        return moveFrameBy({0, step});
    case Qt::Key_Plus:
    // Equal counts as plus, because plus is usually typed on the equals key.
    case Qt::Key_Equal:
        return setZoom(m_frame.zoom() * ZoomStep);
    case Qt::Key_Minus:
        return setZoom(m_frame.zoom() / ZoomStep);
    default:
        // Other keys go to the base class, so keys such as Tab and Escape can still reach the
        // dialog.
        QWidget::keyPressEvent(event);
    }
}
