// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "fontmap.h"
#include "namelistview.h"
#include "plugins.h"
#include "scenewidget.h"
#include "widgettext.h"

#include "parents/parentalgate.h"
#include "parents/parentswindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QPalette>

namespace {
// The language items are the only ones that carry check marks.
bool isCheckable(MenuId id)
{
    return id == MenuId::English || id == MenuId::RiverPlatan || id == MenuId::Italian
           || id == MenuId::LoadExtra;
}

QColor toColor(Colour c)
{
    return QColor(Palette::red(c), Palette::green(c), Palette::blue(c));
}
} // namespace

MainWindow::MainWindow(std::optional<quint32> seed, QWidget *parent)
    : QMainWindow(parent), m_random(seed), m_form(m_random, m_pause, m_measure, m_dialogs),
      m_scene(new SceneWidget(m_form.state(), m_form, this)),
      m_nameListView(new NameListView(m_scene)), m_askGate(&ParentalGate::ask)
{
    m_dialogs.setParent(this);
    m_dialogs.setMenus(&m_form.state().menus);
    m_pause.setScene(m_scene);
    setWindowTitle(m_form.state().Caption);
    setCentralWidget(m_scene);

    NameList &list = m_form.state().nameList;
    m_nameListView->setModel(&list);
    m_nameListView->setUniformItemSizes(true);
    m_nameListView->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette palette = m_nameListView->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, toColor(list.backColor));
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(role, toColor(list.foreColor));
    m_nameListView->setPalette(palette);
    m_nameListView->setFrameShape(QFrame::NoFrame);
    m_nameListView->hide();
    connect(m_nameListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&list](const QModelIndex &current) { list.setCurrentRow(current.row()); });
    connect(&list, &NameList::currentRowChanged, this, [this](int row) {
        const QModelIndex index = m_form.state().nameList.index(row);
        if (m_nameListView->currentIndex() != index)
            m_nameListView->setCurrentIndex(index);
    });
    connect(m_nameListView, &NameListView::pressed, this, [this](int button) {
        if (busy())
            return;
        m_form.NameListMouseDown(button);
        refresh();
    });
    connect(m_scene, &SceneWidget::handled, this, &MainWindow::refresh);
    connect(m_scene, &SceneWidget::firstPaint, this, &MainWindow::firstPaint);
    connect(m_scene, &SceneWidget::resized, this, &MainWindow::placeNameList);
    // Sound comes after the first frame: its libraries load with its plugin.
    connect(
            m_scene, &SceneWidget::firstPaint, this,
            [this] { m_sound.attachBackend(Plugins::load(QStringLiteral("barnyvale_sound"))); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));

    buildMenus();
    m_form.Load();
    refresh();

    // A full-screen window for a child at a big screen.
    auto *fullScreen = new QAction(this);
    // The platform's own full-screen keys, and F11 everywhere; a key listed twice would be
    // ambiguous and do nothing.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
    if (!keys.contains(QKeySequence(Qt::Key_F11)))
        keys.append(QKeySequence(Qt::Key_F11));
    fullScreen->setShortcuts(keys);
    connect(fullScreen, &QAction::triggered, this,
            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    addAction(fullScreen);

    // The designed size, or less on a screen too small for it: the scene scales down.
    const QSize designed(m_scene->sizeHint().width(),
                         m_scene->sizeHint().height() + menuBar()->sizeHint().height());
    resize(designed.boundedTo(screen()->availableGeometry().size()));
}

void MainWindow::buildMenus()
{
    const Menus &menus = m_form.state().menus;
    for (const MenuId top : menus.children(std::nullopt)) {
        if (!menus[top].visible)
            continue;
        const QList<MenuId> items = menus.children(top);
        QAction *action = nullptr;
        if (items.isEmpty()) {
            action = menuBar()->addAction(menuText(menus[top].caption));
            connect(action, &QAction::triggered, this, [this, top] { handle(top); });
        } else {
            QMenu *menu = menuBar()->addMenu(menuText(menus[top].caption));
            action = menu->menuAction();
            for (const MenuId id : items) {
                QAction *item = menu->addAction(menuText(menus[id].caption));
                item->setCheckable(isCheckable(id));
                connect(item, &QAction::triggered, this, [this, id] { handle(id); });
                m_actions.insert(id, item);
            }
            // Opening a menu is an event of its own for the menus that have a handler.
            connect(menu, &QMenu::aboutToShow, this, [this, top] { handle(top); });
        }
        m_actions.insert(top, action);
    }
}

// Input waits while an answer plays or a box is open, but a screen reader's press on a menu
// item or a row is no input event and gets through: it would run a second handler inside the
// first.
bool MainWindow::busy() const
{
    return m_pause.isPausing() || QApplication::activeModalWidget();
}

void MainWindow::handle(MenuId id)
{
    if (busy()) {
        refresh(); // puts back a check mark the action toggled on its own
        return;
    }
    if (id == MenuId::Parents)
        return openParents();
    m_form.MenuClick(id);
    refresh();
}

void MainWindow::refresh()
{
    const WindowState &state = m_form.state();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const MenuItem &item = state.menus[it.key()];
        it.value()->setText(menuText(item.caption));
        if (it.value()->isCheckable())
            it.value()->setChecked(item.checked);
    }
    placeNameList();
    m_nameListView->setVisible(state.nameList.visible);
    m_scene->updateChanged();
}

void MainWindow::openParents()
{
    if (!m_parents) {
        if (!m_askGate(this))
            return;
        m_parents = new ParentsWindow(this);
        m_parents->addPage(QStringLiteral("Sound"), m_sound.createPage());
    }
    m_parents->show();
    m_parents->raise();
    m_parents->activateWindow();
}

void MainWindow::placeNameList()
{
    const NameList &list = m_form.state().nameList;
    const QTransform toWidget = m_scene->twipsToWidget();
    QRect area =
            toWidget.mapRect(QRectF(list.left, list.top, list.width, list.height)).toAlignedRect();
    // An edge at or past the client area's goes on into the margins of a scaled window, so the
    // list covers all that it covers at the designed size and no press reaches the game.
    const QRect client =
            toWidget.mapRect(QRectF(0, 0, WindowState::ClientWidth, WindowState::ClientHeight))
                    .toAlignedRect();
    if (area.left() <= client.left())
        area.setLeft(0);
    if (area.top() <= client.top())
        area.setTop(0);
    if (area.right() >= client.right())
        area.setRight(m_scene->width() - 1);
    if (area.bottom() >= client.bottom())
        area.setBottom(m_scene->height() - 1);
    m_nameListView->setGeometry(area.intersected(m_scene->rect()));
    m_nameListView->setFont(FontMap::widgetFont(list.font, m_scene->scale()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window system's close request waits like any input until an animation ends; a
    // close from the program itself can come during one, and the animation then finishes at
    // once.
    m_pause.stop();
    event->accept();
}
