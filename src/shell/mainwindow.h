// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/form1.h"
#include "parents/ownpicturestore.h"
#include "parents/parentswindow.h"
#include "realseams.h"
#include "sound/gamesound.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class GameRecords;
class NameListView;

class SceneWidget;
class QAction;

// The game's window: the real menu bar, the scene and the list of animals, all drawn from
// the window state. It keeps no game state of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(std::optional<quint32> seed = std::nullopt, QWidget *parent = nullptr);

    Form1 &form() { return m_form; }
    SceneWidget *scene() const { return m_scene; }
    // The list of animals, made when it is first shown or asked for.
    NameListView *nameListView();
    OwnPictureStore &ownPictures() { return m_ownPictures; }
    QAction *menuAction(MenuId id) const { return m_actions.value(id); }

    // Brings the widgets in line with the window state.
    void refresh();

    // The Parents item: the grown-up's question, then the Parents window.
    void openParents();
    // The Parents window, once it has been opened.
    ParentsWindow *parentsWindow() const { return m_parents; }
    GameSound &sound() { return m_sound; }
    // Tests answer the question without a box.
    void setParentalGate(std::function<bool(QWidget *)> gate) { m_askGate = std::move(gate); }

Q_SIGNALS:
    void firstPaint();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void placeNameList();
    bool busy() const;
    void handle(MenuId id);

    SystemRandom m_random;
    EventLoopPause m_pause;
    FontTextMeasure m_measure;
    WidgetDialogs m_dialogs;
    Form1 m_form;
    OwnPictureStore m_ownPictures {m_form.state()};
    GameSound m_sound {m_form};
    SceneWidget *m_scene;
    NameListView *m_nameListView = nullptr;
    QHash<MenuId, QAction *> m_actions;
    QPointer<ParentsWindow> m_parents;
    std::function<bool(QWidget *)> m_askGate;
    GameRecords *m_records;
};
