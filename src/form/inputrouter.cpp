// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputrouter.h"

#include "windowevents.h"
#include "windowstate.h"

#include <algorithm>

namespace {
constexpr int LeftButton = 1;

// Edges: the left and top belong to the control, the right and bottom do not.
bool hits(const QRectF &rect, QPointF p)
{
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top()
           && p.y() < rect.bottom();
}
} // namespace

InputRouter::InputRouter(const WindowState &state, WindowEvents &events)
    : m_state(state), m_events(events)
{}

std::optional<ControlRef> InputRouter::controlAt(QPointF position) const
{
    const QList<ControlRef> &order = m_state.zOrder();
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        switch (it->kind) {
        case ControlRef::HiLite:
            break; // the highlight has no events of its own
        case ControlRef::Label: {
            const WordLabel &label = m_state.Label(it->index);
            if (label.visible && hits(label.rect(), position))
                return *it;
            break;
        }
        case ControlRef::Image: {
            const Picture &picture = m_state.Image1(it->index);
            if (picture.visible && hits(picture.rect(), position))
                return *it;
            break;
        }
        }
    }
    return std::nullopt;
}

InputRouter::Capture InputRouter::captureAt(QPointF position) const
{
    const std::optional<ControlRef> control = controlAt(position);
    if (!control)
        return {Target::Surface, 0};
    return {control->kind == ControlRef::Label ? Target::Label : Target::Image, control->index};
}

void InputRouter::begin(int button, QPointF position)
{
    // The first button down decides who receives everything until all are up.
    const bool first = m_capture.target == Target::None;
    if (first)
        m_capture = captureAt(position);
    m_clickPending = button == LeftButton && m_capture.target == Target::Label;
    if (first && m_clickPending) {
        const WordLabel &label = m_state.Label(m_capture.index);
        m_pull = {true, false, m_capture.index, position,
                  position - QPointF(label.left, label.top)};
    }
}

void InputRouter::press(int button, int, QPointF position)
{
    begin(button, position);
    m_lastPress = m_capture;
}

void InputRouter::doubleClick(int button, int buttons, QPointF position)
{
    const bool sameControl = m_capture.target == Target::None && captureAt(position) == m_lastPress;
    press(button, buttons, position);
    // Only a second press on the control of the first makes a double-click.
    if (!sameControl || button != LeftButton)
        return;
    m_clickPending = false; // a double-click's second release is no click
    m_pull = {};            // nor does it pull: the word has been answered with
    if (m_capture.target == Target::Label)
        m_events.LabelDblClick(m_capture.index);
    else if (m_capture.target == Target::Image)
        m_events.ImageDblClick(m_capture.index);
}

void InputRouter::move(int buttons, QPointF position)
{
    if (m_pull.armed && !m_pull.pulling && (buttons & LeftButton) != 0
        && (position - m_pull.pressedAt).manhattanLength() >= m_dragDistance) {
        // Picked up as by a click, which the release then no longer makes.
        m_pull.pulling = true;
        m_clickPending = false;
        m_events.LabelClick(m_pull.label);
    }
    if (m_pull.pulling) {
        // The window's move places the picked-up word's corner: where it keeps the grab. The
        // grabbed point stays inside the window, so a word pulled past its edge is not lost.
        const QPointF inside(std::clamp(position.x(), 0.0, WindowState::ClientWidth),
                             std::clamp(position.y(), 0.0, WindowState::ClientHeight));
        const QPointF corner = inside - m_pull.grab;
        m_events.FormMouseMove(buttons, corner.x(), corner.y());
        return;
    }
    const Capture receiver = m_capture.target == Target::None ? captureAt(position) : m_capture;
    if (receiver.target == Target::Surface)
        m_events.FormMouseMove(buttons, position.x(), position.y());
}

void InputRouter::release(int button, int buttons, QPointF position)
{
    const Capture receiver = m_capture;
    if (buttons == 0)
        m_capture = {};
    if (button == LeftButton || buttons == 0) {
        // The pull ends with the button that holds the word.
        const bool dropped = m_pull.pulling && button == LeftButton;
        m_pull = {};
        if (dropped) {
            m_events.PulledLabelDrop(position.x(), position.y());
            return;
        }
    }
    switch (receiver.target) {
    case Target::Surface:
        m_events.FormMouseUp();
        break;
    case Target::Label:
        if (button == LeftButton && m_clickPending) {
            m_clickPending = false;
            const WordLabel &label = m_state.Label(receiver.index);
            if (label.visible && hits(label.rect(), position))
                m_events.LabelClick(receiver.index);
        }
        break;
    case Target::Image:
    case Target::None:
        break;
    }
}

QList<int> InputRouter::wordsInOrder() const
{
    const QRectF client(0, 0, WindowState::ClientWidth, WindowState::ClientHeight);
    QList<int> words;
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        const WordLabel &label = m_state.Label(i);
        if (label.visible && label.rect().intersects(client))
            words.append(i);
    }
    // From the top down, as the words stand in their slots; left to right on one line.
    std::stable_sort(words.begin(), words.end(), [this](int a, int b) {
        const WordLabel &la = m_state.Label(a);
        const WordLabel &lb = m_state.Label(b);
        return std::pair(la.top, la.left) < std::pair(lb.top, lb.left);
    });
    return words;
}

int InputRouter::pickedWord() const
{
    // After an answer the index stays, but the frame is gone: nothing is picked up then.
    const int dragged = m_state.DraggedLabel;
    if (!m_state.HiLiteShape.visible || !wordsInOrder().contains(dragged))
        return 0;
    return dragged;
}

void InputRouter::key(Key key)
{
    if (m_capture.target != Target::None || m_state.nameList.visible)
        return;
    const int picked = pickedWord();
    if (key == Key::Answer) {
        if (picked > 0)
            m_events.LabelKeyAnswer(picked);
        return;
    }
    const QList<int> words = wordsInOrder();
    if (words.isEmpty())
        return;
    const qsizetype count = words.size();
    const qsizetype at = words.indexOf(picked); // -1 for none
    qsizetype next = 0;
    if (key == Key::Next)
        next = at < 0 ? 0 : (at + 1) % count;
    else
        next = at < 0 ? count - 1 : (at + count - 1) % count;
    m_events.LabelClick(words.at(next));
}
