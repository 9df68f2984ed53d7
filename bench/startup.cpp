// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times programs from exec to their first painted frame, and takes their peak memory.
//
//   bench_startup RUNS NAME=PROGRAM...
//
// Each program runs with BARNYVALE_TRACE_STARTUP=quit, so it writes "first-paint <ns>"
// (CLOCK_MONOTONIC) to stderr once its first frame is painted, and quits. The programs take
// turns, one run of each per round, after one unmeasured run each to warm the caches. Prints
// one line per program:
//   startup NAME runs=N median_ms=.. min_ms=.. max_ms=.. rss_mib=.. (median peak RSS)
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
constexpr int TimeoutMs = 30000;

struct Program
{
    std::string name;
    std::string path;
    std::vector<double> startupMs;
    std::vector<double> rssMib;
};

struct Run
{
    double startupMs;
    double rssMib;
};

long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The line "first-paint <ns>" in what the program wrote, if it is there.
std::optional<long long> firstPaint(const std::string &output)
{
    const std::string tag = "first-paint ";
    size_t at = 0;
    while ((at = output.find(tag, at)) != std::string::npos) {
        if (at == 0 || output[at - 1] == '\n') {
            const size_t end = output.find('\n', at);
            if (end == std::string::npos)
                return std::nullopt; // not finished yet
            return std::atoll(output.c_str() + at + tag.size());
        }
        at += tag.size();
    }
    return std::nullopt;
}

std::optional<Run> runOnce(const Program &program)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.path.c_str()), nullptr};

    // posix_spawn starts the child without copying this process, so the child's peak RSS is
    // its own from exec on.
    pid_t pid = 0;
    const long long start = monotonicNs();
    const int error = posix_spawn(&pid, program.path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (error != 0) {
        std::fprintf(stderr, "%s: %s\n", program.path.c_str(), std::strerror(error));
        close(pipeFds[0]);
        return std::nullopt;
    }

    std::string output;
    bool timedOut = false;
    for (;;) {
        pollfd fd {pipeFds[0], POLLIN, 0};
        const int ready = poll(&fd, 1, TimeoutMs);
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    if (timedOut)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    const std::optional<long long> painted = firstPaint(output);
    if (timedOut || !painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: no first frame reported%s; it wrote:\n%s\n", program.name.c_str(),
                     timedOut ? " in time" : "", output.c_str());
        return std::nullopt;
    }
    return Run {double(*painted - start) / 1e6, double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos || runs < 1) {
            std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM...\n", argv[0]);
            return 2;
        }
        programs.push_back({arg.substr(0, eq), arg.substr(eq + 1), {}, {}});
    }
    setenv("BARNYVALE_TRACE_STARTUP", "quit", 1);

    for (int round = -1; round < runs; ++round) {
        for (Program &program : programs) {
            const std::optional<Run> run = runOnce(program);
            if (!run)
                return 1;
            if (round < 0)
                continue;
            program.startupMs.push_back(run->startupMs);
            program.rssMib.push_back(run->rssMib);
        }
    }
    for (const Program &program : programs) {
        std::printf("startup %s runs=%d median_ms=%.1f min_ms=%.1f max_ms=%.1f rss_mib=%.1f\n",
                    program.name.c_str(), runs, median(program.startupMs),
                    *std::min_element(program.startupMs.begin(), program.startupMs.end()),
                    *std::max_element(program.startupMs.begin(), program.startupMs.end()),
                    median(program.rssMib));
    }
    return 0;
}
