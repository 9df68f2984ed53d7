// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What is heard, and when, without a sound device: which recording or voice says a word, and
// what a game's answers and picks ask the back end to play.

#include "fakes.h"
#include "sound/soundbackend.h"
#include "sound/soundcues.h"

#include <QTest>

namespace {
// Records what the cues ask for.
class RecordingBackend : public SoundBackend
{
public:
    // Keeps each requested sequence in order and counts stops, so tests can compare exactly what
    // the cues asked for.
    void prepare(const ClipSequence &clips) override { prepared.append(clips); }
    void play(const ClipSequence &clips) override { played.append(clips); }
    void stop() override { ++stops; }

    QList<ClipSequence> prepared;
    QList<ClipSequence> played;
    int stops = 0;
};

Clip voice(const char *folder, const char *key)
{
    // For example, voice("es", "dog") gives ":/sounds/voices/es/dog.wav".
    return Clip::recording(QStringLiteral(":/sounds/voices/%1/%2.wav")
                                   .arg(QLatin1String(folder), QLatin1String(key)));
}

Clip animal(const char *key)
{
    return Clip::recording(QStringLiteral(":/sounds/animals/%1.wav").arg(QLatin1String(key)));
}

// Voice lists as synthesised clips carry them, each ending with "en-us" as the last choice.
const QStringList English = {QStringLiteral("en-us")};
const QStringList Italian = {QStringLiteral("it"), QStringLiteral("en-us")};
const QStringList Spanish = {QStringLiteral("es-419"), QStringLiteral("es"),
                             QStringLiteral("en-us")};
const QStringList German = {QStringLiteral("de-de"), QStringLiteral("de"), QStringLiteral("en-us")};

// A loaded window with the cues listening and a recording back end.
struct Listening
{
    // The German desktop matters only to the Extra language, whose voices follow the desktop.
    explicit Listening(const QLocale &desktop = QLocale(QLocale::German, QLocale::Germany))
        : cues(f->state().menus, desktop)
    {
        // The back end is set before the cues are added as an observer, so no event reaches them
        // without one.
        cues.setBackend(&backend);
        f->form.observers().add(&cues);
    }
    // Starts a game of the one animal, shown with Label(1) the right name and Label(2) the
    // next animal's name.
    void startWith(int animalIndex)
    {
        // Only the chosen animal stays checked, so each turn shows that animal.
        for (int i = 1; i <= WindowState::AnimalCount; ++i)
            f->state().nameList.setChecked(i, i == animalIndex);
        f->random.script({0.0, 0.0}); // background colour, deck position
        f->random.script({ScriptedRandom::pick(animalIndex % 19, 19)}); // Label(2)'s name
        f->random.script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});               // colours, slots
        f->form.MenuClick(MenuId::Start);
    }

    // Declared first, because members are built in declaration order and the cues' initializer
    // reads the fixture's menus. It is also destroyed last, after the cues.
    std::unique_ptr<FormFixture> f = loadedForm();
    RecordingBackend backend;
    SoundCues cues;
};
} // namespace

// Lets Clip and SoundLanguage be data columns for QFETCH.
Q_DECLARE_METATYPE(Clip)
Q_DECLARE_METATYPE(SoundLanguage)

class TestSoundCues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordsAreSaidByRecordingOrVoice_data();
    void wordsAreSaidByRecordingOrVoice();
    void wordsWithNothingToSayAreSilent();
    void extraVoiceFollowsTheDesktop_data();
    void extraVoiceFollowsTheDesktop();
    void riverPlateSaysLlAndYAsZh_data();
    void riverPlateSaysLlAndYAsZh();
    void languageIsTheCheckedItem();
    void rightAnswerSaysTheNameThenTheAnimal();
    void animalsWithoutASoundOnlyHaveTheirName();
    void wrongAnswerPlaysTheGentleSound();
    void turnPreparesWhatItMayPlay();
    void pickedWordsAreSaidOnlyWhenChosen();
    void soundOffPlaysNothingAndSilencesAtOnce();
};

