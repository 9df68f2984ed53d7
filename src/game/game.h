// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/colour.h"

#include <array>

class Form1;

// Start-up, a new game, the deck and each turn's picture and words.
class Game
{
public:
    explicit Game(Form1 &form) : m_form(form) {}

    // The four dark background colours.
    static constexpr std::array<Colour, 4> DarkColours = {0x004000, 0x400040, 0x400000, 0x000040};

    void Load();
    void Start();
    void PickBackColor();
    void ParkPictures();
    void MakeList();
    void ShowAnimal();
    void PlaceLabels();

    // The top of each label slot, 1 <= slot <= 3.
    static double slotTop(int slot);

private:
    void drawWrongNames();
    Form1 &m_form;
};
