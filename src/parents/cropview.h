// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vocabulary/cropframe.h"

#include <QImage>
#include <QWidget>

// A photograph with a frame over it that the parent moves and zooms: drag the frame, turn
// the wheel, or use the arrow keys and + and −. Outside the frame the photograph is dimmed.
class CropView : public QWidget
{
    Q_OBJECT

public:
    // photo not null; proportions: the slot's. The frame never gets narrower than
    // smallestWidth pixels of the photograph.
    CropView(const QImage &photo, QSize proportions, double smallestWidth,
             QWidget *parent = nullptr);

    const QImage &photo() const { return m_photo; }
    const CropFrame &frame() const { return m_frame; }
    void setZoom(double zoom);
    void moveFrameBy(QPointF delta); // photograph pixels

    // Where the photograph is drawn in the widget, and the frame over it.
    QRectF photoArea() const;
    QRectF frameArea() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double widgetPerPhotoPixel() const;

    QImage m_photo;
    CropFrame m_frame;
    QImage m_shown; // the photograph at its size on screen
    QPointF m_grab;
    bool m_dragging = false;
};
