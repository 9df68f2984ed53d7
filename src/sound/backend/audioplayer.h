// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudio>
#include <QAudioDevice>
#include <QBuffer>
#include <QByteArray>
#include <QObject>

class QAudioSink;

// Plays samples on the desktop's sound output, on a thread of its own. The output is open
// only while something plays, so a waiting game costs nothing. With no sound server or no
// device it stays silent, and says nothing about it.
class AudioPlayer : public QObject
{
    Q_OBJECT

public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    // Connects to the sound server and opens the desktop's default output; false when there
    // is none to play on.
    bool start();

    // Sounds are numbered in the order they were asked for: a later one stops an earlier
    // one, and an earlier one that arrives late is dropped.
    void play(quint64 ticket, const QByteArray &samples);
    void stop(quint64 ticket);

    // Samples ask for this much buffering on the server: enough to ride out a busy moment,
    // little enough that a name starts with its word.
    static constexpr int BufferMs = 120;

private:
    void stateChanged(QAudio::State state);
    void halt();

    QAudioSink *m_sink = nullptr;
    QAudioDevice m_device;
    QByteArray m_samples;
    QBuffer m_buffer;
    quint64 m_ticket = 0;
};
