// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;

// The list of animals a parent edits: which ones play, and what they are called.
class ListEditor
{
public:
    explicit ListEditor(Form1 &form) : m_form(form) {}

    void AnimalsClick();
    void Edit();
    void Reset();
    void Hide();
    void Invert();
    // button: 1 left, 2 right, 4 middle
    void NameListMouseDown(int button);
    void EditName();

private:
    Form1 &m_form;
};
