// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sinkrecorder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include <sys/prctl.h>

#include <csignal>

SinkRecorder::SinkRecorder() = default;

SinkRecorder::~SinkRecorder()
{
    stop();
}

QString SinkRecorder::sink()
{
    return qEnvironmentVariable("BARNYVALE_TEST_SINK");
}

qint64 SinkRecorder::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

bool SinkRecorder::start()
{
    // Without the variable that names the sink there is no monitor to record, so nothing starts.
    if (sink().isEmpty()) {
        m_error = QStringLiteral("no test sound server (run under scripts/with-pulseaudio.sh)");
        return false;
    }
    // Clears the flags from an earlier run; samples and blocks recorded before are kept, not
    // cleared.
    m_stopping = false;
    m_failed = false;
    m_thread.reset(QThread::create([this] {
        QProcess parec;
        // Short blocks: each one's arrival time dates its samples.
        parec.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // Raw 16-bit little-endian mono at Rate from the sink's monitor; the 10 ms latency keeps
        // blocks short.
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=%1.monitor").arg(sink()), QStringLiteral("--raw"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                     QStringLiteral("--rate=%1").arg(Rate), QStringLiteral("--latency-msec=10")});
        // Setting m_failed lets start()'s wait below give up at once instead of waiting out its
        // deadline.
        if (!parec.waitForStarted(5000)) {
            m_failed = true;
            return;
        }
        // Waits at most 50 ms per turn, so a stop() request is noticed within about that long;
        // each block is stamped with now() as soon as it is read.
        while (!m_stopping) {
            if (parec.waitForReadyRead(50))
                append(parec.readAllStandardOutput(), now());
            else if (parec.state() == QProcess::NotRunning) {
                m_failed = true;
                return;
            }
        }
        // Asks politely first, then kills parec if it has not finished within two seconds.
        parec.terminate();
        if (!parec.waitForFinished(2000))
            parec.kill();
        parec.waitForFinished(2000);
    }));
    m_thread->start();
    const QDeadlineTimer deadline(10000);
    // Returns as soon as the first sample arrives; waits up to ten seconds or until the thread
    // reports failure.
    while (sampleCount() == 0 && !deadline.hasExpired() && !m_failed)
        QThread::msleep(10);
    if (sampleCount() == 0) {
        m_error = QStringLiteral("parec recorded nothing from %1.monitor").arg(sink());
        // Joins the recording thread, which may still be running when the deadline passed.
        stop();
        return false;
    }
    return true;
}

void SinkRecorder::stop()
{
    if (!m_thread)
        return;
    m_stopping = true;
    m_thread->wait();
    m_thread.reset();
}

void SinkRecorder::append(const QByteArray &data, qint64 arrived)
{
    const QMutexLocker lock(&m_mutex);
    m_samples.append(data);
    // Stores the number of whole samples recorded once this block is in (bytes / 2, so an odd
    // trailing byte counts only when the next block completes it) with the block's arrival time.
    m_blocks.append({m_samples.size() / 2, arrived});
}

QByteArray SinkRecorder::samples() const
{
    const QMutexLocker lock(&m_mutex);
    // Drops an odd trailing byte so the result holds whole 16-bit samples only.
    return m_samples.left(m_samples.size() - m_samples.size() % 2);
}

qsizetype SinkRecorder::sampleCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_samples.size() / 2;
}

qint64 SinkRecorder::timeOf(qsizetype sample) const
{
    const QMutexLocker lock(&m_mutex);
    if (m_blocks.isEmpty())
        return 0;
    // Takes the first block that ends after the sample and counts back from its arrival at Rate: a
    // block ending at 22050 that arrived at T places sample 11025 at T − 0.5 s.
    for (const auto &[end, arrived] : m_blocks) {
        if (sample < end)
            return arrived - (end - sample) * 1'000'000'000LL / Rate;
    }
    // A sample past every block is placed forward from the last block's arrival at the same rate.
    const auto &[end, arrived] = m_blocks.last();
    return arrived + (sample - end) * 1'000'000'000LL / Rate;
}

