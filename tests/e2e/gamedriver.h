// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "predictedwindow.h"
#include "xsession.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Plays the real program and its prediction side by side: every gesture goes to the real
// window as real input and to the prediction as the same events, and the screen is checked
// against what the prediction paints. Each call returns false with error() on a mismatch.
class GameDriver
{
public:
    // evidenceDir: where the pictures of a mismatch are saved.
    GameDriver(XSession &session, QString evidenceDir);

    // Starts the real program and its prediction with this seed, in workDir.
    bool start(const QString &program, const QString &workDir, quint32 seed);
    PredictedWindow &predicted() { return *m_predicted; }

    // A menu of the menu bar without items (Start, Help, Credits).
    bool clickMenu(MenuId menu);
    // Opens a menu of the menu bar and chooses one of its items.
    bool chooseMenuItem(MenuId item);

    // Word labels, 1 <= label <= 3.
    bool clickLabel(int label);
    // Presses inside the green frame, moves the word by its top-left corner onto the middle
    // of the photograph and lets go. Returns at once: the judgement may still be running.
    bool dropLabelOnPicture(int label);
    bool doubleClickLabel(int label);
    // Presses the left button on the middle of the word; the pointer then moves with it held
    // to points of the client area, and lets go where it last moved. Returns at once: the
    // judgement may still be running.
    bool pressOnLabel(int label);
    bool moveHeld(QPoint client);
    bool letGo();
    // A key, named as xdotool names it, and what it does in the game.
    bool pressKey(const QString &name, InputRouter::Key key);

    // The list of animals.
    bool clickCheckBox(int row);
    // A right press on a row, then one item of the list's popup menu; typed goes into the
    // input box that item opens, closed with Return.
    bool chooseFromRowMenu(int row, MenuId item, std::optional<QString> typed = {});

    // Waits until the real window shows what the prediction paints now: the menu bar, and
    // the scene or the list of animals.
    bool waitForPredictedWindow(const QString &step, int timeoutMs = 5000);
    // Waits until the client area shows this picture of the scene.
    bool waitForScene(const QImage &scene, const QString &step, int timeoutMs = 5000);
    // The last picture of the whole window read from the screen.
    QImage lastWindowShot() const { return m_lastShot; }
    QString error() const { return m_error; }

private:
    // Pixels that differ by more than a small rounding, and where; empty when none.
    static QString differences(const QImage &actual, const QImage &expected);
    // Screen position of a point of the client area.
    QPoint onScreen(QPoint client) const;
    QPoint labelCentre(int label) const;
    // Waits until a window of the game other than the main one is shown; its geometry.
    std::optional<QRect> waitForOtherWindow(int timeoutMs = 5000);
    bool waitForNoOtherWindow(int timeoutMs = 5000);
    bool fail(const QString &message);
    bool sessionFailed();
    // Moves the pointer where no hover effect changes what is painted.
    bool parkPointer();
    bool waitFor(const std::function<QString(const QImage &window)> &check, const QString &step,
                 const QImage &expected, int timeoutMs);
    bool clickPopupItem(MenuId item, MenuId menu, QPoint opener);
    bool answerInputBox(const QString &text);

    QPoint m_pointer; // where the pointer last went in the client area
    XSession &m_session;
    QString m_evidenceDir;
    std::unique_ptr<PredictedWindow> m_predicted;
    int m_menuBarHeight = 0;
    QImage m_lastShot;
    QString m_error;
};
