// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocabulary/extrafile.h"
#include "vocabulary/windows1252.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <optional>

using ExtraFile::Row;

namespace ExtraFile {
// Picked up by QCOMPARE on row lists, so a failure names the row.
char *toString(const Row &row)
{
    // Returns a heap string that QTest frees after printing it. The name is quoted so that
    // leading, trailing or doubled spaces show in a failure message.
    return QTest::toString(
            QStringLiteral("(%1, \"%2\")")
                    .arg(row.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                         row.name));
}
} // namespace ExtraFile

namespace {

// Shorthand for a checked row, to keep the row lists in the data tables short.
Row on(const QString &name)
{
    return Row {true, name};
}

// Shorthand for an unchecked row.
Row off(const QString &name)
{
    return Row {false, name};
}

// The source literals hold UTF-8 bytes, so this gives back the characters as written: "ó" arrives
// as C3 B3 and becomes the single QChar U+00F3.
QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Text as a Windows editor saves it as "Unicode": UTF-16 after its byte-order mark.
QByteArray utf16(QStringView text, bool bigEndian = false)
{
    // Byte-order mark: FF FE for little-endian, FE FF for big-endian.
    QByteArray bytes = bigEndian ? QByteArrayLiteral("\xFE\xFF") : QByteArrayLiteral("\xFF\xFE");
    // Works per UTF-16 code unit, so an emoji, already two surrogate QChars, comes out as four
    // bytes, and a lone surrogate is written as it stands.
    for (const QChar ch : text) {
        // Example: 'Γ' is U+0393, so high is 03 and low is 93. Little-endian writes 93 03 and
        // big-endian writes 03 93.
        const char high = char(ch.unicode() >> 8);
        const char low = char(ch.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

class TestExtraFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serialize_data();
    void serialize();
    void parse_data();
    void parse();
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void parseAnyBytes_data();
    void parseAnyBytes();
    void parseHugeInput();
    void windows1252AllBytes();
    void windows1252Unencodable_data();
    void windows1252Unencodable();
    void saveLeftoverNames_data();
    void saveLeftoverNames();
    void saveLeftoverNamesMatchQt();
};

// Each row is written as flag, one space, the name with its outer spaces trimmed, then CR LF. The
// whole file is Windows-1252, or UTF-8 after a BOM when some character has no Windows-1252 byte or
// the single-byte form would read back as UTF-8.
void TestExtraFile::serialize_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("flags and CR LF")
            << QList<Row> {on(str("Bull")), off(str("Cow")), on(str("Duck"))}
            << QByteArrayLiteral("1 Bull\r\n0 Cow\r\n1 Duck\r\n");
    // No rows give no bytes at all, not even a BOM.
    QTest::newRow("no rows") << QList<Row> {} << QByteArray();
    QTest::newRow("outer spaces dropped, inner and tabs kept")
            << QList<Row> {off(str("Pollito ")), on(str("  Big  Cat  ")), on(str("\ta\t"))}
            << QByteArrayLiteral("0 Pollito\r\n1 Big  Cat\r\n1 \ta\t\r\n");
    // An empty or all-space name still gets its flag and separating space, so the line is never
    // blank and is not skipped on reading.
    QTest::newRow("empty and blank names")
            << QList<Row> {on(QString()), off(str("   "))} << QByteArrayLiteral("1 \r\n0 \r\n");
    // Each CR and each LF becomes a space before trimming. "Big\r\nCat" gives two spaces between
    // the words. In "a\nb\r" the trailing CR's space is trimmed away, leaving "a b".
    QTest::newRow("a line end typed into a name stays on its row")
            << QList<Row> {on(str("Big\r\nCat")), off(str("a\nb\r"))}
            << QByteArrayLiteral("1 Big  Cat\r\n0 a b\r\n");
    QTest::newRow("Windows-1252 letter")
            << QList<Row> {on(str("Ratón"))} << QByteArrayLiteral("1 Rat\xF3n\r\n");
    QTest::newRow("Windows-1252 euro")
            << QList<Row> {off(str("€"))} << QByteArrayLiteral("0 \x80\r\n");
    // One character outside Windows-1252 switches every row, so "Ratón" is also written as C3 B3
    // here and not as F3.
    QTest::newRow("Greek makes the whole file UTF-8")
            << QList<Row> {on(str("Ratón")), off(str("Γάτα"))}
            << QByteArray("\xEF\xBB\xBF"
                          "1 Ratón\r\n0 Γάτα\r\n");
    QTest::newRow("emoji makes the file UTF-8") << QList<Row> {on(str("Cow 🐄"))}
                                                << QByteArray("\xEF\xBB\xBF"
                                                              "1 Cow 🐄\r\n");
    // In Windows-1252 "É”" is C9 94, which is valid UTF-8 for "ɔ": it would
    // be read back wrong, so the writer chooses UTF-8.
    QTest::newRow("Windows-1252 bytes that look like UTF-8") << QList<Row> {on(str("CAFÉ”"))}
                                                             << QByteArray("\xEF\xBB\xBF"
                                                                           "1 CAFÉ”\r\n");
}

void TestExtraFile::serialize()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QByteArray, bytes);
    // Compares raw bytes, so the encoding choice, the BOM and every line end are checked exactly.
    QCOMPARE(ExtraFile::serialize(rows), bytes);
}

