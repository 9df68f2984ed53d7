// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list file when the world is unkind: a directory that cannot be written, a full disk,
// a file or directory that vanishes, a save killed half-way, a directory or pipe where the
// file should be, binary and huge files, and every kind of line end. Whatever happens the
// game goes on, says what went wrong, and the list saved before stays whole.

#include "asnobody.h"
#include "fakes.h"
#include "filesizelimit.h"
#include "readonlydirectory.h"
#include "vocabulary/extrafile.h"
#include "vocabulary/extralanguage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using ExtraFile::Row;

namespace ExtraFile {
char *toString(const Row &row)
{
    return QTest::toString(QStringLiteral("(%1, \"%2\")").arg(row.checked).arg(row.name));
}
} // namespace ExtraFile

namespace {

const QString ExtraName = QString::fromLatin1(ExtraFile::FileName);

// The list a parent saved last week.
const QByteArray SavedList = QByteArrayLiteral("1 Toro\r\n0 Vaca\r\n1 Pato\r\n1 Rat\xF3n\r\n");

std::optional<QByteArray> readFile(const QString &name = ExtraName)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeFile(const QByteArray &bytes, const QString &name = ExtraName)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The list editor's rows, row 0 included.
QList<Row> listRows(FormFixture &f)
{
    QList<Row> rows;
    const NameList &list = f.state().nameList;
    for (int row = 0; row < list.count(); ++row)
        rows.append({list.isChecked(row), list.text(row)});
    return rows;
}

// Temporary files a save leaves beside the list, if any.
QStringList leftovers()
{
    return QDir::current().entryList({ExtraName + QStringLiteral(".*")},
                                     QDir::Files | QDir::Hidden);
}

// A window after start-up whose list editor holds these rows (row 0 is the blank spacer).
void fillList(FormFixture &f, const QList<Row> &rows)
{
    f.form.Load();
    NameList &list = f.state().nameList;
    list.clear();
    list.append(QStringLiteral(" "));
    for (const Row &row : rows) {
        list.append(row.name);
        list.setChecked(list.count() - 1, row.checked);
    }
}

QList<Row> manyRows(int count, char tag)
{
    QList<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append(
                {i % 3 != 0, QStringLiteral("%1 animal number %2").arg(QLatin1Char(tag)).arg(i)});
    return rows;
}

// Everything in the current directory, sorted by name.
QStringList folder()
{
    return QDir::current().entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void emptyFolder()
{
    const QFileInfoList entries = QDir::current().entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// Names like a killed save's copy that are not one, which a clean-up must never take.
QStringList plantLookalikes()
{
    const QStringList files = {
            QStringLiteral("BarnyvaleExtra.txt.hDHgA"),
            QStringLiteral("BarnyvaleExtra.txt.hDHg1S"),
            QStringLiteral("barnyvaleextra.txt.hDHgAS"),
            QStringLiteral("BarnyvaleExtra.txt.hDHgAS.bak"),
            QStringLiteral("OtherExtra.txt.hDHgAS"),
    };
    for (const QString &name : files)
        writeFile(SavedList, name);
    // The right shape, but a folder and a link: a save makes neither.
    const QString folderName = QStringLiteral("BarnyvaleExtra.txt.FOLDER");
    const QString linkName = QStringLiteral("BarnyvaleExtra.txt.LinkTo");
    QDir().mkdir(folderName);
    QFile::link(files.last(), linkName);
    QStringList all = files + QStringList {folderName, linkName};
    all.sort();
    return all;
}

const char *syscallName(long number)
{
    switch (number) {
    case SYS_openat:
        return "openat";
    case SYS_write:
        return "write";
    case SYS_fdatasync:
        return "fdatasync";
    case SYS_fsync:
        return "fsync";
    case SYS_linkat:
        return "linkat";
    case SYS_close:
        return "close";
    case SYS_rename:
        return "rename";
    case SYS_renameat:
        return "renameat";
    case SYS_renameat2:
        return "renameat2";
    default:
        return "other";
    }
}

// Calls that only map memory change nothing on disk, and how many the allocator makes differs
// from run to run (a sanitizer's above all): they are not steps of their own.
bool onlyMapsMemory(long number)
{
    switch (number) {
    case SYS_mmap:
    case SYS_munmap:
    case SYS_mremap:
    case SYS_mprotect:
    case SYS_madvise:
    case SYS_brk:
        return true;
    default:
        return false;
    }
}

struct TracedRun
{
    QList<long> calls; // the number of each system call that returned, in order
    bool killed = false;
    int exitCode = -1;
};

// Runs work() in a child process stopped at every system call, and kills it with SIGKILL as
// its system call number killAfter returns (0: before its first; calls that only map memory
// are not counted), as a kill -9 or a power cut could at any moment. nullopt where this
// system lets no process trace another.
std::optional<TracedRun> runTraced(const std::function<int()> &work, int killAfter)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(77);
        ::raise(SIGSTOP);
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        ::waitpid(child, &status, 0);
        return std::nullopt;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    TracedRun run;
    long entered = -1;
    int pending = 0; // a signal of the child's own, passed on
    for (;;) {
        if (run.calls.size() == killAfter) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.killed = true;
            return run;
        }
        ::ptrace(PTRACE_SYSCALL, child, nullptr, pending);
        pending = 0;
        if (::waitpid(child, &status, 0) != child)
            return std::nullopt;
        if (WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
            return run;
        }
        if (WIFSIGNALED(status))
            return run;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pending = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info {};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
        // A call counts once it has returned: what it did is done.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
            entered = long(info.entry.nr);
        else if (info.op == PTRACE_SYSCALL_INFO_EXIT && !onlyMapsMemory(entered))
            run.calls.append(entered);
    }
}

} // namespace

class TestFileFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void saveIntoReadOnlyDirectory_data();
    void saveIntoReadOnlyDirectory();
    void saveOntoFullDisk_data();
    void saveOntoFullDisk();
    void fileOrDirectoryVanishes_data();
    void fileOrDirectoryVanishes();
    void readerNeverSeesHalfAList();
    void killedWhileSaving();
    void killedAtEachStepOfASave_data();
    void killedAtEachStepOfASave();
    void somethingElseUnderTheName_data();
    void somethingElseUnderTheName();
    void pipeUnderTheNameDoesNotFreeze();
    void binaryFileLoads_data();
    void binaryFileLoads();
    void sizeLimit_data();
    void sizeLimit();
    void lineEnds_data();
    void lineEnds();

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void TestFileFaults::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFileFaults::cleanup()
{
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestFileFaults::saveIntoReadOnlyDirectory_data()
{
    QTest::addColumn<int>("listMode"); // -1: no list yet
    QTest::addColumn<bool>("saves");

    QTest::newRow("the list may be written: it is written in place") << 0666 << true;
    QTest::newRow("the list is read-only") << 0444 << false;
    QTest::newRow("no list yet") << -1 << false;
}

// A folder that takes no new file, such as a shared one, with the list a parent may or may not
// write.
void TestFileFaults::saveIntoReadOnlyDirectory()
{
    QFETCH(int, listMode);
    QFETCH(bool, saves);

    struct stat before
    {};
    if (listMode >= 0) {
        writeFile(SavedList);
        QCOMPARE(::chmod(qPrintable(ExtraName), mode_t(listMode)), 0);
        QCOMPARE(::stat(qPrintable(ExtraName), &before), 0);
    }
    FormFixture f;
    fillList(f, manyRows(20, 'R'));
    const QList<Row> rows = listRows(f);
    {
        const ReadOnlyDirectory readOnly(QDir::currentPath());
        QVERIFY2(readOnly.holds(),
                 qPrintable(QStringLiteral("the directory can still be written under the %1")
                                    .arg(readOnly.how())));
        qInfo("directory made read-only by its %s", qPrintable(readOnly.how()));

        f.form.MenuClick(MenuId::SaveExtra);
        if (saves) {
            QCOMPARE(f.dialogs.messages.size(), 0);
        } else {
            QCOMPARE(f.dialogs.messages.size(), 1);
            QCOMPARE(f.dialogs.messages[0].title, QStringLiteral("Save as Extra"));
            const QString prompt = f.dialogs.messages[0].prompt;
            QVERIFY(prompt.contains(QDir::current().absoluteFilePath(ExtraName)));
            QVERIFY2(prompt.endsWith(QStringLiteral("Permission denied")), qPrintable(prompt));
        }
        QCOMPARE(listRows(f), rows);

        // Whatever is there now loads from there.
        f.form.MenuClick(MenuId::LoadExtra);
    }
    QCOMPARE(folder(), listMode >= 0 ? QStringList {ExtraName} : QStringList {});
    if (saves) {
        QCOMPARE(readFile(), ExtraFile::serialize(rows.mid(1)));
        // In place: the same file, with the mode it had.
        struct stat after
        {};
        QCOMPARE(::stat(qPrintable(ExtraName), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode & 07777, mode_t(listMode));
        QCOMPARE(listRows(f).mid(1), rows.mid(1));
    } else if (listMode >= 0) {
        QCOMPARE(readFile(), SavedList);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.state().nameList.text(4), QString::fromUtf8("Rat\xC3\xB3n"));
    } else {
        QCOMPARE(f.dialogs.messages.size(), 2);
        QCOMPARE(f.dialogs.messages[1].title, QStringLiteral("Extra language"));
    }
}

void TestFileFaults::saveOntoFullDisk_data()
{
    QTest::addColumn<int>("rows");

    QTest::newRow("small list: the disk fills as the file is closed") << 20;
    QTest::newRow("large list: the disk fills while writing") << 5000;
}

void TestFileFaults::saveOntoFullDisk()
{
    QFETCH(int, rows);

    writeFile(SavedList);
    FormFixture f;
    fillList(f, manyRows(rows, 'F'));
    const QList<Row> list = listRows(f);

    bool limited = false;
    {
        const FileSizeLimit disk(16);
        limited = disk.active();
        f.form.MenuClick(MenuId::SaveExtra);
    }
    QVERIFY(limited);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].title, QStringLiteral("Save as Extra"));
    QCOMPARE(readFile(), SavedList);
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(listRows(f), list);

    // With room again, the same list saves and comes back.
    f.form.MenuClick(MenuId::SaveExtra);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(ExtraFile::parse(readFile().value_or(QByteArray())), list.mid(1));
}

