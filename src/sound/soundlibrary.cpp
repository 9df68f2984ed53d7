// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundlibrary.h"

#include "form/menus.h"
#include "form/windowstate.h"
#include "vocabulary/languages.h"
#include "vocabulary/nametables.h"

#include <QLocale>

namespace {
// The English voice everywhere: the bundled synthetic names were made with it, so a renamed
// English name sounds like the ones around it.
const QString EnglishVoice = QStringLiteral("en-us");

// Animals with a bundled sound of their own (an egg, a chick, a rabbit, a swan and a calf
// have none that could be used).
constexpr bool HasSound[WindowState::AnimalCount + 1] = {
        false, // no animal
        true,  true, true,  false, true, true,  true, true, true,  true,
        true,  true, false, true,  true, false, true, true, false, false,
};

std::optional<BuiltInLanguage> builtIn(SoundLanguage language)
{
    switch (language) {
    case SoundLanguage::English:
        return BuiltInLanguage::English;
    case SoundLanguage::Italian:
        return BuiltInLanguage::Italian;
    case SoundLanguage::RiverPlatan:
        return BuiltInLanguage::RiverPlatan;
    case SoundLanguage::Extra:
        break;
    }
    return std::nullopt;
}

QString folder(SoundLanguage language)
{
    switch (language) {
    case SoundLanguage::Italian:
        return QStringLiteral("it");
    case SoundLanguage::RiverPlatan:
        return QStringLiteral("es");
    case SoundLanguage::English:
    case SoundLanguage::Extra:
        break;
    }
    return QStringLiteral("en");
}

// The files are named after the animal's English name.
QString key(int animal)
{
    return NameTables::name(BuiltInLanguage::English, animal).toLower();
}

void appendOnce(QStringList &list, const QString &voice)
{
    if (!voice.isEmpty() && !list.contains(voice))
        list.append(voice);
}
} // namespace

SoundLanguage SoundLibrary::languageOf(const Menus &menus)
{
    const std::optional<BuiltInLanguage> language = checkedLanguage(menus);
    if (!language)
        return SoundLanguage::Extra;
    switch (*language) {
    case BuiltInLanguage::Italian:
        return SoundLanguage::Italian;
    case BuiltInLanguage::RiverPlatan:
        return SoundLanguage::RiverPlatan;
    case BuiltInLanguage::English:
        break;
    }
    return SoundLanguage::English;
}

std::optional<Clip> SoundLibrary::spokenWord(const QString &word, SoundLanguage language,
                                             const QLocale &desktop)
{
    const QString said = word.simplified();
    if (!std::any_of(said.cbegin(), said.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return std::nullopt;
    if (const std::optional<BuiltInLanguage> table = builtIn(language)) {
        // Spaces are not heard: "Perro" is the recording of "Perro " as much as "PERRO " is.
        for (int animal = 1; animal <= WindowState::AnimalCount; ++animal) {
            if (said.compare(NameTables::name(*table, animal).simplified(), Qt::CaseInsensitive)
                == 0)
                return Clip::recording(voicePath(language, animal));
        }
    }
    return Clip::speech(said, voices(language, desktop), language == SoundLanguage::RiverPlatan);
}

std::optional<Clip> SoundLibrary::animalSound(int animal)
{
    if (animal < 1 || animal > WindowState::AnimalCount || !HasSound[animal])
        return std::nullopt;
    return Clip::recording(animalSoundPath(animal));
}

QStringList SoundLibrary::voices(SoundLanguage language, const QLocale &desktop)
{
    switch (language) {
    case SoundLanguage::English:
        return {EnglishVoice};
    case SoundLanguage::Italian:
        return {QStringLiteral("it"), EnglishVoice};
    case SoundLanguage::RiverPlatan:
        return {QStringLiteral("es-419"), QStringLiteral("es"), EnglishVoice};
    case SoundLanguage::Extra:
        break;
    }
    // The desktop's languages as the synthesiser names its voices ("pt-br", then "pt"); a
    // Spanish desktop outside Spain hears the Latin American voice.
    QStringList list;
    if (desktop.language() != QLocale::C) {
        const QStringList tags = desktop.uiLanguages();
        for (const QString &tag : tags) {
            const QLocale locale(tag);
            if (locale.language() == QLocale::C)
                continue;
            const QString language = QLocale::languageToCode(locale.language()).toLower();
            if (locale.territory() != QLocale::AnyTerritory)
                appendOnce(list, language + QLatin1Char('-')
                                         + QLocale::territoryToCode(locale.territory()).toLower());
            if (locale.language() == QLocale::Spanish && locale.territory() != QLocale::Spain)
                appendOnce(list, QStringLiteral("es-419"));
            appendOnce(list, language);
        }
    }
    appendOnce(list, EnglishVoice);
    return list;
}

QString SoundLibrary::riverPlatePhonemes(const QString &phonemes)
{
    QString said = phonemes;
    said.replace(QStringLiteral("jj"), QStringLiteral("Z"));
    said.replace(QStringLiteral("J^"), QStringLiteral("Z"));
    return said;
}

QString SoundLibrary::voicePath(SoundLanguage language, int animal)
{
    return QStringLiteral(":/sounds/voices/%1/%2.wav").arg(folder(language), key(animal));
}

QString SoundLibrary::animalSoundPath(int animal)
{
    return QStringLiteral(":/sounds/animals/%1.wav").arg(key(animal));
}
