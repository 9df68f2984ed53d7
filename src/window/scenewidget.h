// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inputrouter.h"

#include <QHash>
#include <QImage>
#include <QTransform>
#include <QWidget>

class QPainter;
class WindowState;
class WordLabel;

// Paints the window state, scaled uniformly to fit, and hands pointer input to the router.
class SceneWidget : public QWidget
{
    Q_OBJECT

public:
    SceneWidget(const WindowState &state, WindowEvents &events, QWidget *parent = nullptr);

    // Logical pixels per twip... and back: the mapping of the designed client area onto the
    // widget, centred, with margins in the background colour.
    QTransform twipsToWidget() const;
    double scale() const; // widget pixels per designed pixel

    QSize sizeHint() const override;

Q_SIGNALS:
    // After every pointer event that reached the window's handlers.
    void handled();
    // The first frame is on screen.
    void firstPaint();
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintLabel(QPainter &painter, const WordLabel &label) const;
    QPointF toTwips(QPointF widgetPosition) const;
    const QImage &photograph(const QString &path);

    const WindowState &m_state;
    InputRouter m_router;
    QHash<QString, QImage> m_photographs;
    bool m_painted = false;
};
