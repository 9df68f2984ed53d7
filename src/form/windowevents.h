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
};
