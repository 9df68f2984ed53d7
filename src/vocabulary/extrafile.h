// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

// The player's own word list, "BarnyvaleExtra.txt": one line per name, a flag
// ("1" = in play, anything else = not), one space, the name.
namespace ExtraFile {

struct Row
{
    bool checked = false;
    QString name;

    friend bool operator==(const Row &, const Row &) = default;
};

inline constexpr char FileName[] = "BarnyvaleExtra.txt";
inline constexpr qint64 MaxFileSize = 1024 * 1024; // larger files are refused by the loader

// The file's text: UTF-8 or UTF-16 after their byte-order mark, UTF-8 when the
// bytes are valid UTF-8, otherwise Windows-1252; without a Ctrl-Z that ends the
// file. Never fails, and never gives half a surrogate pair.
QString decode(const QByteArray &bytes);

// Every non-blank line, in order. Accepts any bytes; linear in their size.
QList<Row> parse(const QByteArray &bytes);

// One "flag name" line per row with CR LF endings; Windows-1252 when every name
// fits and the bytes cannot pass for UTF-8, otherwise UTF-8 with a byte-order mark.
QByteArray serialize(const QList<Row> &rows);

// Whether a file of this name in the list's folder is a copy an interrupted save
// left behind: the list's name, a dot and six random letters.
bool isSaveLeftover(QStringView fileName);

QDebug operator<<(QDebug debug, const Row &row);

} // namespace ExtraFile

Q_DECLARE_METATYPE(ExtraFile::Row)