// On reading, blank lines are skipped. Only a first token of exactly "1" checks a row. The name is
// whatever follows the first space, with space runs shrunk to one and outer spaces trimmed. Tabs
// are never treated as spaces.
void TestExtraFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Row>>("rows");

    QTest::newRow("empty file") << QByteArray() << QList<Row> {};
    QTest::newRow("CR LF") << QByteArrayLiteral("1 Bull\r\n0 Cow\r\n1 Duck\r\n")
                           << QList<Row> {on(str("Bull")), off(str("Cow")), on(str("Duck"))};
    QTest::newRow("blank lines skipped")
            << QByteArrayLiteral("\r\n1 Bull\r\n\r\n   \r\n0 Cow\r\n\r\n")
            << QList<Row> {on(str("Bull")), off(str("Cow"))};
    QTest::newRow("space runs shrink")
            << QByteArrayLiteral("1   Big  Cat") << QList<Row> {on(str("Big Cat"))};
    QTest::newRow("outer spaces") << QByteArrayLiteral("  0 Cow  ") << QList<Row> {off(str("Cow"))};
    // "01", "yes", "1\t" and "11" are all unchecked. In "1\t E" the flag token is "1\t", so it is
    // unchecked and the name is "E".
    QTest::newRow("flags") << QByteArrayLiteral("1 A\n0 B\n01 C\nyes D\n1\t E\n11 F\n")
                           << QList<Row> {on(str("A")),  off(str("B")), off(str("C")),
                                          off(str("D")), off(str("E")), off(str("F"))};
    // A flag with nothing after it gives an empty name. The trailing spaces after "0" are trimmed
    // first.
    QTest::newRow("flag alone") << QByteArrayLiteral("1\r\n0   \r\n")
                                << QList<Row> {on(QString()), off(QString())};
    // Without a space there is no name. "1\tDog" has no space either, so even its "1" is not taken
    // as a flag.
    QTest::newRow("no space") << QByteArrayLiteral("Dog\r\n1\tDog")
                              << QList<Row> {off(QString()), off(QString())};
    // "\t1 Dog" is unchecked because its flag token is "\t1". The tab ending "Cat\t" stays because
    // trimming only drops spaces.
    QTest::newRow("tabs kept") << QByteArrayLiteral("1 a\tb\n\t1 Dog\n0 Cat\t\n")
                               << QList<Row> {on(str("a\tb")), off(str("Dog")), off(str("Cat\t"))};
    QTest::newRow("lone CR") << QByteArrayLiteral("1 Bull\r0 Cow\r")
                             << QList<Row> {on(str("Bull")), off(str("Cow"))};
    QTest::newRow("lone LF") << QByteArrayLiteral("1 Bull\n0 Cow\n")
                             << QList<Row> {on(str("Bull")), off(str("Cow"))};
    QTest::newRow("mixed ends, none at the end")
            << QByteArrayLiteral("1 A\r\n0 B\n1 C\r0 D")
            << QList<Row> {on(str("A")), off(str("B")), on(str("C")), off(str("D"))};
    // CR, LF and CR LF each end a line. The extra CR or LF opens an empty line, which is then
    // skipped, leaving three rows.
    QTest::newRow("CR CR LF and LF CR") << QByteArrayLiteral("1 A\r\r\n0 B\n\r1 C")
                                        << QList<Row> {on(str("A")), off(str("B")), on(str("C"))};
    QTest::newRow("Windows-1252 0x80-0x9F")
            << QByteArrayLiteral("1 \x80\x8A\x9F\r\n0 \x93Hi\x94\r\n")
            << QList<Row> {on(str("€ŠŸ")), off(str("“Hi”"))};
    // The five byte values that Windows-1252 leaves undefined decode to the code point of the same
    // number.
    QTest::newRow("Windows-1252 undefined bytes")
            << QByteArrayLiteral("1 \x81\x8D\x8F\x90\x9D")
            << QList<Row> {on(str("\u0081\u008D\u008F\u0090\u009D"))};
    QTest::newRow("Windows-1252 Latin-1 range")
            << QByteArrayLiteral("1 Rat\xF3n\r\n0 \xA0\xFF")
            << QList<Row> {on(str("Ratón")), off(str("\u00A0ÿ"))};
    // With a UTF-8 BOM the text is read as UTF-8, and the BOM itself is not part of the first
    // name.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                  "1 Γάτα\r\n0 Ratón\r\n")
                                    << QList<Row> {on(str("Γάτα")), off(str("Ratón"))};
    QTest::newRow("ASCII with BOM") << QByteArray("\xEF\xBB\xBF"
                                                  "1 Cow\r\n")
                                    << QList<Row> {on(str("Cow"))};
    QTest::newRow("UTF-8 without BOM")
            << QByteArray("1 Ratón\r\n0 🐄\r\n") << QList<Row> {on(str("Ratón")), off(str("🐄"))};
    // One bad byte (E9) anywhere means the whole file is Windows-1252.
    QTest::newRow("invalid UTF-8 falls back")
            << QByteArrayLiteral("1 Rat\xC3\xB3n\r\n0 Caf\xE9\r\n")
            << QList<Row> {on(str("RatÃ³n")), off(str("Café"))};
    // Notepad-style UTF-16 is recognised by its leading mark, whatever the byte order.
    QTest::newRow("UTF-16 LE, as Notepad saves it")
            << utf16(u"1 Cow\r\n0 Γάτα\r\n1 Pig")
            << QList<Row> {on(str("Cow")), off(str("Γάτα")), on(str("Pig"))};
    QTest::newRow("UTF-16 BE") << utf16(u"0 Cow\r\n1 Ratón\r\n", true)
                               << QList<Row> {off(str("Cow")), on(str("Ratón"))};
    // A single Ctrl-Z at the very end is dropped, whether it stands on its own line or ends the
    // last name.
    QTest::newRow("Ctrl-Z after the last line") << QByteArrayLiteral("1 Bull\r\n0 Cow\r\n\x1A")
                                                << QList<Row> {on(str("Bull")), off(str("Cow"))};
    QTest::newRow("Ctrl-Z ending the last line") << QByteArrayLiteral("1 Bull\r\n0 Cow\x1A")
                                                 << QList<Row> {on(str("Bull")), off(str("Cow"))};
    QTest::newRow("Ctrl-Z after a UTF-16 list")
            << utf16(u"1 Cow\r\n\x1A") << QList<Row> {on(str("Cow"))};
    // QByteArrayLiteral keeps the embedded NUL in its length, and the explicit length 3 keeps it
    // in the expected name, so the NUL must survive reading.
    QTest::newRow("NUL in a name")
            << QByteArrayLiteral("1 a\0b\n") << QList<Row> {on(QStringView(u"a\0b", 3).toString())};
}

void TestExtraFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Row>, rows);
    // Runs the whole reader on the bytes: decoding first, then splitting into rows.
    QCOMPARE(ExtraFile::parse(bytes), rows);
}

// Without a BOM, the bytes are read as UTF-8 only if every one of them forms strict UTF-8.
// Otherwise every byte is mapped through Windows-1252.
void TestExtraFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArrayLiteral("Cow") << str("Cow");
    QTest::newRow("two-byte UTF-8") << QByteArrayLiteral("\xC3\xB3") << str("ó");
    QTest::newRow("four-byte UTF-8") << QByteArrayLiteral("\xF0\x9F\x90\x84") << str("🐄");
    // U+0800 is the smallest three-byte value, U+D7FF and U+E000 lie on either side of the
    // surrogate range, and U+10FFFF is the largest code point.
    QTest::newRow("UTF-8 boundaries")
            << QByteArrayLiteral("\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF")
            << QStringView(u"\u0800\uD7FF\uE000\U0010FFFF").toString();
    // Each of these is not strict UTF-8, so every byte maps through Windows-1252.
    QTest::newRow("overlong two bytes") << QByteArrayLiteral("\xC0\xAF") << str("À¯");
    // E0 80 AF spells '/' in three bytes, so it is rejected and read as à, €, ¯.
    QTest::newRow("overlong three bytes") << QByteArrayLiteral("\xE0\x80\xAF") << str("à€¯");
    QTest::newRow("overlong four bytes")
            << QByteArrayLiteral("\xF0\x8F\xBF\xBF") << str("ð\u008F¿¿");
    // ED A0 80 would encode the surrogate U+D800, so it is not accepted. In Windows-1252 the bytes
    // are í, no-break space and €.
    QTest::newRow("surrogate") << QByteArrayLiteral("\xED\xA0\x80") << str("í\u00A0€");
    QTest::newRow("above U+10FFFF") << QByteArrayLiteral("\xF4\x90\x80\x80") << str("ô\u0090€€");
    // A lead byte with its continuation cut off by the end of the data makes the whole input
    // Windows-1252.
    QTest::newRow("truncated at the end") << QByteArrayLiteral("Caf\xC3") << str("CafÃ");
    QTest::newRow("lone continuation byte") << QByteArrayLiteral("\xA9 Cow") << str("© Cow");
    // Valid UTF-8 that the strict check must not refuse.
    QTest::newRow("noncharacters") << QByteArrayLiteral("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90")
                                   << QStringView(u"\uFFFE\uFFFF\uFDD0").toString();
    QTest::newRow("C1 controls") << QByteArrayLiteral("\xC2\x80\xC2\x9F")
                                 << QStringView(u"\u0080\u009F").toString();
    // The explicit size 4 keeps the NUL and the bytes after it, and the NUL must not end the
    // decoding.
    QTest::newRow("NUL") << QByteArray("a\0\xC3\xB3", 4) << QStringView(u"a\0ó", 3).toString();
    // More bytes that are not UTF-8.
    QTest::newRow("lead bytes C0 and C1") << QByteArrayLiteral("\xC1\xBF") << str("Á¿");
    // F8 begins a five-byte form that strict UTF-8 forbids, so 88 becomes U+02C6 through
    // Windows-1252.
    QTest::newRow("five-byte form")
            << QByteArrayLiteral("\xF8\x88\x80\x80\x80") << str("ø\u02C6€€€");
    QTest::newRow("lead bytes F5 to FF")
            << QByteArrayLiteral("\xF5\x80\x80\x80\xFF") << str("õ€€€ÿ");
    QTest::newRow("cut off before the next character")
            << QByteArrayLiteral("\xE2\x82 a") << str("â‚ a");
    // A supplementary character written as two encoded surrogates, three bytes each, is refused
    // like a lone surrogate.
    QTest::newRow("three-byte surrogate pair")
            << QByteArrayLiteral("\xED\xA0\xBD\xED\xB0\x84") << str("í\u00A0½í°„");
    // Long enough for the decoder's fast path over runs of ASCII.
    QTest::newRow("fault after a long ASCII run")
            << QByteArray(QByteArray(40, 'a') + "\xC0\xAF" + QByteArray(40, 'b'))
            << QString(QString(40, u'a') + str("À¯") + QString(40, u'b'));
    // The same check with a valid four-byte character, which must still be accepted after the long
    // ASCII run.
    QTest::newRow("UTF-8 after a long ASCII run")
            << QByteArray(QByteArray(40, 'a') + "\xF0\x9F\x90\x84" + QByteArray(40, 'b'))
            << QString(QString(40, u'a') + str("🐄") + QString(40, u'b'));
    // A BOM with nothing after it gives an empty string, not U+FEFF.
    QTest::newRow("BOM only") << QByteArrayLiteral("\xEF\xBB\xBF") << QString();
    // Only the first mark is taken off. The second one becomes the character U+FEFF.
    QTest::newRow("BOM is stripped once") << QByteArrayLiteral("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                               "a")
                                          << QStringView(u"\uFEFFa").toString();
    // After a BOM there is no fallback to Windows-1252: the invalid byte FF becomes U+FFFD.
    QTest::newRow("BOM then invalid UTF-8") << QByteArrayLiteral("\xEF\xBB\xBF"
                                                                 "a\xFF")
                                            << str("a\uFFFD");
    // Both byte orders must give the same text, including the surrogate pair of the emoji.
    QTest::newRow("UTF-16 LE") << utf16(u"1 Cow🐄") << str("1 Cow🐄");
    QTest::newRow("UTF-16 BE") << utf16(u"1 Cow🐄", true) << str("1 Cow🐄");
    // A UTF-16 mark alone gives an empty string.
    QTest::newRow("UTF-16 BOM only") << utf16(u"") << QString();
    QTest::newRow("UTF-16 BOM is stripped once")
            << utf16(u"\uFEFFa") << QStringView(u"\uFEFFa").toString();
    // Half a surrogate pair cannot be saved as it is read, nor can an odd last byte be read.
    QTest::newRow("UTF-16 lone surrogates") << utf16(u"a\xD800"
                                                     u"b\xDC00"
                                                     u"c\xDC00\xD800")
                                            << str("a\uFFFDb\uFFFDc\uFFFD\uFFFD");
    // A high surrogate with no low half after it, at the end, also becomes U+FFFD.
    QTest::newRow("UTF-16 high surrogate at the end") << utf16(u"a\xD83D") << str("a\uFFFD");
    // The 'c' leaves one byte over after the last whole code unit, and that byte reads as U+FFFD.
    QTest::newRow("UTF-16 odd last byte") << QByteArray(utf16(u"ab") + 'c') << str("ab\uFFFD");
    // Not a byte-order mark: an editor that writes one writes it first.
    QTest::newRow("UTF-16 mark later on") << QByteArrayLiteral("a\xFF\xFE") << str("aÿþ");
    // The Ctrl-Z is dropped only as the final character. The line end before it stays.
    QTest::newRow("Ctrl-Z ends the file") << QByteArrayLiteral("1 Cow\r\n\x1A") << str("1 Cow\r\n");
    // Of two Ctrl-Z at the end, only the last one is removed.
    QTest::newRow("only the last Ctrl-Z") << QByteArrayLiteral("a\x1A\x1A") << str("a\x1A");
    // A Ctrl-Z followed by more text is ordinary content.
    QTest::newRow("Ctrl-Z inside") << QByteArrayLiteral("a\x1A\r\nb") << str("a\x1A\r\nb");
    // The final Ctrl-Z goes whichever encoding the bytes turn out to be: Windows-1252, UTF-8 or
    // UTF-16.
    QTest::newRow("Ctrl-Z after Windows-1252") << QByteArrayLiteral("Caf\xE9\x1A") << str("Café");
    QTest::newRow("Ctrl-Z after UTF-8") << QByteArrayLiteral("Caf\xC3\xA9\x1A") << str("Café");
    QTest::newRow("Ctrl-Z after UTF-16 BE") << utf16(u"Café\x1A", true) << str("Café");
}

void TestExtraFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(ExtraFile::decode(bytes), text);
}

// The rows written out and the rows expected back. These differ only where reading shrinks space
// runs and trims outer spaces.
void TestExtraFile::roundTrip_data()
{
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QList<Row>>("expected");

    QTest::newRow("plain") << QList<Row> {on(str("Bull")), off(str("Cow"))}
                           << QList<Row> {on(str("Bull")), off(str("Cow"))};
    // "  Big   Cat " comes back as "Big Cat". A name of only spaces comes back empty.
    QTest::newRow("spaces") << QList<Row> {on(str("Pollito ")), off(str("  Big   Cat ")),
                                           on(str("  "))}
                            << QList<Row> {on(str("Pollito")), off(str("Big Cat")), on(QString())};
    // Tabs, and a NUL inside a name, pass through writing and reading unchanged.
    const QList<Row> tabsAndNul {on(str("\ta\tb\t")), off(QStringView(u"x\0y", 3).toString())};
    QTest::newRow("tabs and NUL") << tabsAndNul << tabsAndNul;
    // The undefined Windows-1252 bytes 81 and 9D come back as U+0081 and U+009D. That is what
    // serialize must rely on to write them as single bytes.
    QTest::newRow("Windows-1252") << QList<Row> {on(str("Ratón")), off(str("€ “Ÿ”")),
                                                 on(str("\u0081\u009D"))}
                                  << QList<Row> {on(str("Ratón")), off(str("€ “Ÿ”")),
                                                 on(str("\u0081\u009D"))};
    QTest::newRow("UTF-8") << QList<Row> {on(str("Ratón")), off(str("Γάτα")), on(str("🐄 Кот"))}
                           << QList<Row> {on(str("Ratón")), off(str("Γάτα")), on(str("🐄 Кот"))};
    // "Ã©" in Windows-1252 is C3 A9, which is valid UTF-8 for "é". Only writing it as UTF-8 with a
    // BOM brings back the same text.
    QTest::newRow("Windows-1252 that looks like UTF-8")
            << QList<Row> {on(str("Ã©")), off(str("É”"))}
            << QList<Row> {on(str("Ã©")), off(str("É”"))};
    // The writer puts CR LF after the last name, so the Ctrl-Z is not the final byte and is kept
    // on reading.
    QTest::newRow("Ctrl-Z in the last name")
            << QList<Row> {on(str("a\x1A"))} << QList<Row> {on(str("a\x1A"))};
}

