// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program in a real window, beside a real sound server whose null sink is recorded
// (scripts/with-pulseaudio.sh): what a child hears is compared with the bundled recordings.
// Silence while the game waits; a right answer's name as the word grows, then the animal;
// one soft tone for a wrong answer; and a game that plays on, silent and on time, when no
// server is there at all.

#include "bundledsound.h"
#include "gamedriver.h"
#include "shell/application.h"
#include "sinkrecorder.h"
#include "sound/backend/pcm.h"
#include "sound/soundlibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
constexpr quint32 Seed = 20260;
constexpr qint64 Millisecond = 1'000'000;

using BundledSound::describe;
using BundledSound::SameRecording;
} // namespace

class TestE2eSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void silentWhileWaiting();
    void rightAnswerSaysTheNameAsTheWordGrows();
    void wrongAnswerGetsOneSoftTone();
    void withoutAServerTheGamePlaysOnSilently();
    void cleanupTestCase();

private:
    // What the sink played from `from` for the next milliseconds, once they have passed.
    QList<float> heard(qint64 from, int milliseconds);

    const QString m_program =
            qEnvironmentVariable("BARNYVALE_PROGRAM", QStringLiteral(BARNYVALE_PROGRAM));
    const QString m_evidenceDir = QDir::currentPath();
    XSession m_session;
    QTemporaryDir m_gameDir;
    QTemporaryDir m_modelDir;
    GameDriver m_driver {m_session, m_evidenceDir};
    SinkRecorder m_recorder;
    bool m_playing = false;
};

void TestE2eSound::initTestCase()
{
    if (SinkRecorder::sink().isEmpty())
        QSKIP("needs the test sound server: run under scripts/with-pulseaudio.sh");
    QVERIFY(m_gameDir.isValid() && m_modelDir.isValid());
    QVERIFY(QDir::setCurrent(m_modelDir.path()));
    QVERIFY2(m_recorder.start(), qPrintable(m_recorder.error()));
    QVERIFY2(m_session.startServer(), qPrintable(m_session.error()));
    QVERIFY2(m_driver.start(m_program, m_gameDir.path(), Seed), qPrintable(m_driver.error()));
    m_playing = true;
}

QList<float> TestE2eSound::heard(qint64 from, int milliseconds)
{
    const qint64 until = from + milliseconds * Millisecond;
    while (SinkRecorder::now() < until + 50 * Millisecond)
        QTest::qWait(20);
    const qsizetype first = m_recorder.sampleAt(from), last = m_recorder.sampleAt(until);
    return SoundMeasure::values(m_recorder.samples(), first, last);
}

// Before a game and with a turn on screen, the sink hears exact silence: nothing plays, and
// no stream is kept open to trickle anything.
void TestE2eSound::silentWhileWaiting()
{
    if (!m_playing)
        QSKIP("the game did not start");
    // The sound plugin loads after the first frame.
    QTest::qWait(1000);
    QCOMPARE(SoundMeasure::peak(heard(SinkRecorder::now(), 1500)), 0.0f);
    QVERIFY2(m_driver.clickMenu(MenuId::Start), qPrintable(m_driver.error()));
    QVERIFY2(m_driver.waitForPredictedWindow(QStringLiteral("first animal")),
             qPrintable(m_driver.error()));
    const QList<float> idle = heard(SinkRecorder::now(), 2000);
    QVERIFY(idle.size() > SinkRecorder::Rate * 19 / 10);
    QCOMPARE(SoundMeasure::peak(idle), 0.0f);
}

