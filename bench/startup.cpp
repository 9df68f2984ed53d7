// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times programs from exec to their first frame on the X server, from outside them.
//
//   bench_startup [--raw FILE] [--libraries FILE] [--trace] RUNS NAME=PROGRAM...
//
// The timer is a client of the same X server (DISPLAY). It watches the root window for new
// windows and puts a damage watch on each one as it is created, then starts the program with
// posix_spawn and takes the time just before. The first frame is the moment the damage that the
// program drew into its first mapped window since mapping it covers the whole window, and the
// window then shows more than one colour: the window on screen, not a backing store in the
// program nor the server's fill of an empty window. At that moment the timer reads the
// program's CPU time (all its threads, from the kernel's process clock), stops it, lists the
// shared objects it has mapped, kills it and takes its peak resident memory from wait4.
// Nothing is subtracted.
//
// The programs take turns, one run of each per round, in the opposite order every other round,
// after one unmeasured run each to warm the caches. Prints one line per program, medians and
// quartiles over the runs:
//   startup NAME runs=N wall_ms=MEDIAN,Q1,Q3 cpu_ms=MEDIAN,Q1,Q3 rss_mib=MEDIAN libraries=MEDIAN
// --raw FILE: one line per run, NAME ROUND WALL_MS CPU_MS RSS_MIB LIBRARIES.
// --libraries FILE: each shared object mapped at the first frame, and in how many runs: NAME
// RUNS PATH a line. Something loaded just after the first frame can show in a run or two, as
// the program is stopped a moment after its frame reached the server; what it loads before
// shows in every run.
// --trace: every event of each run on standard error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
constexpr long long TimeoutNs = 30'000'000'000LL;

struct Program
{
    std::string name;
    std::string path;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<double> rssMib;
    std::vector<double> libraryCounts;
    std::map<std::string, int> libraries; // runs in which each was mapped at the first frame
};

struct Run
{
    double wallMs;
    double cpuMs;
    double rssMib;
    std::vector<std::string> libraries; // shared objects mapped at the first frame
};

bool trace = false;
int xErrors = 0;

long long nsOf(const timespec &ts)
{
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return nsOf(ts);
}

// A window can go before the watch on it is made, and a watch cannot be made on an input-only
// window: neither matters here.
int ignoreXError(Display *, XErrorEvent *)
{
    ++xErrors;
    return 0;
}