void TestExtraFile::roundTrip()
{
    QFETCH(QList<Row>, rows);
    QFETCH(QList<Row>, expected);
    // Expects reading to undo writing up to the space rules, so an encoding chosen on write must
    // be detected the same way on read.
    QCOMPARE(ExtraFile::parse(ExtraFile::serialize(rows)), expected);
}

void TestExtraFile::parseAnyBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Three rounds of all 256 byte values, so every byte also appears next to every other kind of
    // byte.
    QByteArray allBytes;
    for (int round = 0; round < 3; ++round) {
        for (int b = 0; b < 256; ++b)
            allBytes.append(char(b));
    }
    QTest::newRow("all byte values") << allBytes;
    // The literal keeps its embedded NULs, so this is a short, well-formed UTF-16 LE file.
    QTest::newRow("UTF-16 with BOM") << QByteArrayLiteral("\xFF\xFE"
                                                          "1\0 \0D\0o\0g\0\r\0\n\0");
    QTest::newRow("only line ends") << QByteArrayLiteral("\r\n\r\r\n\n\n\r");

    // A fixed seed makes the same noise on every run, so a failure can be reproduced.
    QRandomGenerator random(20260101);
    for (int i = 0; i < 4; ++i) {
        // Left uninitialized because the loop below overwrites every byte.
        QByteArray noise(4096, Qt::Uninitialized);
        for (char &byte : noise) {
            // Lean on spaces and line ends so lines and words actually form.
            const quint32 pick = random.bounded(8);
            // Each of space, LF and CR has a 1 in 8 chance, and the other 5 in 8 picks any byte,
            // so short lines and words form often.
            byte = pick == 0   ? ' '
                   : pick == 1 ? '\n'
                   : pick == 2 ? '\r'
                               : char(random.bounded(256));
        }
        QTest::addRow("random %d", i) << noise;
        // The BOM forces the UTF-8 path, where bad bytes become U+FFFD instead of falling back to
        // Windows-1252.
        QTest::addRow("random %d after BOM", i) << QByteArray("\xEF\xBB\xBF" + noise);
    }
}

