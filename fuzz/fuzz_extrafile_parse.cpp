// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list file reader on any bytes: what it makes of them is a clean list, and writing that
// list and reading it back changes nothing. Then the same bytes as names a parent typed:
// whatever they hold, each is saved on a line of its own.

#include "vocabulary/extrafile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "list file invariant broken: %s\n", what);
        std::abort();
    }
}

// What the file keeps of a name: no line ends, no outer spaces, single inner spaces.
QString storedName(QString name)
{
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<ExtraFile::Row> rows = ExtraFile::parse(bytes);
    require(rows.size() <= bytes.count('\r') + bytes.count('\n') + 1, "more rows than lines");
    for (const ExtraFile::Row &row : rows) {
        const QString &name = row.name;
        require(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')),
                "a line end inside a name");
        require(!name.startsWith(QLatin1Char(' ')) && !name.endsWith(QLatin1Char(' ')),
                "a name with outer spaces");
        require(!name.contains(QLatin1String("  ")), "a name with a double space");
    }

    const QByteArray saved = ExtraFile::serialize(rows);
    require(saved.isEmpty() || saved.endsWith("\r\n"), "a saved file without its last line end");
    require(ExtraFile::parse(saved) == rows, "a read list does not survive save and read");
    require(ExtraFile::serialize(ExtraFile::parse(saved)) == saved, "saving is not stable");

    // The bytes as renamed rows, split at the unit separator.
    const QStringList names = ExtraFile::decode(bytes).split(QChar(0x1F));
    QList<ExtraFile::Row> typed;
    for (qsizetype i = 0; i < names.size(); ++i)
        typed.append({i % 3 != 1, names[i]});
    const QList<ExtraFile::Row> back = ExtraFile::parse(ExtraFile::serialize(typed));
    require(back.size() == typed.size(), "a saved list comes back with another number of rows");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        require(back[i].checked == typed[i].checked, "a check mark changed on the way");
        require(back[i].name == storedName(typed[i].name), "a name changed on the way");
    }
    return 0;
}
