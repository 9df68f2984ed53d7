// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

#include <QPointF>

#include <optional>

class WindowState;
class WindowEvents;

// Turns pointer presses, moves, releases and double-clicks over the scene into the window's
// events, the way the window's controls receive them:
// - a press on a word gives its Click on release over it, and its DblClick on a double-click;
// - a press on a picture gives the picture's DblClick on a double-click;
// - a press on the window surface (the highlight counts as surface) captures the pointer, so
//   every move and the release reach the window's MouseMove and MouseUp, wherever they are.
// Buttons: 1 left, 2 right, 4 middle. Positions in twips from the top-left of the client area.
class InputRouter
{
public:
    InputRouter(const WindowState &state, WindowEvents &events);

    // button: the one that went down; buttons: all held now, that one included.
    void press(int button, int buttons, QPointF position);
    // The press of a double-click, in place of its second press.
    void doubleClick(int button, int buttons, QPointF position);
    void move(int buttons, QPointF position);
    // button: the one that came up; buttons: those still held.
    void release(int button, int buttons, QPointF position);

    // The control that takes the pointer at this position; none for the window surface.
    std::optional<ControlRef> controlAt(QPointF position) const;

private:
    enum class Target { None, Surface, Label, Image };
    struct Capture
    {
        Target target = Target::None;
        int index = 0;
        friend bool operator==(const Capture &, const Capture &) = default;
    };
    Capture captureAt(QPointF position) const;
    void begin(int button, QPointF position);

    const WindowState &m_state;
    WindowEvents &m_events;
    Capture m_capture;
    Capture m_lastPress;
    bool m_clickPending = false;
};
