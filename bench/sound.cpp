// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound beside the game's timings, measured from outside the program: the real game on the
// X display DISPLAY names, the real sound server of scripts/with-pulseaudio.sh, right answers
// given as a person gives them (xdotool). The X server reports every change of the window
// (XDamage), and the sound server's null sink is recorded; both are dated on this process's
// steady clock. Prints one line per measure:
//   sound<TAB>NAME<TAB>VALUE
// Usage: bench_sound GAME [ANSWERS [silent]]
// silent: the game gets no sound server, to compare its timings with and without sound.
#include <QWidget>

#include "fakes.h"
#include "shell/application.h"
#include "shell/realseams.h"
#include "sinkrecorder.h"
#include "sound/backend/pcm.h"
#include "sound/soundlibrary.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <poll.h>

namespace {
constexpr quint32 Seed = 20260;
constexpr qint64 Ms = 1'000'000;

int fail(const char *why)
{
    std::fprintf(stderr, "bench_sound: %s\n", why);
    return 1;
}

// The game's window on the display: the top-level window named "Barnyvale".
Window findGame(Display *display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && qstrcmp(name, "Barnyvale") == 0
            && XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable && attributes.width > 100)
            found = children[i];
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QString at(QPoint p)
{
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

// Changes the X server reported, one a frame, dated by the server itself: its millisecond
// clock is the same monotonic clock as this process's, and does not depend on when this
// process got round to reading the events. Damage within a few milliseconds of the one
// before belongs to the same frame.
QList<qint64> frames(Display *display, int damageEvent, qint64 until)
{
    QList<qint64> times;
    pollfd fd {ConnectionNumber(display), POLLIN, 0};
    while (true) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
            // The server's time is the low 32 bits of the clock in milliseconds.
            const qint64 nowMs = SinkRecorder::now() / Ms;
            const qint64 ago = (nowMs - qint64(damage->timestamp)) & 0xffffffffLL;
            const qint64 at = (nowMs - ago) * Ms;
            if (times.isEmpty() || at - times.last() > 3 * Ms)
                times.append(at);
        }
        const qint64 left = until - SinkRecorder::now();
        if (left <= 0)
            return times;
        poll(&fd, 1, int(std::max<qint64>(1, left / Ms)));
    }
}

struct Answer
{
    QList<qint64> steps; // the growing word's 40 frames, and the hold's first if it draws one
    qint64 end = 0;      // the frame after the hold
};

// The growth is the run of quick frames before the longest pause, the hold of about a
// second: 40 steps, and the frame the hold draws as it starts where it draws one. The frame
// of the click that picked the word up stands apart, a double-click's delay before.
std::optional<Answer> growthOf(const QList<qint64> &times)
{
    qsizetype hold = -1;
    for (qsizetype i = 1; i < times.size(); ++i) {
        if (times[i] - times[i - 1] > 900 * Ms && hold < 0)
            hold = i;
    }
    if (hold < 0)
        return std::nullopt;
    qsizetype first = hold - 1;
    while (first > 0 && times[first] - times[first - 1] < 50 * Ms)
        --first;
    const qsizetype run = hold - first;
    if (run != 40 && run != 41)
        return std::nullopt;
    Answer answer;
    answer.steps = times.mid(first, run);
    answer.end = times[hold];
    return answer;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[qsizetype(p * double(values.size() - 1) + 0.5)];
}

