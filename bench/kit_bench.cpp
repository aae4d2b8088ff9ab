// The kit's cost for the heaviest frame the game draws, and its start-up.
//
// The heavy frame: six full-screen 640 x 1536 background layers drawn as the
// stage scenes draw them (two additive), 1000 centred 32 x 32 sprites, 100
// rotated 64 x 64 sprites, 1000 additive scaled 128 x 128 effects, 20 texts
// and 3 full-screen translucent boxes. Run on SDL's software renderer (the
// headless path) and, when a display can be opened, through the window's
// renderer; under `xvfb-run -s "-screen 0 1280x1024x24"` that is Mesa's
// llvmpipe, which renders on the CPU.
//
//   build/bench/kit_bench --benchmark_filter=Heavy
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/kit_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"

namespace {

// ---- Fixture pictures, drawn here so the bench needs no art ----

struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

uint32_t Argb(int a, int r, int g, int b) {
    auto clamp = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// A painted-looking layer: soft gradient with grain, and for the upper layers
// scattered soft blobs over transparency (clouds, petals, mist).
std::vector<uint32_t> Layer(int width, int height, int index, int grainAmount = 6) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    Lcg grain{uint32_t(index * 7919 + 1)};
    struct Blob {
        int x, y, r;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 60; ++i) blobs.push_back({grain.Below(width), grain.Below(height), 20 + grain.Below(60)});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int noise = grain.Below(grainAmount);
            int r = 120 + x * 60 / width + noise, g = 170 + y * 40 / height + noise, b = 220 - noise;
            int alpha = 255;
            if (index > 0) {
                double cover = 0;
                for (const Blob& blob : blobs) {
                    double dx = x - blob.x, dy = y - blob.y;
                    if (std::fabs(dx) > blob.r || std::fabs(dy) > blob.r) continue;
                    double d = std::sqrt(dx * dx + dy * dy) / blob.r;
                    if (d < 1) cover = std::max(cover, 1 - d * d);
                }
                alpha = int(cover * 255);
            }
            pixels[size_t(y) * width + x] = alpha == 0 ? 0 : Argb(alpha, r, g, b);
        }
    }
    return pixels;
}

// A round sprite: a bright core, a saturated rim, transparent corners.
std::vector<uint32_t> Orb(int size, int red, int green, int blue, int frames = 1) {
    std::vector<uint32_t> pixels(size_t(size) * size * frames);
    int width = size * frames;
    for (int f = 0; f < frames; ++f) {
        double radius = size / 2.0 * (0.5 + 0.5 * (f + 1) / frames);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / radius;
                uint32_t c = 0;
                if (d < 1) {
                    int core = int((1 - d) * 255);
                    c = Argb(int(255 * std::min(1.0, (1 - d) * 3)), red + core, green + core, blue + core);
                }
                pixels[size_t(y) * width + f * size + x] = c;
            }
        }
    }
    return pixels;
}

void AddPicture(const char* name, const std::vector<uint32_t>& pixels, int width, int height) {
    std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), width, height);
    KitTestingAddResource(name, "IMAGE", png.data(), png.size());
}

constexpr int kLayerIds[6] = {208, 209, 210, 211, 212, 213};
constexpr int kSpriteIds[4] = {60, 61, 62, 63};
constexpr int kRotatedId = 102;
constexpr int kEffectIds[3] = {136, 137, 138};

void RegisterFramePictures() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int i = 0; i < 6; ++i) {
        AddPicture(("RC_BENCH_LAYER_" + std::to_string(i)).c_str(), Layer(640, 1536, i), 640, 1536);
    }
    const int colours[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {120, 120, 120}};
    for (int i = 0; i < 4; ++i) {
        AddPicture(("RC_BENCH_SPRITE_" + std::to_string(i)).c_str(),
                   Orb(32, colours[i][0], colours[i][1], colours[i][2]), 32, 32);
    }
    AddPicture("RC_BENCH_ROTATED", Orb(64, 40, 180, 60), 64, 64);
    AddPicture("RC_BENCH_EFFECT", Orb(128, 60, 120, 200), 128, 128);
    std::vector<unsigned char> font = KitTestingReadFile("/usr/share/fonts/truetype/klee/KleeOne-Regular.ttf");
    KitTestingAddResource("RC_BENCH_FONT", "FONTFILE", font.data(), font.size());
}

