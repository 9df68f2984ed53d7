// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "asnobody.h"
#include "fakes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using Renames = QMap<int, QString>;

namespace {

// Italian names in the same order as the animals: index i - 1 holds animal i.
const QStringList ItalianNames = {
        QStringLiteral("Toro"),     QStringLiteral("Mucca"),   QStringLiteral("Anatra"),
        QStringLiteral("Uovo"),     QStringLiteral("Gatto"),   QStringLiteral("Capra"),
        QStringLiteral("Oca"),      QStringLiteral("Gallina"), QStringLiteral("Cavallo"),
        QStringLiteral("Agnello"),  QStringLiteral("Topo"),    QStringLiteral("Maiale"),
        QStringLiteral("Pulcino"),  QStringLiteral("Puledro"), QStringLiteral("Cane"),
        QStringLiteral("Coniglio"), QStringLiteral("Gallo"),   QStringLiteral("Pecora"),
        QStringLiteral("Cigno"),    QStringLiteral("Vitello"),
};
// River Plate names as they come back from the file: the four trailing spaces are gone.
const QStringList RiverPlatanNamesTrimmed = {
        QStringLiteral("Toro"),
        QStringLiteral("Vaca"),
        QStringLiteral("Pato"),
        QStringLiteral("Huevo"),
        QStringLiteral("Gato"),
        QStringLiteral("Cabra"),
        QStringLiteral("Ganso"),
        QStringLiteral("Gallina"),
        QStringLiteral("Caballo"),
        QStringLiteral("Cordero"),
        QString::fromUtf8("Rat\xC3\xB3n"),
        QStringLiteral("Chancho"),
        QStringLiteral("Pollito"),
        QStringLiteral("Potro"),
        QStringLiteral("Perro"),
        QStringLiteral("Conejo"),
        QStringLiteral("Gallo"),
        QStringLiteral("Oveja"),
        QStringLiteral("Cisne"),
        QStringLiteral("Ternero"),
};

// r-x for everyone: a folder others may enter and read but not change.
constexpr QFileDevice::Permissions ReadAndSearch = QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadUser | QFileDevice::ExeUser
                                                   | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther;

// Gives a path its permissions back, so the temporary directory can be removed.
class PermissionsGuard
{
public:
    // Reads the path's permissions when constructed, so it must be created before they are
    // changed.
    explicit PermissionsGuard(QString path)
        : m_path(std::move(path)), m_saved(QFile::permissions(m_path))
    {}
    // Puts back the saved mode even when a QVERIFY returns early.
    ~PermissionsGuard() { QFile::setPermissions(m_path, m_saved); }
    // Not copyable, so the mode is restored exactly once.
    PermissionsGuard(const PermissionsGuard &) = delete;
    PermissionsGuard &operator=(const PermissionsGuard &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_saved;
};

// True only if the file opened and every byte was written. WriteOnly truncates, so a longer old
// file is fully replaced.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry per row: its check box and its text.
QStringList rowsOf(const NameList &list)
{
    // Example entry: "[x] Bull" for a checked row, "[ ] Cow" for an unchecked one.
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append((list.isChecked(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                    + list.text(i));
    return rows;
}

// Row 0 is always unchecked and shows row0. The numbers in unchecked are row numbers starting at
// 1. Example: names {A, B} with unchecked {2} give "[ ] ", "[x] A", "[ ] B".
QStringList expectedRows(const QString &row0, const QStringList &names, const QList<int> &unchecked)
{
    QStringList rows {QStringLiteral("[ ] ") + row0};
    for (int i = 1; i <= names.size(); ++i)
        rows.append((unchecked.contains(i) ? QStringLiteral("[ ] ") : QStringLiteral("[x] "))
                    + names[i - 1]);
    return rows;
}

QStringList animalNames(const WindowState &s)
{
    // Includes slot 0, which the tests expect to hold an empty name.
    return QStringList(s.AnimalNames.cbegin(), s.AnimalNames.cend());
}

// The caption of the Language menu and which of its items carry a check mark.
QString languageMenu(const WindowState &s)
{
    // Example for a loaded list: "Language : Extra - - - x", meaning the caption followed by one
    // mark for each of English, River Plate, Italian and Extra.
    QString text = s.menus[MenuId::Language].caption;
    for (const MenuId id :
         {MenuId::English, MenuId::RiverPlatan, MenuId::Italian, MenuId::LoadExtra})
        text += s.menus[id].checked ? QStringLiteral(" x") : QStringLiteral(" -");
    return text;
}

QString extraMenuChecked()
{
    // Only the Extra item is checked, and the caption names Extra.
    return QStringLiteral("Language : Extra - - - x");
}

// Everything of the game in progress that loading a list must leave alone, random draws
// included (a new game would draw).
QString gameInProgress(FormFixture &f)
{
    const WindowState &s = f.state();
    QStringList parts;
    // Takes the random draw count from the fixture, so any extra draw shows as a difference.
    parts << QStringLiteral("animal %1").arg(s.CurrentAnimal)
          << QStringLiteral("deck [%1]").arg(s.AnimalList.join(QLatin1Char(',')))
          << QStringLiteral("shots %1 mistakes %2").arg(s.Shots).arg(s.Mistakes)
          << QStringLiteral("draws %1").arg(f.random.draws());
    // Label slots run from 1 to LabelSlots. Pictures run from 0 to AnimalCount, both ends
    // included.
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        parts << QStringLiteral("label %1 '%2' %3")
                         .arg(i)
                         .arg(s.Label(i).caption(), s.Label(i).visible ? QStringLiteral("shown")
                                                                       : QStringLiteral("hidden"));
    for (int i = 0; i <= WindowState::AnimalCount; ++i) {
        if (s.Image1(i).visible)
            parts << QStringLiteral("picture %1").arg(i);
    }
    parts << (s.nameList.visible ? QStringLiteral("list shown") : QStringLiteral("list hidden"));
    return parts.join(QStringLiteral("; "));
}

QString loadFailurePrompt()
{
    // Breaks the message with bare CRs and names the current directory in native separators.
    return QStringLiteral("File not found on current path :\r\r")
           + QDir::toNativeSeparators(QDir::currentPath())
           + QStringLiteral("\r\rCustomize the animal list and save the list (click on the list "
                            "with the RIGHT MOUSE BUTTON)");
}

QList<int> deckAnimals(const WindowState &s)
{
    QList<int> animals;
    // Each deck entry is trimmed before toInt, and sorting removes any dependence on the order of
    // the draws.
    for (const QString &row : s.AnimalList)
        animals.append(row.trimmed().toInt());
    std::sort(animals.begin(), animals.end());
    return animals;
}

// A file of `lines` names "Beast1", "Beast2", ... with the given lines flagged "0".
QByteArray beastFile(int lines, const QList<int> &unchecked)
{
    // Example: beastFile(3, {2}) gives "1 Beast1\r\n0 Beast2\r\n1 Beast3\r\n".
    QByteArray bytes;
    for (int k = 1; k <= lines; ++k)
        bytes += (unchecked.contains(k) ? "0 Beast" : "1 Beast") + QByteArray::number(k) + "\r\n";
    return bytes;
}

#ifdef Q_OS_UNIX
// Should the loader open a pipe and wait for a writer, this becomes that writer after a
// while and closes at once: the test then fails instead of hanging.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &path)
        : m_thread([this, name = QFile::encodeName(path)] {
              std::unique_lock lock(m_mutex);
              // The predicate covers spurious wakeups and a stop that comes before the wait
              // begins. Stopping within two seconds means the writer is never opened.
              if (m_stop.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; }))
                  return;
              // With O_NONBLOCK, a write open of a FIFO with no reader fails at once instead of
              // blocking. When a reader is waiting, the open succeeds, and closing it ends the
              // reader's wait.
              const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {}
    // Sets the flag under the lock, so the thread either sees it before waiting or is woken by the
    // notify. Then it joins the thread.
    ~PipeWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_stop.notify_one();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_done = false;
    // Declared last, so the mutex, condition and flag are built before the thread starts using
    // them.
    std::thread m_thread;
};
#endif

// NoFile through Unreadable cannot be opened as a file at all. The two size cases are readable
// files over the 1 MiB limit.
enum class LoadFault { NoFile, Directory, Pipe, Unreadable, TwoMebibytes, OneByteTooMany };
enum class SaveFault { ReadOnlyDirectory, DirectoryInTheWay };

} // namespace

class TestExtraLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveWritesTheList_data();
    void saveWritesTheList();
    void saveNeedsTwoCheckedRows_data();
    void saveNeedsTwoCheckedRows();
    void saveCountsRowZero();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void roundTrip_data();
    void roundTrip();
    void loadFailureChangesNothing_data();
    void loadFailureChangesNothing();
    void loadTakesFileOfOneMebibyte();
    void shortOrLongFile_data();
    void shortOrLongFile();
};

void TestExtraLanguage::saveWritesTheList_data()
{
    // Commands run first, then renames keyed by row number, then row numbers to uncheck, and last
    // the exact bytes the save must write.
    QTest::addColumn<QList<MenuId>>("commands");
    QTest::addColumn<QList<int>>("unchecked");
    QTest::addColumn<Renames>("renames");
    QTest::addColumn<QByteArray>("bytes");

    // The English start-up list with only row 2 unchecked.
    QTest::newRow("start-up, cow unchecked")
            << QList<MenuId> {} << QList<int> {2} << Renames {}
            << QByteArrayLiteral("1 Bull\r\n0 Cow\r\n1 Duck\r\n1 Egg\r\n1 Cat\r\n1 Goat\r\n"
                                 "1 Goose\r\n1 Hen\r\n1 Horse\r\n1 Lamb\r\n1 Mouse\r\n1 Pig\r\n"
                                 "1 Chick\r\n1 Colt\r\n1 Dog\r\n1 Rabbit\r\n1 Rooster\r\n"
                                 "1 Sheep\r\n1 Swan\r\n1 Calf\r\n");
    // ó is written as the single byte F3, and the names come without the trailing spaces of the
    // built-in River Plate list.
    QTest::newRow("River Plate: single-byte o acute, no trailing spaces")
            << QList<MenuId> {MenuId::RiverPlatan} << QList<int> {} << Renames {}
            << QByteArrayLiteral("1 Toro\r\n1 Vaca\r\n1 Pato\r\n1 Huevo\r\n1 Gato\r\n1 Cabra\r\n"
                                 "1 Ganso\r\n1 Gallina\r\n1 Caballo\r\n1 Cordero\r\n1 Rat\xF3"
                                 "n\r\n1 Chancho\r\n1 Pollito\r\n1 Potro\r\n1 Perro\r\n"
                                 "1 Conejo\r\n1 Gallo\r\n1 Oveja\r\n1 Cisne\r\n1 Ternero\r\n");
    // Italian with rows 1 and 20 unchecked. "  Papera  " is trimmed on save, while the double
    // space in "Cane  Lupo" is written as it stands.
    QTest::newRow("renamed, outer spaces trimmed, inner kept")
            << QList<MenuId> {MenuId::Italian} << QList<int> {1, 20}
            << Renames {{3, QStringLiteral("  Papera  ")}, {15, QStringLiteral("Cane  Lupo")}}
            << QByteArrayLiteral("0 Toro\r\n1 Mucca\r\n1 Papera\r\n1 Uovo\r\n1 Gatto\r\n"
                                 "1 Capra\r\n1 Oca\r\n1 Gallina\r\n1 Cavallo\r\n1 Agnello\r\n"
                                 "1 Topo\r\n1 Maiale\r\n1 Pulcino\r\n1 Puledro\r\n"
                                 "1 Cane  Lupo\r\n1 Coniglio\r\n1 Gallo\r\n1 Pecora\r\n"
                                 "1 Cigno\r\n0 Vitello\r\n");
    // S acute has no Windows-1252 byte: the whole file goes to UTF-8, o acute included.
    QTest::newRow("name beyond Windows-1252: UTF-8 with BOM")
            << QList<MenuId> {} << QList<int> {}
            << Renames {{11, QString::fromUtf8("Rat\xC3\xB3n")},
                        {12, QString::fromUtf8("\xC5\x9Awinia")}}
            << QByteArrayLiteral("\xEF\xBB\xBF"
                                 "1 Bull\r\n1 Cow\r\n1 Duck\r\n1 Egg\r\n1 Cat\r\n1 Goat\r\n"
                                 "1 Goose\r\n1 Hen\r\n1 Horse\r\n1 Lamb\r\n1 Rat\xC3\xB3"
                                 "n\r\n1 \xC5\x9A"
                                 "winia\r\n1 Chick\r\n1 Colt\r\n1 Dog\r\n1 Rabbit\r\n"
                                 "1 Rooster\r\n1 Sheep\r\n1 Swan\r\n1 Calf\r\n");
}

void TestExtraLanguage::saveWritesTheList()
{
    QFETCH(QList<MenuId>, commands);
    QFETCH(QList<int>, unchecked);
    QFETCH(Renames, renames);
    QFETCH(QByteArray, bytes);

    WorkDir dir;
    QVERIFY(dir.entered());
    // A longer file from before: the save replaces it completely.
    QVERIFY(writeFile(ExtraFileName, QByteArray(4000, 'x')));

    auto f = loadedForm();
    // The language changes first, so the renames and unchecks apply to that language's rows.
    for (const MenuId command : commands)
        f->form.MenuClick(command);
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
        renameRow(*f, it.key(), it.value());
    for (const int row : unchecked)
        f->state().nameList.setChecked(row, false);
    // Taken just before saving, to show below that the save leaves menu, rows and names as they
    // were.
    const QString menuBefore = languageMenu(f->state());
    const QStringList rowsBefore = rowsOf(f->state().nameList);
    const QStringList namesBefore = animalNames(f->state());

    f->form.MenuClick(MenuId::SaveExtra);

    // A successful save shows no message at all.
    QCOMPARE(f->dialogs.messages.size(), 0);
    QCOMPARE(readFile(ExtraFileName), bytes);
    // Saved in place: no file left beside it.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList {ExtraFileName});
    // Saving changes neither the language in use nor the list.
    QCOMPARE(languageMenu(f->state()), menuBefore);
    // The typed names are also still as typed: the trimming happens only in the file.
    QCOMPARE(rowsOf(f->state().nameList), rowsBefore);
    QCOMPARE(animalNames(f->state()), namesBefore);
}

void TestExtraLanguage::saveNeedsTwoCheckedRows_data()
{
    QTest::addColumn<QList<int>>("checked");

    // Fewer than two checked rows. Row 0 counts as a checked row but is not enough on its own.
    QTest::newRow("none") << QList<int> {};
    QTest::newRow("one animal") << QList<int> {5};
    QTest::newRow("the blank row alone") << QList<int> {0};
}

void TestExtraLanguage::saveNeedsTwoCheckedRows()
{
    QFETCH(QList<int>, checked);

    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    NameList &list = f->state().nameList;
    // Sets every row, row 0 included, so exactly the listed rows are checked.
    for (int i = 0; i < list.count(); ++i)
        list.setChecked(i, checked.contains(i));

    // With no file yet, none is made.
    f->form.MenuClick(MenuId::SaveExtra);
    // The refused save did not create a file.
    QVERIFY(!QFile::exists(ExtraFileName));

    // An earlier file keeps every byte.
    const QByteArray old = QByteArrayLiteral("1 Old\r\n0 File\r\n\r\n  1 kept as it was  \r");
    QVERIFY(writeFile(ExtraFileName, old));
    f->form.MenuClick(MenuId::SaveExtra);
    QCOMPARE(readFile(ExtraFileName), old);

    // Two messages, one for each refused save.
    QCOMPARE(f->dialogs.messages.size(), 2);
    for (const ScriptedDialogs::Shown &shown : std::as_const(f->dialogs.messages)) {
        QCOMPARE(shown.prompt, QStringLiteral("You must select at least two items!"));
        QCOMPARE(shown.title, QStringLiteral("ATTENTION"));
    }
}

void TestExtraLanguage::saveCountsRowZero()
{
    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    NameList &list = f->state().nameList;
    // Unchecks rows 1 to 20 and then checks only row 0 and row 7: two checked rows, so the save
    // goes ahead.
    for (int i = 1; i < list.count(); ++i)
        list.setChecked(i, false);
    list.setChecked(0, true);
    list.setChecked(7, true);

    f->form.MenuClick(MenuId::SaveExtra);

    QCOMPARE(f->dialogs.messages.size(), 0);
    QByteArray expected;
    // Row 0 is not written. The file holds the twenty animals, and only the seventh line carries
    // 1.
    for (int i = 1; i <= 20; ++i)
        expected += (i == 7 ? "1 " : "0 ") + EnglishNames[i - 1].toLatin1() + "\r\n";
    QCOMPARE(readFile(ExtraFileName), expected);
}

void TestExtraLanguage::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<SaveFault>("fault");

