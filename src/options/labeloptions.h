// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;

// How many words are offered, their letter case and their font.
class LabelOptions
{
public:
    explicit LabelOptions(Form1 &form) : m_form(form) {}

    void Two() { setLabelCount(2); }
    void Tre() { setLabelCount(3); }
    void Uppercase() { setCase(true); }
    void Lowercase() { setCase(false); }
    void Capitals();
    void Cursive();

private:
    void setLabelCount(int count);
    void setCase(bool upper);
    Form1 &m_form;
};
