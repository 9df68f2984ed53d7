// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What is really played, beside a real sound server (scripts/with-pulseaudio.sh): the
// recording of the monitor of its null sink is compared with the bundled recordings. First
// the back end alone, then the window with its Sound page and the real plugin.

#include "bundledsound.h"
#include "shell/mainwindow.h"
#include "sinkrecorder.h"
#include "sound/backend/pcm.h"
#include "sound/backend/threadedsoundbackend.h"
#include "sound/soundlibrary.h"
#include "sound/soundpage.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <functional>

namespace {
// Anything above this is sound; the null sink gives exact zeros otherwise.
constexpr float Audible = 0.003f;

using BundledSound::describe;
using BundledSound::SameRecording;
} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nameThenAnimalAreHeard();
    void newSoundStopsTheOneBefore();
    void synthesisedNameIsHeard();
    void soundOffIsSilent();
    void pickedWordIsSaid();

private:
    // What the sink played while the action ran and for waitMs after it, from LeadMs before
    // it: the blocks' arrival dates a sound only to a few milliseconds.
    static constexpr int LeadMs = 100;
    QList<float> record(const std::function<void()> &action, int waitMs);
    // A window past its first frame, with its sound plugin loaded.
    std::unique_ptr<MainWindow> window();
    SoundPage *soundPage(MainWindow &w);
};

void TestSoundServer::initTestCase()
{
    if (SinkRecorder::sink().isEmpty())
        QSKIP("needs the test sound server: run under scripts/with-pulseaudio.sh");
}

QList<float> TestSoundServer::record(const std::function<void()> &action, int waitMs)
{
    SinkRecorder recorder;
    if (!recorder.start()) {
        qWarning("%s", qPrintable(recorder.error()));
        return {};
    }
    QTest::qWait(LeadMs);
    const qint64 begin = SinkRecorder::now();
    action();
    QTest::qWait(waitMs);
    recorder.stop();
    return SoundMeasure::values(recorder.samples(),
                                recorder.sampleAt(begin - LeadMs * 1'000'000LL));
}

std::unique_ptr<MainWindow> TestSoundServer::window()
{
    auto w = std::make_unique<MainWindow>(7u);
    w->setParentalGate([](QWidget *) { return true; });
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    const QDeadlineTimer deadline(10000);
    while (!w->sound().hasBackend() && !deadline.hasExpired())
        QTest::qWait(20);
    return w->sound().hasBackend() ? std::move(w) : nullptr;
}

SoundPage *TestSoundServer::soundPage(MainWindow &w)
{
    w.openParents();
    if (!w.parentsWindow() || w.parentsWindow()->pageTitles().value(0) != QStringLiteral("Sound"))
        return nullptr;
    return qobject_cast<SoundPage *>(w.parentsWindow()->page(QStringLiteral("Sound")));
}

void TestSoundServer::nameThenAnimalAreHeard()
{
    ThreadedSoundBackend backend;
    bool output = false;
    backend.waitUntilIdle(&output);
    QVERIFY(output);
    const Clip name = Clip::recording(SoundLibrary::voicePath(SoundLanguage::English, 9));
    const Clip neigh = *SoundLibrary::animalSound(9);
    const QList<float> heard = record([&] { backend.play({name, neigh}); }, 3200);
    QVERIFY(SoundMeasure::peak(heard) > 0.2);
    const SoundMeasure::Match said = SoundMeasure::find(heard, BundledSound::values(name.source));
    const SoundMeasure::Match whinny =
            SoundMeasure::find(heard, BundledSound::values(neigh.source));
    QVERIFY2(said.correlation > SameRecording, qPrintable(describe(said)));
    QVERIFY2(whinny.correlation > SameRecording, qPrintable(describe(whinny)));
    const qsizetype nameLength = BundledSound::values(name.source).size();
    QVERIFY2(whinny.at >= said.at + nameLength, qPrintable(describe(whinny)));
    // Nothing after the end.
    QCOMPARE(SoundMeasure::peak(
                     heard.mid(whinny.at + BundledSound::values(neigh.source).size() + 200)),
             0.0f);
}