    QTest::newRow("read-only directory") << SaveFault::ReadOnlyDirectory;
    QTest::newRow("a directory of that name") << SaveFault::DirectoryInTheWay;
}

void TestExtraLanguage::saveFailureKeepsOldFile()
{
    QFETCH(SaveFault, fault);

    WorkDir dir;
    QVERIFY(dir.entered());
    const QByteArray old = QByteArrayLiteral("1 Old\r\n1 List\r\n");
    // Declared before nobody, so it is destroyed after it and gives the mode back last.
    const PermissionsGuard guard(dir.path());
    std::optional<AsNobody> nobody; // gone before the guard gives the mode back
    if (fault == SaveFault::ReadOnlyDirectory) {
        QVERIFY(writeFile(ExtraFileName, old));
        // The directory becomes r-x for everyone, so no new file can be created beside the list.
        QVERIFY(QFile::setPermissions(dir.path(), ReadAndSearch));
        nobody.emplace();
        QFile probe(QStringLiteral("probe"));
        // Checks that the directory really refuses writes, or the test would prove nothing.
        QVERIFY2(!probe.open(QIODevice::WriteOnly), "the directory can still be written");
    } else {
        // A directory at the list's name, holding a file whose bytes must stay as they were.
        QVERIFY(QDir().mkdir(ExtraFileName));
        QVERIFY(writeFile(ExtraFileName + QStringLiteral("/inside.txt"), old));
    }

    auto f = loadedForm();
    f->form.MenuClick(MenuId::SaveExtra);

    // One message, titled for the save, whichever way the write failed.
    QCOMPARE(f->dialogs.messages.size(), 1);
    const ScriptedDialogs::Shown shown = f->dialogs.messages.constFirst();
    QCOMPARE(shown.title, QStringLiteral("Save as Extra"));
    // The player is told which file could not be written.
    QVERIFY2(shown.prompt.contains(
                     QDir::toNativeSeparators(QDir::current().absoluteFilePath(ExtraFileName))),
             qPrintable(shown.prompt));

    if (fault == SaveFault::ReadOnlyDirectory) {
        // The old list keeps every byte, and no leftover file sits beside it.
        QCOMPARE(readFile(ExtraFileName), old);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList {ExtraFileName});
    } else {
        // Still a directory with its file unchanged. No plain file appears in the working
        // directory, not even a leftover.
        QVERIFY(QFileInfo(ExtraFileName).isDir());
        QCOMPARE(readFile(ExtraFileName + QStringLiteral("/inside.txt")), old);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList {});
    }
}

