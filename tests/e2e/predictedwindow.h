// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fakes.h"
#include "form/form1.h"
#include "form/inputrouter.h"
#include "parents/ownpicturestore.h"
#include "shell/mainwindow.h"
#include "shell/realseams.h"
#include "shell/scenewidget.h"

#include <QHash>
#include <QImage>
#include <QMenu>

#include <optional>

// What the real window must show, worked out by the game's own code: a window state with
// the real random generator under the same seed, the real text measure and fonts, answers
// to its dialogs given in advance, and the shell's own widgets to paint it. Fed the same
// events in the same order as the real program, it draws the same random numbers and so
// knows every word, colour and position.
class PredictedWindow
{
public:
    // A popup menu as it stood when it opened.
    struct Popup
    {
        MenuId menu = MenuId::POPnamelist;
        QSize size;
        QHash<MenuId, QRect> items; // within the popup
    };

    // As the real program stands once started with this seed: Load has run.
    explicit PredictedWindow(quint32 seed);
    PredictedWindow(const PredictedWindow &) = delete;
    PredictedWindow &operator=(const PredictedWindow &) = delete;

    const WindowState &state() const { return m_form.state(); }

    // The client area at the designed size, in pixels; 15 twips to a pixel.
    static constexpr int ClientWidth = int(WindowState::ClientWidth / WindowState::TwipsPerPixel);
    static constexpr int ClientHeight = int(WindowState::ClientHeight / WindowState::TwipsPerPixel);
    static QRect toPixels(const QRectF &twips);

    // Pointer gestures on the scene with the left button, in pixels of the client area.
    void click(QPoint at);
    void drag(QPoint from, QPoint to);
    void doubleClick(QPoint at);
    // A pointer gesture in its parts: the left button down, moves with it held, and up.
    void press(QPoint at);
    void moveHeld(QPoint to);
    void release(QPoint at);
    // A key that moves between the words or answers with one.
    void key(InputRouter::Key key);
    // The word the keys act on, 0 for none.
    int pickedWord() const { return m_router.pickedWord(); }

    // Opening a menu of the menu bar is an event of its own; choosing runs the item.
    void openMenu(MenuId menu);
    void choose(MenuId item);
    // A press on a row of the list of animals: right presses pop up the list's menu,
    // answered with popupChoice, and a rename box, answered with typed.
    void pressRow(int row, int button, std::optional<MenuId> popupChoice = {},
                  std::optional<QString> typed = {});
    void clickCheckBox(int row);
    // The list's popup menu as it last opened, and the title of the last input box.
    std::optional<Popup> lastPopup() const { return m_lastPopup; }
    QString lastInputBoxTitle() const;
    // Whether every scripted answer has been used.
    bool dialogsDone() const;

    // The window as the shell paints it; the scene alone, without the list of animals.
    QImage scene();
    QImage menuBar();
    QImage window();
    int menuBarHeight();
    // Where things are in the window, menu bar included.
    QRect menuBarItem(MenuId menu);
    QSize popupSize(MenuId menu);
    // Within its popup.
    QRect popupItem(MenuId item);
    QRect rowRect(int row);
    QRect checkBoxRect(int row);
    // The part of the window where the list shows its rows.
    QRect listViewport();
    // The control under a point of the client area; none for the window surface.
    std::optional<ControlRef> controlAt(QPoint at) const;

    // The last animation as it held its final frame: the scene and the judged label.
    struct Held
    {
        QImage scene;
        QRect label; // pixels of the client area
        Colour backColor = 0;
        QString text; // as drawn
    };
    Held held() const { return m_held; }

private:
    // Scripted answers, and a look at each popup as it opens.
    class Dialogs : public ScriptedDialogs
    {
    public:
        std::optional<MenuId> popupMenu(MenuId menu) override;
        std::optional<QString> inputBox(const QString &prompt, const QString &title) override;
        std::function<void(MenuId)> onPopup;
        std::function<void()> onInputBox;
    };

    void syncShell();
    QMenu *popupFor(MenuId menu);

    SystemRandom m_random;
    RecordingPause m_pause;
    FontTextMeasure m_measure;
    Dialogs m_dialogs;
    Form1 m_form;
    // A parent's own pictures, read from the prediction's own folder as the game reads its.
    OwnPictureStore m_ownPictures {m_form.state()};
    InputRouter m_router;
    SceneWidget m_scene;
    // The real window's widgets, shown off screen, for the menu bar and the list.
    MainWindow m_shell;
    QMenu m_listMenu;
    Held m_held;
    bool m_listRefilled = true;
    bool m_listFocus = false;
    int m_syncedRow = -1;
    std::optional<Popup> m_lastPopup;
};