// True when the window shows more than one colour: a program's frame, not an empty window.
bool showsContent(Display *display, Window window, int width, int height)
{
    XImage *image =
            XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 2) {
        for (int x = 0; x < width; x += 2) {
            if (XGetPixel(image, x, y) != first) {
                varied = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return varied;
}

// The shared objects a process has mapped, by path.
std::vector<std::string> sharedObjects(pid_t pid)
{
    std::vector<std::string> paths;
    const std::string mapsPath = "/proc/" + std::to_string(pid) + "/maps";
    FILE *maps = std::fopen(mapsPath.c_str(), "r");
    if (!maps)
        return paths;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        const char *path = std::strchr(line, '/');
        if (!path)
            continue;
        std::string name(path, std::strcspn(path, "\n"));
        if (name.find(".so") != std::string::npos
            && std::find(paths.begin(), paths.end(), name) == paths.end())
            paths.push_back(name);
    }
    std::fclose(maps);
    return paths;
}

class Timer
{
public:
    explicit Timer(Display *display) : m_display(display), m_root(DefaultRootWindow(display))
    {
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }

    bool hasDamage()
    {
        int error = 0;
        return XDamageQueryExtension(m_display, &m_damageEvent, &error);
    }

    std::optional<Run> runOnce(const Program &program, const char *log)
    {
        discardEvents();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log, O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        char *argv[] = {const_cast<char *>(program.path.c_str()), nullptr};
        // The program runs as any other, whatever priority the timer has.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSCHEDULER);
        posix_spawnattr_setschedpolicy(&attributes, SCHED_OTHER);
        const sched_param normal {};
        posix_spawnattr_setschedparam(&attributes, &normal);

        pid_t pid = 0;
        const long long start = monotonicNs();
        const int error =
                posix_spawn(&pid, program.path.c_str(), &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (error != 0) {
            std::fprintf(stderr, "%s: %s\n", program.path.c_str(), std::strerror(error));
            return std::nullopt;
        }
        clockid_t cpuClock {};
        const bool haveCpuClock = clock_getcpuclockid(pid, &cpuClock) == 0;

        std::optional<Run> run;
        const char *failure = watch(start, pid, haveCpuClock ? &cpuClock : nullptr, run);

        int status = 0;
        rusage usage {};
        if (!failure || waitpid(pid, &status, WNOHANG) == 0)
            kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
        // The server has let go of the program's windows before the next one starts.
        awaitDestroyed();
        if (failure) {
            std::fprintf(stderr, "%s: %s; it wrote:\n", program.name.c_str(), failure);
            if (FILE *file = std::fopen(log, "r")) {
                char buffer[4096];
                size_t n = 0;
                while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                    std::fwrite(buffer, 1, n, stderr);
                std::fclose(file);
            }
            return std::nullopt;
        }
        run->rssMib = double(usage.ru_maxrss) / 1024.0;
        return run;
    }

private:
    // Waits for the program's first frame; returns why there was none, or nullptr.
    const char *watch(long long start, pid_t pid, const clockid_t *cpuClock,
                      std::optional<Run> &run)
    {
        m_target = None;
        Region painted = XCreateRegion();
        bool checkedEmpty = false;
        const char *failure = nullptr;
        while (!run && !failure) {
            while (!run && XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                const long long now = monotonicNs();
                const double at = double(now - start) / 1e6;
                switch (event.type) {
                case CreateNotify:
                    if (event.xcreatewindow.parent == m_root) {
                        m_windows[event.xcreatewindow.window] = XDamageCreate(
                                m_display, event.xcreatewindow.window, XDamageReportRawRectangles);
                        if (trace)
                            std::fprintf(stderr, "%8.2f create 0x%lx %dx%d\n", at,
                                         event.xcreatewindow.window, event.xcreatewindow.width,
                                         event.xcreatewindow.height);
                    }
                    break;
                case MapNotify:
                    if (event.xmap.event == m_root && m_target == None
                        && m_windows.count(event.xmap.window)) {
                        m_target = event.xmap.window;
                        XWindowAttributes attributes {};
                        XGetWindowAttributes(m_display, m_target, &attributes);
                        m_width = attributes.width;
                        m_height = attributes.height;
                        if (trace)
                            std::fprintf(stderr, "%8.2f map 0x%lx %dx%d\n", at, m_target, m_width,
                                         m_height);
                    }
                    break;
                case ConfigureNotify:
                    if (event.xconfigure.window == m_target && m_target != None) {
                        m_width = event.xconfigure.width;
                        m_height = event.xconfigure.height;
                    }
                    break;
                case DestroyNotify:
                    m_windows.erase(event.xdestroywindow.window);
                    break;
                default:
                    if (event.type == m_damageEvent + XDamageNotify) {
                        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                        if (trace)
                            std::fprintf(stderr, "%8.2f damage 0x%lx %dx%d+%d+%d%s\n", at,
                                         damage.drawable, damage.area.width, damage.area.height,
                                         damage.area.x, damage.area.y,
                                         damage.drawable == m_target ? "" : " (not the window)");
                        if (damage.drawable != m_target || m_target == None)
                            break;
                        XRectangle area {damage.area.x, damage.area.y, damage.area.width,
                                         damage.area.height};
                        XUnionRectWithRegion(&area, painted, painted);
                        if (XRectInRegion(painted, 0, 0, unsigned(m_width), unsigned(m_height))
                            != RectangleIn)
                            break;
                        // The clock is read before the content is checked: the check is the
                        // timer's own work.
                        timespec cpu {};
                        if (cpuClock)
                            clock_gettime(*cpuClock, &cpu);
                        if (!showsContent(m_display, m_target, m_width, m_height)) {
                            if (trace && !checkedEmpty)
                                std::fprintf(stderr, "%8.2f covered, one colour only\n", at);
                            checkedEmpty = true;
                            break;
                        }
                        // Stopped there, the program shows what it had loaded and its peak
                        // memory at its first frame.
                        kill(pid, SIGSTOP);
                        run = Run {at, cpuClock ? double(nsOf(cpu)) / 1e6 : 0.0, 0.0,
                                   sharedObjects(pid)};
                        if (trace)
                            std::fprintf(stderr, "%8.2f first frame, cpu %.2f ms\n", at,
                                         run->cpuMs);
                    }
                    break;
                }
            }
            if (run)
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                failure = "it ended before its first frame";
                break;
            }
            const long long left = start + TimeoutNs - monotonicNs();
            if (left <= 0) {
                failure = "no first frame in time";
                break;
            }
            pollfd fd {ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, int(std::min(left / 1'000'000 + 1, 50LL)));
        }
        XDestroyRegion(painted);
        return failure;
    }

    // Drops what an earlier run left in the queue.
    void discardEvents()
    {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == DestroyNotify)
                m_windows.erase(event.xdestroywindow.window);
        }
    }

    void awaitDestroyed()
    {
        const long long until = monotonicNs() + 5'000'000'000LL;
        while (!m_windows.empty() && monotonicNs() < until) {
            XSync(m_display, False);
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == DestroyNotify)
                    m_windows.erase(event.xdestroywindow.window);
            }
            if (!m_windows.empty()) {
                pollfd fd {ConnectionNumber(m_display), POLLIN, 0};
                poll(&fd, 1, 10);
            }
        }
        m_windows.clear();
    }

    Display *m_display;
    Window m_root;
    int m_damageEvent = 0;
    std::map<Window, Damage> m_windows; // created by the program and not yet destroyed
    Window m_target = None;
    int m_width = 0;
    int m_height = 0;
};