void TestExtraLanguage::roundTrip_data()
{
    QTest::addColumn<QList<MenuId>>("commands");
    QTest::addColumn<Renames>("renames");
    QTest::addColumn<QList<int>>("unchecked");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("English") << QList<MenuId> {} << Renames {} << QList<int> {} << EnglishNames;
    QTest::newRow("Italian") << QList<MenuId> {MenuId::Italian} << Renames {} << QList<int> {}
                             << ItalianNames;
    QTest::newRow("River Plate loses trailing spaces")
            << QList<MenuId> {MenuId::RiverPlatan} << Renames {} << QList<int> {}
            << RiverPlatanNamesTrimmed;

    // Index k - 1 holds row k. "  Big   Duck " is expected back as "Big Duck", because reading
    // shrinks the run and trims the ends.
    QStringList renamed = EnglishNames;
    renamed[3 - 1] = QStringLiteral("Big Duck");
    renamed[12 - 1] = QString::fromUtf8("\xC5\x9Awinia");
    renamed[15 - 1] = QStringLiteral("Doggy");
    renamed[20 - 1] = QStringLiteral("Moo");
    QTest::newRow("renamed, some unchecked") << QList<MenuId> {}
                                             << Renames {{3, QStringLiteral("  Big   Duck ")},
                                                         {12, QString::fromUtf8("\xC5\x9Awinia")},
                                                         {15, QStringLiteral("Doggy")},
                                                         {20, QStringLiteral("Moo")}}
                                             << QList<int> {2, 15, 20} << renamed;
    // Upper case changes the names in play, not the rows: the file holds the rows.
    QTest::newRow("after Uppercase")
            << QList<MenuId> {MenuId::Uppercase} << Renames {} << QList<int> {} << EnglishNames;
}

