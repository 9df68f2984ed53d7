// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

// Every sound the game plays is 16-bit signed mono at 22 050 Hz, the rate of the bundled
// recordings and of the speech synthesiser, so sounds join without resampling.
namespace Pcm {
inline constexpr int SampleRate = 22050;
inline constexpr int BytesPerSample = 2;

// The samples of a WAVE file in that format; nothing for any other file.
std::optional<QByteArray> fromWave(const QByteArray &file);

// A WAVE file of these samples (for tests and for listening).
QByteArray toWave(const QByteArray &samples);

QByteArray silence(int milliseconds);

// The sound of a wrong answer: two soft notes, the second lower, well below the loudness of
// speech.
QByteArray mistakeTone();

// The synthesiser's words made to sit with the recordings: the silence around them cut to
// what the recordings keep, faded in and out, and brought to their loudness.
QByteArray shapeSpeech(const QByteArray &samples);

// The quiet before a sound cut to a few milliseconds, so that it is heard as soon as it
// plays: a name starts with its word's growth, not after the recording's lead-in.
QByteArray trimLeadIn(const QByteArray &samples);

// Loudness measures, in full-scale units (1.0 is the largest sample).
double peak(const QByteArray &samples);
double rms(const QByteArray &samples);
} // namespace Pcm
