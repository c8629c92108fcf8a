// Start-up of the real program, as a player starts it: `gemrake3 --play PACK` run as a
// child process (offscreen video, the dummy audio driver, software GL, a throwaway user
// folder) until its first frame of play. Reports, per run:
//
// - first_frame_ms: wall time from starting the process until the first frame of play
//   has been presented (the log's "Cleanup" block begins once that frame is done, as
//   the run is limited to one frame);
// - level_start_ms: until the log's "Level 1 of pack ... started" line;
// - exit_ms: until the process has ended;
// - peak_rss_MB: the child's peak resident memory (wait4's rusage);
// - cpu_ms: the processor time of all the child's threads, the figure least moved by
//   other work on the machine.
//
// A run that plays on (`--frames 150`, almost two seconds of play: the hero appears, the
// monsters move, sounds and effects play) gives the peak resident memory in play; its
// first_frame_ms is then the time to its last frame.
//
// BM_StartupToMenu starts as a player does without `--play`: the logo screens (skipped by
// a key held over their first frames, as a scripted player would), the loading screen and
// the menus, until the first frame of the menus that takes input has been presented.
//
// The driver's share: BM_BareWindow runs this program again as a child that opens only the
// window and the OpenGL device the game uses, and presents one cleared frame.
//
// Before and after, side by side: with GEMRAKE_BENCH_BASELINE=/path/to/another/gemrake3
// every case also runs that program (alternating with this build's, on this build's data
// set) and reports its figures with the prefix "base_". bench/compare.sh builds the
// baseline from a git revision and runs both.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/types.h"
#include "platform/window.h"
#include "render/graphics_device.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBareWindowFlag = "--bare-window";

struct RunFigures {
    double levelStartMs = -1.0;
    double firstFrameMs = -1.0;
    double exitMs = -1.0;
    double peakRssMb = 0.0;
    double cpuMs = 0.0;  // user and system time of all the child's threads
    std::string error;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The environment every test run uses, plus the child's own settings.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER=") &&
            !entry.starts_with("LIBGL_ALWAYS_SOFTWARE=")) {
            env.emplace_back(entry);
        }
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.emplace_back("LIBGL_ALWAYS_SOFTWARE=1");
    return env;
}

// Runs `argv` to its end, watching `logFile` for the level start and the first frame.
RunFigures RunChild(const std::vector<std::string>& argv, const fs::path& logFile) {
    RunFigures figures;
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, logFile.parent_path().c_str(),
                                       IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE) < 0) {
        figures.error = "inotify is not available";
        if (watch >= 0) {
            close(watch);
        }
        return figures;
    }
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> args, envp;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) {
        close(watch);
        figures.error = "cannot start " + argv[0];
        return figures;
    }
    std::string log;
    std::ifstream logStream;
    auto readLog = [&] {
        if (!logStream.is_open()) {
            logStream.open(logFile, std::ios::binary);
        }
        if (!logStream.is_open()) {
            return;
        }
        logStream.clear();
        char buffer[4096];
        while (logStream.read(buffer, sizeof buffer) || logStream.gcount() > 0) {
            log.append(buffer, size_t(logStream.gcount()));
        }
        if (figures.levelStartMs < 0 && log.find(" started (level number") != std::string::npos) {
            figures.levelStartMs = MsSince(start);
        }
        if (figures.firstFrameMs < 0 && log.find("\nCleanup\n") != std::string::npos) {
            figures.firstFrameMs = MsSince(start);
        }
    };
    int status = 0;
    rusage usage{};
    for (;;) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 2) > 0) {
            char events[4096];
            while (read(watch, events, sizeof events) > 0) {
            }
            readLog();
        }
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            figures.exitMs = MsSince(start);
            break;
        }
        if (done < 0) {
            figures.error = "lost the child process";
            break;
        }
    }
    readLog();
    close(watch);
    figures.peakRssMb = double(usage.ru_maxrss) / 1024.0;
    auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
    };
    figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (figures.error.empty() && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        figures.error = argv[0] + " failed (status " + std::to_string(status) + ")";
    }
    return figures;
}