void TestFileFaults::fileOrDirectoryVanishes_data()
{
    QTest::addColumn<bool>("removeDirectory");
    QTest::addColumn<bool>("saveFirst");

    QTest::newRow("file removed, then save and load") << false << true;
    QTest::newRow("file removed, then load") << false << false;
    QTest::newRow("directory removed, then save and load") << true << true;
    QTest::newRow("directory removed, then load") << true << false;
}

void TestFileFaults::fileOrDirectoryVanishes()
{
    QFETCH(bool, removeDirectory);
    QFETCH(bool, saveFirst);

    // The list is on a stick that is pulled out, or the file is deleted by hand.
    const QString place = QDir::current().absoluteFilePath(QStringLiteral("stick"));
    QVERIFY(QDir().mkdir(place));
    QVERIFY(QDir::setCurrent(place));
    writeFile(SavedList);
    FormFixture f;
    f.form.Load();
    f.form.MenuClick(MenuId::LoadExtra);
    const QList<Row> loaded = listRows(f);
    QCOMPARE(loaded.size(), 5);

    if (removeDirectory)
        QVERIFY(QDir(place).removeRecursively());
    else
        QVERIFY(QFile::remove(ExtraName));

    qsizetype messages = 0;
    if (saveFirst) {
        f.form.MenuClick(MenuId::SaveExtra);
        if (removeDirectory) {
            QCOMPARE(f.dialogs.messages.size(), ++messages);
            QCOMPARE(f.dialogs.messages.last().title, QStringLiteral("Save as Extra"));
        } else {
            QCOMPARE(f.dialogs.messages.size(), messages);
            QCOMPARE(ExtraFile::parse(readFile().value_or(QByteArray())), loaded.mid(1));
        }
    }
    f.form.MenuClick(MenuId::LoadExtra);
    if (removeDirectory || !saveFirst) {
        QCOMPARE(f.dialogs.messages.size(), ++messages);
        QCOMPARE(f.dialogs.messages.last().title, QStringLiteral("Extra language"));
    }
    QCOMPARE(f.dialogs.messages.size(), messages);
    QCOMPARE(listRows(f), loaded);
}