// The game's own pictures when they are built in: stage 4's six layers, the
// round bullets, the leaf bullet and the frost bursts.
bool LoadGameArt() {
    const char* layers[6] = {"RC_BG_4_0", "RC_BG_4_1", "RC_BG_4_2", "RC_BG_4_3", "RC_BG_4_4", "RC_BG_4_5"};
    const char* sprites[4] = {"RC_TAMA_BLACK", "RC_TAMA_RED", "RC_TAMA_GREEN", "RC_TAMA_BLUE"};
    for (int i = 0; i < 6; ++i) {
        if (CreateTexture(kLayerIds[i], 0, layers[i], 0, 0)) return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (CreateTexture(kSpriteIds[i], 0, sprites[i], kCornerKey, 0)) return false;
    }
    if (CreateTexture(kRotatedId, 0, "RC_LEAFBULLET_R", kCornerKey, 0)) return false;
    const char* effects[3] = {"RC_EFFECT_FLOST1", "RC_EFFECT_FLOST2", "RC_EFFECT_FLOST3"};
    for (int i = 0; i < 3; ++i) {
        if (CreateTexture(kEffectIds[i], 0, effects[i], kCornerKey, 0)) return false;
    }
    return LoadFontResource(0, "RC_AZUKI") == 0;
}

void LoadFixtureArt() {
    for (int i = 0; i < 6; ++i) {
        CreateTexture(kLayerIds[i], 0, ("RC_BENCH_LAYER_" + std::to_string(i)).c_str(), 0, 0);
    }
    for (int i = 0; i < 4; ++i) {
        CreateTexture(kSpriteIds[i], 0, ("RC_BENCH_SPRITE_" + std::to_string(i)).c_str(), kCornerKey, 0);
    }
    CreateTexture(kRotatedId, 0, "RC_BENCH_ROTATED", kCornerKey, 0);
    for (int i = 0; i < 3; ++i) CreateTexture(kEffectIds[i], 0, "RC_BENCH_EFFECT", kCornerKey, 0);
    LoadFontResource(0, "RC_BENCH_FONT");
}

// Loads the frame's pictures; returns which art they are.
const char* LoadFramePictures(bool gameArt) {
    const char* art = "game art";
    if (!gameArt || !LoadGameArt()) {
        LoadFixtureArt();
        art = "fixture art";
    }
    CreateFont(3, "あずきフォント", 24, 0xFFFFFFFF, 500, 0);
    CreateFont(4, "あずきフォント", 48, 0xFFEEEEEE, 500, 0);
    CreateFont(6, "あずきフォント", 18, 0xFFFFFFFF, 500, 0);
    return art;
}

// ---- The heavy frame ----

enum Part : int {
    kLayers = 1,
    kSprites = 2,
    kRotated = 4,
    kEffects = 8,
    kTexts = 16,
    kBoxes = 32,
    kEverything = 63,
};

struct Placement {
    int x, y, kind;
};

struct FrameScript {
    std::vector<Placement> sprites, rotated, effects;
    FrameScript() {
        Lcg random{12345};
        for (int i = 0; i < 1000; ++i) sprites.push_back({192 + random.Below(640), random.Below(768), random.Below(4)});
        for (int i = 0; i < 100; ++i) rotated.push_back({192 + random.Below(640), random.Below(768), random.Below(628)});
        for (int i = 0; i < 1000; ++i) effects.push_back({192 + random.Below(640), random.Below(768), random.Below(120)});
    }
};

