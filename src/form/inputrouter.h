// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

#include <QList>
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
// Beyond those, the gestures a child expects:
// - a left press on a word that moves the drag distance pulls the word: it is picked up as by
//   its Click and follows the pointer, held where it was grabbed; its release is judged where
//   the pointer is;
// - keys move between the words on show, picking each up as by its Click, and answer with the
//   word picked up as its DblClick does.
// Buttons: 1 left, 2 right, 4 middle. Positions in twips from the top-left of the client area.
class InputRouter
{
public:
    // Qt's usual drag distance, 10 pixels, at the designed size.
    static constexpr double DefaultDragDistance = 150;

    enum class Key { Next, Previous, Answer };

    InputRouter(const WindowState &state, WindowEvents &events);

    // How far the pointer travels from a press on a word, measured as Qt measures a drag
    // (the Manhattan length), before it pulls the word.
    void setDragDistance(double twips) { m_dragDistance = twips; }
    double dragDistance() const { return m_dragDistance; }

    // button: the one that went down; buttons: all held now, that one included.
    void press(int button, int buttons, QPointF position);
    // The press of a double-click, in place of its second press.
    void doubleClick(int button, int buttons, QPointF position);
    void move(int buttons, QPointF position);
    // button: the one that came up; buttons: those still held.
    void release(int button, int buttons, QPointF position);

    // Keys do nothing while a button is down, so a word being moved stays the one picked up,
    // nor while the list of animals covers the scene.
    void key(Key key);

    // The control that takes the pointer at this position; none for the window surface.
    std::optional<ControlRef> controlAt(QPointF position) const;
    // The words a child can reach, in reading order: shown, and inside the window.
    QList<int> wordsInOrder() const;
    // A word follows the pointer.
    bool isPulling() const { return m_pull.pulling; }
    // The word the keys act on: the one picked up while its green frame shows; 0 for none.
    int pickedWord() const;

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

    // A left press on a word, until its release: it may yet pull the word.
    struct Pull
    {
        bool armed = false;
        bool pulling = false;
        int label = 0;
        QPointF pressedAt;
        QPointF grab; // from the word's top-left corner to the pointer
    };
    Pull m_pull;
    double m_dragDistance = DefaultDragDistance;
};
