// The game's own frames drawn, from the whole-game autopilot play
// (bench/whole_game_play.h): the title, the stage 1 boss's last phase, the
// final boss's last bar, stage 4's frost storm and the heaviest frame of the
// play, each run and drawn again and again from the state before it.
//
//   BM_HeadlessFrame  headless, as screenshots and --render-all draw
//   BM_WindowFrame    in a window as the program opens it, presented; needs a
//                     display (skips without one). Under Xvfb there is no GPU:
//                     taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/frames_bench
//   BM_RenderAllStageOnePlay  the recorded stage 1 play, every frame drawn
//
// The second argument, drawer, is 0 for what the program chooses (the kit's
// own rasteriser where the renderer would draw on the CPU) and 1 for SDL's
// renderer (its software renderer headless, OpenGL in a window). cpu_ms is
// the whole process's CPU time per frame, every thread counted.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/whole_game_play.h"
#include "host/game_keys.h"
#include "host/keyscript.h"
#include "host/presenter.h"
#include "host/window.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "tests/in_process_support.h"

namespace {

using whole_game::Frame;

enum Scene : int { kTitle, kStageOneBoss, kFinalBossLastBar, kFrostStorm, kHeaviest };

const Frame& FrameOf(int scene) {
    const whole_game::Play& play = whole_game::TheWholeGame();
    switch (scene) {
        case kTitle: return play.title;
        case kStageOneBoss: return play.stageOneBoss;
        case kFinalBossLastBar: return play.finalBossLastBar;
        case kFrostStorm: return play.frostStorm;
        default: return play.heaviest;
    }
}

const char* NameOf(int scene) {
    static const char* const kNames[] = {"title", "stage 1 boss phase 2", "final boss last bar",
                                         "stage 4 frost storm", "heaviest frame"};
    return kNames[scene];
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Video stays up between windows: once OpenGL has been used, SDL 2.26 cannot
// open the X display again after video has been shut down.
void KeepVideoUp() {
    static const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)up;
}

// The kit on the program's own target, with the game's pictures and fonts.
struct Kit {
    Target target;
    bool started = false;
    std::string error;

    Kit(bool windowed, bool sdlDrawing) {
        if (windowed) KeepVideoUp();
        KitTestingPreferSdlDrawing(sdlDrawing);
        WindowRequest request;
        KitPreloadImages();
        bool opened = windowed ? OpenWindow(target, request, error) : OpenHeadless(target, error);
        started = opened && KitStart(target.renderer);
        if (opened && !started) error = "the kit does not start";
        KitTestingPreferSdlDrawing(false);
        if (!started) return;
        KitSetWindow(target.window);
        StartGameInProcess(whole_game::kSeed);
    }
    ~Kit() {
        KitShutdown();
        CloseTarget(target);
    }

    // Presents the frame and waits until its pixels are on the screen.
    void Present() {
        if (!target.window) return;
        ShowKitFrame(target.window, target.renderer, ScaleMode::Fit, nullptr);
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(target.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    std::string Label() const { return KitTestingRendererName() + (KitTestingOwnRasteriser() ? ", own rasteriser" : ", SDL drawing"); }
};

void RunFrame(benchmark::State& state, bool windowed) {
    const Frame& frame = FrameOf(int(state.range(0)));
    if (!frame.Found()) {
        state.SkipWithError("the play has no such frame");
        return;
    }
    Kit kit(windowed, state.range(1) == 1);
    if (!kit.started) {
        state.SkipWithError(("no window: " + kit.error + " (a display is needed: run under xvfb-run)").c_str());
        return;
    }
    state.SetLabel(std::string(NameOf(int(state.range(0)))) + " (frame " + std::to_string(frame.index) + ", " +
                   std::to_string(frame.bullets) + " bullets), " + kit.Label());
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        Game = frame.before;
        whole_game::RestoreKeys(frame);
        // The same frame each time: drawn whole each time (the kit keeps
        // the tiles that a frame draws as the one before did).
        KitTestingRedrawEverything();
        KitSetRasterise(true);
        KitBeginFrame();
        GameFrame();
        KitEndFrame();
        kit.Present();
        KitTestingFinish();
    }
    state.counters["cpu_ms"] =
        benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1000, benchmark::Counter::kAvgIterations);
}

void BM_HeadlessFrame(benchmark::State& state) { RunFrame(state, false); }
void BM_WindowFrame(benchmark::State& state) { RunFrame(state, true); }

void FrameArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"frame", "drawer"});
    for (int drawer : {0, 1}) {
        for (int scene : {kTitle, kStageOneBoss, kFinalBossLastBar, kFrostStorm, kHeaviest}) b->Args({scene, drawer});
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_HeadlessFrame)->Apply(FrameArguments);
BENCHMARK(BM_WindowFrame)->Apply(FrameArguments);

// The recorded stage 1 play replayed with every frame drawn, as
// `--headless --render-all` does; ms_per_frame counts the frames alone
// (start-up left out). The goal is under 2.5 ms per frame.
void BM_RenderAllStageOnePlay(benchmark::State& state) {
    KeyScript script;
    std::string error;
    if (!LoadKeyScript(std::string(SORA_SOURCE_DIR) + "/tests/fixtures/stage1_play.keys", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int64_t frames = script.LastFrame() + 1;
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A fresh directory: the play begins without a save file.
            char directory[] = "/tmp/sora-bench-render-XXXXXX";
            if (mkdtemp(directory) == nullptr || chdir(directory) != 0) break;
            Kit kit(false, state.range(0) == 1);
            state.SetLabel(kit.Label());
            KitSetCalendarTime(*script.seed);
            StartGameInProcess(*script.seed);
            KeyScriptPlayer player(script);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuSeconds();
            for (int64_t frame = 0; frame < frames; ++frame) {
                bool down[kKeyCodeCount] = {};
                KeySetToCodes(player.KeysAt(frame), down);
                KitRefreshKeys(down);
                KitSetRasterise(true);
                KitBeginFrame();
                if (GameFrame() != 0) break;
                KitEndFrame();
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu += ProcessCpuSeconds() - cpuStart;
            state.PauseTiming();
            if (chdir("/tmp") != 0) break;
            std::string remove = std::string("rm -rf '") + directory + "'";
            if (std::system(remove.c_str()) != 0) break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames);
    state.counters["ms_per_frame"] = benchmark::Counter(seconds * 1000 / double(frames), benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(cpu * 1000 / double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderAllStageOnePlay)->ArgName("drawer")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
