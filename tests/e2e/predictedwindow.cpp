// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "predictedwindow.h"

#include "game/feedback.h"
#include "shell/fontmap.h"
#include "shell/namelistview.h"
#include "shell/widgettext.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionViewItem>

namespace {
// The factor between the pixels that tests speak in and the twips the form and router work in; at
// 15 twips to a pixel, as the header states, a point (10, 4) becomes (150.0, 60.0).
constexpr double Twips = WindowState::TwipsPerPixel;

// The result stays floating point, so no rounding happens on the way into the router.
QPointF twips(QPoint pixels)
{
    return {pixels.x() * Twips, pixels.y() * Twips};
}
} // namespace

// The members are built in their declared order: the random generator, pause, measure and dialogs
// exist before m_form takes them, and m_router and m_scene come after m_form, whose state they
// share.
PredictedWindow::PredictedWindow(quint32 seed)
    : m_random(seed), m_form(m_random, m_pause, m_measure, m_dialogs),
      m_router(m_form.state(), m_form), m_scene(m_form.state(), m_form)
{
    // The scene widget takes the designed client area in pixels, so its grabs match the real
    // client area pixel for pixel.
    m_scene.resize(ClientWidth, ClientHeight);
    // The real scene, at its designed size, measures the platform's drag distance the same.
    m_router.setDragDistance(QGuiApplication::styleHints()->startDragDistance() * Twips);
    // The form and the scene share one store, so the pictures the form loads are the ones the
    // scene draws.
    m_form.setOwnPictures(&m_ownPictures);
    m_scene.setOwnPictures(&m_ownPictures);
    // Each pause the form asks for comes here; only a Hold pause is recorded, taking the scene,
    // the dragged label's rectangle in pixels, its back colour and its text as the font map
    // displays it.
    m_pause.onPause = [this](int milliseconds) {
        if (milliseconds != Feedback::Hold)
            return;
        const WordLabel &label = m_form.state().Label(m_form.state().DraggedLabel);
        m_held = Held {scene(), toPixels(label.rect()), label.backColor,
                       FontMap::displayText(label.font(), label.caption())};
    };
    // Runs before the scripted answer is taken, so the menu is measured as it opens: its size hint
    // and each action's geometry, keyed by the MenuId in the action's data. Each popup replaces
    // the one before.
    m_dialogs.onPopup = [this](MenuId menu) {
        QMenu *popup = popupFor(menu);
        Popup shown {menu, popup->sizeHint(), {}};
        for (QAction *action : popup->actions())
            shown.items.insert(MenuId(action->data().toInt()), popup->actionGeometry(action));
        m_lastPopup = shown;
    };
    // Any reset of the predicted list makes the next syncShell rebuild the shell's list, even when
    // the row count is unchanged.
    QObject::connect(&m_form.state().nameList, &NameList::modelReset,
                     [this] { m_listRefilled = true; });
    // Once an input box has closed, the list no longer has the keyboard focus; a press on
    // it gives the focus back.
    m_dialogs.onInputBox = [this] { m_listFocus = false; };
    // Load runs only after every hook is in place, so pauses, popups and list resets during
    // loading are caught; the shell is then shown and events processed so its widgets have
    // geometry before anything is measured.
    m_form.Load();
    m_shell.show();
    QCoreApplication::processEvents();
}

// Each coordinate is divided by Twips, and toAlignedRect takes the smallest whole-pixel rectangle
// covering it: twips (15, 30, 22.5, 15) become pixels (1, 2, 1.5, 1) and then (1, 2, 2, 1).
QRect PredictedWindow::toPixels(const QRectF &twips)
{
    const QRectF r(twips.left() / Twips, twips.top() / Twips, twips.width() / Twips,
                   twips.height() / Twips);
    return r.toAlignedRect();
}

// Press and release at one point with no move between.
void PredictedWindow::click(QPoint at)
{
    m_router.press(1, 1, twips(at));
    m_router.release(1, 0, twips(at));
}

// There is a single move straight to the end point; whether the router counts it as a drag depends
// on the drag distance set in the constructor.
void PredictedWindow::drag(QPoint from, QPoint to)
{
    m_router.press(1, 1, twips(from));
    m_router.move(1, twips(to));
    m_router.release(1, 0, twips(to));
}