// Whatever the bytes, every row must look like something the reader can produce.
void TestExtraFile::parseAnyBytes()
{
    QFETCH(QByteArray, bytes);
    const QList<Row> rows = ExtraFile::parse(bytes);
    // Every row needs its own line, and n CR or LF bytes split the input into at most n + 1 lines.
    QVERIFY(rows.size() <= bytes.count('\r') + bytes.count('\n') + 1);
    for (const Row &row : rows) {
        // Each line end ends a row, so none can be inside a name.
        QVERIFY2(!row.name.contains(u'\r') && !row.name.contains(u'\n'), qPrintable(row.name));
        // Outer spaces are trimmed, and runs of spaces are shrunk to one.
        QVERIFY2(!row.name.startsWith(u' ') && !row.name.endsWith(u' '), qPrintable(row.name));
        QVERIFY2(!row.name.contains(QStringLiteral("  ")), qPrintable(row.name));
    }
}

// A quadratic reader would take minutes on these.
void TestExtraFile::parseHugeInput()
{
    // Each input below is about MaxFileSize bytes, the most the loader accepts.
    const qsizetype size = ExtraFile::MaxFileSize;
    QElapsedTimer timer;
    timer.start();

    QByteArray oneLine = "1";
    // Every one of the size / 2 spaces becomes " a", so after "1" the line is "1 a a a ...". With
    // size 8 it is "1 a a a a", and the name "a a a a" has size - 1 = 7 characters.
    oneLine.append(QByteArray(size / 2, ' ').replace(QByteArray(" "), QByteArray(" a")));
    const QList<Row> single = ExtraFile::parse(oneLine);
    QCOMPARE(single.size(), 1);
    QVERIFY(single[0].checked);
    QCOMPARE(single[0].name.size(), size - 1);

    // All spaces, then all line ends: only blank lines, so no rows.
    QCOMPARE(ExtraFile::parse(QByteArray(size, ' ')), QList<Row> {});
    QCOMPARE(ExtraFile::parse(QByteArray(size, '\r')), QList<Row> {});

    QByteArray manyLines;
    // Four bytes per line, so size / 4 lines fill exactly size bytes.
    for (qsizetype i = 0; i < size / 4; ++i)
        manyLines.append("1 a\n");
    const QList<Row> many = ExtraFile::parse(manyLines);
    QCOMPARE(many.size(), size / 4);
    QCOMPARE(many.last(), on(str("a")));
    // About a second in a sanitizer build; a reader that slows down with the line's place
    // takes minutes.
    QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
}