// The file is replaced in one step: a reader at any moment finds the old list or the new
// one, whole, never a part of one.
void TestFileFaults::readerNeverSeesHalfAList()
{
    FormFixture a;
    FormFixture b;
    fillList(a, manyRows(2000, 'A'));
    fillList(b, manyRows(3000, 'B'));
    const QList<Row> listA = listRows(a).mid(1);
    const QList<Row> listB = listRows(b).mid(1);
    a.form.MenuClick(MenuId::SaveExtra);

    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!stop) {
            const QList<Row> rows = ExtraFile::parse(readFile().value_or(QByteArray()));
            if (rows != listA && rows != listB)
                ++torn;
            ++reads;
        }
    });
    const int saves = 200;
    for (int i = 0; i < saves; ++i)
        (i % 2 ? a : b).form.MenuClick(MenuId::SaveExtra);
    stop = true;
    reader.join();

    qInfo("%d reads during %d saves", reads.load(), saves);
    QCOMPARE(torn.load(), 0);
    QVERIFY(reads > 0);
    QCOMPARE(a.dialogs.messages.size() + b.dialogs.messages.size(), 0);
}

// The program is killed at a random moment while saving a large list, again and again:
// the file afterwards is always one whole list.
void TestFileFaults::killedWhileSaving()
{
    writeFile(SavedList);
    FormFixture a;
    FormFixture b;
    fillList(a, manyRows(25'000, 'A'));
    fillList(b, manyRows(20'000, 'B'));
    const QList<Row> before = ExtraFile::parse(SavedList);
    const QList<Row> listA = listRows(a).mid(1);
    const QList<Row> listB = listRows(b).mid(1);

    // The child counts the saves it begins and ends where the parent can see them.
    auto *progress = static_cast<std::atomic<int> *>(::mmap(nullptr, 2 * sizeof(std::atomic<int>),
                                                            PROT_READ | PROT_WRITE,
                                                            MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    QVERIFY(progress != MAP_FAILED);
    std::mt19937 rng(2026);
    int midSave = 0;
    int copiesLeft = 0;
    const int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        new (progress) std::atomic<int>(0);
        new (progress + 1) std::atomic<int>(0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (;;) {
                for (FormFixture *f : {&a, &b}) {
                    ++progress[0];
                    f->form.MenuClick(MenuId::SaveExtra);
                    ++progress[1];
                }
            }
        }
        ::usleep(useconds_t(std::uniform_int_distribution(0, 60'000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        midSave += progress[0] != progress[1] ? 1 : 0;

        // What the window does when it next starts.
        copiesLeft += leftovers().isEmpty() ? 0 : 1;
        ExtraLanguage::removeSaveLeftovers();
        QCOMPARE(folder(), QStringList {ExtraName});
        const QList<Row> rows = ExtraFile::parse(readFile().value_or(QByteArray()));
        QVERIFY2(rows == before || rows == listA || rows == listB,
                 qPrintable(QStringLiteral("round %1: the file holds %2 rows")
                                    .arg(round)
                                    .arg(rows.size())));
    }
    ::munmap(progress, 2 * sizeof(std::atomic<int>));
    qInfo("%d kills, %d of them in the middle of a save, %d left a copy beside the list", rounds,
          midSave, copiesLeft);
    QVERIFY(midSave > 0);
}

void TestFileFaults::killedAtEachStepOfASave_data()
{
    QTest::addColumn<bool>("oldList");
    QTest::addColumn<bool>("thenSave"); // else the window starts again

    QTest::newRow("over a list, then the window starts") << true << false;
    QTest::newRow("over a list, then a save") << true << true;
    QTest::newRow("first save, then the window starts") << false << false;
    QTest::newRow("first save, then a save") << false << true;
}

// The save is killed as each of its system calls returns, one run for each. Afterwards the
// list is the old one or the new one, whole, and once the window starts again or saves again
// the folder holds the list and nothing of the save's own; names that only look like a save's
// copy stay.
void TestFileFaults::killedAtEachStepOfASave()
{
    QFETCH(bool, oldList);
    QFETCH(bool, thenSave);

    FormFixture f;
    fillList(f, manyRows(20, 'K'));
    const QByteArray newList = ExtraFile::serialize(listRows(f).mid(1));
    // Saved once first, so that what Qt looks up once per process is known to every child alike.
    f.form.MenuClick(MenuId::SaveExtra);
    const auto save = [&f] {
        f.form.MenuClick(MenuId::SaveExtra);
        return f.dialogs.messages.isEmpty() ? 0 : 1;
    };
    QStringList lookalikes;
    const auto prepare = [&] {
        emptyFolder();
        if (oldList)
            writeFile(SavedList);
        lookalikes = plantLookalikes();
    };

    const std::optional<QByteArray> old = oldList ? std::optional(SavedList) : std::nullopt;
    QStringList leftACopy;
    // Killed after its first step, its second, and so on, until a save runs to its end.
    for (int step = 0;; ++step) {
        prepare();
        const std::optional<TracedRun> run = runTraced(save, step);
        if (!run && step == 0)
            QSKIP("this system lets no process trace another");
        QVERIFY(run);
        QStringList expected = lookalikes;
        if (!run->killed) {
            QCOMPARE(run->exitCode, 0);
            QCOMPARE(readFile(), newList);
            expected.append(ExtraName);
            expected.sort();
            QCOMPARE(folder(), expected);
            qInfo("a save makes %lld system calls; a kill after these left a copy beside the "
                  "list: %s",
                  qlonglong(run->calls.size()),
                  leftACopy.isEmpty() ? "none" : qPrintable(leftACopy.join(u", ")));
            break;
        }

        const std::optional<QByteArray> afterKill = readFile();
        QVERIFY2(afterKill == old || afterKill == newList,
                 qPrintable(QStringLiteral("step %1: the list is neither the old one nor the new")
                                    .arg(step)));
        if (afterKill)
            expected.append(ExtraName);
        expected.sort();
        if (folder() != expected) {
            leftACopy.append(QStringLiteral("%1 (%2)").arg(step).arg(
                    QLatin1String(step > 0 ? syscallName(run->calls.last()) : "before the first")));
        }

        if (thenSave) {
            f.form.MenuClick(MenuId::SaveExtra);
            QCOMPARE(f.dialogs.messages.size(), 0);
            if (!afterKill) {
                expected.append(ExtraName);
                expected.sort();
            }
        } else {
            ExtraLanguage::removeSaveLeftovers();
        }
        QCOMPARE(folder(), expected);
        QCOMPARE(readFile(), thenSave ? newList : afterKill);
        QCOMPARE(readFile(QStringLiteral("BarnyvaleExtra.txt.hDHgA")), SavedList);
    }
    // Otherwise the runs no longer reach the moment between making the copy and renaming it.
    if (oldList)
        QVERIFY(!leftACopy.isEmpty());
}

void TestFileFaults::somethingElseUnderTheName_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("a directory") << QStringLiteral("directory");
    QTest::newRow("a link to nowhere") << QStringLiteral("dangling");
    QTest::newRow("a link to itself") << QStringLiteral("loop");
    QTest::newRow("a link to an endless device") << QStringLiteral("device");
}

// Loading fails with the one message and changes nothing; saving says what went wrong or
// saves, and takes nothing away that was there.
void TestFileFaults::somethingElseUnderTheName()
{
    QFETCH(QString, kind);

    const QString inside = ExtraName + QStringLiteral("/keep.txt");
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(ExtraName));
        writeFile(SavedList, inside);
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(QStringLiteral("gone/nowhere.txt"), ExtraName));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(ExtraName, ExtraName));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ExtraName));
    }

    FormFixture f;
    f.form.Load();
    const QList<Row> rows = listRows(f);
    QElapsedTimer timer;
    timer.start();
    f.form.MenuClick(MenuId::LoadExtra);
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].title, QStringLiteral("Extra language"));
    QCOMPARE(listRows(f), rows);
    QCOMPARE(f.state().menus[MenuId::Language].caption, QStringLiteral("Language : English"));

    // A save would write through the link and put the list in place of the device.
    if (kind == QLatin1String("device"))
        return;
    f.form.MenuClick(MenuId::SaveExtra);
    if (f.dialogs.messages.size() == 2) {
        QCOMPARE(f.dialogs.messages[1].title, QStringLiteral("Save as Extra"));
        QVERIFY(f.dialogs.messages[1].prompt.contains(QDir::current().absoluteFilePath(ExtraName)));
    } else {
        // Saved through the link: it reads back.
        f.form.MenuClick(MenuId::LoadExtra);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(listRows(f).mid(1), rows.mid(1));
    }
    if (kind == QLatin1String("directory"))
        QCOMPARE(readFile(inside), SavedList);
    QCOMPARE(listRows(f).size(), rows.size());
}