void DrawHeavyFrame(const FrameScript& script, int frame, int parts) {
    ClearScreen(0xFF000000);
    if (parts & kLayers) {
        // Layer i scrolls by (i + 1) pixels a frame; layers 2 and 4 are additive.
        for (int i = 0; i < 6; ++i) {
            int v = frame * (i + 1);
            int sy = 1024 - v % 1536;
            bool additive = i == 2 || i == 4;
            if (additive) SetRenderMode(1);
            DrawTexture(kLayerIds[i], 192, 0, 0, sy, 1024, 768, 0);
            if (additive) SetRenderMode(0);
        }
    }
    if (parts & kSprites) {
        for (const Placement& p : script.sprites) {
            DrawTextureCentered(kSpriteIds[p.kind], p.x, p.y, 0, 0, 32, 32, 0);
        }
    }
    if (parts & kRotated) {
        for (const Placement& p : script.rotated) {
            DrawTextureRotated(kRotatedId, p.x, p.y, 0, 0, 64, 64, p.kind / 100.0 + frame * 0.05, 0);
        }
    }
    if (parts & kEffects) {
        // Frost bursts as the game draws them, at scale 1 + life / 1000.
        SetRenderMode(1);
        for (const Placement& p : script.effects) {
            int life = (p.kind + frame) % 120 + 1;
            DrawTextureScaledCentered(kEffectIds[p.kind % 3], p.x, p.y, 0, 0, 128, 128,
                                      1 + life / 1000.0, 0);
        }
        SetRenderMode(0);
    }
    if (parts & kTexts) {
        for (int i = 0; i < 20; ++i) {
            DrawText(i % 2 ? 6 : 3, 200 + (i % 4) * 150, 100 + i * 30, "%d", 1000 + i * 37);
        }
    }
    if (parts & kBoxes) {
        DrawBox(0, 0, 1024, 768, MakeColor(40, 255, 255, 255));
        DrawBox(0, 0, 1024, 768, MakeColor(64, 0, 0, 0));
        SetRenderMode(1);
        DrawBox(0, 0, 1024, 768, MakeColor(30, 255, 255, 100));
        SetRenderMode(0);
    }
}

bool StartKit(benchmark::State& state, bool windowed, bool gameArt = true) {
    RegisterFramePictures();
    bool started = windowed ? KitTestingStartWindowed() : KitTestingStartHeadless();
    if (!started) {
        state.SkipWithError(windowed ? "no display (run under xvfb-run)" : "no software renderer");
        return false;
    }
    std::string art = LoadFramePictures(gameArt);
    state.SetLabel(KitTestingRendererName() + ", " + art);
    return true;
}

// One frame as the runner shows it: drawn, ended, presented, and finished
// (the pixels really written) before the clock stops.
void HeavyFrame(benchmark::State& state, bool windowed) {
    int parts = int(state.range(0));
    if (!StartKit(state, windowed, state.range(1) == 0)) return;
    FrameScript script;
    int frame = 0;
    for (auto _ : state) {
        KitTestingRedrawEverything();
        KitBeginFrame();
        DrawHeavyFrame(script, frame++, parts);
        KitEndFrame();
        KitTestingPresent();
        KitTestingFinish();
    }
    KitTestingStop();
}

void BM_HeavyFrameSoftware(benchmark::State& state) { HeavyFrame(state, false); }
void BM_HeavyFrameWindow(benchmark::State& state) { HeavyFrame(state, true); }

// parts: the bit mask of what is drawn (63 = the whole frame); fixture: 0
// draws the game's pictures when built in, 1 always the bench's own.
void PartArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"parts", "fixture"});
    for (int fixture : {0, 1}) {
        for (int parts : {int(kEverything), int(kLayers), int(kSprites), int(kRotated),
                          int(kEffects), int(kTexts), int(kBoxes)}) {
            b->Args({parts, fixture});
        }
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_HeavyFrameSoftware)->Apply(PartArguments);
BENCHMARK(BM_HeavyFrameWindow)->Apply(PartArguments);