void TestSoundCues::wordsAreSaidByRecordingOrVoice_data()
{
    QTest::addColumn<SoundLanguage>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<Clip>("said");

    QTest::newRow("English name") << SoundLanguage::English << QStringLiteral("Cow")
                                  << voice("en", "cow");
    QTest::newRow("upper case") << SoundLanguage::English << QStringLiteral("COW")
                                << voice("en", "cow");
    QTest::newRow("lower case") << SoundLanguage::English << QStringLiteral("calf")
                                << voice("en", "calf");
    QTest::newRow("another animal's name")
            << SoundLanguage::English << QStringLiteral("Horse") << voice("en", "horse");
    // A word with no recording in the language is synthesised with that language's voice list.
    QTest::newRow("renamed") << SoundLanguage::English << QStringLiteral("Moocow")
                             << Clip::speech(QStringLiteral("Moocow"), English);
    QTest::newRow("Italian") << SoundLanguage::Italian << QStringLiteral("Toro")
                             << voice("it", "bull");
    // Recordings belong to a language, so an English name in Italian is synthesised.
    QTest::newRow("an English name in Italian") << SoundLanguage::Italian << QStringLiteral("Cow")
                                                << Clip::speech(QStringLiteral("Cow"), Italian);
    QTest::newRow("Spanish name with its space")
            << SoundLanguage::RiverPlatan << QStringLiteral("Perro ") << voice("es", "dog");
    QTest::newRow("Spanish name without it")
            << SoundLanguage::RiverPlatan << QStringLiteral("Perro") << voice("es", "dog");
    QTest::newRow("accented, upper case")
            << SoundLanguage::RiverPlatan << str("RAT\u00D3N") << voice("es", "mouse");
    // Synthesised River Plate words carry the flag that turns the "ll" and "y" sounds into the
    // River Plate form.
    QTest::newRow("Spanish renamed") << SoundLanguage::RiverPlatan << QStringLiteral("Yegua")
                                     << Clip::speech(QStringLiteral("Yegua"), Spanish, true);
    // Extra has no recordings, so even a name from the table is synthesised, here by the German
    // desktop's voices.
    QTest::newRow("Extra, a table's name too") << SoundLanguage::Extra << QStringLiteral("Cow")
                                               << Clip::speech(QStringLiteral("Cow"), German);
    QTest::newRow("Extra, spaces tidied") << SoundLanguage::Extra << QStringLiteral("  Rote   Kuh ")
                                          << Clip::speech(QStringLiteral("Rote Kuh"), German);
}

void TestSoundCues::wordsAreSaidByRecordingOrVoice()
{
    QFETCH(SoundLanguage, language);
    QFETCH(QString, word);
    QFETCH(Clip, said);
    const std::optional<Clip> clip =
            SoundLibrary::spokenWord(word, language, QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(clip);
    // Compared field by field, so a failure names the field that differs.
    QCOMPARE(clip->kind, said.kind);
    QCOMPARE(clip->source, said.source);
    QCOMPARE(clip->voices, said.voices);
    QCOMPARE(clip->riverPlate, said.riverPlate);
}

void TestSoundCues::wordsWithNothingToSayAreSilent()
{
    // The empty word, a lone space and punctuation alone each give no clip.
    for (const QString &word : {QString(), QStringLiteral(" "), QStringLiteral("?!")})
        QVERIFY(!SoundLibrary::spokenWord(word, SoundLanguage::English, QLocale::c()));
}

void TestSoundCues::extraVoiceFollowsTheDesktop_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QStringList>("voices");
    // The desktop's language with its region, then without it, then "en-us".
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << German;
    QTest::newRow("Brazilian") << QLocale(QLocale::Portuguese, QLocale::Brazil)
                               << QStringList {QStringLiteral("pt-br"), QStringLiteral("pt"),
                                               QStringLiteral("en-us")};
    // Argentina puts "es-419" between its own code and plain "es".
    QTest::newRow("Argentine: Latin American Spanish before Spain's")
            << QLocale(QLocale::Spanish, QLocale::Argentina)
            << QStringList {QStringLiteral("es-ar"), QStringLiteral("es-419"), QStringLiteral("es"),
                            QStringLiteral("en-us")};
    QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << QStringList {QStringLiteral("en-gb"), QStringLiteral("en"),
                                             QStringLiteral("en-us")};
    // The C locale has no language, so only the "en-us" fallback remains.
    QTest::newRow("no language: English") << QLocale::c() << English;
}

