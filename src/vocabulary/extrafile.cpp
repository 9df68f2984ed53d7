// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "extrafile.h"

#include "windows1252.h"

#include <QByteArrayView>
#include <QDebug>
#include <QDebugStateSaver>
#include <QStringView>

#include <optional>

namespace {

constexpr char16_t Space = u' ';
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");
constexpr QStringView LineEnd = u"\r\n";

enum class Utf8Kind { Ascii, Utf8, Invalid };

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
Utf8Kind classifyUtf8(QByteArrayView bytes)
{
    bool ascii = true;
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        ascii = false;
        qsizetype length = 0;
        unsigned char low = 0x80; // bounds of the first continuation byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            else if (lead == 0xED)
                high = 0x9F; // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return Utf8Kind::Invalid;
        }
        if (size - i < length)
            return Utf8Kind::Invalid;
        for (qsizetype k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (byte < min || byte > max)
                return Utf8Kind::Invalid;
        }
        i += length;
    }
    return ascii ? Utf8Kind::Ascii : Utf8Kind::Utf8;
}

QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == Space)
        ++begin;
    while (end > begin && text[end - 1] == Space)
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<ExtraFile::Row> parseLine(QStringView line)
{
    const QStringView text = trimSpaces(line);
    if (text.isEmpty())
        return std::nullopt;

    const qsizetype firstSpace = text.indexOf(Space);
    ExtraFile::Row row;
    row.checked = (firstSpace < 0 ? text : text.first(firstSpace)) == u"1";
    if (firstSpace < 0)
        return row;

    // The words after the flag, with any run of spaces between them shrunk to one.
    const QStringView rest = text.sliced(firstSpace + 1);
    row.name.reserve(rest.size());
    bool pendingSpace = false;
    for (const QChar ch : rest) {
        if (ch == Space) {
            pendingSpace = !row.name.isEmpty();
            continue;
        }
        if (pendingSpace)
            row.name += QChar(Space);
        pendingSpace = false;
        row.name += ch;
    }
    return row;
}

} // namespace

namespace ExtraFile {

QString decode(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith(Utf8Bom))
        return QString::fromUtf8(view.sliced(Utf8Bom.size()));
    if (classifyUtf8(view) == Utf8Kind::Utf8)
        return QString::fromUtf8(view);
    return Windows1252::decode(view);
}

QList<Row> parse(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    const QStringView view(text);
    QList<Row> rows;
    qsizetype start = 0;
    const qsizetype size = view.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && view[end] != u'\r' && view[end] != u'\n')
            ++end;
        if (const std::optional<Row> row = parseLine(view.sliced(start, end - start)))
            rows.append(*row);
        // CR LF is one line end; a lone CR or LF is one too.
        if (end < size && view[end] == u'\r' && end + 1 < size && view[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

QByteArray serialize(const QList<Row> &rows)
{
    QString text;
    for (const Row &row : rows) {
        // A line end inside a name (pasted into the rename box) would split its row in two
        // and shift every later animal: it is written as a space.
        QString name = row.name;
        name.replace(u'\r', Space).replace(u'\n', Space);
        text += row.checked ? u'1' : u'0';
        text += QChar(Space);
        text += trimSpaces(name);
        text += LineEnd;
    }

    // Windows-1252 bytes that happen to form valid UTF-8 (say "É”") would be
    // read back as UTF-8 and come out changed; those files get UTF-8 too.
    if (const std::optional<QByteArray> legacy = Windows1252::encode(text)) {
        if (classifyUtf8(*legacy) != Utf8Kind::Utf8)
            return *legacy;
    }
    return Utf8Bom.toByteArray() + text.toUtf8();
}

QDebug operator<<(QDebug debug, const Row &row)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Row(" << row.checked << ", " << row.name << ')';
    return debug;
}

} // namespace ExtraFile