// Opening a named pipe for reading waits for a writer; the game must not wait with it.
void TestFileFaults::pipeUnderTheNameDoesNotFreeze()
{
    QCOMPARE(::mkfifo(qPrintable(ExtraName), 0644), 0);
    FormFixture f;
    f.form.Load();
    const QList<Row> rows = listRows(f);

    std::atomic<bool> done = false;
    std::thread loader([&] {
        f.form.MenuClick(MenuId::LoadExtra);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 3000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool froze = !done;
    if (froze) {
        // Free the loader: a writer that opens and closes the pipe gives it an empty file.
        const int fd = ::open(qPrintable(ExtraName), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    loader.join();
    QVERIFY2(!froze, "loading froze on a pipe until a writer came");
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(listRows(f), rows);
}

void TestFileFaults::binaryFileLoads_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    QTest::newRow("every byte value") << everyByte;
    QTest::newRow("every byte value, backwards")
            << QByteArray(std::string(everyByte.crbegin(), everyByte.crend()).c_str(), 256)
                       + "\r\n1 x";
    QTest::newRow("zeros") << QByteArray(4096, '\0');
    std::mt19937 rng(42);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(std::uniform_int_distribution(0, 255)(rng));
    QTest::newRow("64 KiB of noise") << noise;
    QTest::newRow("broken UTF-8 after a byte-order mark")
            << QByteArrayLiteral("\xEF\xBB\xBF"
                                 "1 \xC3\r\n1 \xED\xA0\x80\r\n1 \xF4\x90\x80\x80\r\n");
    // Notepad's "Unicode": little-endian UTF-16.
    const char utf16[] = "\xFF\xFE"
                         "1\0 \0C\0o\0w\0\r\0\n\0";
    QTest::newRow("UTF-16 with its mark") << QByteArray(utf16, sizeof(utf16) - 1);
    QTest::newRow("a picture") << QByteArrayLiteral("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01");
}

// Whatever the bytes, they load as the rows the reader makes of them, and a game can be
// played with those names.
void TestFileFaults::binaryFileLoads()
{
    QFETCH(QByteArray, bytes);

    writeFile(bytes);
    FormFixture f;
    f.form.Load();
    const auto english = f.state().AnimalNames;
    f.form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f.dialogs.messages.size(), 0);
    const QList<Row> rows = ExtraFile::parse(bytes);
    QCOMPARE(listRows(f).mid(1), rows);
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        const std::size_t k = std::size_t(i);
        QCOMPARE(f.state().AnimalNames[k], i <= rows.size() ? rows[i - 1].name : english[k]);
    }

    f.form.MenuClick(MenuId::Tre);
    f.form.MenuClick(MenuId::Start);
    for (int turn = 0; turn < 5; ++turn) {
        QCOMPARE(f.state().Label(1).caption(),
                 f.state().AnimalNames[std::size_t(f.state().CurrentAnimal)]);
        f.form.LabelClick(1);
        f.form.LabelDblClick(1);
    }
    // Saved and loaded again, the list comes back as it was: the list keeps its own case.
    f.form.MenuClick(MenuId::Uppercase);
    const QList<Row> before = listRows(f);
    const bool refused = f.state().nameList.checkedCount() < 2;
    f.form.MenuClick(MenuId::SaveExtra);
    f.form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f.dialogs.messages.size(), refused ? 1 : 0);
    QCOMPARE(listRows(f), before);
}