void TestExtraLanguage::roundTrip()
{
    QFETCH(QList<MenuId>, commands);
    QFETCH(Renames, renames);
    QFETCH(QList<int>, unchecked);
    QFETCH(QStringList, names);

    WorkDir dir;
    QVERIFY(dir.entered());
    auto f = loadedForm();
    // A game starts first, so there is a deck, labels and draws for gameInProgress to compare.
    f->form.MenuClick(MenuId::Start);
    for (const MenuId command : commands)
        f->form.MenuClick(command);
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
        renameRow(*f, it.key(), it.value());
    for (const int row : unchecked)
        f->state().nameList.setChecked(row, false);
    f->form.MenuClick(MenuId::SaveExtra);
    QCOMPARE(f->dialogs.messages.size(), 0);

    // Another language in between, so that every name and check has to come from the file.
    f->form.MenuClick(commands.contains(MenuId::Italian) ? MenuId::English : MenuId::Italian);
    f->form.MenuClick(MenuId::Edit);
    // Snapshot taken after the switch, just before loading, so only the load itself is measured.
    const QString game = gameInProgress(*f);

    f->form.MenuClick(MenuId::LoadExtra);

    QCOMPARE(f->dialogs.messages.size(), 0);
    // Row 0 comes back empty and unchecked ahead of the file's rows.
    QCOMPARE(rowsOf(f->state().nameList), expectedRows(QString(), names, unchecked));
    // Slot 0 is empty, and animals 1 to 20 take the file's names in order.
    QCOMPARE(animalNames(f->state()), QStringList {QString()} + names);
    QCOMPARE(languageMenu(f->state()), extraMenuChecked());
    // No new game: the labels on screen still show the other language.
    QCOMPARE(gameInProgress(*f), game);
}

