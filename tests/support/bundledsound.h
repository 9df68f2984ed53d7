// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's own recordings, looked for in what the sound server's sink played.

#include "sinkrecorder.h"
#include "sound/backend/pcm.h"

#include <QFile>
#include <QString>

namespace BundledSound {
// A bundled recording found in a recording of the sink, resampled twice on the way.
constexpr double SameRecording = 0.8;

// The recording at path (a resource of the game), as numbers; empty when it cannot be read.
inline QList<float> values(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SoundMeasure::values(Pcm::fromWave(file.readAll()).value_or(QByteArray()));
}

// A match as a failing check reports it.
inline QString describe(const SoundMeasure::Match &match)
{
    return QStringLiteral("correlation %1 at %2 ms")
            .arg(match.correlation, 0, 'f', 2)
            .arg(match.at * 1000 / SinkRecorder::Rate);
}
} // namespace BundledSound