// These three give the parts of a gesture one at a time, so a test can look at the state while the
// button is down.
void PredictedWindow::press(QPoint at)
{
    m_router.press(1, 1, twips(at));
}

void PredictedWindow::moveHeld(QPoint to)
{
    m_router.move(1, twips(to));
}

void PredictedWindow::release(QPoint at)
{
    m_router.release(1, 0, twips(at));
}

void PredictedWindow::key(InputRouter::Key key)
{
    m_router.key(key);
}

// The widget sees a double-click as press, release, double-click, release.
void PredictedWindow::doubleClick(QPoint at)
{
    click(at);
    m_router.doubleClick(1, 1, twips(at));
    m_router.release(1, 0, twips(at));
}

// Does the same as choose: MenuClick takes both the id of a bar menu and that of an item.
void PredictedWindow::openMenu(MenuId menu)
{
    m_form.MenuClick(menu);
}

void PredictedWindow::choose(MenuId item)
{
    m_form.MenuClick(item);
}

// The answers are queued first, because any popup or input box the press opens dequeues them
// during NameListMouseDown; an answer left unused stays queued for the next dialog.
void PredictedWindow::pressRow(int row, int button, std::optional<MenuId> popupChoice,
                               std::optional<QString> typed)
{
    if (popupChoice)
        m_dialogs.popupAnswers.enqueue(popupChoice);
    if (typed)
        m_dialogs.inputAnswers.enqueue(typed);
    // The list makes the row current before the press reaches the window.
    m_listFocus = true;
    m_form.state().nameList.setCurrentRow(row);
    m_form.NameListMouseDown(button);
}

// A press on a check box leaves the current row where it was.
void PredictedWindow::clickCheckBox(int row)
{
    // The press goes to the form before the check mark flips, and the flip is made on the
    // predicted list directly.
    m_listFocus = true;
    m_form.NameListMouseDown(1);
    NameList &list = m_form.state().nameList;
    list.setChecked(row, !list.isChecked(row));
}

// onPopup runs first, so the menu is measured before the base class gives back its scripted
// answer.
std::optional<MenuId> PredictedWindow::Dialogs::popupMenu(MenuId menu)
{
    if (onPopup)
        onPopup(menu);
    return ScriptedDialogs::popupMenu(menu);
}

std::optional<QString> PredictedWindow::Dialogs::inputBox(const QString &prompt,
                                                          const QString &title)
{
    if (onInputBox)
        onInputBox();
    return ScriptedDialogs::inputBox(prompt, title);
}

// An empty string when no input box has opened yet.
QString PredictedWindow::lastInputBoxTitle() const
{
    return m_dialogs.inputBoxes.isEmpty() ? QString() : m_dialogs.inputBoxes.constLast().title;
}

// False while either queue still holds an answer.
bool PredictedWindow::dialogsDone() const
{
    return m_dialogs.popupAnswers.isEmpty() && m_dialogs.inputAnswers.isEmpty();
}