void TestExtraLanguage::loadFailureChangesNothing_data()
{
    QTest::addColumn<LoadFault>("fault");

    QTest::newRow("no file") << LoadFault::NoFile;
    QTest::newRow("a directory of that name") << LoadFault::Directory;
#ifdef Q_OS_UNIX
    // Would block for ever waiting for a writer, were it opened.
    QTest::newRow("a pipe of that name") << LoadFault::Pipe;
#endif
    QTest::newRow("unreadable file") << LoadFault::Unreadable;
    // Two files over the 1 MiB limit: about 2 MiB, and 1 MiB plus one byte.
    QTest::newRow("2 MiB") << LoadFault::TwoMebibytes;
    QTest::newRow("one byte over 1 MiB") << LoadFault::OneByteTooMany;
}

void TestExtraLanguage::loadFailureChangesNothing()
{
    QFETCH(LoadFault, fault);

    WorkDir dir;
    QVERIFY(dir.entered());
    std::optional<AsNobody> nobody; // gone before the directory is removed
    const QByteArray lines = QByteArrayLiteral("1 Moo\r\n1 Baa\r\n");
    switch (fault) {
    case LoadFault::NoFile:
        break;
    case LoadFault::Directory:
        QVERIFY(QDir().mkdir(ExtraFileName));
        break;
    case LoadFault::Pipe:
#ifdef Q_OS_UNIX
        // A FIFO at the list's name. Opening it for reading would wait for a writer.
        QCOMPARE(::mkfifo(qPrintable(ExtraFileName), 0644), 0);
#endif
        break;
    case LoadFault::Unreadable: {
        QVERIFY(writeFile(ExtraFileName, lines));
        // No permission bits on the file, while the directory stays readable and searchable.
        QVERIFY(QFile::setPermissions(ExtraFileName, QFileDevice::Permissions {}));
        // Only the file's own mode stands in the way.
        QVERIFY(QFile::setPermissions(dir.path(), ReadAndSearch | QFileDevice::WriteOwner));
        // Switched to the other user only after the file and directory are set up.
        nobody.emplace();
        QFile probe(ExtraFileName);
        // Checks that the file really cannot be read, or the case would prove nothing.
        QVERIFY2(!probe.open(QIODevice::ReadOnly), "the file can still be read");
        break;
    }
    case LoadFault::TwoMebibytes:
        // 2 MiB over the 14-byte line gives 149796 repeats, which is 2097144 bytes: under 2 MiB
        // but well over 1 MiB.
        QVERIFY(writeFile(ExtraFileName, lines.repeated(2 * 1024 * 1024 / lines.size())));
        break;
    case LoadFault::OneByteTooMany:
        // 14 + (1048577 - 14) = 1048577 bytes: one more than the 1 MiB limit.
        QVERIFY(writeFile(ExtraFileName, lines + QByteArray(1024 * 1024 + 1 - lines.size(), ' ')));
        break;
    }

    // A list that differs from every default, so any change shows.
    auto f = loadedForm();
    // River Plate, row 1 renamed, row 4 unchecked, current row 6: each differs from a default.
    f->form.MenuClick(MenuId::RiverPlatan);
    renameRow(*f, 1, QStringLiteral("Torito"));
    f->state().nameList.setChecked(4, false);
    f->state().nameList.setCurrentRow(6);
    const QStringList rows = rowsOf(f->state().nameList);
    const QStringList names = animalNames(f->state());
    const QString menu = languageMenu(f->state());
    const QString game = gameInProgress(*f);

#ifdef Q_OS_UNIX
    std::optional<PipeWatchdog> watchdog;
    // Started just before the click and stopped at the end of the test, so it only acts if the
    // load blocks on the pipe.
    if (fault == LoadFault::Pipe)
        watchdog.emplace(ExtraFileName);
#endif
    f->form.MenuClick(MenuId::LoadExtra);

    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.constFirst().title, QStringLiteral("Extra language"));
    // The same prompt for every kind of failure.
    QCOMPARE(f->dialogs.messages.constFirst().prompt, loadFailurePrompt());
    // The message names the directory the file was looked for in.
    QVERIFY(QDir::currentPath() != QCoreApplication::applicationDirPath());
    // The list's rows, selected row, names, menu and game are all as they were before the failed
    // load.
    QCOMPARE(rowsOf(f->state().nameList), rows);
    QCOMPARE(f->state().nameList.currentRow(), 6);
    QCOMPARE(animalNames(f->state()), names);
    QCOMPARE(languageMenu(f->state()), menu);
    QCOMPARE(gameInProgress(*f), game);
}

