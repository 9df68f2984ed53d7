// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontmap.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QResource>

#include <algorithm>
#include <cmath>

namespace {
struct Face
{
    const char *file;
    QString family; // as the font file names itself, once registered
    bool registered = false;
};

enum FaceId { Rounded, Plain, Narrow, Script, FaceCount };

Face faces[FaceCount] = {
        {":/fonts/Andika-Bold.ttf", QStringLiteral("Andika")},
        {":/fonts/DejaVuSans-Bold.ttf", QStringLiteral("DejaVu Sans")},
        {":/fonts/DejaVuSansCondensed-Bold.ttf", QStringLiteral("DejaVu Sans Condensed")},
        {":/fonts/DancingScript-Bold.otf", QStringLiteral("Dancing Script")},
};

FaceId faceFor(const QString &name)
{
    static const QHash<QString, FaceId> faceNames = {
            {QStringLiteral("trebuchet ms"), Rounded}, {QStringLiteral("verdana"), Plain},
            {QStringLiteral("ms sans serif"), Plain},  {QStringLiteral("wingdings"), Plain},
            {QStringLiteral("tahoma"), Narrow},        {QStringLiteral("script mt bold"), Script},
    };
    return faceNames.value(name.toLower(), Rounded);
}

// A face is registered when a font of it is first asked for, so a start-up that draws no
// word reads none. The resources are stored as they are, so the font database reads the face
// where the program was loaded instead of a copy of it.
void registerFace(Face &face)
{
    if (face.registered)
        return;
    face.registered = true;
    const QString path = QString::fromLatin1(face.file);
    const QResource resource(path);
    const int id = resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                   reinterpret_cast<const char *>(resource.data()),
                                   qsizetype(resource.size())))
                           : QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        face.family = families.constFirst();
}

QFont baseFont(const FontSpec &spec)
{
    const FaceId face = faceFor(spec.name);
    registerFace(faces[face]);
    QFont font(faces[face].family);
    font.setBold(spec.bold);
    // The condensed face registers under the family name of the plain one.
    if (face == Narrow)
        font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// How far a face's ordinary letters reach above and below the baseline, ascenders and
// descenders included, in ems: a word is centred on this band whatever letters it holds,
// so words of one face share a baseline.
struct Band
{
    double top; // negative: above the baseline
    double bottom;
};

Band letterBand(const QFont &font)
{
    static QHash<QString, Band> bands;
    QFont reference = font;
    reference.setPixelSize(1000);
    const QString key = reference.key();
    auto it = bands.constFind(key);
    if (it == bands.constEnd()) {
        const QRectF ink =
                QFontMetricsF(reference).tightBoundingRect(QStringLiteral("HXdbklfhgjpqy"));
        it = bands.insert(key, Band {ink.top() / 1000, ink.bottom() / 1000});
    }
    return *it;
}

// In twips, the painter's unit.
int pixelSize(const FontSpec &spec)
{
    return std::max(1, int(std::lround(spec.size * 20)));
}
} // namespace

void FontMap::registerFonts()
{
    for (Face &face : faces)
        registerFace(face);
}

QFont FontMap::font(const FontSpec &spec)
{
    QFont font = baseFont(spec);
    font.setPixelSize(pixelSize(spec));
    return font;
}

double FontMap::lineHeight(const FontSpec &spec)
{
    return pixelSize(spec) * LineHeight;
}

QFont FontMap::widgetFont(const FontSpec &spec, double scale)
{
    QFont font = baseFont(spec);
    font.setPixelSize(std::max(1, int(std::lround(spec.size * 96 / 72 * scale))));
    return font;
}

FontMap::TextBox FontMap::textBox(const FontSpec &spec, const QString &caption)
{
    // An empty caption has no ink and no advance: its box needs no face read. The window makes
    // its words empty at first, before any is shown.
    if (caption.isEmpty()) {
        const double em = pixelSize(spec);
        const double margin = em * 0.08;
        return {{2 * margin, em * LineHeight}, {margin, em * LineHeight / 2}};
    }
    const QFont qfont = font(spec);
    const QFontMetricsF metrics(qfont);
    const QString text = displayText(spec, caption);
    const double em = qfont.pixelSize();
    const double margin = em * 0.08;
    const QRectF ink = metrics.tightBoundingRect(text);
    const double left = std::min(0.0, ink.left());
    const double right = std::max(metrics.horizontalAdvance(text), ink.right());

    TextBox box;
    box.size = {right - left + 2 * margin, em * LineHeight};
    // A symbol stands alone and is centred on its own ink.
    const bool symbol = text != caption && !ink.isEmpty();
    const Band band = letterBand(qfont);
    const double top = symbol ? ink.top() : band.top * em;
    const double bottom = symbol ? ink.bottom() : band.bottom * em;
    box.baseline = {margin - left, (box.size.height() - (bottom - top)) / 2 - top};
    return box;
}

QString FontMap::displayText(const FontSpec &spec, const QString &caption)
{
    if (faceFor(spec.name) == Plain
        && spec.name.compare(QLatin1String("wingdings"), Qt::CaseInsensitive) == 0) {
        QString symbols = caption;
        symbols.replace(QLatin1Char('L'), QChar(0x2639)); // frowning face
        symbols.replace(QLatin1Char('J'), QChar(0x263A)); // smiling face
        return symbols;
    }
    return caption;
}