void TestFileFaults::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loads");

    QTest::newRow("at the limit, shortest lines") << ExtraFile::MaxFileSize << true;
    QTest::newRow("one byte over") << ExtraFile::MaxFileSize + 1 << false;
    QTest::newRow("100 MiB") << qint64(100) * 1024 * 1024 << false;
}

// A huge file is refused at once, without reading it; one at the limit loads without a
// freeze. Both are timed.
void TestFileFaults::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, loads);

    {
        QFile file(ExtraName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (loads) {
            const QByteArray line = QByteArrayLiteral("1 a\r\n");
            QByteArray bytes;
            bytes.reserve(size);
            while (bytes.size() + line.size() <= size)
                bytes += line;
            bytes += QByteArray(size - bytes.size(), ' ');
            QCOMPARE(file.write(bytes), size);
        } else {
            QVERIFY(file.resize(size)); // sparse: no need to write it all
        }
    }
    FormFixture f;
    f.form.Load();
    const QList<Row> rows = listRows(f);

    QElapsedTimer timer;
    timer.start();
    f.form.MenuClick(MenuId::LoadExtra);
    const qint64 elapsed = timer.elapsed();
    qInfo("%lld bytes %s in %lld ms", size, loads ? "loaded" : "refused", elapsed);
    if (loads) {
        QCOMPARE(f.dialogs.messages.size(), 0);
        QCOMPARE(f.state().nameList.count(), 1 + int(size / 5));
        QVERIFY2(elapsed < 15000, "a list at the size limit takes too long to load");
    } else {
        QVERIFY2(elapsed < 1000, "a huge file is read instead of refused");
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].title, QStringLiteral("Extra language"));
        QCOMPARE(listRows(f), rows);
    }
}