void TestExtraLanguage::loadTakesFileOfOneMebibyte()
{
    WorkDir dir;
    QVERIFY(dir.entered());
    // Two names, then a line of spaces that makes the file exactly as large as allowed.
    const QByteArray lines = QByteArrayLiteral("1 Moo\r\n0 Baa\r\n");
    // 14 + (1048576 - 14) = 1048576 bytes, exactly 1 MiB. The last line is only spaces, so it is
    // skipped and yields no row.
    QVERIFY(writeFile(ExtraFileName, lines + QByteArray(1024 * 1024 - lines.size(), ' ')));

    auto f = loadedForm();
    f->form.MenuClick(MenuId::LoadExtra);

    QCOMPARE(f->dialogs.messages.size(), 0);
    // Row 0, then the two rows from the file.
    QCOMPARE(rowsOf(f->state().nameList),
             (QStringList {QStringLiteral("[ ] "), QStringLiteral("[x] Moo"),
                           QStringLiteral("[ ] Baa")}));
    QCOMPARE(languageMenu(f->state()), extraMenuChecked());
}

void TestExtraLanguage::shortOrLongFile_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("unchecked");

    // Shorter than, longer than, and empty compared with the twenty animals. Unchecked holds line
    // numbers starting at 1.
    QTest::newRow("five lines") << 5 << QList<int> {2, 5};
    QTest::newRow("twenty-five lines") << 25 << QList<int> {2, 19, 21, 23};
    QTest::newRow("empty file") << 0 << QList<int> {};
}

