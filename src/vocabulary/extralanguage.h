// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Form1;

// The player's own list of names, saved to and loaded from one file in the current
// directory.
class ExtraLanguage
{
public:
    explicit ExtraLanguage(Form1 &form) : m_form(form) {}

    void SaveExtra();
    void LoadExtra();

    static QString loadFailureMessage();
    // Removes the copies of the list that saves killed half-way left in the current
    // directory, and nothing else. Each save does it first; the window, once shown.
    static void removeSaveLeftovers();

private:
    Form1 &m_form;
};
