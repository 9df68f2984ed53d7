// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "soundcues.h"

#include <QPointer>

class Form1;
class QObject;
class QWidget;

// The game's sound as the window holds it: the cues listening to the game, the back end once
// its plugin is loaded, and the Sound page of the Parents window.
class GameSound
{
public:
    explicit GameSound(Form1 &form);
    ~GameSound();
    GameSound(const GameSound &) = delete;
    GameSound &operator=(const GameSound &) = delete;

    // Takes the sound plugin's root object; nullptr (no plugin) leaves the game silent.
    void attachBackend(QObject *plugin);
    bool hasBackend() const { return m_cues.backend() != nullptr; }

    SoundCues &cues() { return m_cues; }
    // A new Sound page for the Parents window, showing the choices in force.
    QWidget *createPage();

private:
    Form1 &m_form;
    SoundCues m_cues;
    QPointer<QObject> m_plugin;
};