void TestExtraLanguage::shortOrLongFile()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, unchecked);

    WorkDir dir;
    QVERIFY(dir.entered());
    const QByteArray bytes = beastFile(lines, unchecked);
    QVERIFY(writeFile(ExtraFileName, bytes));

    auto f = loadedForm();
    f->form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f->dialogs.messages.size(), 0);

    // Every line is a row, those past the twentieth included.
    QStringList beasts;
    for (int k = 1; k <= lines; ++k)
        beasts.append(QStringLiteral("Beast%1").arg(k));
    // With 25 lines there are 26 rows: row 0 and all 25 lines, those past twenty included.
    QCOMPARE(rowsOf(f->state().nameList), expectedRows(QString(), beasts, unchecked));

    // Animals the file names take the file's names; the others keep theirs.
    QStringList names {QString()};
    // Slots 1 to 20 only. Lines past twenty name no animal.
    for (int i = 1; i <= 20; ++i)
        names.append(i <= lines ? beasts[i - 1] : EnglishNames[i - 1]);
    QCOMPARE(animalNames(f->state()), names);
    QCOMPARE(languageMenu(f->state()), extraMenuChecked());

    // A new game takes the checked rows among the twenty animals, no missing or extra row.
    f->form.MenuClick(MenuId::Start);
    QList<int> deck;
    for (int i = 1; i <= qMin(lines, 20); ++i) {
        if (!unchecked.contains(i))
            deck.append(i);
    }
    QCOMPARE(deckAnimals(f->state()), deck);
    const WindowState &s = f->state();
    // An empty file leaves no checked animal, so no animal is current.
    if (deck.isEmpty()) {
        QCOMPARE(s.CurrentAnimal, 0);
    } else {
        QVERIFY(deck.contains(s.CurrentAnimal));
        // Label 1 shows the current animal's name from the file.
        QCOMPARE(s.Label(1).caption(), names[s.CurrentAnimal]);
    }

    // Turn after turn, every word offered is one of the list's own names: the animals past
    // its end keep their English names, which never stand beside the list's.
    const QStringList offered = beasts.mid(0, 19);
    for (const int labelCount : {2, 3}) {
        // Set directly to two and then three labels, so both counts of word choices are exercised.
        f->state().LabelCount = qint16(labelCount);
        for (int turn = 0; turn < 200; ++turn) {
            f->form.game.ShowAnimal();
            // Labels 2 and 3 hold the words offered. Only visible ones are checked.
            for (int i = 2; i <= 3; ++i) {
                const WordLabel &word = s.Label(i);
                if (word.visible)
                    QVERIFY2(offered.contains(word.caption()), qPrintable(word.caption()));
            }
        }
        // With no line, only the empty name of no animal is left, and no wrong word.
        QCOMPARE(s.Label(2).visible, lines > 0);
    }

    // Saved back, the list gives the same file: rows past twenty are kept.
    if (lines > 0) {
        // The file was plain ASCII in CR LF lines, so saving it back must give the same bytes. An
        // empty file is skipped, since its list has no two checked rows to save.
        f->form.MenuClick(MenuId::SaveExtra);
        QCOMPARE(f->dialogs.messages.size(), 0);
        QCOMPARE(readFile(ExtraFileName), bytes);
    }
}

// A test main with no GUI application, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestExtraLanguage)
#include "tst_extralanguage.moc"
