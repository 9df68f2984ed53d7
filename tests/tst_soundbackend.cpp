// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound back end without a sound server: the bundled recordings, the soft tone of a wrong
// answer, the real speech synthesiser, and a game that stays silent and quick when there is
// no server to play on.

#include "sinkrecorder.h"
#include "sound/backend/pcm.h"
#include "sound/backend/soundworker.h"
#include "sound/backend/speechsynth.h"
#include "sound/backend/threadedsoundbackend.h"
#include "sound/soundlibrary.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QtEndian>

namespace {
// Gives the samples as floats so that single samples can be indexed and compared with float
// limits.
QList<float> valuesOf(const QByteArray &samples)
{
    return SoundMeasure::values(samples);
}

double seconds(const QByteArray &samples)
{
    // Byte count divided by bytes per sample and by the rate: at two bytes a sample and 22050 Hz,
    // 44100 bytes make one second.
    return double(samples.size()) / Pcm::BytesPerSample / Pcm::SampleRate;
}

// The loudest share of quick change in any voiced 20 ms: high for a hissing or buzzing
// fricative such as [ʒ], low for vowels and glides.
double hissiest(const QByteArray &samples)
{
    const QList<float> v = valuesOf(samples);
    // A fiftieth of the rate is 20 ms: at 22050 Hz that is 441 samples.
    constexpr qsizetype Frame = Pcm::SampleRate / 50;
    double loudest = 0;
    QList<QPair<double, double>> frames; // energy, change
    // Only whole frames are measured, so a trailing part shorter than 20 ms is dropped, and a clip
    // under one frame gives 0.
    for (qsizetype at = 0; at + Frame <= v.size(); at += Frame) {
        double energy = 0, change = 0;
        // Starting one past the frame's start keeps each difference inside the frame; the first
        // sample's energy is left out with it.
        for (qsizetype i = at + 1; i < at + Frame; ++i) {
            energy += double(v[i]) * v[i];
            // The sum of squared steps grows with frequency while energy does not, so change over
            // energy ranks the frame's brightness. A 220 Hz sine at 22050 Hz gives about 0.004,
            // while samples alternating in sign give 4.
            change += double(v[i] - v[i - 1]) * (v[i] - v[i - 1]);
        }
        frames.append({energy, change});
        loudest = std::max(loudest, energy);
    }
    double most = 0;
    for (const auto &[energy, change] : frames) {
        // Frames quieter than 1% of the loudest frame's energy are skipped, so low noise in pauses
        // cannot give a large ratio.
        if (energy > loudest * 0.01)
            most = std::max(most, change / energy);
    }
    return most;
}

QByteArray wave(quint16 channels, quint32 rate, quint16 bits, const QByteArray &data)
{
    // Keeps the samples and overwrites only the declared format, at the standard WAVE header
    // offsets: channels at 22, sample rate at 24, bits per sample at 34.
    QByteArray file = Pcm::toWave(data);
    qToLittleEndian(channels, file.data() + 22);
    qToLittleEndian(rate, file.data() + 24);
    qToLittleEndian(bits, file.data() + 34);
    return file;
}
} // namespace

class TestSoundBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNamedRecordingIsBundled();
    void onlyTheOneFormatIsRead_data();
    void onlyTheOneFormatIsRead();
    void mistakeIsTwoSoftFallingNotes();
    void speechIsTrimmedAndBroughtToTheRecordingsLevel();
    void soundsStartAtOnce();
    void synthesiserSpeaksInTheFirstVoiceItHas();
    void riverPlateSaysTheZh();
    void clipsAreJoinedWithABreathAndEndInSilence();
    void withoutAServerTheGameIsSilentQuickAndQuiet();
};

