// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cropframe.h"

#include <algorithm>
#include <cmath>

CropFrame::CropFrame(QSizeF image, QSizeF proportions, double smallestWidth)
    : m_image(image), m_largest(centred(image, proportions).size())
{
    Q_ASSERT(!image.isEmpty() && !proportions.isEmpty());
    // smallestWidth counts as at least 1 pixel. For example, a 4000-pixel-wide largest frame with
    // smallestWidth 200 gives maxZoom 20. A frame as narrow as the limit or narrower gives 1,
    // which means no zoom.
    m_maxZoom = std::max(1.0, m_largest.width() / std::max(1.0, smallestWidth));
    m_rect = centred(image, proportions);
}

QRectF CropFrame::centred(QSizeF image, QSizeF proportions)
{
    // The first try spans the full width; if that is too tall, it takes the full height instead.
    // For example, a 1:1 slot on a 1000x800 image first gets 1000x1000. That is too tall, so it
    // becomes 800x800 at left 100, top 0.
    const double aspect = proportions.width() / proportions.height();
    QSizeF size(image.width(), image.width() / aspect);
    if (size.height() > image.height())
        size = QSizeF(image.height() * aspect, image.height());
    return QRectF(QPointF((image.width() - size.width()) / 2, (image.height() - size.height()) / 2),
                  size);
}

QRect CropFrame::pixelRect() const
{
    const int imageWidth = std::max(1, int(std::lround(m_image.width())));
    const int imageHeight = std::max(1, int(std::lround(m_image.height())));
    // Width and height are clamped to the image before the origin, so that left's upper bound,
    // imageWidth - width, is never negative.
    const int width = std::clamp(int(std::lround(m_rect.width())), 1, imageWidth);
    const int height = std::clamp(int(std::lround(m_rect.height())), 1, imageHeight);
    const int left = std::clamp(int(std::lround(m_rect.left())), 0, imageWidth - width);
    const int top = std::clamp(int(std::lround(m_rect.top())), 0, imageHeight - height);
    return {left, top, width, height};
}

double CropFrame::zoom() const
{
    return m_largest.width() / m_rect.width();
}

void CropFrame::setZoom(double zoom)
{
    // A NaN or infinite zoom falls back to 1. The new size is the largest frame divided by the
    // zoom, so zoom 2 halves the width and the height.
    zoom = std::isfinite(zoom) ? std::clamp(zoom, 1.0, m_maxZoom) : 1.0;
    place(m_rect.center(), m_largest / zoom);
}

void CropFrame::moveBy(QPointF delta)
{
    place(m_rect.center() + delta, m_rect.size());
}

void CropFrame::moveCentreTo(QPointF centre)
{
    place(centre, m_rect.size());
}

void CropFrame::place(QPointF centre, QSizeF size)
{
    QRectF rect(QPointF(), size);
    rect.moveCenter(centre);
    // The frame is pushed back inside rather than refused. For example, on a 1000-pixel-wide
    // image, a 400-wide frame centred at x 900 would start at 700; it is clamped to 600. The
    // max(0, ...) keeps the range valid if the frame is wider than the image.
    rect.moveLeft(std::clamp(rect.left(), 0.0, std::max(0.0, m_image.width() - size.width())));
    rect.moveTop(std::clamp(rect.top(), 0.0, std::max(0.0, m_image.height() - size.height())));
    m_rect = rect;
}
