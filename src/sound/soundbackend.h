// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"

#include <QtPlugin>

// What plays the sounds: the sound plugin, or a test's recorder. Every call comes on the GUI
// thread and returns at once; the work happens elsewhere, and a back end without a device or
// a voice simply stays silent.
class SoundBackend
{
public:
    virtual ~SoundBackend() = default;

    // Gets these clips ready ahead of time, so that playing them later starts at once.
    virtual void prepare(const ClipSequence &clips) = 0;
    // Stops whatever plays and plays these clips one after the other.
    virtual void play(const ClipSequence &clips) = 0;
    virtual void stop() = 0;
};

#define SoundBackend_iid "io.github.barnyvale.SoundBackend/1"
Q_DECLARE_INTERFACE(SoundBackend, SoundBackend_iid)