// Every recording the library can name is in the resources and is read as the game's format.
void TestSoundBackend::everyNamedRecordingIsBundled()
{
    QStringList paths;
    for (const SoundLanguage language :
         {SoundLanguage::English, SoundLanguage::Italian, SoundLanguage::RiverPlatan}) {
        for (int animal = 1; animal <= 20; ++animal)
            paths.append(SoundLibrary::voicePath(language, animal));
    }
    for (int animal = 1; animal <= 20; ++animal) {
        if (const auto sound = SoundLibrary::animalSound(animal))
            paths.append(sound->source);
    }
    // 3 languages times 20 names give 60 voice paths, and 15 animals have a sound, making 75. A
    // name or sound added or dropped changes this count.
    QCOMPARE(paths.size(), 75);
    for (const QString &path : std::as_const(paths)) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // fromWave gives no value for a file not in the game's one format, so a bundled file in
        // any other format fails here and names its path.
        const std::optional<QByteArray> samples = Pcm::fromWave(file.readAll());
        QVERIFY2(samples, qPrintable(path));
        // Each recording must last between 0.25 and 3 seconds and peak between 0.1 and 0.9 of full
        // scale.
        QVERIFY2(seconds(*samples) > 0.25 && seconds(*samples) < 3, qPrintable(path));
        QVERIFY2(Pcm::peak(*samples) > 0.1 && Pcm::peak(*samples) < 0.9, qPrintable(path));
    }
}

void TestSoundBackend::onlyTheOneFormatIsRead_data()
{
    // 200 bytes of one repeated value; a file that is read must give back exactly these 200 bytes.
    const QByteArray data(200, '\x10');
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("read");
    QTest::newRow("mono 16-bit 22050") << Pcm::toWave(data) << true;
    // Same samples, with only the header's channel count, rate or bit depth changed, so each of
    // these rows is refused for its header alone.
    QTest::newRow("stereo") << wave(2, 22050, 16, data) << false;
    QTest::newRow("44100") << wave(1, 44100, 16, data) << false;
    QTest::newRow("8-bit") << wave(1, 22050, 8, data) << false;
    // Keeps the header but cuts the data short of its declared size; the file must be refused
    // rather than read in part.
    QTest::newRow("cut short") << Pcm::toWave(data).left(100) << false;
    // A RIFF file whose type is not WAVE.
    QTest::newRow("not a wave") << QByteArray("RIFF....AVI LIST") << false;
}

void TestSoundBackend::onlyTheOneFormatIsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, read);
    const std::optional<QByteArray> samples = Pcm::fromWave(file);
    QCOMPARE(bool(samples), read);
    if (read)
        QCOMPARE(samples->size(), 200);
}

// Gentle: short, well below speech, no click at either end, and the second note lower.
void TestSoundBackend::mistakeIsTwoSoftFallingNotes()
{
    const QByteArray tone = Pcm::mistakeTone();
    QVERIFY(seconds(tone) > 0.25 && seconds(tone) < 0.6);
    QVERIFY(Pcm::peak(tone) > 0.05 && Pcm::peak(tone) < 0.3);
    const QList<float> v = valuesOf(tone);
    // Both ends within 0.01 of zero, so starting or ending the tone does not click.
    QVERIFY(std::abs(v.first()) < 0.01 && std::abs(v.last()) < 0.01);
    // The first 130 ms and everything from 220 ms on. The span between is left out so that neither
    // part holds the change of note.
    const QList<float> first = v.mid(0, Pcm::SampleRate * 13 / 100),
                       second = v.mid(Pcm::SampleRate * 22 / 100);
    const auto strongest = [](const QList<float> &part) {
        double best = 0, at = 0;
        // Scans 200 to 1200 Hz in 10 Hz steps and keeps the frequency with the largest amplitude;
        // it stays 0 if no frequency has any.
        for (double f = 200; f <= 1200; f += 10) {
            const double a = SoundMeasure::toneAmplitude(part, f, Pcm::SampleRate);
            if (a > best)
                std::tie(best, at) = std::tuple(a, f);
        }
        return at;
    };
    // The second note must be over 15% lower: 600 Hz then 500 Hz passes, since 500 is under 510,
    // but 600 Hz then 520 Hz fails.
    QVERIFY2(strongest(second) < strongest(first) * 0.85,
             qPrintable(QStringLiteral("%1 Hz then %2 Hz")
                                .arg(strongest(first))
                                .arg(strongest(second))));
}

