// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontmap.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace {
// One bundled font file with the family name used to ask for it.
struct Face
{
    const char *file;
    QString family; // as the font file names itself, once registered
};

// FaceCount sizes the faces table, so its entries must stay in this order.
enum FaceId { Rounded, Plain, Narrow, Script, FaceCount };

Face faces[FaceCount] = {
    {":/fonts/Andika-Bold.ttf", QStringLiteral("Andika")},
    {":/fonts/DejaVuSans-Bold.ttf", QStringLiteral("DejaVu Sans")},
    {":/fonts/DejaVuSansCondensed-Bold.ttf", QStringLiteral("DejaVu Sans Condensed")},
    {":/fonts/DancingScript-Bold.otf", QStringLiteral("Dancing Script")},
};

// Case is ignored, and any name not listed falls back to Rounded.
FaceId faceFor(const QString &name)
{
    static const QHash<QString, FaceId> faceNames = {
        {QStringLiteral("trebuchet ms"), Rounded},  {QStringLiteral("verdana"), Plain},
        {QStringLiteral("ms sans serif"), Plain},   {QStringLiteral("wingdings"), Plain},
        {QStringLiteral("tahoma"), Narrow},         {QStringLiteral("script mt bold"), Script},
    };
    return faceNames.value(name.toLower(), Rounded);
}

QFont baseFont(const FontSpec &spec)
{
    QFont font(faces[faceFor(spec.name)].family);
    font.setBold(spec.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
} // namespace

void FontMap::registerFonts()
{
    // Taken by reference so a registered file's own family name replaces the preset one; a file
    // that fails to load keeps the preset.
    for (Face &face : faces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            face.family = families.constFirst();
    }
}

QFont FontMap::font(const FontSpec &spec)
{
    QFont font = baseFont(spec);
    // The scene paints in twips, 20 per point, so size 12 becomes 240; the floor of 1 keeps a zero
    // or tiny size valid.
    font.setPixelSize(std::max(1, int(std::lround(spec.size * 20))));
    return font;
}

QFont FontMap::widgetFont(const FontSpec &spec, double scale)
{
    QFont font = baseFont(spec);
    // Points become pixels at 96 per inch and are then scaled: size 12 at scale 1.5 gives 16 × 1.5
    // = 24.
    font.setPixelSize(std::max(1, int(std::lround(spec.size * 96 / 72 * scale))));
    return font;
}

QString FontMap::displayText(const FontSpec &spec, const QString &caption)
{
    // Plain also covers Verdana and MS Sans Serif, so the name itself is checked before any
    // letters become faces.
    if (faceFor(spec.name) == Plain && spec.name.compare(QLatin1String("wingdings"), Qt::CaseInsensitive) == 0) {
        QString symbols = caption;
        symbols.replace(QLatin1Char('L'), QChar(0x2639)); // frowning face
        symbols.replace(QLatin1Char('J'), QChar(0x263A)); // smiling face
        return symbols;
    }
    return caption;
}
