// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"

#include <optional>

class Menus;
class QLocale;

// The languages as far as sound is concerned: the three built in, with their bundled
// recordings, and the Extra list, which only the synthesiser can say.
enum class SoundLanguage { English, Italian, RiverPlatan, Extra };

// What is bundled, and how each word is said.
namespace SoundLibrary {
// The language in use, as the check marks of the Language menu tell it.
SoundLanguage languageOf(const Menus &menus);

// A word as it is said: the bundled recording when the word is one of the language's own
// names (in any letter case, spaces aside), else the synthesiser with the language's voice. Nothing
// for a word with no letters to say.
std::optional<Clip> spokenWord(const QString &word, SoundLanguage language, const QLocale &desktop);

// The animal's own sound, where one is bundled. 0 <= animal <= 20 (0: no animal)
std::optional<Clip> animalSound(int animal);

// The synthesiser's voices for a language, in order of preference.
QStringList voices(SoundLanguage language, const QLocale &desktop);

// Phonemes of the Latin American Spanish voice as the River Plate says them: "ll" and the
// consonant "y" become [ʒ] (the synthesiser's "Z").
QString riverPlatePhonemes(const QString &phonemes);

// Where the recordings are, inside the sound plugin's resources.
QString voicePath(SoundLanguage language, int animal);
QString animalSoundPath(int animal);
} // namespace SoundLibrary
