// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenewidget.h"

#include "fontmap.h"
#include "form/windowstate.h"
#include "parents/ownpicturestore.h"
#include "sceneaccessible.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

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

// The keys that move between the words and answer with one; the platform's Tab, Shift+Tab
// and arrows, and the keys that press a button.
std::optional<InputRouter::Key> routerKey(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Down:
    case Qt::Key_Right:
        // Shift+Tab comes as Backtab on most platforms, but not on all.
        if (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier))
            return InputRouter::Key::Previous;
        return InputRouter::Key::Next;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Left:
        return InputRouter::Key::Previous;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Held down, the key answers once.
        if (event.isAutoRepeat())
            return std::nullopt;
        return InputRouter::Key::Answer;
    default:
        return std::nullopt;
    }
}

// The twice-size version of a bundled photograph, or nothing when it has none.
QString twiceSizePath(const QString &path)
{
    static const QString bundled = QStringLiteral(":/pictures/");
    if (!path.startsWith(bundled))
        return {};
    const QString larger = QStringLiteral(":/pictures@2x/") + path.mid(bundled.size());
    return QFile::exists(larger) ? larger : QString();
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
    // The pointer is followed with no button held only to show a hand over the words.
    setMouseTracking(true);
    // The keys move between the words: the scene takes the keyboard when the window opens.
    setFocusPolicy(Qt::StrongFocus);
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
// takes milliseconds in a big window. Only the last one shown is kept. Drawn larger than its
// own pixels - a big window, full screen, a high-density screen - it comes from the
// twice-size file where there is one, read only then, so a window at the designed size never
// decodes one. A parent's own picture, kept at twice its slot's size, shows in its place.
void SceneWidget::paintPhotograph(QPainter &painter, const Picture &picture, int animal)
{
    const double ratio = devicePixelRatioF();
    const QRectF area = painter.transform().mapRect(picture.rect());
    const QSize pixels = (area.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QImage own = m_ownPictures && animal > 0 ? m_ownPictures->picture(animal) : QImage();
    const QString path =
            own.isNull() ? picture.photograph : QStringLiteral("own:%1").arg(own.cacheKey());
    if (m_scaledPath != path || m_scaledPhotograph.size() != pixels) {
        m_scaledPath = path;
        const double ownWidth = picture.width / WindowState::TwipsPerPixel;
        const QImage *source = own.isNull() ? nullptr : &own;
        if (!source && pixels.width() > ownWidth + 0.5) {
            const QString larger = twiceSizePath(picture.photograph);
            if (!larger.isEmpty()) {
                if (m_largePath != larger) {
                    m_largePath = larger;
                    m_largePhotograph = QImage(larger);
                }
                if (!m_largePhotograph.isNull())
                    source = &m_largePhotograph;
            }
        } else {
            m_largePath.clear(); // back at its own size: the larger pixels are not kept
            m_largePhotograph = QImage();
        }
        if (!source)
            source = &photograph(picture.photograph);
        m_scaledPhotograph =
                source->size() == pixels
                        ? *source
                        : source->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledPhotograph.setDevicePixelRatio(ratio);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(onDevicePixel(area.topLeft(), ratio), m_scaledPhotograph);
    painter.restore();
}

// A word beside a wide photograph can reach past the right edge of the window: it is drawn
// smaller, down to a point, so that the child still sees the whole word. The shrink is the
// word's at rest, so a word that grows on a right answer grows on screen too, wherever it
// stands; its box may run past the edge meanwhile.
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
        FontSpec resting = label.font();
        resting.size = WordLabel::DesignedFontSize;
        drawn.restingWidth = FontMap::textBox(resting, label.caption()).size.width();
        drawn.image = QImage();
    }
    const FontMap::TextBox &box = *drawn.box;
    const QRectF rect = label.rect();
    const double room = WindowState::ClientWidth - rect.left();
    double fit = 1;
    if (drawn.restingWidth > room && room > 0)
        fit = std::max(SmallestFit, room / drawn.restingWidth);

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
    const bool isKey = event->type() == QEvent::KeyPress;
    // Tab and Shift+Tab move between the words, not the keyboard focus out of the scene.
    if (isKey && routerKey(*static_cast<QKeyEvent *>(event))) {
        ++m_handlingInput;
        keyPressEvent(static_cast<QKeyEvent *>(event));
        --m_handlingInput;
        return true;
    }
    const int input = event->isPointerEvent() || isKey ? 1 : 0;
    m_handlingInput += input;
    const bool handled = QWidget::event(event);
    m_handlingInput -= input;
    return handled;
}

void SceneWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

// An open hand over a word says it can be taken; a closed one holds the word being pulled.
void SceneWidget::showPointer(QPointF twips)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_router.isPulling())
        shape = Qt::ClosedHandCursor;
    else if (const std::optional<ControlRef> control = m_router.controlAt(twips);
             control && control->kind == ControlRef::Label)
        shape = Qt::OpenHandCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void SceneWidget::mousePressEvent(QMouseEvent *event)
{
    // The platform's drag distance is in pixels on screen, however large the scene is drawn.
    m_router.setDragDistance(QGuiApplication::styleHints()->startDragDistance()
                             * WindowState::TwipsPerPixel / scale());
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
    const QPointF at = toTwips(event->position());
    const int buttons = buttonCode(event->buttons());
    // With no button held a move changes nothing; it only shows where a word can be taken.
    if (buttons != 0) {
        m_router.move(buttons, at);
        Q_EMIT handled();
    }
    showPointer(at);
}

void SceneWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_router.release(buttonCode(event->button()), buttonCode(event->buttons()),
                     toTwips(event->position()));
    Q_EMIT handled();
    showPointer(toTwips(event->position()));
}

void SceneWidget::keyPressEvent(QKeyEvent *event)
{
    const std::optional<InputRouter::Key> key = routerKey(*event);
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_router.key(*key);
    Q_EMIT handled();
}