// The same frame while nothing is rasterised: the kit's own bookkeeping, paid
// on every frame of a long headless run.
void BM_HeavyFrameNoRaster(benchmark::State& state) {
    if (!StartKit(state, false)) return;
    FrameScript script;
    KitSetRasterise(false);
    int frame = 0;
    for (auto _ : state) {
        KitBeginFrame();
        DrawHeavyFrame(script, frame++, kEverything);
        KitEndFrame();
    }
    KitTestingStop();
}
BENCHMARK(BM_HeavyFrameNoRaster)->Unit(benchmark::kMicrosecond);

// A text that was never drawn before: formatting, rasterising and uploading.
void BM_TextFirstDraw(benchmark::State& state) {
    if (!StartKit(state, false)) return;
    int value = 0;
    for (auto _ : state) {
        DrawText(4, 100, 100, "スコア %08d", value++);
        KitTestingFinish();
    }
    KitTestingStop();
}
BENCHMARK(BM_TextFirstDraw)->Unit(benchmark::kMicrosecond);

// ---- Start-up: 141 pictures of the game's sizes ----

struct StartupPicture {
    int width, height, count;
};
// The asset table's sizes and how many pictures have each.
constexpr StartupPicture kStartupSet[] = {
    {525, 700, 10}, {32, 32, 26}, {128, 128, 22}, {96, 96, 19}, {64, 64, 17}, {1024, 128, 3},
    {600, 64, 5},   {192, 1024, 2}, {384, 96, 3}, {64, 32, 4},  {1024, 768, 12}, {1024, 512, 1},
    {640, 1536, 17},
};

// Registers the start-up set once; returns the total PNG bytes.
size_t RegisterStartupPictures(std::vector<std::string>& names) {
    static std::vector<std::string> made;
    static size_t bytes = 0;
    if (made.empty()) {
        int index = 0;
        for (const StartupPicture& p : kStartupSet) {
            for (int i = 0; i < p.count; ++i, ++index) {
                // Grainier than the frame's layers: about 40 MB of PNG in all, as
                // much as painted art of these sizes takes.
                std::vector<uint32_t> pixels = p.width >= 512 ? Layer(p.width, p.height, index % 6, 40)
                                                              : Orb(p.width, 40 * (index % 6), 90, 160);
                if (p.width != p.height && p.width < 512) pixels.resize(size_t(p.width) * p.height, 0);
                std::string name = "RC_BENCH_START_" + std::to_string(index);
                std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), p.width, p.height);
                bytes += png.size();
                KitTestingAddResource(name.c_str(), "IMAGE", png.data(), png.size());
                made.push_back(name);
            }
        }
    }
    names = made;
    return bytes;
}

// From the preload to the first finished frame, as the runner starts.
void StartUp(benchmark::State& state, bool windowed) {
    std::vector<std::string> names;
    size_t pngBytes = RegisterStartupPictures(names);
    for (auto _ : state) {
        KitPreloadImages();
        bool started = windowed ? KitTestingStartWindowed() : KitTestingStartHeadless();
        if (!started) {
            KitShutdown();
            state.SkipWithError("no display (run under xvfb-run)");
            return;
        }
        KitBeginFrame();
        for (size_t i = 0; i < names.size(); ++i) CreateTexture(int(i), 0, names[i].c_str(), kCornerKey, 0);
        KitEndFrame();
        KitTestingPresent();
        KitTestingFinish();
        state.PauseTiming();
        KitTestingStop();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pictures"] = double(names.size());
    state.counters["png_MB"] = double(pngBytes) / 1e6;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_StartUpSoftware(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpWindow(benchmark::State& state) { StartUp(state, true); }
BENCHMARK(BM_StartUpSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_StartUpWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
