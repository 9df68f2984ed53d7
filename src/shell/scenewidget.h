// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fontmap.h"
#include "form/colour.h"
#include "form/fontspec.h"
#include "form/inputrouter.h"

#include <QHash>
#include <QImage>
#include <QTransform>
#include <QWidget>

#include <optional>

class OwnPictureStore;
class QPainter;
class WindowState;
class WordLabel;
struct Picture;

// Paints the window state, scaled uniformly to fit, and hands pointer and key input to the
// router.
class SceneWidget : public QWidget
{
    Q_OBJECT

public:
    SceneWidget(const WindowState &state, WindowEvents &events, QWidget *parent = nullptr);

    // Logical pixels per twip... and back: the mapping of the designed client area onto the
    // widget, centred, with margins in the background colour.
    QTransform twipsToWidget() const;
    double scale() const; // widget pixels per designed pixel
    const WindowState &state() const { return m_state; }
    // A parent's own pictures, shown in place of the bundled photographs where there are any.
    void setOwnPictures(const OwnPictureStore *pictures) { m_ownPictures = pictures; }
    const OwnPictureStore *ownPictures() const { return m_ownPictures; }
    // Inside the handling of a pointer event, where an answer's animation plays.
    bool isHandlingInput() const { return m_handlingInput > 0; }

    QSize sizeHint() const override;

    // Schedules a repaint of what changed since the last frame: while a word is dragged, only
    // where it and its highlight were and are now, not the whole window.
    void updateChanged();

Q_SIGNALS:
    // After every pointer event that reached the window's handlers.
    void handled();
    // The first frame is on screen.
    void firstPaint();
    void resized();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintLabel(QPainter &painter, const WordLabel &label);
    void paintPhotograph(QPainter &painter, const Picture &picture, int animal);
    QPointF toTwips(QPointF widgetPosition) const;
    void showPointer(QPointF twips);
    const QImage &photograph(const QString &path);

    const WindowState &m_state;
    InputRouter m_router;
    QHash<QString, QImage> m_photographs;
    // Each word drawn at the scale on screen, with what it was drawn from; and the photograph
    // on show, scaled to its size on screen.
    struct LabelImage
    {
        QString caption;
        FontSpec font;
        std::optional<FontMap::TextBox> box;
        double restingWidth = 0; // of the box at the size the word rests at
        QSizeF size;
        double fit = 0;
        double pixelsPerTwip = 0;
        Colour foreColor = 0;
        Colour backColor = 0;
        QImage image;
    };
    QHash<const WordLabel *, LabelImage> m_labelImages;
    QString m_scaledPath;
    QImage m_scaledPhotograph;
    QString m_largePath; // the last twice-size photograph read
    QImage m_largePhotograph;
    const OwnPictureStore *m_ownPictures = nullptr;

    // What a frame shows, to find what the next one must paint again.
    struct ShownControl
    {
        QRectF rect;  // twips; empty when hidden
        QString text; // caption or photograph
        FontSpec font;
        Colour foreColor = 0;
        Colour backColor = 0;
        friend bool operator==(const ShownControl &, const ShownControl &) = default;
    };
    struct Frame
    {
        QSize size;
        Colour backColor = 0;
        QList<PrintedLine> lines;
        QList<ControlRef> zOrder;
        QList<ShownControl> controls; // bottom first, as zOrder
    };
    Frame frame() const; // the state as a frame would show it now
    Frame m_shown;       // as the last frame showed it
    bool m_painted = false;
    int m_handlingInput = 0;
};
