// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pointer events of the window that have handlers. Buttons: 1 left, 2 right, 4 middle,
// added for buttons held together. Positions in twips from the top-left of the client area.
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;
    virtual void LabelClick(int index) = 0;
    virtual void LabelDblClick(int index) = 0;
    virtual void ImageDblClick(int index) = 0;
    virtual void FormMouseMove(int buttons, double x, double y) = 0;
    virtual void FormMouseUp() = 0;

    // Gestures a child expects beyond the window's own events.
    // A word pulled by the pointer is let go with the pointer at x, y: judged like a drop,
    // with the pointer where a drop has the word's corner.
    virtual void PulledLabelDrop(double x, double y) = 0;
    // The answer key with the word picked up: its double-click, given from the keyboard.
    virtual void LabelKeyAnswer(int index) = 0;
};