void TestSoundCues::extraVoiceFollowsTheDesktop()
{
    QFETCH(QLocale, desktop);
    QFETCH(QStringList, voices);
    QCOMPARE(SoundLibrary::voices(SoundLanguage::Extra, desktop), voices);
}

void TestSoundCues::riverPlateSaysLlAndYAsZh_data()
{
    // The synthesiser's Latin American phonemes in, River Plate ones out.
    QTest::addColumn<QString>("phonemes");
    QTest::addColumn<QString>("riverPlate");
    // "jj" between vowels and "J^" at the start become "Z". The "n^" of the n with tilde, and a
    // "j" after a vowel, stay as they are.
    QTest::newRow("ll between vowels") << QStringLiteral("gajj'ina") << QStringLiteral("gaZ'ina");
    QTest::newRow("y at the start") << QStringLiteral("J^'eQwa") << QStringLiteral("Z'eQwa");
    QTest::newRow("n with tilde kept") << QStringLiteral("n^and'u") << QStringLiteral("n^and'u");
    QTest::newRow("vowel y kept") << QStringLiteral("k'uj i R2'eI")
                                  << QStringLiteral("k'uj i R2'eI");
}

void TestSoundCues::riverPlateSaysLlAndYAsZh()
{
    QFETCH(QString, phonemes);
    QFETCH(QString, riverPlate);
    QCOMPARE(SoundLibrary::riverPlatePhonemes(phonemes), riverPlate);
}

void TestSoundCues::languageIsTheCheckedItem()
{
    Listening l;
    const Menus &menus = l.f->state().menus;
    QCOMPARE(SoundLibrary::languageOf(menus), SoundLanguage::English);
    // Clicking a language menu checks it, and languageOf reads the checked one.
    l.f->form.MenuClick(MenuId::RiverPlatan);
    QCOMPARE(SoundLibrary::languageOf(menus), SoundLanguage::RiverPlatan);
    l.f->form.MenuClick(MenuId::Italian);
    QCOMPARE(SoundLibrary::languageOf(menus), SoundLanguage::Italian);
    // Setting the flags directly skips the click handlers, so only the checked flags decide the
    // answer.
    l.f->state().menus[MenuId::Italian].checked = false;
    l.f->state().menus[MenuId::LoadExtra].checked = true;
    QCOMPARE(SoundLibrary::languageOf(menus), SoundLanguage::Extra);
}

// The name is asked for as the word starts to grow, before the first pause.
void TestSoundCues::rightAnswerSaysTheNameThenTheAnimal()
{
    Listening l;
    l.f->form.MenuClick(MenuId::RiverPlatan);
    l.startWith(15);
    // The trailing space is part of the Spanish name, yet it is still matched to the recording.
    QCOMPARE(l.f->state().Label(1).caption(), QStringLiteral("Perro "));
    qsizetype playedAtFirstPause = -1;
    // Notes how many sequences were played when the first pause came.
    l.f->pause.onPause = [&](int) {
        if (playedAtFirstPause < 0)
            playedAtFirstPause = l.backend.played.size();
    };
    l.f->form.LabelClick(1);
    l.f->form.LabelDblClick(1);
    // One sequence played before the first pause, and none after it.
    QCOMPARE(playedAtFirstPause, 1);
    QCOMPARE(l.backend.played.size(), 1);
    QCOMPARE(l.backend.played.first(), (ClipSequence {voice("es", "dog"), animal("dog")}));
}

