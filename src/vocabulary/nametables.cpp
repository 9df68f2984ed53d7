// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nametables.h"

#include <QtGlobal>

namespace {
// This holds one animal's name in each built-in language as narrow string literals, turned into
// QString only when asked for.
struct Names
{
    const char *english;
    const char *italian;
    const char *riverPlatan;
};

// Four River Plate names end in a space; the space is part of the name.
// clang-format off
constexpr std::array<Names, 20> Table = {{
    {"Bull", "Toro", "Toro"},
    {"Cow", "Mucca", "Vaca"},
    {"Duck", "Anatra", "Pato"},
    {"Egg", "Uovo", "Huevo"},
    {"Cat", "Gatto", "Gato"},
    {"Goat", "Capra", "Cabra"},
    {"Goose", "Oca", "Ganso"},
    {"Hen", "Gallina", "Gallina"},
    {"Horse", "Cavallo", "Caballo"},
    {"Lamb", "Agnello", "Cordero"},
    {"Mouse", "Topo", "Rat\u00F3n"},
    {"Pig", "Maiale", "Chancho"},
    {"Chick", "Pulcino", "Pollito "},
    {"Colt", "Puledro", "Potro "},
    {"Dog", "Cane", "Perro "},
    {"Rabbit", "Coniglio", "Conejo"},
    {"Rooster", "Gallo", "Gallo"},
    {"Sheep", "Pecora", "Oveja"},
    {"Swan", "Cigno", "Cisne "},
    {"Calf", "Vitello", "Ternero"},
}};
// clang-format on
} // namespace

QString NameTables::languageName(BuiltInLanguage language)
{
    // English needs no case of its own. It breaks out to the shared return, as does any value
    // outside the three cases.
    switch (language) {
    case BuiltInLanguage::Italian:
        return QStringLiteral("Italian");
    case BuiltInLanguage::RiverPlatan:
        return QStringLiteral("River Plate Spanish");
    case BuiltInLanguage::English:
        break;
    }
    return QStringLiteral("English");
}

QString NameTables::name(BuiltInLanguage language, int i)
{
    // Animals are numbered from 1, and table row i - 1 holds animal i. For example, i = 11 reads
    // row 10: Mouse, Topo, Ratón. The assert only checks in debug builds. Without it, at() still
    // throws std::out_of_range rather than reading past the table.
    Q_ASSERT(i >= 1 && i <= int(Table.size()));
    const Names &names = Table.at(std::size_t(i - 1));
    switch (language) {
    case BuiltInLanguage::Italian:
        // Each name is decoded as UTF-8, so the accented River Plate name keeps its letter. The
        // trailing spaces of the four River Plate names are returned as they stand.
        return QString::fromUtf8(names.italian);
    case BuiltInLanguage::RiverPlatan:
        return QString::fromUtf8(names.riverPlatan);
    case BuiltInLanguage::English:
        break;
    }
    return QString::fromUtf8(names.english);
}
