// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "extrafile.h"

#include "windows1252.h"

#include <QByteArrayView>
#include <QDebug>
#include <QDebugStateSaver>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

namespace {

constexpr char16_t Space = u' ';
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");
constexpr QStringView LineEnd = u"\r\n";

// Notepad's "Unicode" is UTF-16 with its byte-order mark.
constexpr QByteArrayView Utf16LeBom("\xFF\xFE");
constexpr QByteArrayView Utf16BeBom("\xFE\xFF");
// DOS editors ended a text file with Ctrl-Z.
constexpr char16_t EndOfFile = 0x1A;

// After a byte-order mark the encoding is certain: what cannot be read becomes U+FFFD and the
// mark itself is dropped.
QString decodeMarked(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The UTF-16 decoder lets a lone surrogate through; no name can hold one, since it
    // would be saved as something else.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Strict UTF-8: Qt's decoder reports overlong forms, surrogates, code points past U+10FFFF and
// a sequence cut off at the end. Stateless, or the cut-off end would wait for a next call
// unreported.
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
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
    QString text;
    if (view.startsWith(Utf8Bom))
        text = decodeMarked(QStringDecoder::Utf8, view);
    else if (view.startsWith(Utf16LeBom))
        text = decodeMarked(QStringDecoder::Utf16LE, view);
    else if (view.startsWith(Utf16BeBom))
        text = decodeMarked(QStringDecoder::Utf16BE, view);
    else if (std::optional<QString> utf8 = decodeStrictUtf8(view))
        text = std::move(*utf8);
    else
        text = Windows1252::decode(view);
    if (text.endsWith(QChar(EndOfFile)))
        text.chop(1);
    return text;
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
        if (decode(*legacy) == text)
            return *legacy;
    }
    return Utf8Bom.toByteArray() + text.toUtf8();
}

bool isSaveLeftover(QStringView fileName)
{
    // The six letters come from the same alphabet as every temporary name Qt makes.
    const QLatin1StringView list(FileName);
    if (fileName.size() != list.size() + 7 || !fileName.startsWith(list)
        || fileName[list.size()] != u'.')
        return false;
    for (const QChar ch : fileName.sliced(list.size() + 1)) {
        if (!((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')))
            return false;
    }
    return true;
}

QDebug operator<<(QDebug debug, const Row &row)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Row(" << row.checked << ", " << row.name << ')';
    return debug;
}

} // namespace ExtraFile
