// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/form1.h"
#include "realseams.h"

#include <QHash>
#include <QMainWindow>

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
    QAction *menuAction(MenuId id) const { return m_actions.value(id); }

    // Brings the widgets in line with the window state.
    void refresh();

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
    SceneWidget *m_scene;
    NameListView *m_nameListView = nullptr;
    QHash<MenuId, QAction *> m_actions;
};
