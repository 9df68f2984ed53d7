// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;

// The help and credits screens, printed straight onto the window.
class InfoScreens
{
public:
    explicit InfoScreens(Form1 &form) : m_form(form) {}

    static constexpr double HelpFontSize = 20;
    static constexpr double CreditsFontSize = 28;

    void Help();
    void Credits();

    // Sets the window's text colour to one of the five bright colours, at random.
    void pickBrightColour();

private:
    // Hides the game, clears the window and sets the text size; returns the size it had.
    double prepareScreen(double fontSize);
    Form1 &m_form;
};