void TestFileFaults::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CR LF") << QByteArrayLiteral("1 Toro\r\n0 Vaca\r\n1 Pato\r\n");
    QTest::newRow("CR only") << QByteArrayLiteral("1 Toro\r0 Vaca\r1 Pato\r");
    QTest::newRow("LF only") << QByteArrayLiteral("1 Toro\n0 Vaca\n1 Pato\n");
    QTest::newRow("mixed") << QByteArrayLiteral("1 Toro\r\n0 Vaca\r1 Pato\n");
    QTest::newRow("LF CR and blank lines")
            << QByteArrayLiteral("\n\r\n1 Toro\n\r0 Vaca\r\r\n\n1 Pato");
    QTest::newRow("no end on the last line") << QByteArrayLiteral("1 Toro\r\n0 Vaca\r\n1 Pato");
}

void TestFileFaults::lineEnds()
{
    QFETCH(QByteArray, bytes);

    writeFile(bytes);
    FormFixture f;
    f.form.Load();
    f.form.MenuClick(MenuId::LoadExtra);
    const QList<Row> expected = {{true, QStringLiteral("Toro")},
                                 {false, QStringLiteral("Vaca")},
                                 {true, QStringLiteral("Pato")}};
    QCOMPARE(listRows(f).mid(1), expected);
    QCOMPARE(f.state().AnimalNames[2], QStringLiteral("Vaca"));
}

QTEST_GUILESS_MAIN(TestFileFaults)

#include "tst_filefaults.moc"
