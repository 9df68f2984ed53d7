// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {
// The limit for each xdotool or import run, in milliseconds.
constexpr int ToolTimeout = 10000; // milliseconds
// The limit for the server starting, its display number, the game starting and its window
// appearing.
constexpr int StartTimeout = 15000;

// Space separated, because callers split the whole command on spaces: (120, 45) gives "120 45",
// which becomes two arguments.
QString point(QPoint p)
{
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}
} // namespace

// The server is prepared here, so it too dies with the driver.
XSession::XSession()
{
    prepareChild(m_server);
}

// The game stops first, then the server: terminate, a wait of up to 3 s, then kill and a further
// wait.
XSession::~XSession()
{
    stopProgram();
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }
}

// Looks each tool up on PATH; the list is empty when all three are found.
QStringList XSession::missingTools()
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing.append(QString::fromLatin1(tool));
    }
    return missing;
}

// A child that outlives the driver would keep a display or a window open for ever: the
// kernel kills it as soon as the driver is gone, however the driver ends.
void XSession::prepareChild(QProcess &process)
{
    // The lambda runs in the child between fork and exec, and the death signal setting is kept
    // across exec, so it applies to the started tool itself.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Keeps only the latest message and returns false, so callers can return fail(...) in one step.
bool XSession::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool XSession::startServer()
{
    if (!m_runtime.isValid())
        return fail(QStringLiteral("no temporary directory: %1").arg(m_runtime.errorString()));
    // -displayfd: the server picks a free display number and writes it once it is ready.
    // -noreset: without it the server resets whenever its last client leaves, and a client
    // that connects just then is refused.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // With -displayfd 1 the number arrives on standard output; SeparateChannels keeps the server's
    // log on stderr out of it.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(StartTimeout))
        return fail(QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString()));
    QByteArray number;
    const QDeadlineTimer deadline(StartTimeout);
    // Polls in 100 ms steps until a full line has arrived, the deadline passes or the server
    // exits. Output "7\n" gives display ":7".
    while (!number.contains('\n') && !deadline.hasExpired()) {
        if (m_server.state() == QProcess::NotRunning)
            break;
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return fail(QStringLiteral("Xvfb gave no display number:\n%1")
                            .arg(QString::fromLocal8Bit(m_server.readAllStandardError())));
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool XSession::startProgram(const QString &program, const QString &workDir, quint32 seed)
{
    // The previous game is stopped and its output file deleted, so programOutput shows only this
    // run.
    stopProgram();
    QFile::remove(outputFile());
    m_program = std::make_unique<QProcess>();
    prepareChild(*m_program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Wayland, scaling, font DPI, theme and style variables are removed, and xcb is forced, so the
    // desktop the driver runs in cannot change how the game opens or draws on the private display.
    for (const char *name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_program->setProcessEnvironment(environment);
    m_program->setWorkingDirectory(workDir);
    // Into a file, so that a chatty program never blocks on a full pipe.
    m_program->setProcessChannelMode(QProcess::MergedChannels);
    m_program->setStandardOutputFile(outputFile());
    // The same seed given to PredictedWindow makes both draw the same random numbers.
    m_program->start(program, {QStringLiteral("--seed"), QString::number(seed)});
    if (!m_program->waitForStarted(StartTimeout))
        return fail(QStringLiteral("%1 did not start: %2").arg(program, m_program->errorString()));
    return waitForWindow();
}

void XSession::stopProgram()
{
    if (!m_program)
        return;
    if (m_program->state() != QProcess::NotRunning) {
        m_program->terminate();
        if (!m_program->waitForFinished(3000)) {
            m_program->kill();
            m_program->waitForFinished(3000);
        }
    }
    m_program.reset();
    // The id is cleared, so otherWindows cannot exclude a window from an earlier run.
    m_mainWindowId.clear();
}

bool XSession::programRunning()
{
    // Without an event loop only a wait notices that the program has ended.
    return m_program && m_program->state() == QProcess::Running && !m_program->waitForFinished(0);
}

// Kept in the runtime directory, which lasts as long as the session.
QString XSession::outputFile() const
{
    return m_runtime.filePath(QStringLiteral("program-output.txt"));
}

QString XSession::programOutput() const
{
    QFile file(outputFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

// Runs "search --onlyvisible ARGS getwindowgeometry --shell %@"; %@ makes xdotool print the
// geometry of every match.
QList<QPair<QString, QRect>> XSession::windows(const QStringList &searchArguments)
{
    QByteArray output;
    QList<QPair<QString, QRect>> found;
    // xdotool exits with 1 when nothing matches: that is an empty list, not a failure.
    if (!run(QStringLiteral("xdotool"),
             QStringList {QStringLiteral("search"), QStringLiteral("--onlyvisible")}
                     + searchArguments
                     + QStringList {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                    QStringLiteral("%@")},
             &output))
        return found;
    QString id;
    QRect rect;
    // Each window prints WINDOW, X, Y, WIDTH and HEIGHT lines, then SCREEN, so an entry is
    // appended at SCREEN; id and rect carry over, but each field is overwritten. X=10, Y=20,
    // WIDTH=640, HEIGHT=480 give QRect(10, 20, 640, 480).
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.left(eq);
        const QString value = QString::fromLatin1(line.mid(eq + 1));
        if (name == "WINDOW")
            id = value;
        else if (name == "X")
            rect.moveLeft(value.toInt());
        else if (name == "Y")
            rect.moveTop(value.toInt());
        else if (name == "WIDTH")
            rect.setWidth(value.toInt());
        else if (name == "HEIGHT")
            rect.setHeight(value.toInt());
        else if (name == "SCREEN")
            found.append({id, rect});
    }
    return found;
}

bool XSession::waitForWindow()
{
    // xdotool matches names without regard to case: the main window is the one named
    // "Barnyvale" that is wide enough to be a window at all.
    const QDeadlineTimer deadline(StartTimeout);
    // Every 50 ms; a game that has exited ends the wait at once, with what it printed.
    while (!deadline.hasExpired()) {
        if (!programRunning())
            return fail(QStringLiteral("the game exited before its window showed:\n%1")
                                .arg(programOutput()));
        for (const auto &[id, rect] :
             windows({QStringLiteral("--name"), QStringLiteral("^Barnyvale$")})) {
            if (rect.width() > 100) {
                m_mainWindowId = id;
                m_window = rect;
                return true;
            }
        }
        QThread::msleep(50);
    }
    return fail(QStringLiteral("no window named Barnyvale appeared"));
}

QList<QRect> XSession::otherWindows()
{
    QList<QRect> others;
    // Matched by class, so dialogs and popup menus with other titles are included; only the main
    // window's id is left out.
    for (const auto &[id, rect] :
         windows({QStringLiteral("--class"), QStringLiteral("^barnyvale$")})) {
        if (id != m_mainWindowId)
            others.append(rect);
    }
    return others;
}

// Each tool gets DISPLAY pointing at the private server, and dies with the driver like the rest.
bool XSession::run(const QString &tool, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    prepareChild(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    // A tool over its limit is killed and waited for again before the failure is recorded.
    if (!process.waitForFinished(ToolTimeout)) {
        process.kill();
        process.waitForFinished();
        return fail(QStringLiteral("%1 %2 did not finish").arg(tool, arguments.join(u' ')));
    }
    if (output)
        *output = process.readAllStandardOutput();
    // A crash or a non-zero exit counts as failure, with stderr in the message; output has already
    // been handed over by then.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("%1 %2 failed: %3")
                            .arg(tool, arguments.join(u' '),
                                 QString::fromLocal8Bit(process.readAllStandardError())));
    return true;
}

bool XSession::click(QPoint at, int button)
{
    // One xdotool call chains the move and the click, for example "mousemove 120 45 click 1".
    return run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + point(at)
                                           + QStringLiteral(" click ") + QString::number(button))
                                                  .split(u' '));
}

bool XSession::doubleClick(QPoint at)
{
    // Two presses of button 1, 80 ms apart, at one point.
    return run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + point(at)
                                           + QStringLiteral(" click --repeat 2 --delay 80 1"))
                                                  .split(u' '));
}

bool XSession::mouseDown(QPoint at, int button)
{
    // The button stays held after this; moveTo moves it while held, and mouseUp releases wherever
    // the pointer is.
    return run(QStringLiteral("xdotool"),
               (QStringLiteral("mousemove ") + point(at) + QStringLiteral(" mousedown ")
                + QString::number(button))
                       .split(u' '));
}

bool XSession::moveTo(QPoint at)
{
    return run(QStringLiteral("xdotool"), (QStringLiteral("mousemove ") + point(at)).split(u' '));
}

bool XSession::mouseUp(int button)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QString::number(button)});
}

bool XSession::type(const QString &text)
{
    // The text is a single argument, never split, so its spaces are typed too, 30 ms between keys.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

bool XSession::key(const QString &keys)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

QImage XSession::grabScreen()
{
    QByteArray bytes;
    // import writes the root window as PPM to standard output; if it fails, the image is null and
    // the error is already set.
    if (!run(QStringLiteral("import"),
             {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:-")}, &bytes))
        return {};
    QImage image = QImage::fromData(bytes, "PPM");
    if (image.isNull())
        fail(QStringLiteral("import gave no readable picture"));
    // Converting a null image gives a null image, so an undecodable picture still returns null.
    return image.convertToFormat(QImage::Format_RGB32);
}

QList<QRect> XSession::windowsNamed(const QString &pattern)
{
    QList<QRect> named;
    // Every match, the main window included; the ids are dropped.
    for (const auto &[id, rect] : windows({QStringLiteral("--name"), pattern}))
        named.append(rect);
    return named;
}
