// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parent's sound choices. Like every other choice they last until the program ends.
struct SoundChoices
{
    bool soundOn = true;
    // For a child who cannot read yet: a word is spoken when it is picked up.
    bool sayPickedWords = false;

    friend bool operator==(const SoundChoices &, const SoundChoices &) = default;
};