// RGB32, the same format XSession::grabScreen converts to, so pictures compare pixel for pixel.
QImage PredictedWindow::scene()
{
    return m_scene.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The shell's widgets take the captions, check marks and rows of the predicted state. The
// list view keeps its own current row, as the real one does: it gets the focus when the
// list shows, and a list with no current row then marks its first row.
void PredictedWindow::syncShell()
{
    // Menus are copied by index over all MenuCount entries, along with the background colour; the
    // shell's surface is emptied each time.
    const WindowState &predicted = m_form.state();
    WindowState &shown = m_shell.form().state();
    for (int i = 0; i < MenuCount; ++i)
        shown.menus[MenuId(i)] = predicted.menus[MenuId(i)];
    shown.BackColor = predicted.BackColor;
    shown.surface.clear();

    NameList &list = shown.nameList;
    const NameList &rows = predicted.nameList;
    // Example: a reset that leaves 12 rows as 12 still rebuilds, because of the flag.
    if (list.count() != rows.count() || m_listRefilled) {
        m_listRefilled = false;
        // A list filled anew is a new model for the view: no current row.
        list.clear();
        for (int row = 0; row < rows.count(); ++row)
            list.append(rows.text(row));
        m_syncedRow = -1;
    }
    // Texts and check marks are copied on every sync, rebuilt or not.
    for (int row = 0; row < rows.count(); ++row) {
        list.setText(row, rows.text(row));
        list.setChecked(row, rows.isChecked(row));
    }
    // The row is pushed only when the prediction's own row has changed, so a first row the view
    // marked itself is not overwritten. After a rebuild m_syncedRow is -1: a predicted row of 3 is
    // pushed, a predicted -1 is not.
    if (rows.currentRow() != m_syncedRow) {
        m_syncedRow = rows.currentRow();
        list.setCurrentRow(m_syncedRow);
    }
    // The list has just become visible, which gives it the focus.
    if (rows.visible && !list.visible)
        m_listFocus = true;
    list.visible = rows.visible;
    // Refreshed before the focus changes, so the view is laid out as visible; processEvents lets
    // focus and painting settle before a grab.
    m_shell.refresh();
    if (m_listFocus && rows.visible) {
        m_shell.activateWindow();
        m_shell.nameListView()->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        m_shell.nameListView()->clearFocus();
    }
    QCoreApplication::processEvents();
}

QImage PredictedWindow::menuBar()
{
    syncShell();
    return m_shell.menuBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage PredictedWindow::window()
{
    syncShell();
    return m_shell.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int PredictedWindow::menuBarHeight()
{
    return m_shell.menuBar()->height();
}

QRect PredictedWindow::menuBarItem(MenuId menu)
{
    syncShell();
    return m_shell.menuBar()->actionGeometry(m_shell.menuAction(menu));
}

// Menus of the bar come from the shell as they are. The list's popup is rebuilt on each call from
// the predicted children, and clearing it first keeps actions from piling up; each action carries
// its id in data for onPopup and popupItem.
QMenu *PredictedWindow::popupFor(MenuId menu)
{
    syncShell();
    if (menu != MenuId::POPnamelist)
        return m_shell.menuAction(menu)->menu();
    // Built the way the real popup is.
    const Menus &menus = m_form.state().menus;
    m_listMenu.clear();
    for (const MenuId id : menus.children(menu))
        m_listMenu.addAction(menuText(menus[id].caption))->setData(int(id));
    return &m_listMenu;
}

QSize PredictedWindow::popupSize(MenuId menu)
{
    return popupFor(menu)->sizeHint();
}

// An item with no parent gets an empty rectangle. A bar submenu's item matches the shell's own
// action, and a list popup item matches by the id in its data.
QRect PredictedWindow::popupItem(MenuId item)
{
    const std::optional<MenuId> parent = m_form.state().menus[item].parent;
    if (!parent)
        return {};
    QMenu *menu = popupFor(*parent);
    for (QAction *action : menu->actions()) {
        if (action == m_shell.menuAction(item) || action->data() == QVariant(int(item)))
            return menu->actionGeometry(action);
    }
    return {};
}

// visualRect is in viewport coordinates; shifting it by the viewport's offset in the shell gives
// window coordinates.
QRect PredictedWindow::rowRect(int row)
{
    syncShell();
    NameListView *view = m_shell.nameListView();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return rect.translated(view->viewport()->mapTo(&m_shell, QPoint(0, 0)));
}

QRect PredictedWindow::listViewport()
{
    syncShell();
    const QWidget *viewport = m_shell.nameListView()->viewport();
    // Clipped to the shell, so any part of the viewport beyond the window is dropped.
    return QRect(viewport->mapTo(&m_shell, QPoint(0, 0)), viewport->size())
            .intersected(m_shell.rect());
}

// A style option is set up with the view's font, the row's text and a check indicator, and the
// style is asked where the indicator lies; because option.rect is already in window coordinates,
// so is the result.
QRect PredictedWindow::checkBoxRect(int row)
{
    const QRect rect = rowRect(row);
    NameListView *view = m_shell.nameListView();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = rect;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.text = m_form.state().nameList.text(row);
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}

// No control means the point is on the window surface.
std::optional<ControlRef> PredictedWindow::controlAt(QPoint at) const
{
    return m_router.controlAt(twips(at));
}