void TestSoundBackend::speechIsTrimmedAndBroughtToTheRecordingsLevel()
{
    // A quiet word with long silences round it, as the synthesiser gives it.
    std::vector<qint16> raw(Pcm::SampleRate * 2, 0);
    // Half a second of 220 Hz at amplitude 3000, about 0.09 of full scale, placed from 0.5 s to 1
    // s of a two-second buffer.
    for (int i = 0; i < Pcm::SampleRate / 2; ++i)
        raw[std::size_t(Pcm::SampleRate / 2 + i)] =
                qint16(3000 * std::sin(2 * 3.14159265 * 220 * i / Pcm::SampleRate));
    const QByteArray shaped = Pcm::shapeSpeech(
            QByteArray(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size() * 2)));
    // The 0.5 s word plus about 0.14 s of the silence around it, within 15 ms.
    QVERIFY2(std::abs(seconds(shaped) - 0.64) < 0.015,
             qPrintable(QString::number(seconds(shaped))));
    QVERIFY(Pcm::peak(shaped) <= 0.8913);
    // The sine's own rms is only about 0.065, so rms above 0.09 shows the word was made louder,
    // not only trimmed.
    QVERIFY(Pcm::rms(shaped) > 0.09);
    const QList<float> v = valuesOf(shaped);
    // The first sample exactly zero and the last near it show both edges are faded.
    QCOMPARE(v.first(), 0.0f);
    QVERIFY(std::abs(v.last()) < 0.001);
    // 4000 bytes of silence hold no word, so shaping them gives nothing at all.
    QCOMPARE(Pcm::shapeSpeech(QByteArray(4000, '\0')), QByteArray());
}

// A recording's quiet lead-in is cut to a few milliseconds, faded so that the cut does not
// click.
void TestSoundBackend::soundsStartAtOnce()
{
    SoundWorker worker;
    QFile file(SoundLibrary::voicePath(SoundLanguage::English, 2));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<float> original = valuesOf(*Pcm::fromWave(file.readAll()));
    const QList<float> played = valuesOf(
            worker.samples(Clip::recording(SoundLibrary::voicePath(SoundLanguage::English, 2))));
    const qsizetype before = SoundMeasure::firstAbove(original, 0.01f);
    const qsizetype after = SoundMeasure::firstAbove(played, 0.01f);
    // The recording must have a lead-in longer than 30 ms, or cutting it would show nothing.
    QVERIFY2(before > Pcm::SampleRate * 30 / 1000, qPrintable(QString::number(before)));
    QVERIFY2(after > 0 && after <= Pcm::SampleRate * 10 / 1000, qPrintable(QString::number(after)));
    QCOMPARE(played.first(), 0.0f);
    // Only the lead-in shortens the clip: it loses before minus after samples, and the last sample
    // is unchanged, so the end is untouched.
    QCOMPARE(played.size(), original.size() - (before - after));
    QCOMPARE(played.last(), original.last());
    const QByteArray quiet(400, '\0');
    // A clip that never rises above the threshold comes back whole rather than cut to nothing.
    QCOMPARE(Pcm::trimLeadIn(quiet), quiet);
}

void TestSoundBackend::synthesiserSpeaksInTheFirstVoiceItHas()
{
    SpeechSynth synth;
    // Needs the speech synthesiser on the machine.
    QVERIFY(synth.start());
    // voiceFor skips codes the synthesiser lacks and returns the first it has; with none it
    // returns an empty string.
    QCOMPARE(synth.voiceFor({QStringLiteral("xx-nowhere"), QStringLiteral("de")}),
             QStringLiteral("de"));
    QCOMPARE(synth.voiceFor({QStringLiteral("xx-nowhere")}), QString());
    // The unknown "zz" is passed over for "en-us". The false is the River Plate switch that the
    // next test turns on.
    const QByteArray said = synth.say(QStringLiteral("Moocow"),
                                      {QStringLiteral("zz"), QStringLiteral("en-us")}, false);
    QVERIFY2(seconds(said) > 0.35 && seconds(said) < 1.5,
             qPrintable(QString::number(seconds(said))));
    QVERIFY(Pcm::rms(said) > 0.05);
    // With no voice it has, say gives no samples rather than a default voice.
    QVERIFY(synth.say(QStringLiteral("Moocow"), {QStringLiteral("zz")}, false).isEmpty());
}