void TestSoundCues::animalsWithoutASoundOnlyHaveTheirName()
{
    Listening l;
    for (const int a : {4, 13, 16, 19, 20}) {
        // An animal without a sound gets a one-clip sequence: its name only.
        QCOMPARE(l.cues.rightAnswer(a, EnglishNames.at(a - 1)).size(), 1);
        QVERIFY(!SoundLibrary::animalSound(a));
    }
    // Animal index 0 gives an empty sequence.
    QCOMPARE(l.cues.rightAnswer(0, QString()), ClipSequence());
    int withSound = 0;
    for (int a = 1; a <= WindowState::AnimalCount; ++a)
        withSound += SoundLibrary::animalSound(a) ? 1 : 0;
    // Of all the animals, exactly 15 have a sound, matching the five above.
    QCOMPARE(withSound, 15);
}

void TestSoundCues::wrongAnswerPlaysTheGentleSound()
{
    Listening l;
    l.startWith(2);
    l.f->form.LabelClick(2);
    l.f->form.LabelDblClick(2);
    // Picking the wrong name plays nothing; the wrong answer plays only the gentle tone.
    QCOMPARE(l.backend.played, (QList<ClipSequence> {{Clip::mistake()}}));
}

void TestSoundCues::turnPreparesWhatItMayPlay()
{
    Listening l;
    l.startWith(5);
    const QString other = l.f->state().Label(2).caption();
    QCOMPARE(l.backend.prepared.size(), 1);
    // By default, starting prepares just the right answer: the name, then the animal.
    QCOMPARE(l.backend.prepared.first(), (ClipSequence {voice("en", "cat"), animal("cat")}));

    // Sound on and saying picked words on. A turn then also prepares the words that can be picked,
    // including Label(2)'s.
    l.cues.setChoices({true, true});
    l.startWith(5);
    QCOMPARE(l.backend.prepared.size(), 2);
    QVERIFY(l.backend.prepared.last().contains(
            *SoundLibrary::spokenWord(other, SoundLanguage::English, QLocale::c())));
    // Preparing never plays.
    QVERIFY(l.backend.played.isEmpty());
}

void TestSoundCues::pickedWordsAreSaidOnlyWhenChosen()
{
    Listening l;
    l.startWith(5);
    l.f->form.LabelClick(1);
    // Saying picked words is off by default, so a pick plays nothing.
    QVERIFY(l.backend.played.isEmpty());
    l.cues.setChoices({true, true});
    l.f->form.LabelClick(1);
    // Only the picked label's word is said, with no animal sound.
    QCOMPARE(l.backend.played, (QList<ClipSequence> {{voice("en", "cat")}}));
}

void TestSoundCues::soundOffPlaysNothingAndSilencesAtOnce()
{
    Listening l;
    l.cues.setChoices({true, true});
    QCOMPARE(l.backend.stops, 0);
    l.cues.setChoices({false, true});
    // Turning sound off calls stop once at once; turning it on never calls stop.
    QCOMPARE(l.backend.stops, 1);
    l.startWith(5);
    l.f->form.LabelClick(2);
    l.f->form.LabelDblClick(2);
    l.f->form.LabelClick(1);
    l.f->form.LabelDblClick(1);
    // With sound off, nothing is played or even prepared.
    QVERIFY(l.backend.played.isEmpty());
    QVERIFY(l.backend.prepared.isEmpty());
    // The game itself goes on: both answers counted as shots.
    QCOMPARE(l.f->state().Shots, 2);
}

QTEST_GUILESS_MAIN(TestSoundCues)
#include "tst_soundcues.moc"
