// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "fontmap.h"
#include "gamerecords.h"
#include "namelistview.h"
#include "plugins.h"
#include "scenewidget.h"
#include "widgettext.h"

#include "parents/parentalgate.h"
#include "parents/parentswindow.h"
#include "parents/picturespage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>

namespace {
QColor toColor(Colour c)
{
    return QColor(Palette::red(c), Palette::green(c), Palette::blue(c));
}
} // namespace

MainWindow::MainWindow(std::optional<quint32> seed, QWidget *parent)
    : QMainWindow(parent), m_random(seed), m_form(m_random, m_pause, m_measure, m_dialogs),
      m_scene(new SceneWidget(m_form.state(), m_form, this)), m_askGate(&ParentalGate::ask),
      m_records(new GameRecords(m_form, this))
{
    m_dialogs.setParent(this);
    m_dialogs.setMenus(&m_form.state().menus);
    m_pause.setScene(m_scene);
    m_form.setOwnPictures(&m_ownPictures);
    m_scene->setOwnPictures(&m_ownPictures);
    connect(&m_ownPictures, &OwnPictureStore::changed, m_scene, qOverload<>(&QWidget::update));
    setWindowTitle(m_form.state().Caption);
    setCentralWidget(m_scene);

    connect(&m_form.state().nameList, &NameList::currentRowChanged, this, [this](int row) {
        if (!m_nameListView)
            return;
        const QModelIndex index = m_form.state().nameList.index(row);
        if (m_nameListView->currentIndex() != index)
            m_nameListView->setCurrentIndex(index);
    });
    connect(m_scene, &SceneWidget::handled, this, &MainWindow::refresh);
    connect(m_scene, &SceneWidget::firstPaint, this, &MainWindow::firstPaint);
    connect(m_scene, &SceneWidget::resized, this, &MainWindow::placeNameList);
    // Copies of the list that a killed save left behind go once the window shows, off the
    // path to the first frame.
    connect(m_scene, &SceneWidget::firstPaint, this, &ExtraLanguage::removeSaveLeftovers,
            Qt::QueuedConnection);
    m_form.observers().add(&m_records->recorder());
    // The record of games comes with its libraries once the child sees the game.
    connect(this, &MainWindow::firstPaint, m_records,
            [this] { QTimer::singleShot(300, m_records, &GameRecords::load); });
    // Sound and speech come with their libraries a moment after the first frame, which the
    // start-up bench checks nothing heavy reaches.
    connect(this, &MainWindow::firstPaint, this, [this] {
        QTimer::singleShot(250, this, [this] {
            m_sound.attachBackend(Plugins::load(QStringLiteral("barnyvale_sound")));
        });
    });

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

// The list of animals is made when it is first shown or asked for: the window opens without
// it, and a list view with its own style took the first frame a millisecond and more.
NameListView *MainWindow::nameListView()
{
    if (m_nameListView)
        return m_nameListView;
    NameList &list = m_form.state().nameList;
    m_nameListView = new NameListView(m_scene);
    m_nameListView->hide();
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
    // Without a row, the view picks its first one when it takes the keyboard, as one made
    // with the window did.
    if (list.currentRow() >= 0)
        m_nameListView->setCurrentIndex(list.index(list.currentRow()));
    connect(m_nameListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&list](const QModelIndex &current) { list.setCurrentRow(current.row()); });
    connect(m_nameListView, &NameListView::pressed, this, [this](int button) {
        if (busy())
            return;
        m_form.NameListMouseDown(button);
        refresh();
    });
    placeNameList();
    return m_nameListView;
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
        // Only a marked item is checkable: the style would draw an empty box beside each of
        // the others.
        it.value()->setCheckable(item.checked);
        it.value()->setChecked(item.checked);
    }
    if (state.nameList.visible || m_nameListView) {
        placeNameList();
        const bool listShows = state.nameList.visible && nameListView()->isHidden();
        nameListView()->setVisible(state.nameList.visible);
        // The list takes the keyboard from the scene while it covers it; hidden, it gives the
        // keyboard back.
        if (listShows)
            m_nameListView->setFocus(Qt::OtherFocusReason);
    }
    m_scene->updateChanged();
}

void MainWindow::openParents()
{
    if (!m_parents) {
        if (!m_askGate(this))
            return;
        m_parents = new ParentsWindow(this);
        m_parents->addPage(QStringLiteral("Sound"), m_sound.createPage());
        m_parents->addPage(QStringLiteral("Progress"), m_records->createProgressPage(m_parents));
        m_parents->addPage(QStringLiteral("Pictures"),
                           new PicturesPage(m_ownPictures, m_form.state()));
    }
    m_parents->show();
    m_parents->raise();
    m_parents->activateWindow();
}

void MainWindow::placeNameList()
{
    if (!m_nameListView)
        return;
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
    m_records->end();
    event->accept();
}
