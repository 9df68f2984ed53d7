// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

// A frame of a picture slot's proportions over a photograph, moved and zoomed by the parent,
// always whole inside the photograph. Positions and sizes are the photograph's pixels.
class CropFrame
{
public:
    // image and proportions not empty. The frame starts as large as fits, centred; zoomed in,
    // it never gets narrower than smallestWidth, nor than a pixel.
    CropFrame(QSizeF image, QSizeF proportions, double smallestWidth = 1);

    // The largest frame of these proportions, centred: how a picture of any size fills a slot.
    static QRectF centred(QSizeF image, QSizeF proportions);

    QRectF rect() const { return m_rect; }
    // The whole pixels to take: rect() rounded, inside the image, at least one pixel.
    QRect pixelRect() const;

    // 1 for the largest frame; a zoom of z shows 1/z of its width.
    double zoom() const;
    double maxZoom() const { return m_maxZoom; }
    // About the frame's centre, as far as the frame stays inside. 1 <= zoom <= maxZoom()
    void setZoom(double zoom);
    // As far as the frame stays inside.
    void moveBy(QPointF delta);
    void moveCentreTo(QPointF centre);

private:
    void place(QPointF centre, QSizeF size);

    QSizeF m_image;
    QSizeF m_largest;
    double m_maxZoom = 1;
    QRectF m_rect;
};