void print(const char *name, double value)
{
    std::printf("sound\t%s\t%.3f\n", name, value);
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return fail("usage: bench_sound GAME [ANSWERS [silent]]");
    const int answers = argc > 2 ? std::clamp(QByteArray(argv[2]).toInt(), 1, 19) : 8;
    const bool silent = argc > 3 && qstrcmp(argv[3], "silent") == 0;
    const QByteArray displayName = qgetenv("DISPLAY");
    Display *display = XOpenDisplay(displayName.constData());
    if (!display)
        return fail("no X display");
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        return fail("the X server has no DAMAGE extension");

    // The prediction of where the words stand: the game's own code with the same seed and the
    // real fonts, off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp();
    SystemRandom random(Seed);
    RecordingPause pause;
    FontTextMeasure measure;
    ScriptedDialogs dialogs;
    Form1 model(random, pause, measure, dialogs);
    model.Load();

    SinkRecorder recorder;
    if (!recorder.start())
        return fail(qPrintable(recorder.error()));

    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (silent)
        environment.insert(QStringLiteral("PULSE_SERVER"),
                           QStringLiteral("unix:/nonexistent/barnyvale-bench/native"));
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QString::fromLocal8Bit(argv[1]), {QStringLiteral("--seed"), QString::number(Seed)});
    if (!game.waitForStarted(10000))
        return fail("the game did not start");
    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        QThread::msleep(50);
        window = findGame(display);
    }
    if (!window)
        return fail("no game window");
    XWindowAttributes attributes;
    Window child = 0;
    int left = 0, top = 0;
    XGetWindowAttributes(display, window, &attributes);
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    const int menuBar =
            attributes.height - int(WindowState::ClientHeight / WindowState::TwipsPerPixel);
    const QPoint client(left, top + menuBar);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XFlush(display);

    // The sound plugin loads after the first frame.
    QThread::msleep(1500);
    xdotool({QStringLiteral("mousemove"), QString::number(left + 20),
             QString::number(top + menuBar / 2), QStringLiteral("click"), QStringLiteral("1")});
    model.MenuClick(MenuId::Start);
    frames(display, damageEvent, SinkRecorder::now() + 800 * Ms);

    QList<double> latencies, intervals, wholes;
    int missed = 0;
    for (int n = 0; n < answers && model.state().CurrentAnimal > 0; ++n) {
        const WindowState &s = model.state();
        const std::optional<Clip> name = SoundLibrary::spokenWord(
                s.Label(1).caption(), SoundLanguage::English, QLocale::c());
        const QPoint word =
                client + (s.Label(1).rect().center() / WindowState::TwipsPerPixel).toPoint();
        const qint64 before = SinkRecorder::now();
        xdotool(QStringLiteral("mousemove %1 click --repeat 2 --delay 80 1")
                        .arg(at(word))
                        .split(QLatin1Char(' ')));
        model.LabelClick(1);
        model.LabelDblClick(1);
        // The growth and its hold, then the end of the name and the animal's sound.
        const QList<qint64> seen = frames(display, damageEvent, before + 2600 * Ms);
        if (qEnvironmentVariableIsSet("BENCH_SOUND_DEBUG")) {
            QStringList gaps;
            for (qsizetype i = 0; i < seen.size(); ++i)
                gaps.append(QString::number((seen[i] - (i ? seen[i - 1] : before)) / Ms));
            std::fprintf(stderr, "frames after the click (ms apart): %s\n",
                         qPrintable(gaps.join(u' ')));
        }
        const std::optional<Answer> answer = growthOf(seen);
        frames(display, damageEvent, SinkRecorder::now() + 1500 * Ms);
        if (!answer) {
            ++missed;
            continue;
        }
        for (qsizetype i = 1; i < answer->steps.size(); ++i)
            intervals.append(double(answer->steps[i] - answer->steps[i - 1]) / Ms);
        wholes.append(double(answer->end - answer->steps.first()) / Ms);
        if (!silent && name && name->kind == Clip::Kind::Recording) {
            QFile file(name->source);
            file.open(QIODevice::ReadOnly);
            const QList<float> reference =
                    SoundMeasure::values(Pcm::fromWave(file.readAll()).value_or(QByteArray()));
            const qsizetype from = recorder.sampleAt(before);
            const QList<float> heard =
                    SoundMeasure::values(recorder.samples(), from, recorder.sampleAt(answer->end));
            const SoundMeasure::Match match = SoundMeasure::find(heard, reference);
            // Heard from the recording's first sound, after its quiet lead-in.
            const qsizetype onset = SoundMeasure::firstAbove(reference, 0.01f);
            if (match.correlation > 0.8 && onset >= 0)
                latencies.append(
                        double(recorder.timeOf(from + match.at + onset) - answer->steps.first())
                        / Ms);
            else
                ++missed;
        }
    }
    game.terminate();
    game.waitForFinished(5000);
    recorder.stop();
    XCloseDisplay(display);

    print("answers", double(wholes.size()));
    print("missed", missed);
    if (!latencies.isEmpty()) {
        print("name/median_ms", median(latencies));
        print("name/worst_ms", *std::max_element(latencies.cbegin(), latencies.cend()));
        print("name/count", double(latencies.size()));
    }
    if (!intervals.isEmpty()) {
        print("step/median_ms", median(intervals));
        print("step/p95_ms", percentile(intervals, 0.95));
        print("answer/median_s", median(wholes) / 1000);
        print("answer/min_s", *std::min_element(wholes.cbegin(), wholes.cend()) / 1000);
        print("answer/max_s", *std::max_element(wholes.cbegin(), wholes.cend()) / 1000);
    }
    return (latencies.isEmpty() && !silent) || intervals.isEmpty() ? 1 : 0;
}
