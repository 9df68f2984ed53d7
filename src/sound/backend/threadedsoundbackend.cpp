// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "threadedsoundbackend.h"

#include "audioplayer.h"
#include "soundworker.h"

ThreadedSoundBackend::ThreadedSoundBackend(QObject *parent)
    : QObject(parent), m_worker(new SoundWorker), m_player(new AudioPlayer)
{
    m_speechThread.setObjectName(QStringLiteral("barnyvale speech"));
    m_audioThread.setObjectName(QStringLiteral("barnyvale audio"));
    // Neither object has a parent, which lets it move to its thread. Each is deleted on its own
    // thread when that thread finishes.
    m_worker->moveToThread(&m_speechThread);
    m_player->moveToThread(&m_audioThread);
    connect(&m_speechThread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(&m_audioThread, &QThread::finished, m_player, &QObject::deleteLater);
    m_speechThread.start();
    m_audioThread.start();
    // Queued, so connecting to the sound server and readying the synthesiser happen off the GUI
    // thread. Every later call on each thread queues behind these.
    QMetaObject::invokeMethod(m_player, [player = m_player] { player->start(); });
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->start(); });
}

ThreadedSoundBackend::~ThreadedSoundBackend()
{
    // In the order the sound flows: a name the speech thread is still rendering is handed to
    // the player, which must outlive it.
    m_speechThread.quit();
    // The worker must have finished before the audio thread quits, so that samples it posts still
    // find a running player.
    m_speechThread.wait();
    m_audioThread.quit();
    m_audioThread.wait();
}

void ThreadedSoundBackend::prepare(const ClipSequence &clips)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, clips] { worker->prepare(clips); });
}

void ThreadedSoundBackend::play(const ClipSequence &clips)
{
    // Tickets are taken on the GUI thread, so they record the order of the calls. The player can
    // get stop(2) before the samples of an earlier play(1), because rendering takes time.
    const quint64 ticket = ++m_ticket;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, player = m_player, ticket, clips] {
        // Rendering runs on the speech thread, and the samples are then posted to the audio
        // thread. The lambdas capture the clips and samples by value.
        const QByteArray samples = worker->render(clips);
        QMetaObject::invokeMethod(player,
                                  [player, ticket, samples] { player->play(ticket, samples); });
    });
}

void ThreadedSoundBackend::stop()
{
    const quint64 ticket = ++m_ticket;
    QMetaObject::invokeMethod(m_player, [player = m_player, ticket] { player->stop(ticket); });
}

bool ThreadedSoundBackend::waitUntilIdle(bool *hasOutput, bool *hasSpeech)
{
    bool speech = false, output = false;
    // The speech thread first: what it renders goes on to the audio thread.
    QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { return worker->start(); }, Qt::BlockingQueuedConnection,
            &speech);
    QMetaObject::invokeMethod(
            m_player, [player = m_player] { return player->start(); }, Qt::BlockingQueuedConnection,
            &output);
    if (hasOutput)
        *hasOutput = output;
    if (hasSpeech)
        *hasSpeech = speech;
    return output || speech;
}
