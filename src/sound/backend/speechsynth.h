// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The speech synthesiser (eSpeak NG), for names no recording covers. The library keeps one
// state for the whole process, started once and never ended (ending it and starting again
// hangs), so every call holds one lock.
class SpeechSynth
{
public:
    // Finds the voices and readies the synthesiser; false when it cannot be used.
    bool start();
    bool isReady() const { return m_ready; }

    // The first of these voices the synthesiser has; empty when it has none.
    QString voiceFor(const QStringList &voices);

    // The words said in the first voice of the list the synthesiser has, as samples at
    // Pcm::SampleRate; empty when nothing could be said.
    QByteArray say(const QString &words, const QStringList &voices, bool riverPlate);

    // The synthesiser's phonemes for the words in that voice, as its [[...]] input reads them.
    QString phonemes(const QString &words, const QString &voice);

private:
    bool m_ready = false;
};
