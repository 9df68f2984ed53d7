// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audioplayer.h"

#include "pcm.h"
#include "quietthread.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

AudioPlayer::AudioPlayer(QObject *parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer()
{
    const QuietThread quiet;
    halt();
    delete m_sink;
}

bool AudioPlayer::start()
{
    // The library reports a missing server on the console; a game without sound is normal.
    const QuietThread quiet;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    // Sounds follow the desktop when it moves its default output, to headphones say.
    if (m_sink && device == m_device)
        return true;
    delete m_sink;
    m_device = device;
    QAudioFormat format;
    format.setSampleRate(Pcm::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(Pcm::SampleRate * Pcm::BytesPerSample * BufferMs / 1000);
    // Queued: the sink reports the end of a sound from inside its own calls.
    connect(m_sink, &QAudioSink::stateChanged, this, &AudioPlayer::stateChanged,
            Qt::QueuedConnection);
    return true;
}

void AudioPlayer::play(quint64 ticket, const QByteArray &samples)
{
    if (ticket < m_ticket)
        return;
    m_ticket = ticket;
    const QuietThread quiet;
    halt();
    if (samples.isEmpty() || !start())
        return;
    m_samples = samples;
    m_buffer.setBuffer(&m_samples);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->start(&m_buffer);
}

void AudioPlayer::stop(quint64 ticket)
{
    if (ticket < m_ticket)
        return;
    m_ticket = ticket;
    const QuietThread quiet;
    halt();
}

void AudioPlayer::halt()
{
    if (m_sink && m_sink->state() != QAudio::StoppedState)
        m_sink->stop();
    m_buffer.close();
}

// Once a sound has been read to its end the output is closed, so nothing ticks while the
// game waits. The sound ends in silence, so the little still buffered is not missed.
void AudioPlayer::stateChanged(QAudio::State state)
{
    // An underrun on a busy machine is idle too, but with samples left to play.
    if (state != QAudio::IdleState || !m_sink || m_sink->state() != QAudio::IdleState
        || !m_buffer.isOpen() || !m_buffer.atEnd())
        return;
    const QuietThread quiet;
    halt();
}
