// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes as "BarnyvaleExtra.txt" in the current directory of a running window: the load
// fills the list from them, a game with those names plays and ends as it should, and the
// list saved from them loads back the same. Runs in a temporary directory of its own.

#include "form/form1.h"
#include "form/seams.h"
#include "vocabulary/extrafile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSizeF>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The seams, as small as the window needs them: a seeded generator that counts its draws,
// no waiting, a fixed text width, and dialogs that only count.
class CountingRandom : public RandomSource
{
public:
    // Each draw is counted before it is sampled, so checkState can measure how many draws a single
    // event took.
    double next() override
    {
        ++m_draws;
        return std::uniform_real_distribution<double>(0.0, 1.0)(m_generator);
    }
    int draws() const { return m_draws; }

private:
    // The fixed seed makes every run of the same input play the same game.
    std::mt19937 m_generator {1};
    int m_draws = 0;
};

class NoPause : public Pause
{
public:
    void pause(int) override {}
};

class FixedMeasure : public TextMeasure
{
public:
    QSizeF textSize(const QString &text, const FontSpec &font) const override
    {
        // Width is characters × font size × 10, so a 5-character text at size 12 is 600 wide;
        // height is lineHeight, 12 × 20 × 1.16 = 278.4 at that size.
        return {text.size() * font.size * 10, lineHeight(font)};
    }
    double lineHeight(const FontSpec &font) const override { return font.size * 20 * 1.16; }
};

class CountingDialogs : public Dialogs
{
public:
    // Counting is all it does; the checks compare the count before and after an event to tell a
    // refusal (one more) from a success (no change).
    void messageBox(const QString &, const QString &) override { ++messages; }
    std::optional<QString> inputBox(const QString &, const QString &) override
    {
        // Every input box and popup menu answers as if cancelled.
        return std::nullopt;
    }
    std::optional<MenuId> popupMenu(MenuId) override { return std::nullopt; }
    int messages = 0;
};

struct Window
{
    CountingRandom random;
    NoPause pause;
    FixedMeasure measure;
    CountingDialogs dialogs;
    // form is declared after the four seams, so they are constructed before Form1 takes them.
    Form1 form {random, pause, measure, dialogs};

    WindowState &state() { return form.state(); }
};

