// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundworker.h"

#include "pcm.h"

#include <QFile>

namespace {
// A few games' worth of renamed words; the recordings take about 2.5 MB in all.
constexpr qsizetype CacheLimit = 400;
} // namespace

// Called again by make() for each speech clip not yet cached: SpeechSynth::start starts eSpeak
// only once per process, and each later call just returns whether it is ready.
bool SoundWorker::start()
{
    return m_synth.start();
}

void SoundWorker::prepare(const ClipSequence &clips)
{
    // Only fills the cache; the samples are thrown away, so a later render of the same clips finds
    // them already made.
    for (const Clip &clip : clips)
        samples(clip);
}

QByteArray SoundWorker::render(const ClipSequence &clips)
{
    QByteArray out;
    for (const Clip &clip : clips) {
        const QByteArray part = samples(clip);
        // A clip that could not be had adds nothing, not even a gap: for A, an empty B and C, the
        // result is A, 150 ms, C, then 300 ms.
        if (part.isEmpty())
            continue;
        if (!out.isEmpty())
            out.append(Pcm::silence(GapMs));
        out.append(part);
    }
    // When no clip gave samples, the result stays empty with no tail.
    if (!out.isEmpty())
        out.append(Pcm::silence(TailMs));
    return out;
}

QByteArray SoundWorker::samples(const Clip &clip)
{
    const auto found = m_cache.constFind(clip);
    if (found != m_cache.cend())
        return *found;
    // At 400 entries the whole cache is dropped rather than one entry. An empty result is cached
    // too, so a failed clip is not tried again until then.
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    const QByteArray made = make(clip);
    m_cache.insert(clip, made);
    return made;
}

QByteArray SoundWorker::make(const Clip &clip)
{
    switch (clip.kind) {
    case Clip::Kind::Mistake:
        return Pcm::mistakeTone();
    case Clip::Kind::Recording: {
        QFile file(clip.source);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // A file in any other format gives empty samples, which are cached like any others.
        return Pcm::trimLeadIn(Pcm::fromWave(file.readAll()).value_or(QByteArray()));
    }
    case Clip::Kind::Speech:
        if (!start())
            return {};
        return Pcm::trimLeadIn(m_synth.say(clip.source, clip.voices, clip.riverPlate));
    }
    // Reached only for a value outside the three kinds.
    return {};
}