// A long moo, cut short by the gentle tone: once the tone is over, there is silence.
void TestSoundServer::newSoundStopsTheOneBefore()
{
    ThreadedSoundBackend backend;
    backend.waitUntilIdle();
    const Clip moo = *SoundLibrary::animalSound(1); // the bull's, over two seconds
    const QList<float> heard = record(
            [&] {
                backend.play({moo});
                QTest::qWait(500);
                backend.play({Clip::mistake()});
            },
            2500);
    const QList<float> tone = SoundMeasure::values(Pcm::mistakeTone());
    const SoundMeasure::Match mistake = SoundMeasure::find(heard, tone);
    QVERIFY2(mistake.correlation > SameRecording, qPrintable(describe(mistake)));
    const qsizetype afterTone = mistake.at + tone.size() + SinkRecorder::Rate / 20;
    QVERIFY(heard.size() > afterTone + SinkRecorder::Rate);
    QCOMPARE(SoundMeasure::peak(heard.mid(afterTone)), 0.0f);
    // The moo did play before it.
    QVERIFY(SoundMeasure::rms(heard.mid(0, mistake.at)) > 0.01);
}

void TestSoundServer::synthesisedNameIsHeard()
{
    ThreadedSoundBackend backend;
    bool output = false, speech = false;
    backend.waitUntilIdle(&output, &speech);
    QVERIFY(output && speech);
    const QList<float> heard = record(
            [&] {
                backend.play({Clip::speech(QStringLiteral("Moocow"), {QStringLiteral("en-us")})});
            },
            1800);
    const qsizetype start = SoundMeasure::firstAbove(heard, 0.05f);
    QVERIFY(start >= 0);
    qsizetype end = heard.size() - 1;
    while (end > start && std::abs(heard[end]) < Audible)
        --end;
    const double seconds = double(end - start) / SinkRecorder::Rate;
    QVERIFY2(seconds > 0.3 && seconds < 1.5, qPrintable(QString::number(seconds)));
    QVERIFY(SoundMeasure::rms(heard.mid(start, end - start)) > 0.05);
}

// Turned off on the Sound page, a whole right and wrong answer play nothing.
void TestSoundServer::soundOffIsSilent()
{
    const std::unique_ptr<MainWindow> w = window();
    QVERIFY2(w, "no window with its sound plugin");
    SoundPage *page = soundPage(*w);
    QVERIFY(page);
    QVERIFY(page->soundOn()->isChecked());
    // On its box, at the left.
    QTest::mouseClick(page->soundOn(), Qt::LeftButton, {},
                      QPoint(8, page->soundOn()->height() / 2));
    QVERIFY(!page->soundOn()->isChecked());
    QVERIFY(!page->sayPickedWords()->isEnabled());
    w->parentsWindow()->close();
    Form1 &form = w->form();
    const QList<float> heard = record(
            [&] {
                form.MenuClick(MenuId::Start);
                form.LabelClick(2);
                form.LabelDblClick(2);
                form.LabelClick(1);
                form.LabelDblClick(1);
            },
            1500);
    QVERIFY(heard.size() > SinkRecorder::Rate * 4);
    QCOMPARE(SoundMeasure::peak(heard), 0.0f);
    QCOMPARE(form.state().Shots, 2);
}

void TestSoundServer::pickedWordIsSaid()
{
    const std::unique_ptr<MainWindow> w = window();
    QVERIFY2(w, "no window with its sound plugin");
    SoundPage *page = soundPage(*w);
    QVERIFY(page);
    QVERIFY(!page->sayPickedWords()->isChecked());
    page->sayPickedWords()->click();
    w->parentsWindow()->close();
    Form1 &form = w->form();
    form.MenuClick(MenuId::Start);
    const QString word = form.state().Label(2).caption();
    const std::optional<Clip> clip =
            SoundLibrary::spokenWord(word, SoundLanguage::English, QLocale::c());
    QVERIFY(clip && clip->kind == Clip::Kind::Recording);
    QTest::qWait(300); // the turn's words are made ready meanwhile
    const QList<float> heard = record([&] { form.LabelClick(2); }, 1500);
    const SoundMeasure::Match said = SoundMeasure::find(heard, BundledSound::values(clip->source));
    QVERIFY2(said.correlation > SameRecording,
             qPrintable(word + QLatin1Char(' ') + describe(said)));
    // Said at once.
    QVERIFY2(said.at < SinkRecorder::Rate * (LeadMs + 400) / 1000, qPrintable(describe(said)));
}

QTEST_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
