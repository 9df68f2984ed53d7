// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamesound.h"

#include "form/form1.h"
#include "soundbackend.h"
#include "soundpage.h"

#include <QObject>

GameSound::GameSound(Form1 &form) : m_form(form), m_cues(form.state().menus, QLocale::system())
{
    // Registered for the object's life; the destructor removes it before the cues are destroyed.
    m_form.observers().add(&m_cues);
}

GameSound::~GameSound()
{
    m_form.observers().remove(&m_cues);
    // The pointer is cleared before the plugin is deleted, so the cues never keep a deleted back
    // end.
    m_cues.setBackend(nullptr);
    // Its threads end before the window's state goes.
    delete m_plugin.data();
}

void GameSound::attachBackend(QObject *plugin)
{
    SoundBackend *backend = qobject_cast<SoundBackend *>(plugin);
    // An object without the interface is ignored, and any earlier back end stays.
    if (!backend)
        return;
    // A QPointer is null once its object is gone, and deleting null does nothing.
    delete m_plugin.data();
    m_plugin = plugin;
    m_cues.setBackend(backend);
}

QWidget *GameSound::createPage()
{
    return new SoundPage(m_cues);
}