qsizetype SinkRecorder::sampleAt(qint64 nanoseconds) const
{
    const QMutexLocker lock(&m_mutex);
    // The inverse of timeOf(): the first block arriving at or after the time, counted back at Rate
    // and clamped at 0; a time after every block gives the current sample count.
    for (const auto &[end, arrived] : m_blocks) {
        if (nanoseconds <= arrived)
            return std::max<qsizetype>(0, end - (arrived - nanoseconds) * Rate / 1'000'000'000LL);
    }
    return m_samples.size() / 2;
}

QList<float> SoundMeasure::values(const QByteArray &samples, qsizetype from, qsizetype to)
{
    // Reads the bytes as native-endian 16-bit samples, matching parec's s16le on a little-endian
    // host.
    const auto *in = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype n = samples.size() / 2;
    // A negative or too large `to` means the end; `from` is then clamped into [0, to].
    if (to < 0 || to > n)
        to = n;
    from = std::clamp<qsizetype>(from, 0, to);
    QList<float> out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        out.append(in[i] / 32768.0f);
    return out;
}

float SoundMeasure::peak(const QList<float> &values)
{
    float top = 0;
    for (const float v : values)
        top = std::max(top, std::abs(v));
    return top;
}

float SoundMeasure::rms(const QList<float> &values)
{
    if (values.isEmpty())
        return 0;
    double sum = 0;
    for (const float v : values)
        sum += double(v) * v;
    return float(std::sqrt(sum / double(values.size())));
}

qsizetype SoundMeasure::firstAbove(const QList<float> &values, float threshold)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (std::abs(values[i]) > threshold)
            return i;
    }
    return -1;
}

float SoundMeasure::toneAmplitude(const QList<float> &values, double frequency, int rate)
{
    if (values.isEmpty())
        return 0;
    // A single-frequency Fourier sum: for a sine of amplitude A over whole cycles, |re + i·im| is
    // A·N/2, so the factor 2/N gives A back.
    double re = 0, im = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double phase = 2 * std::numbers::pi * frequency * double(i) / rate;
        re += values[i] * std::cos(phase);
        im += values[i] * std::sin(phase);
    }
    return float(2 * std::sqrt(re * re + im * im) / double(values.size()));
}

SoundMeasure::Match SoundMeasure::find(const QList<float> &recording, const QList<float> &reference)
{
    constexpr int Step = 4;
    const auto reduce = [](const QList<float> &in) {
        QList<float> out;
        // Averages each group of Step samples; a leftover shorter group at the end is dropped.
        for (qsizetype i = 0; i + Step <= in.size(); i += Step) {
            float sum = 0;
            for (int k = 0; k < Step; ++k)
                sum += in[i + k];
            out.append(sum / Step);
        }
        return out;
    };
    const QList<float> r = reduce(recording), ref = reduce(reference);
    Match best;
    // No reference, or a recording shorter than it, gives correlation 0 at −1.
    if (ref.isEmpty() || r.size() < ref.size())
        return best;
    double refEnergy = 0;
    for (const float v : ref)
        refEnergy += double(v) * v;
    // A running sum of the recording's energy under the window.
    double energy = 0;
    for (qsizetype i = 0; i < ref.size(); ++i)
        energy += double(r[i]) * r[i];
    // Each step adds the sample entering the window and removes the one leaving it, so the energy
    // costs nothing extra per lag.
    for (qsizetype lag = 0; lag + ref.size() <= r.size(); ++lag) {
        if (lag > 0)
            energy += double(r[lag + ref.size() - 1]) * r[lag + ref.size() - 1]
                      - double(r[lag - 1]) * r[lag - 1];
        // A silent window has no shape to compare and would divide by zero.
        if (energy <= 1e-9)
            continue;
        double dot = 0;
        for (qsizetype i = 0; i < ref.size(); ++i)
            dot += double(r[lag + i]) * ref[i];
        const double c = dot / std::sqrt(energy * refEnergy);
        if (c > best.correlation)
            best = {c, lag * Step};
    }
    // at is still −1 when no window correlated above 0; there is no place to settle.
    if (best.at < 0)
        return best;
    // At a quarter of the rate the score depends on where the sound falls among the groups of
    // four: a sound rich in high notes can lose a quarter of it. Settle the place, and the
    // score, at the full rate around it.
    const auto correlationAt = [&](qsizetype at) {
        double dot = 0, e = 0, refE = 0;
        for (qsizetype i = 0; i < reference.size(); ++i) {
            dot += double(recording[at + i]) * reference[i];
            e += double(recording[at + i]) * recording[at + i];
            refE += double(reference[i]) * reference[i];
        }
        return e > 1e-9 && refE > 0 ? dot / std::sqrt(e * refE) : 0.0;
    };
    Match fine;
    // Searches Step samples either side of the coarse place at full rate, kept where the whole
    // reference still fits in the recording.
    const qsizetype from = std::max<qsizetype>(0, best.at - Step);
    const qsizetype to = std::min(recording.size() - reference.size(), best.at + Step);
    for (qsizetype at = from; at <= to; ++at) {
        const double c = correlationAt(at);
        if (c > fine.correlation)
            fine = {c, at};
    }
    // Falls back to the coarse result when no full-rate place scored above 0.
    return fine.at < 0 ? best : fine;
}
