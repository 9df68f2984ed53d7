// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Samples become doubles by dividing by 32768, so -32768 maps to exactly -1.0 and 32767 to just
// under 1.0.
constexpr double FullScale = 32768.0;

// Reads the bytes in place as 16-bit samples, with no copy.
const qint16 *begin(const QByteArray &samples)
{
    return reinterpret_cast<const qint16 *>(samples.constData());
}

// A trailing odd byte is not counted as a sample.
qsizetype count(const QByteArray &samples)
{
    return samples.size() / Pcm::BytesPerSample;
}

// Widens to qsizetype before multiplying, so the sample rate times a long duration does not
// overflow int; 10 ms gives a hundredth of the sample rate.
constexpr qsizetype samplesIn(int milliseconds)
{
    return qsizetype(Pcm::SampleRate) * milliseconds / 1000;
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// One soft note: a sine with a little of its octave for warmth, a quick rise and a long
// fall, so it never clicks and never sounds like an alarm.
void addNote(std::vector<double> &out, qsizetype start, double frequency, int milliseconds,
             double level)
{
    // Notes are added into out rather than written over it, so overlapping notes mix.
    const qsizetype n = samplesIn(milliseconds);
    const qsizetype attack = samplesIn(12);
    // A note that would run past the end of out is cut off there, not written beyond it.
    for (qsizetype i = 0; i < n && start + i < qsizetype(out.size()); ++i) {
        const double t = double(i) / Pcm::SampleRate;
        const double rise = i < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * i / attack) : 1.0;
        // The exponential decay is multiplied by a linear ramp, so the fall reaches zero at the
        // note's end instead of stopping abruptly.
        const double fall = std::exp(-3.0 * double(i) / n) * (1.0 - double(i) / n);
        const double wave = std::sin(2 * std::numbers::pi * frequency * t)
                            + 0.2 * std::sin(4 * std::numbers::pi * frequency * t);
        // The octave is weighted 0.2, so the two sines together peak at no more than 1.2; dividing
        // by 1.2 keeps the note within level.
        out[std::size_t(start + i)] += level * rise * fall * wave / 1.2;
    }
}

QByteArray fromDoubles(const std::vector<double> &values)
{
    QByteArray samples(qsizetype(values.size()) * Pcm::BytesPerSample, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(samples.data());
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = qint16(std::clamp(std::lround(values[i] * FullScale), -32768L, 32767L));
    return samples;
}
} // namespace

// Walks the RIFF chunks after the 12-byte header and accepts only one layout: PCM format 1, mono,
// the player's sample rate and 16 bits. A data chunk before fmt, a chunk longer than the bytes
// left, or no data chunk all give nullopt.
std::optional<QByteArray> Pcm::fromWave(const QByteArray &file)
{
    const char *data = file.constData();
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    bool formatOk = false;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = le32(data + at + 4);
        const qsizetype body = at + 8;
        // Checked against the bytes that remain, so body plus size never reaches past the end of
        // the file.
        if (size > file.size() - body)
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16)
                return std::nullopt;
            // Offsets in the fmt body: 0 is the format tag, 2 the channel count, 4 the sample rate
            // and 14 the bits per sample.
            formatOk = le16(data + body) == 1 && le16(data + body + 2) == 1
                       && le32(data + body + 4) == quint32(SampleRate)
                       && le16(data + body + 14) == 16;
        } else if (id == "data") {
            if (!formatOk)
                return std::nullopt;
            // The data is trimmed to whole samples, so an odd final byte is dropped.
            return file.mid(body, size - size % BytesPerSample);
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        at = body + size + size % 2;
    }
    return std::nullopt;
}

QByteArray Pcm::toWave(const QByteArray &samples)
{
    QByteArray out;
    out.append("RIFF");
    // 36 counts the bytes after this field and before the samples: "WAVE" (4), the fmt header and
    // body (8 + 16) and the data header (8).
    put32(out, quint32(36 + samples.size()));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, SampleRate);
    // Byte rate, then block align; both equal the per-sample figures because the output is mono.
    put32(out, SampleRate * BytesPerSample);
    put16(out, BytesPerSample);
    put16(out, 16);
    out.append("data");
    put32(out, quint32(samples.size()));
    out.append(samples);
    return out;
}

QByteArray Pcm::silence(int milliseconds)
{
    return QByteArray(samplesIn(milliseconds) * BytesPerSample, '\0');
}

QByteArray Pcm::mistakeTone()
{
    // A falling fourth, C5 to G4, about -14 dBFS at its loudest: speech peaks near -1 dBFS.
    constexpr double Level = 0.2;
    // 420 ms is the second note's start at 150 ms plus its 270 ms, so the two notes overlap for 20
    // ms.
    std::vector<double> values(std::size_t(samplesIn(420)), 0.0);
    addNote(values, 0, 523.25, 170, Level);
    addNote(values, samplesIn(150), 392.0, 270, Level);
    return fromDoubles(values);
}