// The name is relative, so it resolves inside the temporary directory that LLVMFuzzerInitialize
// made current.
const QString ExtraName = QString::fromLatin1(ExtraFile::FileName);

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "window invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray readFile()
{
    QFile file(ExtraName);
    // A missing or unreadable file gives an empty array, which differs from any non-empty input in
    // the refused-save check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<ExtraFile::Row> listRows(WindowState &s)
{
    QList<ExtraFile::Row> rows;
    // Row 0 of nameList is skipped; rows from 1 up line up with the parsed file rows, which start
    // at index 0.
    for (int row = 1; row < s.nameList.count(); ++row)
        rows.append({s.nameList.isChecked(row), s.nameList.text(row)});
    return rows;
}

// What holds between any two events.
void checkState(Window &f, int drawsBefore)
{
    WindowState &s = f.state();
    // Only the draws since drawsBefore count, so the limit applies to one event at a time.
    require(f.random.draws() - drawsBefore < 100'000, "an event keeps drawing: it would hang");
    require(s.CurrentAnimal >= 0 && s.CurrentAnimal <= WindowState::AnimalCount,
            "CurrentAnimal out of range");
    require(s.DraggedLabel >= 0 && s.DraggedLabel <= 3, "DraggedLabel out of range");
    require(s.Mistakes >= 0 && s.Mistakes <= s.Shots, "more mistakes than shots");
    QSet<QString> seen;
    for (const QString &row : std::as_const(s.AnimalList)) {
        // mid(1) drops the leading space, and comparing with ' ' plus number(index) rejects forms
        // toInt still accepts, such as " 07".
        const int index = row.mid(1).toInt();
        require(row.startsWith(QLatin1Char(' ')) && index >= 1 && index <= WindowState::AnimalCount
                        && row == QLatin1Char(' ') + QString::number(index),
                "a deck row that is not \" <1..20>\"");
        require(!seen.contains(row), "an animal twice in the deck");
        seen.insert(row);
    }
    // An empty deck must go with CurrentAnimal 0, and a non-empty deck with a nonzero animal.
    require(s.AnimalList.isEmpty() == (s.CurrentAnimal == 0), "deck and animal disagree");
    require(s.AnimalNames[0].isEmpty(), "entry 0 of AnimalNames holds a name");
}

// Right after ShowAnimal.
void checkTurn(Window &f)
{
    WindowState &s = f.state();
    // CurrentAnimal indexes AnimalNames directly, leaning on the range check in checkState.
    const QString &right = s.AnimalNames[std::size_t(s.CurrentAnimal)];
    require(s.Label(1).caption() == right, "Label(1) does not carry the animal's name");
    // Labels 2 and 3 are only checked when visible.
    for (int i = 2; i <= 3; ++i)
        require(!s.Label(i).visible || s.Label(i).caption() != right,
                "a wrong word is the right one");
    require(!s.Label(3).visible || s.Label(2).caption() != s.Label(3).caption(),
            "two wrong words alike");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Static, so the directory outlives every input; each input overwrites its list file there.
    static QTemporaryDir directory;
    if (!directory.isValid() || !QDir::setCurrent(directory.path())) {
        std::fprintf(stderr, "no temporary directory to fuzz in\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        // The inner scope closes the file before Load and LoadExtra read it.
        QFile file(ExtraName);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                        && file.write(bytes) == bytes.size(),
                "cannot write the list file");
    }

    Window f;
    WindowState &s = f.state();
    f.form.Load();
    // Copied after Load but before LoadExtra, so it holds the names the file replaces; any slot
    // beyond the file's rows must keep these.
    const auto english = s.AnimalNames;
    f.form.MenuClick(MenuId::LoadExtra);

    if (bytes.size() > ExtraFile::MaxFileSize) {
        // A file over the limit must raise exactly one message and leave English checked.
        require(f.dialogs.messages == 1 && s.menus[MenuId::English].checked,
                "a list file too large to be a list was taken");
        return 0;
    }
    const QList<ExtraFile::Row> rows = ExtraFile::parse(bytes);
    require(f.dialogs.messages == 0, "a list file of fair size was refused");
    require(listRows(s) == rows, "the list is not what the file holds");
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        const std::size_t k = std::size_t(i);
        // With a two-row file, slot 3 must still hold english[3].
        require(s.AnimalNames[k] == (i <= rows.size() ? rows[i - 1].name : english[k]),
                "a name is not the file's");
    }

    // A game with these names: three words, the first byte picks how it is answered.
    const unsigned char style = size > 0 ? data[0] : 0;
    // Bit 0 of the first byte turns on Tre, bit 1 Uppercase, bit 2 clicks label 2 on turns 0, 3, 6
    // and so on; byte 0x05 gives Tre plus those label-2 clicks.
    if (style & 1)
        f.form.MenuClick(MenuId::Tre);
    if (style & 2)
        f.form.MenuClick(MenuId::Uppercase);
    int draws = f.random.draws();
    f.form.MenuClick(MenuId::Start);
    checkState(f, draws);
    checkTurn(f);
    // Each right answer removes one row, so 25 turns can empty the 20-row deck only if enough
    // answers are right.
    for (int turn = 0; turn < 25 && !s.AnimalList.isEmpty(); ++turn) {
        draws = f.random.draws();
        const qsizetype deck = s.AnimalList.size();
        const int label = (style & 4) && turn % 3 == 0 ? 2 : 1;
        // Read before the click, because a right answer moves to the next animal and changes the
        // captions.
        const bool right = s.Label(label).caption() == s.AnimalNames[std::size_t(s.CurrentAnimal)];
        // Click and double click are both sent, and the deck check below allows the pair to remove
        // at most one row.
        f.form.LabelClick(label);
        f.form.LabelDblClick(label);
        checkState(f, draws);
        require(s.AnimalList.size() == deck - (right ? 1 : 0), "a right answer kept its row");
        if (right)
            checkTurn(f);
        if (turn % 4 == 3) {
            draws = f.random.draws();
            // On turns 3, 7, 11 and so on the picture is double-clicked, and Label(1) must still
            // carry the right name afterwards.
            f.form.ImageDblClick(s.CurrentAnimal);
            checkState(f, draws);
            checkTurn(f);
        }
    }
    // The report header is expected only when the deck ran out after at least one shot.
    if (s.AnimalList.isEmpty() && s.Shots > 0)
        require(s.surface.lines().value(0).text == QLatin1String(" REPORT & STATS  "),
                "the game ended without its report");

    // Saved and loaded again, the list is the same; a refused save leaves the file alone.
    const QList<ExtraFile::Row> loaded = listRows(s);
    const int messages = f.dialogs.messages;
    f.form.MenuClick(MenuId::SaveExtra);
    // With fewer than two checked rows, the save must be refused with one warning and leave the
    // file byte for byte as written.
    if (s.nameList.checkedCount() < 2) {
        require(f.dialogs.messages == messages + 1, "a refused save gave no warning");
        require(readFile() == bytes, "a refused save changed the file");
        return 0;
    }
    require(f.dialogs.messages == messages, "the save failed");
    // A fresh window reads the file just saved, so what was shown is compared with what comes back
    // from disk.
    Window again;
    again.form.Load();
    again.form.MenuClick(MenuId::LoadExtra);
    require(listRows(again.state()) == loaded, "the saved list loads back changed");
    return 0;
}
