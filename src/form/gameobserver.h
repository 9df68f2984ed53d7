// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// How the child gave an answer: the frame drag, pulling the word itself, a double-click (or a
// double tap, or a screen reader's press), or the keyboard.
enum class Gesture { FrameDrag, Pull, DoubleClick, Keyboard };

// What happens in a game, told to whoever listens beside it: what is heard, and the record of
// games. Listeners only watch: they never change the window state or draw random numbers, so
// a game plays the same with or without them. Every call comes on the GUI thread and must
// return at once.
class GameObserver
{
public:
    virtual ~GameObserver() = default;

    // A new game begins (the deck is made, no animal shown yet).
    virtual void gameStarted() {}
    // An animal is shown with these words, the right one among them. Animal 0 is the empty
    // slot shown once the deck is empty, just before the report.
    virtual void turnShown(int animal, const QString &rightName, const QStringList &words)
    {
        Q_UNUSED(animal);
        Q_UNUSED(rightName);
        Q_UNUSED(words);
    }
    // A word is picked up (its click).
    virtual void wordPicked(const QString &word) { Q_UNUSED(word); }
    // The right word is about to grow.
    virtual void answeredRight(int animal, const QString &name, Gesture how)
    {
        Q_UNUSED(animal);
        Q_UNUSED(name);
        Q_UNUSED(how);
    }
    // A wrong word is about to turn into the frowning face.
    virtual void answeredWrong(int animal, const QString &word, Gesture how)
    {
        Q_UNUSED(animal);
        Q_UNUSED(word);
        Q_UNUSED(how);
    }
    // The report is printed: every animal has been named.
    virtual void gameFinished() {}
};

// Tells every listener in the order they were added.
class GameObservers final : public GameObserver
{
public:
    void add(GameObserver *observer) { m_observers.append(observer); }
    void remove(GameObserver *observer) { m_observers.removeAll(observer); }

    void gameStarted() override
    {
        for (GameObserver *o : m_observers)
            o->gameStarted();
    }
    void turnShown(int animal, const QString &rightName, const QStringList &words) override
    {
        for (GameObserver *o : m_observers)
            o->turnShown(animal, rightName, words);
    }
    void wordPicked(const QString &word) override
    {
        for (GameObserver *o : m_observers)
            o->wordPicked(word);
    }
    void answeredRight(int animal, const QString &name, Gesture how) override
    {
        for (GameObserver *o : m_observers)
            o->answeredRight(animal, name, how);
    }
    void answeredWrong(int animal, const QString &word, Gesture how) override
    {
        for (GameObserver *o : m_observers)
            o->answeredWrong(animal, word, how);
    }
    void gameFinished() override
    {
        for (GameObserver *o : m_observers)
            o->gameFinished();
    }

private:
    QList<GameObserver *> m_observers;
};
