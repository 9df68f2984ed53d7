// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/clip.h"
#include "speechsynth.h"

#include <QHash>
#include <QObject>

#include <functional>

// Turns clips into samples, on a thread of its own: the recordings are read from the
// resources and the other words synthesised, each once and then kept.
class SoundWorker : public QObject
{
    Q_OBJECT

public:
    explicit SoundWorker(QObject *parent = nullptr) : QObject(parent) {}

    // Readies the synthesiser; false when there is none (the recordings still play).
    bool start();

    void prepare(const ClipSequence &clips);
    // The clips one after the other, a short breath between them and silence at the end,
    // so that the sound device's last buffer ends in silence however it is cut.
    QByteArray render(const ClipSequence &clips);

    // The samples of one clip; empty when it cannot be had.
    QByteArray samples(const Clip &clip);

    static constexpr int GapMs = 150;
    static constexpr int TailMs = 300;

private:
    QByteArray make(const Clip &clip);

    SpeechSynth m_synth;
    QHash<Clip, QByteArray> m_cache;
};
