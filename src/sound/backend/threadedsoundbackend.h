// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/soundbackend.h"

#include <QObject>
#include <QThread>

class AudioPlayer;
class SoundWorker;

// The real back end: samples are made on one thread and played on another, so neither the
// synthesiser nor the sound server ever holds the game's thread, and a long word being
// synthesised never starves the sound that plays.
class ThreadedSoundBackend : public QObject, public SoundBackend
{
    Q_OBJECT
    Q_INTERFACES(SoundBackend)

public:
    // Starts both threads, which connect to the sound server and ready the synthesiser.
    explicit ThreadedSoundBackend(QObject *parent = nullptr);
    ~ThreadedSoundBackend() override;

    void prepare(const ClipSequence &clips) override;
    void play(const ClipSequence &clips) override;
    void stop() override;

    // For tests: waits until both threads have done what was asked of them so far. Whether
    // there is a sound output, and whether there is a synthesiser.
    bool waitUntilIdle(bool *hasOutput = nullptr, bool *hasSpeech = nullptr);

private:
    QThread m_speechThread;
    QThread m_audioThread;
    SoundWorker *m_worker;
    AudioPlayer *m_player;
    quint64 m_ticket = 0;
};
