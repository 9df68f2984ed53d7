// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// The tests' ears: records what the test sound server's null sink plays, through its monitor
// (parec, 16-bit mono at 22 050 Hz), on a thread of its own so that nothing is lost while the
// test waits on other tools. Every block keeps the time it arrived, so a sound can be placed
// against the screen's changes.
class SinkRecorder
{
public:
    static constexpr int Rate = 22050;

    SinkRecorder();
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder &) = delete;
    SinkRecorder &operator=(const SinkRecorder &) = delete;

    // The null sink of the server that scripts/with-pulseaudio.sh started; empty outside one.
    static QString sink();

    // Starts recording and returns once samples flow; false with error() when they do not.
    bool start();
    void stop();
    QString error() const { return m_error; }

    // What has been recorded so far.
    QByteArray samples() const;
    qsizetype sampleCount() const;
    // When a sample was recorded, on the steady clock in nanoseconds, and the sample recorded
    // at a time.
    qint64 timeOf(qsizetype sample) const;
    qsizetype sampleAt(qint64 nanoseconds) const;
    static qint64 now();

private:
    void append(const QByteArray &data, qint64 arrived);

    mutable QMutex m_mutex;
    QByteArray m_samples;
    QList<QPair<qsizetype, qint64>> m_blocks; // samples recorded at the end of each, arrival
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_failed = false;
    QString m_error;
};

// Measures of recorded sound, in full-scale units.
namespace SoundMeasure {
// 16-bit samples [from, to) as numbers in [-1, 1).
QList<float> values(const QByteArray &samples, qsizetype from = 0, qsizetype to = -1);
float peak(const QList<float> &values);
float rms(const QList<float> &values);
// The first sample louder than threshold, or -1.
qsizetype firstAbove(const QList<float> &values, float threshold);
// The strength of a frequency in the values, as the amplitude of its sine.
float toneAmplitude(const QList<float> &values, double frequency, int rate);
// How well the reference occurs in the recording: the best normalised cross-correlation
// (1 = the same waveform) and where it starts, in samples of the recording. Both are
// searched at a quarter of their rate, which keeps the speech band and is quick; the place
// found is then settled at the full rate.
struct Match
{
    double correlation = 0;
    qsizetype at = -1;
};
Match find(const QList<float> &recording, const QList<float> &reference);
} // namespace SoundMeasure
