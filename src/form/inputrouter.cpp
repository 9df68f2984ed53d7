// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputrouter.h"

#include "windowevents.h"
#include "windowstate.h"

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
    if (m_capture.target == Target::None)
        m_capture = captureAt(position);
    m_clickPending = button == LeftButton && m_capture.target == Target::Label;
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
    if (m_capture.target == Target::Label)
        m_events.LabelDblClick(m_capture.index);
    else if (m_capture.target == Target::Image)
        m_events.ImageDblClick(m_capture.index);
}

void InputRouter::move(int buttons, QPointF position)
{
    const Capture receiver = m_capture.target == Target::None ? captureAt(position) : m_capture;
    if (receiver.target == Target::Surface)
        m_events.FormMouseMove(buttons, position.x(), position.y());
}

void InputRouter::release(int button, int buttons, QPointF position)
{
    const Capture receiver = m_capture;
    if (buttons == 0)
        m_capture = {};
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