// Byte 0x00 to 0x7F and 0xA0 to 0xFF match Latin-1. Only 0x80 to 0x9F has its own table, where the
// five undefined bytes keep their own code points.
void TestExtraFile::windows1252AllBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));

    const QString text = Windows1252::decode(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.first(0x80), QString::fromLatin1(bytes.first(0x80)));
    QCOMPARE(text.sliced(0x80, 0x20),
             str("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"));
    QCOMPARE(text.sliced(0xA0), QString::fromLatin1(bytes.sliced(0xA0)));

    // Encoding the decoded text must give back all 256 bytes, so the table is one-to-one both
    // ways.
    const std::optional<QByteArray> encoded = Windows1252::encode(text);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);

    // An empty view encodes to an empty but present array. nullopt means only that some character
    // has no byte.
    const std::optional<QByteArray> empty = Windows1252::encode(QStringView());
    QVERIFY(empty);
    QCOMPARE(*empty, QByteArray());
}

void TestExtraFile::windows1252Unencodable_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("Greek") << str("Γάτα");
    QTest::newRow("Cyrillic") << str("Кот");
    QTest::newRow("emoji") << str("🐄");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D));
    // U+0080 and U+009F have no byte of their own, because 80 and 9F decode to € and Ÿ. U+0081, by
    // contrast, does have one.
    QTest::newRow("U+0080, whose byte is the euro sign") << str("\u0080");
    QTest::newRow("U+009F, whose byte is Y with diaeresis") << str("\u009F");
    QTest::newRow("Latin Extended") << str("Ā");
    // A single unencodable character after encodable ones makes the whole result nullopt.
    QTest::newRow("one bad letter after good ones") << str("Ratón €Γ");
}