// A fresh user folder for one run, removed afterwards.
class ThrowawayFolder {
  public:
    ThrowawayFolder() {
        std::string pattern = (fs::temp_directory_path() / "gemrake-startup-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~ThrowawayFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

RunFigures RunGame(const std::string& program, const std::vector<std::string>& gameArgs) {
    ThrowawayFolder user;
    if (user.Path().empty()) {
        return {.error = "cannot make a user folder"};
    }
    std::vector<std::string> argv{program,
                                  "--data",
                                  GEMRAKE_GAMEDATA_DIR,
                                  "--user-dir",
                                  user.Path().string(),
                                  "--fixed-step",
                                  "12",
                                  "--seed",
                                  "1"};
    argv.insert(argv.end(), gameArgs.begin(), gameArgs.end());
    return RunChild(argv, user.Path() / "Gemrake3.log");
}

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

struct Series {
    std::vector<double> levelStart, firstFrame, exit, rss, cpu;
    void Add(const RunFigures& f) {
        levelStart.push_back(f.levelStartMs);
        firstFrame.push_back(f.firstFrameMs);
        exit.push_back(f.exitMs);
        rss.push_back(f.peakRssMb);
        cpu.push_back(f.cpuMs);
    }
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "first_frame_ms"] = Median(firstFrame);
        state.counters[prefix + "level_start_ms"] = Median(levelStart);
        state.counters[prefix + "exit_ms"] = Median(exit);
        state.counters[prefix + "peak_rss_MB"] = Median(rss);
        state.counters[prefix + "cpu_ms"] = Median(cpu);
    }
};

// Runs this build's program and, when given, the baseline program alternately; the
// iteration time is this build's time to the first frame (or to the exit for runs that
// play on).
void BM_Startup(benchmark::State& state, std::vector<std::string> gameArgs, bool toFirstFrame) {
    const char* baseline = std::getenv("GEMRAKE_BENCH_BASELINE");
    Series current, base;
    bool baseFirst = false;
    for (auto _ : state) {
        RunFigures mine, theirs;
        auto runBase = [&] {
            if (baseline && *baseline) {
                theirs = RunGame(baseline, gameArgs);
                base.Add(theirs);
            }
        };
        if (baseFirst) {
            runBase();
        }
        mine = RunGame(GEMRAKE_PROGRAM, gameArgs);
        if (!baseFirst) {
            runBase();
        }
        baseFirst = !baseFirst;
        if (!mine.error.empty() || !theirs.error.empty()) {
            state.SkipWithError((mine.error + theirs.error).c_str());
            return;
        }
        current.Add(mine);
        state.SetIterationTime((toFirstFrame ? mine.firstFrameMs : mine.exitMs) / 1000.0);
    }
    current.Report(state, "");
    if (baseline && *baseline) {
        base.Report(state, "base_");
    }
}

// A key held over the logo screens' first frames skips both; the frame function's first
// frame, the first that draws the menus and takes input, follows them.
constexpr const char* kSkipLogoScript =
    "frame 0: down Space\n"
    "frame 2: up Space\n";
constexpr const char* kFramesToFirstMenuFrame = "3";

void BM_StartupToMenu(benchmark::State& state) {
    ThrowawayFolder scripts;
    fs::path script = scripts.Path() / "skip_logo.txt";
    std::ofstream(script) << kSkipLogoScript;
    BM_Startup(state, {"--frames", kFramesToFirstMenuFrame, "--input", script.string()}, true);
}
BENCHMARK(BM_StartupToMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void RegisterStartups() {
    const char* packs[] = {"packs/standard/1_forest.gkp", "packs/standard/2_halls.gkp",
                           "packs/standard/3_tombs.gkp"};
    for (const char* pack : packs) {
        std::string name = fs::path(pack).stem().string();
        benchmark::RegisterBenchmark(("BM_StartupToPlay/" + name).c_str(), BM_Startup,
                                     std::vector<std::string>{"--frames", "1", "--play", pack},
                                     true)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PlayPeakMemory/" + name).c_str(), BM_Startup,
                                     std::vector<std::string>{"--frames", "150", "--play", pack},
                                     false)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

// The floor every run stands on: SDL, the window and the OpenGL device with its shader
// program, one cleared frame presented. Run as a child of this program.
int RunBareWindow() {
    gemrake::LogFile log;
    gemrake::CapturedMessages messages;
    gemrake::GraphicsDevice graphics(log, messages);
    gemrake::WindowSettings settings;
    settings.title = gemrake::kWindowTitle;
    std::string error;
    std::unique_ptr<gemrake::Window> window = gemrake::Window::Create(settings, &error);
    if (!window) {
        return 1;
    }
    graphics.AttachWindow(window.get());
    if (graphics.InitD3D(gemrake::kScreenWidth, gemrake::kScreenHeight, 32, 1) != 0) {
        return 1;
    }
    window->Show();
    graphics.Backend()->Clear(gemrake::kOpaqueBlack);
    graphics.Backend()->Present();
    graphics.Cleanup();
    return 0;
}

void BM_BareWindow(benchmark::State& state) {
    std::vector<double> exitMs, rss, cpu;
    for (auto _ : state) {
        ThrowawayFolder folder;  // watched for nothing: the child writes no log
        RunFigures f = RunChild({fs::read_symlink("/proc/self/exe").string(), kBareWindowFlag},
                                folder.Path() / "none.log");
        if (!f.error.empty()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        exitMs.push_back(f.exitMs);
        rss.push_back(f.peakRssMb);
        cpu.push_back(f.cpuMs);
        state.SetIterationTime(f.exitMs / 1000.0);
    }
    state.counters["exit_ms"] = Median(exitMs);
    state.counters["peak_rss_MB"] = Median(rss);
    state.counters["cpu_ms"] = Median(cpu);
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kBareWindowFlag) == 0) {
        return RunBareWindow();
    }
    RegisterStartups();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
