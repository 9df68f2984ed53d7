// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sceneaccessible.h"

#include "fontmap.h"
#include "form/inputrouter.h"
#include "form/windowevents.h"
#include "form/windowstate.h"
#include "parents/ownpicturestore.h"
#include "scenewidget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {
using Item = SceneAccessible::Item;

const QRectF ClientArea(0, 0, WindowState::ClientWidth, WindowState::ClientHeight);
SceneAccessible::Listener listener = nullptr;

int keyOf(Item item)
{
    return item.index * 4 + int(item.kind);
}

// Where the item is drawn, in twips, cut to the window the way the painting is.
QRectF twipsRect(const WindowState &s, Item item)
{
    switch (item.kind) {
    case Item::Line: {
        const PrintedLine &line = s.surface.lines().at(item.index);
        const QFont font = FontMap::font(line.font);
        const QFontMetricsF metrics(font);
        QString drawn = line.text;
        while (drawn.endsWith(QLatin1Char(' ')))
            drawn.chop(1);
        // A line too long for the window is drawn smaller, to fit.
        const double room = WindowState::ClientWidth - metrics.horizontalAdvance(QLatin1Char(' '));
        const double width = std::min(metrics.horizontalAdvance(drawn), room);
        return QRectF(0, line.top, width, font.pixelSize() * FontMap::LineHeight) & ClientArea;
    }
    case Item::Photograph:
        return s.Image1(item.index).rect() & ClientArea;
    case Item::Word:
        return s.Label(item.index).rect() & ClientArea;
    }
    return {};
}

bool isShown(const WindowState &s, Item item)
{
    switch (item.kind) {
    case Item::Line:
        if (item.index < 0 || item.index >= s.surface.lines().size()
            || s.surface.lines().at(item.index).text.trimmed().isEmpty())
            return false;
        break;
    case Item::Photograph:
        // The slot that stands for no animal has no photograph to show.
        if (item.index < 0 || item.index > WindowState::AnimalCount || !s.Image1(item.index).visible
            || s.Image1(item.index).photograph.isEmpty())
            return false;
        break;
    case Item::Word:
        if (item.index < 1 || item.index > WindowState::LabelSlots || !s.Label(item.index).visible)
            return false;
        break;
    }
    // A word dragged out of the window is not on screen.
    return !twipsRect(s, item).isEmpty();
}

// The photograph is named after its animal in the language in use, a parent's own picture as
// its slot is named in the list; a word by what is drawn, so the frowning face of a wrong
// answer reads as the face it is.
QString nameOf(const SceneWidget &scene, Item item)
{
    const WindowState &s = scene.state();
    switch (item.kind) {
    case Item::Line:
        return s.surface.lines().at(item.index).text.trimmed();
    case Item::Photograph:
        if (const OwnPictureStore *own = scene.ownPictures();
            own && item.index > 0 && own->isReplaced(item.index))
            return s.nameList.text(item.index).trimmed();
        return s.AnimalNames.at(std::size_t(item.index)).trimmed();
    case Item::Word: {
        const WordLabel &label = s.Label(item.index);
        return FontMap::displayText(label.font(), label.caption()).trimmed();
    }
    }
    return {};
}

QRect widgetRect(const SceneWidget &scene, Item item)
{
    return scene.twipsToWidget().mapRect(twipsRect(scene.state(), item)).toAlignedRect();
}

// Only for asking the router which control takes the pointer at a point.
class NoEvents : public WindowEvents
{
public:
    void LabelClick(int) override {}
    void LabelDblClick(int) override {}
    void ImageDblClick(int) override {}
    void FormMouseMove(int, double, double) override {}
    void FormMouseUp() override {}
    void PulledLabelDrop(double, double) override {}
    void LabelKeyAnswer(int) override {}
};

// The word the keys would act on, picked up in its green frame; 0 for none.
int pickedWord(const WindowState &s)
{
    NoEvents none;
    return InputRouter(s, none).pickedWord();
}

