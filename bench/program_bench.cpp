// The whole program as a player meets it: build/sora run as a child process
// on key scripts made from the whole-game autopilot play (bench/whole_game_play.h),
// measured from outside (its CPU time and peak memory as the system counts
// them) and from its own --timing report. The window runs need a display
// (they skip without one) and are pinned to processors 0 and 1, as on a
// two-core machine:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/program_bench
//
//   BM_ProgramWindowPlay  300 frames around a busy frame, shown at 60 per
//                         second: fps; late frames (those whose work, from
//                         their start to their present, overran the 16.7 ms
//                         of a frame, in all runs) and the longest work; the
//                         longest interval between two presents (16 or 17 ms
//                         by the schedule, give or take the difference in
//                         work of two frames in a row); CPU per shown frame
//                         (the same run with no frame shown subtracted). The
//                         first frame shown, which draws the scene for the
//                         first time after the unseen frames, is left out.
//   BM_ProgramTitleCores  the title for 10 s: processor cores used
//   BM_ProgramStartUp     from start to the first presented frame
//   BM_ProgramPeakMemory  the largest resident size: in a window through
//                         the final boss's last bar, headless through the
//                         whole game with every frame drawn
//   BM_ProgramRenderAll   headless --render-all of the recorded stage 1 play
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/whole_game_play.h"