QByteArray Pcm::shapeSpeech(const QByteArray &samples)
{
    // As the bundled recordings were made: frames more than 40 dB below the loudest 10 ms are
    // silence; 40 ms are kept before the sound and 100 ms after it; 10 ms fade in, 30 ms fade
    // out; the level matched to theirs without going above -1 dBFS.
    const qint16 *in = begin(samples);
    const qsizetype n = count(samples);
    const qsizetype frame = samplesIn(10);
    // Returns nothing when the input is shorter than one frame, or when every frame is silent.
    if (n < frame)
        return {};
    std::vector<double> energy;
    for (qsizetype at = 0; at + frame <= n; at += frame) {
        double sum = 0;
        for (qsizetype i = at; i < at + frame; ++i)
            sum += double(in[i]) * in[i];
        energy.push_back(sum / frame);
    }
    const double loudest = *std::max_element(energy.cbegin(), energy.cend());
    if (loudest <= 0)
        return {};
    // Energy is a power, so a ratio of 1e-4 is 40 dB.
    const double threshold = loudest * 1e-4; // -40 dB
    const auto first = std::find_if(energy.cbegin(), energy.cend(),
                                    [threshold](double e) { return e > threshold; });
    const auto last = std::find_if(energy.crbegin(), energy.crend(),
                                   [threshold](double e) { return e > threshold; });
    // Starts 40 ms before the first loud frame, clamped at zero; a first loud frame at index 5
    // starts at 50 ms, so shaping starts at 10 ms.
    const qsizetype from =
            std::max<qsizetype>(0, (first - energy.cbegin()) * frame - samplesIn(40));
    // crend() minus last is one past the index of the last loud frame, so this is that frame's end
    // plus 100 ms, clamped to n.
    const qsizetype to = std::min<qsizetype>(n, (energy.crend() - last) * frame + samplesIn(100));

    double sum = 0, top = 0;
    for (qsizetype i = from; i < to; ++i) {
        sum += double(in[i]) * in[i];
        top = std::max(top, std::abs(double(in[i])));
    }
    const double level = std::sqrt(sum / double(to - from));
    constexpr double TargetRms = 0.115 * FullScale; // about the recordings' loudness
    constexpr double MaxPeak = 0.891 * FullScale;   // -1 dBFS
    // Takes the smaller gain, so the loudness is matched unless that would push the peak above -1
    // dBFS. The range holds a loud frame, so level and top are above zero.
    const double gain = std::min(TargetRms / level, MaxPeak / top);

    const qsizetype fadeIn = samplesIn(10), fadeOut = samplesIn(30);
    const qsizetype length = to - from;
    std::vector<double> values(static_cast<std::size_t>(length));
    for (qsizetype i = 0; i < length; ++i) {
        double g = gain;
        if (i < fadeIn)
            g *= double(i) / fadeIn;
        // The fade-out reaches zero on the last sample.
        if (length - 1 - i < fadeOut)
            g *= double(length - 1 - i) / fadeOut;
        values[std::size_t(i)] = in[from + i] * g / FullScale;
    }
    return fromDoubles(values);
}

QByteArray Pcm::trimLeadIn(const QByteArray &samples)
{
    constexpr int Quiet = 100; // about -50 dBFS
    const qint16 *in = begin(samples);
    const qsizetype n = count(samples);
    qsizetype first = 0;
    while (first < n && std::abs(int(in[first])) <= Quiet)
        ++first;
    const qsizetype from = std::max<qsizetype>(0, first - samplesIn(5));
    // The input is returned unchanged when the 5 ms kept before the sound already reaches the
    // start, or when every sample is quiet.
    if (from == 0 || first == n)
        return samples;
    QByteArray out = samples.mid(from * BytesPerSample);
    // A short fade, so the cut never clicks.
    auto *values = reinterpret_cast<qint16 *>(out.data());
    const qsizetype fade = std::min(count(out), samplesIn(3));
    for (qsizetype i = 0; i < fade; ++i)
        values[i] = qint16(values[i] * i / fade);
    return out;
}

double Pcm::peak(const QByteArray &samples)
{
    const qint16 *in = begin(samples);
    int top = 0;
    // An empty input gives a peak of 0.
    for (qsizetype i = 0; i < count(samples); ++i)
        top = std::max(top, std::abs(int(in[i])));
    return top / FullScale;
}

double Pcm::rms(const QByteArray &samples)
{
    const qint16 *in = begin(samples);
    const qsizetype n = count(samples);
    if (n == 0)
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(in[i]) * in[i];
    return std::sqrt(sum / double(n)) / FullScale;
}
