// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechsynth.h"

#include "pcm.h"
#include "sound/soundlibrary.h"

#include <QMutex>

#include <espeak-ng/speak_lib.h>

namespace {
QMutex s_lock;
// Under the lock.
bool s_started = false;
bool s_ready = false;
QString s_voice;

// The speed of the bundled synthetic names, a little slower than the default for young ears.
constexpr int WordsPerMinute = 140;

int collect(short *samples, int count, espeak_EVENT *events)
{
    if (samples && count > 0 && events && events->user_data) {
        auto *out = static_cast<QByteArray *>(events->user_data);
        out->append(reinterpret_cast<const char *>(samples), count * Pcm::BytesPerSample);
    }
    return 0; // go on
}

bool setVoice(const QString &voice)
{
    if (voice == s_voice)
        return true;
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
        return false;
    s_voice = voice;
    return true;
}

QString firstVoice(const QStringList &voices)
{
    for (const QString &voice : voices) {
        if (setVoice(voice))
            return voice;
    }
    return {};
}

// In the voice set last.
QString phonemesOf(const QString &words)
{
    const QByteArray text = words.toUtf8();
    const void *at = text.constData();
    QStringList clauses;
    // One clause at a time; the pointer is cleared after the last.
    while (at) {
        const char *said = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
        if (!said)
            break;
        const QString clause = QString::fromUtf8(said).trimmed();
        if (!clause.isEmpty())
            clauses.append(clause);
    }
    return clauses.join(QLatin1Char(' '));
}
} // namespace

bool SpeechSynth::start()
{
    const QMutexLocker lock(&s_lock);
    if (!s_started) {
        s_started = true;
        // Without DONT_EXIT a missing data folder would end the whole program.
        const int rate =
                espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        s_ready = rate == Pcm::SampleRate;
        if (s_ready) {
            espeak_SetSynthCallback(collect);
            espeak_SetParameter(espeakRATE, WordsPerMinute, 0);
        }
    }
    m_ready = s_ready;
    return m_ready;
}

QString SpeechSynth::voiceFor(const QStringList &voices)
{
    const QMutexLocker lock(&s_lock);
    return m_ready ? firstVoice(voices) : QString();
}

QString SpeechSynth::phonemes(const QString &words, const QString &voice)
{
    const QMutexLocker lock(&s_lock);
    return m_ready && setVoice(voice) ? phonemesOf(words) : QString();
}

QByteArray SpeechSynth::say(const QString &words, const QStringList &voices, bool riverPlate)
{
    const QMutexLocker lock(&s_lock);
    if (!m_ready || firstVoice(voices).isEmpty())
        return {};
    QByteArray text;
    unsigned int flags = espeakCHARS_UTF8;
    if (riverPlate) {
        const QString said = phonemesOf(words);
        if (said.isEmpty())
            return {};
        // No phoneme is written with the closing brackets.
        text = QByteArrayLiteral("[[") + SoundLibrary::riverPlatePhonemes(said).toUtf8()
               + QByteArrayLiteral("]]");
        flags |= espeakPHONEMES;
    } else {
        text = words.toUtf8();
    }
    QByteArray samples;
    if (espeak_Synth(text.constData(), size_t(text.size() + 1), 0, POS_CHARACTER, 0, flags, nullptr,
                     &samples)
        != EE_OK)
        return {};
    return Pcm::shapeSpeech(samples);
}