namespace {

struct ChildRun {
    bool ran = false;
    int exitCode = -1;
    double cpuSeconds = 0, wallSeconds = 0;
    double peakMegabytes = 0;
    std::string errors;  // what it wrote to stderr
};

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Runs build/sora with the arguments in a scratch directory (no save file),
// optionally pinned to processors 0 and 1.
ChildRun RunProgram(const std::vector<std::string>& arguments, bool pinned) {
    ChildRun run;
    char directory[] = "/tmp/sora-bench-program-XXXXXX";
    if (mkdtemp(directory) == nullptr) return run;
    const std::string errors = std::string(directory) + "/stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory) != 0) _exit(126);
        int out = open("/dev/null", O_WRONLY), err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        if (pinned) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(0, &set);
            CPU_SET(1, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        std::vector<char*> argv;
        std::string program = SORA_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ran = true;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    run.errors = text.str();
    std::string remove = std::string("rm -rf '") + directory + "'";
    if (std::system(remove.c_str()) != 0) run.ran = false;
    return run;
}

// The number after `label` in the run's --timing report, or -1.
double Figure(const std::string& report, const std::string& label) {
    size_t at = report.find(label);
    if (at == std::string::npos) return -1;
    return std::atof(report.c_str() + at + label.size());
}

// The line of the --timing report that holds `label`, or "".
std::string Line(const std::string& report, const std::string& label) {
    const size_t at = report.find(label);
    if (at == std::string::npos) return "";
    return report.substr(at, report.find('\n', at) - at);
}

// The whole play as a key script, with frames before `watch` run unseen.
std::string ScriptFile(int64_t watch) {
    const whole_game::Play& play = whole_game::TheWholeGame();
    std::string path = "/tmp/sora-bench-play-" + std::to_string(getpid()) + "-" + std::to_string(watch) + ".keys";
    std::ofstream(path) << autopilot::KeyScriptText(whole_game::kSeed, play.keys, "the whole-game autopilot play")
                        << "watch " << watch << "\n";
    return path;
}

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return true;
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
}

const whole_game::Frame& BusyFrame(int which) {
    const whole_game::Play& play = whole_game::TheWholeGame();
    return which == 0 ? play.stageOneBoss : which == 1 ? play.finalBossLastBar : play.frostStorm;
}

constexpr int64_t kShownFrames = 300;

void BM_ProgramWindowPlay(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const whole_game::Frame& busy = BusyFrame(int(state.range(0)));
    const int64_t first = busy.index - kShownFrames / 2, end = first + kShownFrames;
    const std::string shown = ScriptFile(first), unseen = ScriptFile(end);
    const std::vector<std::string> common = {"--frames", std::to_string(end), "--timing"};
    double fps = 0, longest = 0, longestWork = 0, cpu = 0, late = 0;
    int runs = 0;
    for (auto _ : state) {
        std::vector<std::string> a = common, b = common;
        a.insert(a.begin(), {"--keys", shown});
        b.insert(b.begin(), {"--keys", unseen});
        ChildRun withFrames = RunProgram(a, true), without = RunProgram(b, true);
        if (!withFrames.ran || withFrames.exitCode != 0 || !without.ran) {
            state.SkipWithError(("the program failed: " + withFrames.errors).c_str());
            break;
        }
        const std::string presents = Line(withFrames.errors, "presents (");
        const std::string work = Line(withFrames.errors, "frame work (");
        const std::string overran = Line(withFrames.errors, "frames whose work overran");
        if (presents.empty() || work.empty() || overran.empty()) {
            state.SkipWithError(("no timing report: " + withFrames.errors).c_str());
            break;
        }
        fps += Figure(presents, "ms (");
        longest = std::max(longest, Figure(presents, "max "));
        longestWork = std::max(longestWork, Figure(work, "max "));
        late += Figure(overran, "ms: ");
        cpu += (withFrames.cpuSeconds - without.cpuSeconds) * 1000 / kShownFrames;
        ++runs;
    }
    std::remove(shown.c_str());
    std::remove(unseen.c_str());
    if (runs == 0) return;
    state.SetLabel(std::string(state.range(0) == 0 ? "stage 1 boss phase 2" : state.range(0) == 1 ? "final boss last bar" : "stage 4 frost storm") +
                   ", frames " + std::to_string(first) + " to " + std::to_string(end - 1));
    state.counters["fps"] = fps / runs;
    state.counters["longest_interval_ms"] = longest;
    state.counters["longest_work_ms"] = longestWork;
    state.counters["late_frames"] = late;
    state.counters["cpu_ms_per_frame"] = cpu / runs;
}
BENCHMARK(BM_ProgramWindowPlay)->ArgName("frame")->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ProgramTitleCores(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const std::string script = "/tmp/sora-bench-title-" + std::to_string(getpid()) + ".keys";
    std::ofstream(script) << "seed 1\n";
    double cores = 0;
    int runs = 0;
    for (auto _ : state) {
        ChildRun longRun = RunProgram({"--keys", script, "--frames", "660"}, true);
        ChildRun shortRun = RunProgram({"--keys", script, "--frames", "60"}, true);
        if (!longRun.ran || longRun.exitCode != 0) {
            state.SkipWithError(("the program failed: " + longRun.errors).c_str());
            break;
        }
        cores += (longRun.cpuSeconds - shortRun.cpuSeconds) / 10.0;  // 600 frames, 10 s
        ++runs;
    }
    std::remove(script.c_str());
    if (runs > 0) state.counters["cores"] = cores / runs;
}
BENCHMARK(BM_ProgramTitleCores)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ProgramStartUp(benchmark::State& state) {
    const bool windowed = state.range(0) == 0;
    if (windowed && !HaveDisplay(state)) return;
    double first = 0;
    int runs = 0;
    for (auto _ : state) {
        std::vector<std::string> arguments = {"--frames", "2", "--timing"};
        if (!windowed) arguments.insert(arguments.begin(), "--headless");
        ChildRun run = RunProgram(arguments, windowed);
        double ms = Figure(run.errors, windowed ? "first frame presented " : "first frame presented ");
        if (!run.ran || run.exitCode != 0 || ms < 0) {
            state.SkipWithError(("the program failed: " + run.errors).c_str());
            break;
        }
        first += ms;
        ++runs;
    }
    if (runs > 0) state.counters["first_frame_ms"] = first / runs;
    state.SetLabel(windowed ? "window, pinned to 2 processors" : "headless (drawn)");
}
BENCHMARK(BM_ProgramStartUp)->ArgName("headless")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramPeakMemory(benchmark::State& state) {
    const bool windowed = state.range(0) == 0;
    if (windowed && !HaveDisplay(state)) return;
    const whole_game::Frame& busy = whole_game::TheWholeGame().finalBossLastBar;
    const std::string script = ScriptFile(windowed ? busy.index - kShownFrames / 2 : 0);
    double peak = 0;
    for (auto _ : state) {
        std::vector<std::string> arguments = {"--keys", script};
        if (windowed) arguments.insert(arguments.end(), {"--frames", std::to_string(busy.index + kShownFrames / 2)});
        if (!windowed) arguments.insert(arguments.begin(), {"--headless", "--render-all"});
        ChildRun run = RunProgram(arguments, windowed);
        if (!run.ran || run.exitCode != 0) {
            state.SkipWithError(("the program failed: " + run.errors).c_str());
            break;
        }
        peak = std::max(peak, run.peakMegabytes);
    }
    std::remove(script.c_str());
    state.counters["peak_MB"] = peak;
    state.SetLabel(windowed ? "window, through the final boss's last bar" : "headless, the whole game with every frame drawn");
}
BENCHMARK(BM_ProgramPeakMemory)->ArgName("headless")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ProgramRenderAll(benchmark::State& state) {
    const std::string fixture = std::string(SORA_SOURCE_DIR) + "/tests/fixtures/stage1_play.keys";
    double perFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        ChildRun run = RunProgram({"--headless", "--render-all", "--keys", fixture}, false);
        if (!run.ran || run.exitCode != 0) {
            state.SkipWithError(("the program failed: " + run.errors).c_str());
            break;
        }
        perFrame += run.wallSeconds * 1000 / 4598;
        ++runs;
    }
    if (runs > 0) state.counters["ms_per_frame"] = perFrame / runs;
}
BENCHMARK(BM_ProgramRenderAll)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
