// The game's process started from nothing, as a player's or a script's start is: the dynamic loader,
// the libraries' and the game's set-up, then the console. Wall time from the spawn:
//   BM_ProcessHelp                 `packwise --help` to its exit: the loader and static set-up alone
//   BM_HeadlessStartToReady        `packwise --headless` to the answer of `ready` (the level built and
//                                  accepting touches), with the phases as counters: console_ms to the
//                                  answer of `frames 0` (the game made, its boot scene loaded),
//                                  ready_ms the frames after it until `ready` answers
// and cpu_ms, the child's CPU time to its exit (`quit` right after `ready`).
// PACKWISE_BINARY=path times another build of the game instead of this one's.
// A data folder made for the run is kept across iterations (a later start, not a first one).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The binary started: this build's, or PACKWISE_BINARY's (to compare another build of the game).
std::string Binary() {
    const char* other = std::getenv("PACKWISE_BINARY");
    return other && *other ? other : PACKWISE_BINARY;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// A child process with its standard input and output on pipes.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = fdopen(out[0], "r");
    }
    ~Child() {
        if (m_in >= 0) close(m_in);
        if (m_out) fclose(m_out);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }
    bool Started() const { return m_pid > 0 && m_out; }
    void Send(const std::string& line) { (void)!write(m_in, line.data(), line.size()); }
    /// The next line the child writes; false at its end.
    bool ReadLine(std::string& line) {
        char buf[4096];
        if (!fgets(buf, sizeof buf, m_out)) return false;
        line = buf;
        return true;
    }
    /// Reads to the end of the child's output and waits for it; the CPU time it used (user and
    /// system, all its threads), in ms: less moved by other work on a shared machine than wall time.
    double Finish() {
        std::string line;
        while (ReadLine(line)) {
        }
        rusage u{};
        if (m_pid <= 0 || wait4(m_pid, nullptr, 0, &u) != m_pid) return 0;
        m_pid = -1;
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return ms(u.ru_utime) + ms(u.ru_stime);
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    FILE* m_out = nullptr;
};

void BM_ProcessHelp(benchmark::State& state) {
    double cpuMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Child help({Binary(), "--help"});
        if (!help.Started()) {
            state.SkipWithError("cannot start the game's binary");
            return;
        }
        cpuMs += help.Finish();
        state.SetIterationTime(MsSince(t0) / 1e3);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HeadlessStartToReady(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("packwise-start-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double consoleMs = 0, readyMs = 0, cpuMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Child game({Binary(), "--headless", "--data-dir", data.string()});
        if (!game.Started()) {
            state.SkipWithError("cannot start the game's binary");
            break;
        }
        game.Send("frames 0\nready\n");
        std::string line;
        const bool answered = game.ReadLine(line);
        const double console = MsSince(t0);
        const bool ready = answered && game.ReadLine(line) && line.find("\"ok\":true") != std::string::npos;
        const double total = MsSince(t0);
        game.Send("quit\n");
        cpuMs += game.Finish();
        if (!ready) {
            state.SkipWithError("the game did not answer `ready`");
            break;
        }
        consoleMs += console;
        readyMs += total - console;
        state.SetIterationTime(total / 1e3);
    }
    state.counters["console_ms"] = benchmark::Counter(consoleMs, benchmark::Counter::kAvgIterations);
    state.counters["ready_ms"] = benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessStartToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
