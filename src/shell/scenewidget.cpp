// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenewidget.h"

#include "fontmap.h"
#include "form/windowstate.h"
#include "parents/ownpicturestore.h"
#include "sceneaccessible.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

// Where an image drawn at its own size goes: on a whole device pixel, so that it is copied
// rather than resampled.
QPointF onDevicePixel(QPointF point, double devicePixelRatio)
{
    return {std::round(point.x() * devicePixelRatio) / devicePixelRatio,
            std::round(point.y() * devicePixelRatio) / devicePixelRatio};
}
} // namespace

SceneWidget::SceneWidget(const WindowState &state, WindowEvents &events, QWidget *parent)
    : QWidget(parent), m_state(state), m_router(state, events)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held change nothing, so the scene does not track them.
    setMinimumSize(int(DesignedWidth / 4), int(DesignedHeight / 4));
    SceneAccessible::install();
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

SceneWidget::Frame SceneWidget::frame() const
{
    Frame shown;
    shown.size = size();
    shown.backColor = m_state.BackColor;
    shown.lines = m_state.surface.lines();
    shown.zOrder = m_state.zOrder();
    shown.controls.reserve(shown.zOrder.size());
    for (const ControlRef &control : shown.zOrder) {
        ShownControl item;
        switch (control.kind) {
        case ControlRef::HiLite:
            if (m_state.HiLiteShape.visible) {
                item.rect = m_state.HiLiteShape.rect();
                item.backColor = m_state.HiLiteShape.fillColor;
            }
            break;
        case ControlRef::Label: {
            const WordLabel &label = m_state.Label(control.index);
            if (label.visible)
                item = {label.rect(), label.caption(), label.font(), label.foreColor,
                        label.backColor};
            break;
        }
        case ControlRef::Image: {
            const Picture &picture = m_state.Image1(control.index);
            if (picture.visible && !picture.photograph.isEmpty())
                item = {picture.rect(), picture.photograph, {}, 0, 0};
            break;
        }
        }
        shown.controls.append(item);
    }
    return shown;
}

void SceneWidget::updateChanged()
{
    const Frame now = frame();
    if (!m_painted || now.size != m_shown.size || now.backColor != m_shown.backColor
        || now.lines != m_shown.lines || now.zOrder != m_shown.zOrder) {
        update();
        return;
    }
    // A control that moved, came, went or changed its looks: where it was and where it is,
    // with a pixel more all round for the rounding of its edges.
    const QTransform toWidget = twipsToWidget();
    QRegion changed;
    for (qsizetype i = 0; i < now.controls.size(); ++i) {
        const ShownControl &before = m_shown.controls.at(i);
        const ShownControl &after = now.controls.at(i);
        if (before == after)
            continue;
        for (const QRectF &area : {before.rect, after.rect}) {
            if (!area.isEmpty())
                changed += toWidget.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    }
    if (!changed.isEmpty())
        update(changed);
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
                paintPhotograph(painter, picture, control.index);
            break;
        }
        }
    }

    m_shown = frame();
    if (!m_painted) {
        m_painted = true;
        Q_EMIT firstPaint();
    }
    // Every change to the state ends in a paint: a screen reader hears of it here.
    SceneAccessible::sceneChanged(this);
}

// The photograph is scaled once to its size on screen: scaling it in every frame of a drag
// takes milliseconds in a big window. Only the last one shown is kept.
void SceneWidget::paintPhotograph(QPainter &painter, const Picture &picture, int animal)
{
    const double ratio = devicePixelRatioF();
    const QRectF area = painter.transform().mapRect(picture.rect());
    const QSize pixels = (area.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    // A parent's own picture, where there is one; the bundled photograph otherwise.
    const QImage own = m_ownPictures && animal > 0 ? m_ownPictures->picture(animal) : QImage();
    const QString path =
            own.isNull() ? picture.photograph : QStringLiteral("own:%1").arg(own.cacheKey());
    if (m_scaledPath != path || m_scaledPhotograph.size() != pixels) {
        m_scaledPath = path;
        m_scaledPhotograph =
                (own.isNull() ? photograph(picture.photograph) : own)
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledPhotograph.setDevicePixelRatio(ratio);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(onDevicePixel(area.topLeft(), ratio), m_scaledPhotograph);
    painter.restore();
}

// A word beside a wide photograph can reach past the right edge of the window: it is drawn
// smaller, down to a point, so that the child still sees the whole word.
//
// Each word is drawn once into an image of its box and copied to the screen after that, until
// its caption, font, colours, size or the scale change: words this large are drawn as outlines,
// which would cost milliseconds in every frame of a drag.
void SceneWidget::paintLabel(QPainter &painter, const WordLabel &label)
{
    constexpr double SmallestFit = 0.6;
    LabelImage &drawn = m_labelImages[&label];
    if (!drawn.box || drawn.caption != label.caption() || drawn.font != label.font()) {
        drawn.caption = label.caption();
        drawn.font = label.font();
        drawn.box = FontMap::textBox(label.font(), label.caption());
        drawn.image = QImage();
    }
    const FontMap::TextBox &box = *drawn.box;
    const QRectF rect = label.rect();
    const double room = WindowState::ClientWidth - rect.left();
    double fit = 1;
    if (box.size.width() > room && room > 0)
        fit = std::max(SmallestFit, room / box.size.width());

    const double ratio = devicePixelRatioF();
    const double pixelsPerTwip = painter.transform().m11() * ratio;
    if (drawn.image.isNull() || drawn.size != rect.size() || drawn.fit != fit
        || drawn.pixelsPerTwip != pixelsPerTwip || drawn.foreColor != label.foreColor
        || drawn.backColor != label.backColor) {
        drawn.size = rect.size();
        drawn.fit = fit;
        drawn.pixelsPerTwip = pixelsPerTwip;
        drawn.foreColor = label.foreColor;
        drawn.backColor = label.backColor;
        const QSize pixels(int(std::ceil(rect.width() * pixelsPerTwip)),
                           int(std::ceil(rect.height() * pixelsPerTwip)));
        drawn.image = QImage(pixels, QImage::Format_RGB32);
        if (drawn.image.isNull())
            return;
        drawn.image.setDevicePixelRatio(ratio);
        drawn.image.fill(toColor(label.backColor));
        QPainter word(&drawn.image);
        word.setRenderHint(QPainter::TextAntialiasing);
        word.scale(pixelsPerTwip / ratio, pixelsPerTwip / ratio);
        word.setFont(FontMap::font(label.font()));
        word.setPen(toColor(label.foreColor));
        // Shrink about the middle of the box's left edge, so the word stays centred in height.
        word.translate(0, rect.height() / 2);
        word.scale(fit, fit);
        word.drawText(QPointF(box.baseline.x() + (rect.width() - box.size.width()) / 2,
                              box.baseline.y() - rect.height() / 2),
                      FontMap::displayText(label.font(), label.caption()));
    }
    const QPointF at = onDevicePixel(painter.transform().map(rect.topLeft()), ratio);
    painter.save();
    painter.resetTransform();
    painter.drawImage(at, drawn.image);
    painter.restore();
}

bool SceneWidget::event(QEvent *event)
{
    const int pointer = event->isPointerEvent() ? 1 : 0;
    m_handlingInput += pointer;
    const bool handled = QWidget::event(event);
    m_handlingInput -= pointer;
    return handled;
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
