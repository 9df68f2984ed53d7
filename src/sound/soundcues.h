// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/gameobserver.h"
#include "soundchoices.h"
#include "soundlibrary.h"

#include <QLocale>

class Menus;
class SoundBackend;

// What is heard, and when: a right answer says the animal's name as the word starts to grow,
// then the animal's own sound; a wrong answer gets one gentle sound; with the parent's choice,
// a picked word is said. It only listens to the game, so the game's timings stay exactly as
// they are whatever plays.
class SoundCues : public GameObserver
{
public:
    // menus: the window's, read for the language in use. desktop: the desktop's language, for
    // the voice of the Extra list.
    SoundCues(const Menus &menus, QLocale desktop);

    // nullptr until the sound plugin is loaded, and for good when it is missing.
    void setBackend(SoundBackend *backend);
    SoundBackend *backend() const { return m_backend; }

    const SoundChoices &choices() const { return m_choices; }
    // Turning sound off silences what plays at once.
    void setChoices(const SoundChoices &choices);

    // What a right answer plays, what a picked word says.
    ClipSequence rightAnswer(int animal, const QString &name) const;
    ClipSequence pickedWord(const QString &word) const;

    void turnShown(int animal, const QString &rightName, const QStringList &words) override;
    void wordPicked(const QString &word) override;
    void answeredRight(int animal, const QString &name, Gesture how) override;
    void answeredWrong(int animal, const QString &word, Gesture how) override;

private:
    void play(const ClipSequence &clips);

    const Menus &m_menus;
    QLocale m_desktop;
    SoundBackend *m_backend = nullptr;
    SoundChoices m_choices;
};
