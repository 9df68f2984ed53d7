// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound plugin: Qt Multimedia and eSpeak NG are loaded with it, after the first frame,
// never at start-up.

#include "threadedsoundbackend.h"

class SoundPlugin : public ThreadedSoundBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundBackend_iid)
    Q_INTERFACES(SoundBackend)
};

#include "soundplugin.moc"