void TestExtraFile::windows1252Unencodable()
{
    QFETCH(QString, text);
    QCOMPARE(Windows1252::encode(text), std::nullopt);
}

// A leftover is the list's exact file name, a dot, then exactly six ASCII letters of either case.
// Everything else is refused.
void TestExtraFile::saveLeftoverNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leftover");

    QTest::newRow("lower and upper case letters") << str("BarnyvaleExtra.txt.hDHgAS") << true;
    QTest::newRow("all lower case") << str("BarnyvaleExtra.txt.abcxyz") << true;
    QTest::newRow("all upper case") << str("BarnyvaleExtra.txt.ABCXYZ") << true;
    QTest::newRow("the list itself") << str("BarnyvaleExtra.txt") << false;
    QTest::newRow("five letters") << str("BarnyvaleExtra.txt.hDHgA") << false;
    QTest::newRow("seven letters") << str("BarnyvaleExtra.txt.hDHgASx") << false;
    QTest::newRow("a digit") << str("BarnyvaleExtra.txt.hDHg1S") << false;
    QTest::newRow("a dash") << str("BarnyvaleExtra.txt.hDH-AS") << false;
    QTest::newRow("a letter beyond ASCII") << str("BarnyvaleExtra.txt.hDHgÀS") << false;
    // The name is compared with its case, so a differently cased list name does not match.
    QTest::newRow("another case of the name") << str("barnyvaleextra.txt.hDHgAS") << false;
    QTest::newRow("no dot") << str("BarnyvaleExtra.txthDHgAS") << false;
    QTest::newRow("another list") << str("OtherExtra.txt.hDHgAS") << false;
    QTest::newRow("something before") << str("xBarnyvaleExtra.txt.hDHgAS") << false;
    QTest::newRow("something after") << str("BarnyvaleExtra.txt.hDHgAS.txt") << false;
    QTest::newRow("a backup") << str("BarnyvaleExtra.txt.bak") << false;
}

void TestExtraFile::saveLeftoverNames()
{
    QFETCH(QString, name);
    QFETCH(bool, leftover);
    // Works on the bare file name, without any directory.
    QCOMPARE(ExtraFile::isSaveLeftover(name), leftover);
}

// A saved list is materialised under a temporary name that Qt makes the way it makes every
// temporary file name: each one it makes beside the list must be recognised.
void TestExtraFile::saveLeftoverNamesMatchQt()
{
    // The directory and whatever is left in it are removed when it goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < 500; ++i) {
        // QTemporaryFile puts its random characters in place of the six X, and removes the file
        // when each loop turn ends.
        QTemporaryFile file(
                dir.filePath(QString::fromLatin1(ExtraFile::FileName) + QStringLiteral(".XXXXXX")));
        QVERIFY(file.open());
        // fileName() is the full path, and QFileInfo keeps only the last part, which is what
        // isSaveLeftover is given.
        const QString name = QFileInfo(file.fileName()).fileName();
        QVERIFY2(ExtraFile::isSaveLeftover(name), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestExtraFile)
#include "tst_extrafile.moc"