// One thing the scene draws. It holds no copy of the state: it reads the scene each time, so
// it is never out of date, and reports itself invisible once it leaves the screen.
class SceneItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SceneItem(SceneWidget *scene, Item item) : m_scene(scene), m_item(item) {}

    Item item() const { return m_item; }
    const SceneWidget *scene() const { return m_scene.data(); }

    bool isValid() const override { return !m_scene.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_scene ? m_scene->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_scene.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !shown())
            return {};
        return nameOf(*m_scene, m_item);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!shown())
            return {};
        const QRect local = widgetRect(*m_scene, m_item);
        return {m_scene->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override
    {
        switch (m_item.kind) {
        case Item::Line:
            return QAccessible::StaticText;
        case Item::Photograph:
            return QAccessible::Graphic;
        case Item::Word:
            break;
        }
        // A word is pressed with a double-click, so it is a button.
        return QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !shown();
        // The word picked up has the focus the keys move from word to word.
        if (m_item.kind == Item::Word && shown()) {
            state.focusable = true;
            state.focused = pickedWord(m_scene->state()) == m_item.index;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_item.kind == Item::Word)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_item.kind == Item::Word && shown())
            return {pressAction()};
        return {};
    }

    // Later, from the event loop: the caller, a screen reader waiting for an answer, should
    // not wait through the animation the answer plays.
    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || m_item.kind != Item::Word || !m_scene)
            return;
        QTimer::singleShot(0, m_scene.data(), [scene = m_scene, label = m_item.index] {
            SceneAccessible::doubleClickWord(scene.data(), label);
        });
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool shown() const { return m_scene && isShown(m_scene->state(), m_item); }

    QPointer<SceneWidget> m_scene;
    Item m_item;
};

QAccessibleInterface *sceneFactory(const QString &, QObject *object)
{
    if (auto *scene = qobject_cast<SceneWidget *>(object))
        return new SceneAccessible(scene);
    return nullptr;
}
} // namespace

SceneAccessible::SceneAccessible(SceneWidget *scene) : QAccessibleWidget(scene)
{
    m_told = snapshot();
    m_toldPicked = pickedWord(scene->state());
}

SceneAccessible::~SceneAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

void SceneAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(sceneFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

SceneWidget *SceneAccessible::scene() const
{
    return static_cast<SceneWidget *>(widget());
}

// The printed text from the top, the photograph, then the words from the top of the window
// down, as a reader would take them in.
QList<SceneAccessible::Item> SceneAccessible::items() const
{
    const WindowState &s = scene()->state();
    QList<Item> items;
    for (int i = 0; i < int(s.surface.lines().size()); ++i) {
        if (isShown(s, {Item::Line, i}))
            items.append({Item::Line, i});
    }
    QList<Item> words;
    for (const ControlRef &control : s.zOrder()) {
        if (control.kind == ControlRef::Image && isShown(s, {Item::Photograph, control.index}))
            items.append({Item::Photograph, control.index});
        else if (control.kind == ControlRef::Label && isShown(s, {Item::Word, control.index}))
            words.append({Item::Word, control.index});
    }
    std::stable_sort(words.begin(), words.end(), [&s](Item a, Item b) {
        const QRectF ra = twipsRect(s, a);
        const QRectF rb = twipsRect(s, b);
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    return items + words;
}

QAccessibleInterface *SceneAccessible::itemInterface(Item item) const
{
    const int key = keyOf(item);
    if (const QAccessible::Id id = m_ids.value(key)) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(id))
            return known;
    }
    auto *iface = new SceneItem(scene(), item);
    m_ids.insert(key, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int SceneAccessible::childCount() const
{
    return int(items().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface *SceneAccessible::child(int index) const
{
    const QList<Item> shown = items();
    if (index < 0)
        return nullptr;
    if (index < shown.size())
        return itemInterface(shown.at(index));
    return QAccessibleWidget::child(index - int(shown.size()));
}

int SceneAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const QList<Item> shown = items();
    if (const auto *item = dynamic_cast<const SceneItem *>(child))
        return item->scene() == scene() ? int(shown.indexOf(item->item())) : -1;
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + int(shown.size());
}

QAccessibleInterface *SceneAccessible::focusChild() const
{
    if (const int picked = pickedWord(scene()->state()))
        return itemInterface({Item::Word, picked});
    return QAccessibleWidget::focusChild();
}

// Widgets over the scene first, then what is drawn, topmost first.
QAccessibleInterface *SceneAccessible::childAt(int x, int y) const
{
    for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *child = QAccessibleWidget::child(i);
        if (child && !child->state().invisible && child->rect().contains(x, y))
            return child;
    }
    const QPoint local = scene()->mapFromGlobal(QPoint(x, y));
    QList<Item> shown = items();
    // Words and the photograph share one stacking order; the printed text lies under both.
    const QList<ControlRef> &order = scene()->state().zOrder();
    std::stable_sort(shown.begin(), shown.end(), [&order](Item a, Item b) {
        const auto depth = [&order](Item item) {
            if (item.kind == Item::Line)
                return -1;
            return int(order.indexOf(ControlRef {
                    item.kind == Item::Word ? ControlRef::Label : ControlRef::Image, item.index}));
        };
        return depth(a) < depth(b);
    });
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (widgetRect(*scene(), *it).contains(local))
            return itemInterface(*it);
    }
    return nullptr;
}

QList<SceneAccessible::Shown> SceneAccessible::snapshot() const
{
    QList<Shown> shown;
    for (const Item item : items())
        shown.append({item, nameOf(*scene(), item), widgetRect(*scene(), item)});
    return shown;
}

void SceneAccessible::notify()
{
    // The word picked up, by a click, a pull or the keys, is read out as it gets the focus.
    const int picked = pickedWord(scene()->state());
    const bool newlyPicked = picked != std::exchange(m_toldPicked, picked) && picked > 0;
    tellChanges();
    if (newlyPicked) {
        QAccessibleEvent event(itemInterface({Item::Word, picked}), QAccessible::Focus);
        tell(event);
    }
}

void SceneAccessible::tellChanges()
{
    const QList<Shown> before = std::exchange(m_told, snapshot());
    if (before == m_told)
        return;
    const auto find = [](const QList<Shown> &list, Item item) -> const Shown * {
        const auto it = std::find_if(list.cbegin(), list.cend(),
                                     [item](const Shown &shown) { return shown.item == item; });
        return it == list.cend() ? nullptr : &*it;
    };
    const auto send = [this](Item item, QAccessible::Event type) {
        QAccessibleEvent event(itemInterface(item), type);
        tell(event);
    };
    bool reordered = before.size() != m_told.size();
    for (const Shown &old : before) {
        if (!find(m_told, old.item)) {
            send(old.item, QAccessible::ObjectHide);
            reordered = true;
        }
    }
    for (qsizetype i = 0; i < m_told.size(); ++i) {
        const Shown &now = m_told.at(i);
        const Shown *old = find(before, now.item);
        reordered = reordered || i >= before.size() || before.at(i).item != now.item;
        if (!old) {
            send(now.item, QAccessible::ObjectShow);
            continue;
        }
        if (old->name != now.name)
            send(now.item, QAccessible::NameChanged);
        if (old->rect != now.rect)
            send(now.item, QAccessible::LocationChanged);
    }
    if (reordered) {
        QAccessibleEvent event(scene(), QAccessible::ObjectReorder);
        tell(event);
    }
}

void SceneAccessible::tell(QAccessibleEvent &event) const
{
    if (listener)
        listener(&event);
    QAccessible::updateAccessibility(&event);
}

void SceneAccessible::setListener(Listener newListener)
{
    listener = newListener;
}

void SceneAccessible::sceneChanged(SceneWidget *scene)
{
    if (!scene || (!QAccessible::isActive() && !listener))
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(scene);
    if (iface && !dynamic_cast<SceneAccessible *>(iface)) {
        // Asked for while the scene was still being built, the scene got a plain widget's
        // interface, which knows nothing of what it draws: drop it for a new one.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        iface = QAccessible::queryAccessibleInterface(scene);
    }
    if (auto *ours = dynamic_cast<SceneAccessible *>(iface))
        ours->notify();
}

bool SceneAccessible::doubleClickWord(SceneWidget *scene, int label)
{
    // A real double-click would wait: input is held back while an answer plays, while a
    // box is open and while a button is down.
    if (!scene || scene->isHandlingInput() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    const WindowState &s = scene->state();
    const Item word {Item::Word, label};
    if (!isShown(s, word))
        return false;
    const QPointF middle = twipsRect(s, word).center();
    NoEvents none;
    const InputRouter router(s, none);
    if (router.controlAt(middle) != std::optional(ControlRef {ControlRef::Label, label}))
        return false;

    const QPointF local = scene->twipsToWidget().map(middle);
    const QPointF global = scene->mapToGlobal(local);
    const QPointer<SceneWidget> alive(scene);
    const std::pair<QEvent::Type, Qt::MouseButtons> steps[] = {
            {QEvent::MouseButtonPress, Qt::LeftButton},
            {QEvent::MouseButtonRelease, Qt::NoButton},
            {QEvent::MouseButtonDblClick, Qt::LeftButton},
            {QEvent::MouseButtonRelease, Qt::NoButton},
    };
    for (const auto &[type, buttons] : steps) {
        if (!alive)
            return false;
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(alive.data(), &event);
    }
    return true;
}