// "Gallina" in Buenos Aires has a buzzing [ʒ] where Latin American Spanish has a glide.
void TestSoundBackend::riverPlateSaysTheZh()
{
    SpeechSynth synth;
    QVERIFY(synth.start());
    const QStringList voices = SoundLibrary::voices(SoundLanguage::RiverPlatan, QLocale::c());
    // The Latin American voice says the "ll" as the glide "jj", the sound the River Plate form
    // must replace.
    QCOMPARE(synth.phonemes(QStringLiteral("Gallina"), QStringLiteral("es-419")),
             QStringLiteral("gajj'ina"));
    const QByteArray plain = synth.say(QStringLiteral("Gallina"), voices, false);
    const QByteArray riverPlate = synth.say(QStringLiteral("Gallina"), voices, true);
    QVERIFY(!plain.isEmpty() && !riverPlate.isEmpty());
    // The River Plate word must be at least 1.8 times as hissy in its hissiest voiced frame.
    QVERIFY2(hissiest(riverPlate) > 1.8 * hissiest(plain),
             qPrintable(QStringLiteral("%1 against %2")
                                .arg(hissiest(riverPlate))
                                .arg(hissiest(plain))));
}

void TestSoundBackend::clipsAreJoinedWithABreathAndEndInSilence()
{
    SoundWorker worker;
    const Clip name = Clip::recording(SoundLibrary::voicePath(SoundLanguage::English, 2));
    const Clip moo = *SoundLibrary::animalSound(2);
    const QByteArray a = worker.samples(name), b = worker.samples(moo);
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const Clip missing = Clip::recording(QStringLiteral(":/sounds/voices/xx/none.wav"));
    // A recording path that does not exist gives no samples.
    QVERIFY(worker.samples(missing).isEmpty());
    // The missing clip adds neither sound nor gap. A gap goes only between clips that have
    // samples, and one tail ends the whole.
    const QByteArray joined = worker.render({name, missing, moo});
    QCOMPARE(joined, a + Pcm::silence(SoundWorker::GapMs) + b + Pcm::silence(SoundWorker::TailMs));
    // With nothing to play there is no tail either.
    QCOMPARE(worker.render({missing}), QByteArray());
}

// No server at all: the back end finds no output at once, prints nothing, and every call
// returns at once.
void TestSoundBackend::withoutAServerTheGameIsSilentQuickAndQuiet()
{
    // Points PulseAudio clients at a socket that cannot exist, so every connection fails.
    qputenv("PULSE_SERVER", "unix:/nonexistent/barnyvale-test/native");
    // Static, because a message handler is a plain function pointer and its lambda cannot capture.
    static QStringList printed;
    const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &m) { printed.append(m); });
    QElapsedTimer timer;
    timer.start();
    // Each flag starts at the opposite of the expected answer, so passing proves waitUntilIdle
    // wrote it.
    bool hasOutput = true, hasSpeech = false;
    {
        // Scoped so that the back end's destructor runs before the handler is restored, and any
        // messages during teardown are still caught.
        ThreadedSoundBackend backend;
        const Clip name = Clip::recording(SoundLibrary::voicePath(SoundLanguage::English, 5));
        backend.prepare({name});
        backend.play({name, *SoundLibrary::animalSound(5)});
        backend.play({Clip::mistake()});
        backend.stop();
        // These calls must return at once, not wait on a connection.
        QVERIFY(timer.elapsed() < 50);
        backend.waitUntilIdle(&hasOutput, &hasSpeech);
    }
    qInstallMessageHandler(previous);
    QVERIFY(!hasOutput);
    QVERIFY(hasSpeech);
    // The whole run, teardown included, stays under two seconds.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestSoundBackend)
#include "tst_soundbackend.moc"