// The value at fraction p of the sorted values, interpolated between neighbours.
double quantile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

int usage(const char *self)
{
    std::fprintf(stderr,
                 "usage: %s [--raw FILE] [--libraries FILE] [--trace] RUNS NAME=PROGRAM...\n",
                 self);
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    const char *rawPath = nullptr;
    const char *librariesPath = nullptr;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (std::strcmp(argv[arg], "--raw") == 0 && arg + 1 < argc)
            rawPath = argv[++arg];
        else if (std::strcmp(argv[arg], "--libraries") == 0 && arg + 1 < argc)
            librariesPath = argv[++arg];
        else if (std::strcmp(argv[arg], "--trace") == 0)
            trace = true;
        else
            return usage(argv[0]);
    }
    if (argc - arg < 2)
        return usage(argv[0]);
    const int runs = std::atoi(argv[arg++]);
    std::vector<Program> programs;
    for (; arg < argc; ++arg) {
        const std::string text = argv[arg];
        const size_t eq = text.find('=');
        if (eq == std::string::npos || runs < 1)
            return usage(argv[0]);
        programs.push_back({text.substr(0, eq), text.substr(eq + 1), {}, {}, {}, {}, {}});
    }

    // The timer answers a damage event at once, however busy the machine: on a shared machine
    // a late answer would add to both programs' times. Where real-time priority is not allowed
    // it runs as it is.
    const sched_param prompt {sched_get_priority_min(SCHED_FIFO)};
    if (sched_setscheduler(0, SCHED_FIFO, &prompt) != 0)
        std::fprintf(stderr, "running at normal priority: %s\n", std::strerror(errno));

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display %s\n", std::getenv("DISPLAY"));
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    Timer timer(display);
    if (!timer.hasDamage()) {
        std::fprintf(stderr, "the X server has no damage extension\n");
        return 1;
    }
    FILE *raw = rawPath ? std::fopen(rawPath, "w") : nullptr;
    if (rawPath && !raw) {
        std::perror(rawPath);
        return 1;
    }
    char log[] = "/tmp/bench_startup.XXXXXX";
    const int logFd = mkstemp(log);
    if (logFd < 0) {
        std::perror("mkstemp");
        return 1;
    }
    close(logFd);

    int status = 0;
    for (int round = -1; round < runs && status == 0; ++round) {
        // Every other round in the opposite order, so no program always follows the same one.
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            Program &program = programs[round % 2 ? programs.size() - 1 - turn : turn];
            const std::optional<Run> run = timer.runOnce(program, log);
            if (!run) {
                status = 1;
                break;
            }
            if (round < 0)
                continue;
            program.wallMs.push_back(run->wallMs);
            program.cpuMs.push_back(run->cpuMs);
            program.rssMib.push_back(run->rssMib);
            program.libraryCounts.push_back(double(run->libraries.size()));
            for (const std::string &library : run->libraries)
                ++program.libraries[library];
            if (raw)
                std::fprintf(raw, "%s %d %.3f %.3f %.1f %zu\n", program.name.c_str(), round,
                             run->wallMs, run->cpuMs, run->rssMib, run->libraries.size());
        }
    }
    unlink(log);
    if (raw)
        std::fclose(raw);
    XCloseDisplay(display);
    if (status != 0)
        return status;
    FILE *librariesFile = librariesPath ? std::fopen(librariesPath, "w") : nullptr;
    if (librariesPath && !librariesFile) {
        std::perror(librariesPath);
        return 1;
    }
    for (const Program &program : programs) {
        std::printf("startup %s runs=%d wall_ms=%.2f,%.2f,%.2f cpu_ms=%.2f,%.2f,%.2f "
                    "rss_mib=%.1f libraries=%.0f\n",
                    program.name.c_str(), runs, quantile(program.wallMs, 0.5),
                    quantile(program.wallMs, 0.25), quantile(program.wallMs, 0.75),
                    quantile(program.cpuMs, 0.5), quantile(program.cpuMs, 0.25),
                    quantile(program.cpuMs, 0.75), quantile(program.rssMib, 0.5),
                    quantile(program.libraryCounts, 0.5));
        if (librariesFile) {
            for (const auto &[library, count] : program.libraries)
                std::fprintf(librariesFile, "%s %d %s\n", program.name.c_str(), count,
                             library.c_str());
        }
    }
    if (librariesFile)
        std::fclose(librariesFile);
    return 0;
}
