// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundcues.h"

#include "soundbackend.h"

SoundCues::SoundCues(const Menus &menus, QLocale desktop)
    : m_menus(menus), m_desktop(std::move(desktop))
{}

void SoundCues::setBackend(SoundBackend *backend)
{
    m_backend = backend;
}

void SoundCues::setChoices(const SoundChoices &choices)
{
    // Only a change from on to off stops the back end. Changing sayPickedWords, or turning sound
    // off again while it is off, does not.
    const bool silenced = m_choices.soundOn && !choices.soundOn;
    m_choices = choices;
    if (silenced && m_backend)
        m_backend->stop();
}

ClipSequence SoundCues::rightAnswer(int animal, const QString &name) const
{
    ClipSequence clips;
    // A recording when the name matches a built-in one, otherwise speech. Nothing is added for a
    // name with no letter or digit.
    if (const auto said =
                SoundLibrary::spokenWord(name, SoundLibrary::languageOf(m_menus), m_desktop))
        clips.append(*said);
    // Animals without a sound of their own give just the name, so the sequence may hold two clips,
    // one or none.
    if (const auto sound = SoundLibrary::animalSound(animal))
        clips.append(*sound);
    return clips;
}

ClipSequence SoundCues::pickedWord(const QString &word) const
{
    ClipSequence clips;
    if (const auto said =
                SoundLibrary::spokenWord(word, SoundLibrary::languageOf(m_menus), m_desktop))
        clips.append(*said);
    return clips;
}

// Everything the turn may play is made ready while the child looks at it, so that a name
// starts with its word's growth.
void SoundCues::turnShown(int animal, const QString &rightName, const QStringList &words)
{
    if (!m_backend || !m_choices.soundOn)
        return;
    ClipSequence clips = rightAnswer(animal, rightName);
    // With this choice every word on screen is prepared too, so picking one plays from the cache.
    if (m_choices.sayPickedWords) {
        for (const QString &word : words)
            clips.append(pickedWord(word));
    }
    m_backend->prepare(clips);
}

void SoundCues::wordPicked(const QString &word)
{
    // Sound off or no back end is checked in play().
    if (m_choices.sayPickedWords)
        play(pickedWord(word));
}

void SoundCues::answeredRight(int animal, const QString &name, Gesture how)
{
    Q_UNUSED(how);
    play(rightAnswer(animal, name));
}

void SoundCues::answeredWrong(int animal, const QString &word, Gesture how)
{
    Q_UNUSED(animal);
    Q_UNUSED(word);
    Q_UNUSED(how);
    // The same sound for every wrong answer, whatever the animal or word.
    play({Clip::mistake()});
}

void SoundCues::play(const ClipSequence &clips)
{
    // An empty sequence is never sent, since play() stops whatever is playing; a word without a
    // letter or digit leaves the current sound alone.
    if (m_backend && m_choices.soundOn && !clips.isEmpty())
        m_backend->play(clips);
}