void TestE2eSound::rightAnswerSaysTheNameAsTheWordGrows()
{
    if (!m_playing)
        QSKIP("the game did not start");
    const WindowState &s = m_driver.predicted().state();
    const int animal = s.CurrentAnimal;
    QVERIFY(animal > 0);
    const std::optional<Clip> name =
            SoundLibrary::spokenWord(s.Label(1).caption(), SoundLanguage::English, QLocale::c());
    const std::optional<Clip> sound = SoundLibrary::animalSound(animal);
    QVERIFY(name && name->kind == Clip::Kind::Recording);
    const qint64 before = SinkRecorder::now();
    QVERIFY2(m_driver.doubleClickLabel(1), qPrintable(m_driver.error()));
    const qint64 clicked = SinkRecorder::now();
    const QList<float> answer = heard(before, 4000);
    const SoundMeasure::Match said = SoundMeasure::find(answer, BundledSound::values(name->source));
    QVERIFY2(said.correlation > SameRecording, qPrintable(describe(said)));
    // The name starts with the growth, which starts at the second click: a double-click lasts
    // about 100 ms here, and a busy test machine gets some slack.
    const qint64 start = m_recorder.timeOf(m_recorder.sampleAt(before) + said.at);
    QVERIFY2(start > before && start < clicked + 400 * Millisecond,
             qPrintable(QStringLiteral("the name started %1 ms after the double-click began, "
                                       "which took %2 ms")
                                .arg((start - before) / Millisecond)
                                .arg((clicked - before) / Millisecond)));
    if (sound) {
        const SoundMeasure::Match own =
                SoundMeasure::find(answer, BundledSound::values(sound->source));
        QVERIFY2(own.correlation > SameRecording, qPrintable(describe(own)));
        QVERIFY(own.at > said.at);
    }
    QVERIFY2(m_driver.waitForPredictedWindow(QStringLiteral("next animal")),
             qPrintable(m_driver.error()));
    QVERIFY(s.CurrentAnimal != animal);
}

void TestE2eSound::wrongAnswerGetsOneSoftTone()
{
    if (!m_playing)
        QSKIP("the game did not start");
    // Whatever still sounds from the last answer has ended.
    QTest::qWait(2500);
    const qint64 before = SinkRecorder::now();
    QVERIFY2(m_driver.doubleClickLabel(2), qPrintable(m_driver.error()));
    const QList<float> answer = heard(before, 2500);
    const QList<float> tone = SoundMeasure::values(Pcm::mistakeTone());
    const SoundMeasure::Match gentle = SoundMeasure::find(answer, tone);
    QVERIFY2(gentle.correlation > SameRecording, qPrintable(describe(gentle)));
    QVERIFY(SoundMeasure::peak(answer) < 0.3f);
    // Only that: silence before it and after it.
    QCOMPARE(SoundMeasure::peak(answer.mid(0, gentle.at - SinkRecorder::Rate / 50)), 0.0f);
    QCOMPARE(SoundMeasure::peak(answer.mid(gentle.at + tone.size() + SinkRecorder::Rate / 20)),
             0.0f);
    QVERIFY2(m_driver.waitForPredictedWindow(QStringLiteral("after the mistake")),
             qPrintable(m_driver.error()));
}

// The same game with the sound server out of reach: no message, no wait.
void TestE2eSound::withoutAServerTheGamePlaysOnSilently()
{
    if (!m_playing)
        QSKIP("the game did not start");
    m_session.stopProgram();
    m_playing = false;
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/barnyvale/native");
    const bool started = m_driver.start(m_program, m_gameDir.path(), Seed);
    qputenv("PULSE_SERVER", server);
    QVERIFY2(started, qPrintable(m_driver.error()));
    m_playing = true;
    QTest::qWait(1000);
    QVERIFY2(m_driver.clickMenu(MenuId::Start), qPrintable(m_driver.error()));
    QVERIFY2(m_driver.waitForPredictedWindow(QStringLiteral("first animal")),
             qPrintable(m_driver.error()));
    QElapsedTimer answer;
    answer.start();
    QVERIFY2(m_driver.doubleClickLabel(1), qPrintable(m_driver.error()));
    // 1.8 s of growing and holding, then the next animal.
    QVERIFY2(m_driver.waitForPredictedWindow(QStringLiteral("next animal"), 4000),
             qPrintable(m_driver.error()));
    QVERIFY2(answer.elapsed() < 3500, qPrintable(QString::number(answer.elapsed())));
    QVERIFY(m_session.programRunning());
    const QString output = m_session.programOutput();
    QVERIFY2(!output.contains(QRegularExpression(QStringLiteral("pulse|audio|sound|espeak"),
                                                 QRegularExpression::CaseInsensitiveOption)),
             qPrintable(output));
}

void TestE2eSound::cleanupTestCase()
{
    const bool running = m_session.programRunning();
    m_session.stopProgram();
    m_recorder.stop();
    const QString output = m_session.programOutput().trimmed();
    if (!output.isEmpty())
        qInfo().noquote() << "The game printed:\n" << output;
    QVERIFY2(!m_playing || running, "the game was no longer running at the end");
}

int main(int argc, char *argv[])
{
    const QStringList missing = XSession::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "SKIP: the end-to-end sound test needs %s\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 77;
    }
    // The prediction paints off screen, with the program's own fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp();
    TestE2eSound test;
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_sound.moc"
