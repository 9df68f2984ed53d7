// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/gameobserver.h"

class Form1;

// Picking up a word, dragging it onto the picture or double-clicking it, and judging it.
class Answers
{
public:
    explicit Answers(Form1 &form) : m_form(form) {}

    void LabelClick(int index);
    void FormMouseMove(int buttons, double x, double y);
    void FormMouseUp();
    void LabelDblClick();
    // A pulled word let go with the pointer at x, y: judged by the rule of the drop, with the
    // pointer where the drop reads the word's corner.
    void PulledLabelDrop(double x, double y);

    void judge(Gesture how);
    void testEndOfGame();

private:
    Form1 &m_form;
};
