// The runner: command line, window or headless target, the frame loop around
// the game's three callbacks, scripted keys, recordings, screenshots and
// state dumps.
#include "platform/runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyscript.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/options.h"
#include "platform/pacing.h"
#include "platform/resources.h"
#include "shell/state_dump.h"

namespace {

constexpr const char* kWindowTitle = "ﾐｽﾞｲﾛﾉｿﾗ";
constexpr int kWindowX = 200;
constexpr int kWindowY = 100;
// Pause between event polls while the window lacks the focus, which keeps the idle loop from
// spinning.
constexpr int kInactiveSleepMillis = 10;
constexpr int kCheckInterval = 60;
// A relative name, so it follows the process's working directory; ReplaySandbox relies on this to
// redirect it.
constexpr const char* kSaveFileName = "save.sav";

// Set by the signal handler and polled by PumpEvents. It is not cleared again, so one signal ends
// the run.
std::atomic<bool> gStopSignal{false};

// Only stores a flag, because little else may be done inside a signal handler; the frame loop does
// the actual stopping.
void OnStopSignal(int) { gStopSignal = true; }

// These times are subtracted from deadlines that PaceFrame works out through the runner's own
// clock_, so both clocks must share one origin.
int64_t NowNanos() {
    static SteadyPacingClock clock;
    return clock.Now();
}

// ---------------------------------------------------------------------------
// Where the frames go: a window with the kit drawing on its renderer, or an
// offscreen surface with SDL's software renderer and no video driver at all.

struct Target {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    bool videoStarted = false;
};

// The renderer draws straight into the surface, so the surface has to outlive it. After a failure
// the caller still runs CloseTarget, which frees whatever was created.
bool OpenHeadless(Target& target, std::string& error) {
    target.surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target.surface) target.renderer = SDL_CreateSoftwareRenderer(target.surface);
    if (!target.renderer) {
        error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

// A missing or unreadable icon does not stop the start-up; at most it leaves a message on stderr.
void SetWindowIcon(SDL_Window* window) {
    for (const EmbeddedResource* resource = kEmbeddedResources; resource->name; ++resource) {
        if (std::strcmp(resource->type, "ICON") != 0 || std::strcmp(resource->name, "GAME_ICON") != 0) {
            continue;
        }
        SDL_RWops* data = SDL_RWFromConstMem(resource->begin, int(resource->end - resource->begin));
        // The second argument makes IMG_Load_RW close data itself, on failure too, so it must not
        // be closed again here.
        SDL_Surface* icon = data ? IMG_Load_RW(data, 1) : nullptr;
        if (!icon) {
            std::fprintf(stderr, "sora: the window icon cannot be read: %s\n", IMG_GetError());
            return;
        }
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(icon);
        return;
    }
}

bool OpenWindow(Target& target, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() +
                "); to run without a window, use --headless (see --help)";
        return false;
    }
    // Recorded right after the subsystem starts, so that CloseTarget shuts it down on each failure
    // path below.
    target.videoStarted = true;
    // With no display SDL falls back to drivers that draw nowhere; a window
    // there would run unseen, so only a driver asked for by name may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool drawsNowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // The search accepts the driver's name inside a longer value, such as "x11,dummy" when dummy
    // was the one chosen.
    if (drawsNowhere && !(requested && std::strstr(requested, driver))) {
        error = "cannot open a display (no X11 or Wayland display was found); to run without a "
                "window, use --headless (see --help)";
        return false;
    }
    target.window = SDL_CreateWindow(kWindowTitle, kWindowX, kWindowY, kScreenWidth, kScreenHeight,
                                     SDL_WINDOW_SHOWN);
    if (!target.window) {
        error = std::string("cannot create the window: ") + SDL_GetError() +
                "; to run without a window, use --headless (see --help)";
        return false;
    }
    SetWindowIcon(target.window);
    // Presenting never waits for the display: the frame rate comes from the
    // pacing alone.
    target.renderer =
        SDL_CreateRenderer(target.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!target.renderer) {
        // Losing acceleration is only reported, since the software renderer can still run the
        // game; the run fails only when that one is refused too.
        std::fprintf(stderr, "sora: no accelerated renderer (%s); drawing in software\n",
                     SDL_GetError());
        target.renderer = SDL_CreateRenderer(target.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!target.renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RaiseWindow(target.window);
    return true;
}

// Releases in dependency order: the renderer before the window or surface it draws on, and the
// video subsystem last. The null checks let it clean up a half-opened target, and the reset makes
// a second call do nothing.
void CloseTarget(Target& target) {
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
    if (target.window) SDL_DestroyWindow(target.window);
    if (target.surface) SDL_FreeSurface(target.surface);
    if (target.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    target = Target{};
}

void PresentWindow(const Target& target) {
    // The kit's finished frame is a texture, so the render target is switched to the window before
    // copying it. The window stays the render target on return.
    SDL_SetRenderTarget(target.renderer, nullptr);
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    // SDL leaves the window's buffer undefined after a present, so each present starts from a
    // cleared one.
    SDL_RenderClear(target.renderer);
    SDL_RenderCopy(target.renderer, KitBackBuffer(), nullptr, nullptr);
    SDL_RenderPresent(target.renderer);
}

// ---------------------------------------------------------------------------
// Output files.

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text, so a full disk, for example, shows up in the stream state
    // tested next rather than going unnoticed in the destructor.
    file.close();
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteBackBufferPng(const std::string& path, std::string& error) {
    std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
    if (!KitReadBackBuffer(pixels.data())) {
        error = "cannot read the frame for " + path;
        return false;
    }
    // The surface borrows pixels instead of copying them, so the vector has to live until the
    // surface is freed. The pitch is four bytes for each ARGB pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    bool written = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) error = "cannot write " + path + ": " + IMG_GetError();
    if (surface) SDL_FreeSurface(surface);
    return written;
}

// Fixes a path against the current working directory. Prepare calls it before the sandbox changes
// directory; otherwise relative output files would land in the temporary directory and be deleted
// with it. If resolving fails, the path is used as given.
std::string Absolute(const std::string& path) {
    std::error_code failure;
    std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    return failure ? path : absolute.string();
}

// The bytes of save.sav in the working directory, or nothing when it cannot
// be read (the game then starts from a fresh record too).
std::optional<std::vector<uint8_t>> ReadSaveBytes() {
    std::ifstream file(kSaveFileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes(kMaxSaveBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file shorter than the buffer ends in the eof and fail states, which is the normal case;
    // only bad means a read error.
    if (file.bad()) return std::nullopt;
    // Trims to what was read: a 100-byte file yields 100 bytes. An empty file yields an empty
    // vector, which is distinct from nothing at all. Content beyond kMaxSaveBytes is left out.
    bytes.resize(size_t(file.gcount()));
    return bytes;
}

// A replay of a recording runs in a private working directory that holds the
// save file the recording began with: the replay sees the same progress, and
// the player's own save.sav is neither read nor overwritten.
class ReplaySandbox {
public:
    bool Enter(const KeyScript& script, std::string& error) {
        std::error_code failure;
        previous_ = std::filesystem::current_path(failure);
        std::string pattern = (std::filesystem::temp_directory_path(failure) / "sora-replay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable copy with a
        // terminating null.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            error = std::string("cannot make a directory for the replay: ") + std::strerror(errno);
            return false;
        }
        // From here on the destructor has a directory to remove, even if one of the steps below
        // fails.
        directory_ = name.data();
        // A script without save bytes leaves the directory empty, so the game finds no save file,
        // as it did when the recording began.
        if (script.save) {
            std::ofstream file(std::filesystem::path(directory_) / kSaveFileName, std::ios::binary);
            file.write(reinterpret_cast<const char*>(script.save->data()),
                       std::streamsize(script.save->size()));
            if (!file) {
                error = "cannot write the replay's save file in " + directory_;
                return false;
            }
        }
        // This changes the directory for the whole process: each relative path opened from now on
        // resolves inside the sandbox.
        std::filesystem::current_path(directory_, failure);
        if (failure) {
            error = "cannot enter " + directory_ + ": " + failure.message();
            return false;
        }
        return true;
    }
    // Returns to the previous directory before deleting the private one. An empty directory_ means
    // none was made, so there is nothing to undo. Errors are ignored, as a destructor has no way
    // to report them.
    ~ReplaySandbox() {
        if (directory_.empty()) return;
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(directory_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::string directory_;
};

// ---------------------------------------------------------------------------
// Frame timing for --timing.

struct IntervalSeries {
    // Zero means that nothing has been marked yet; the first mark only sets the starting point, so
    // N marks give N - 1 intervals.
    int64_t lastNanos = 0;
    std::vector<float> millis;

    void Mark(int64_t now) {
        if (lastNanos != 0) millis.push_back(float(double(now - lastNanos) / 1e6));
        lastNanos = now;
    }
    // Prints nothing for fewer than two intervals, which is how a headless run, with no presents
    // or waits, stays quiet here.
    void Print(const char* what) const {
        if (millis.size() < 2) return;
        std::vector<float> sorted = millis;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (float value : sorted) sum += value;
        double mean = sum / double(sorted.size());
        double squares = 0;
        for (float value : sorted) squares += (value - mean) * (value - mean);
        // Divides by the number of samples, not by one less: this describes the intervals
        // measured, not an estimate for a larger population.
        double deviation = std::sqrt(squares / double(sorted.size()));
        // Picks an existing sample by rounding the index down. With 600 intervals, at(0.99) takes
        // index 593 (0.99 * 599 = 593.01) and at(0.5) takes index 299.
        auto at = [&](double fraction) { return double(sorted[size_t(fraction * double(sorted.size() - 1))]); };
        std::fprintf(stderr,
                     "sora: %s: mean %.3f ms (%.2f per second), standard deviation %.3f ms; "
                     "min %.3f, 1%% %.3f, median %.3f, 99%% %.3f, max %.3f ms\n",
                     what, mean, 1000.0 / mean, deviation, double(sorted.front()), at(0.01), at(0.5),
                     at(0.99), double(sorted.back()));
    }
};

// --timing: start-up time and frame pacing, printed at exit.
struct TimingLog {
    int64_t launchNanos = 0;
    int64_t firstFrameNanos = 0;  // frame 0 presented
    int64_t loopStartNanos = 0;
    int64_t loopEndNanos = 0;
    IntervalSeries presents;      // when each present returned
    IntervalSeries wakes;         // when each wait for the next frame ended
    std::vector<float> lateMillis;  // how long after its deadline each wait ended

    void Presented(int64_t now) {
        if (firstFrameNanos == 0) firstFrameNanos = now;
        presents.Mark(now);
    }
    void Woke(int64_t now, int64_t deadline) {
        wakes.Mark(now);
        // A deadline of 0 comes from Pace when it began a fresh window instead of waiting, so
        // there is no lateness to record.
        if (deadline) lateMillis.push_back(float(double(now - deadline) / 1e6));
    }
    void Print(int64_t framesRun) const {
        std::fprintf(stderr, "sora: %lld frames; launch to the first frame presented: %.1f ms\n",
                     static_cast<long long>(framesRun),
                     firstFrameNanos ? double(firstFrameNanos - launchNanos) / 1e6 : 0.0);
        double loopSeconds = double(loopEndNanos - loopStartNanos) / 1e9;
        if (framesRun > 0 && loopSeconds > 0) {
            std::fprintf(stderr, "sora: the frame loop ran %.3f s: %.0f frames per second\n",
                         loopSeconds, double(framesRun) / loopSeconds);
        }
        wakes.Print("frame starts (the pacing schedule)");
        if (!lateMillis.empty()) {
            std::vector<float> sorted = lateMillis;
            std::sort(sorted.begin(), sorted.end());
            std::fprintf(stderr, "sora: waits ended after their deadlines by: median %.3f, 99%% %.3f, max %.3f ms\n",
                         double(sorted[sorted.size() / 2]), double(sorted[size_t(0.99 * double(sorted.size() - 1))]),
                         double(sorted.back()));
        }
        presents.Print("presents (schedule plus each frame's drawing)");
    }
};

// ---------------------------------------------------------------------------
// One run of the game.

class Runner {
public:
    // Keeps a reference, so the Options object must outlive the Runner.
    explicit Runner(const Options& options) : options_(options) {}

    // Goes through the fixed order of a run: prepare, open the target, start the kit, play,
    // finish, shut down. On each path that has opened a target, KitShutdown comes before
    // CloseTarget, because the kit's back buffer belongs to the renderer that CloseTarget
    // destroys.
    int Run() {
        timing_.launchNanos = NowNanos();
        if (!Prepare()) return exitCode_;
        KitPreloadImages();
        std::string error;
        bool opened = options_.headless ? OpenHeadless(target_, error) : OpenWindow(target_, error);
        if (!opened) {
            std::fprintf(stderr, "sora: %s\n", error.c_str());
            KitShutdown();  // stops the picture decoding
            CloseTarget(target_);
            return 1;
        }
        if (!KitStart(target_.renderer)) {
            KitShutdown();
            CloseTarget(target_);
            return 1;
        }
        KitSetWindow(target_.window);
        // The kit's calendar time is the seed rather than the real clock, so a replay with the
        // recorded seed hands over the same value.
        KitSetCalendarTime(seed_);
        if (recording_) {
            recorder_.SetSeed(seed_);
            // Must happen before StartGame, so that the recording holds the save data as it was
            // before the game ran. When a sandboxed replay is itself recorded, this reads the
            // sandbox's copy.
            recorder_.SetSave(ReadSaveBytes());
        }
        StartGame();
        RunFrames();
        FinishRun();
        KitShutdown();
        CloseTarget(target_);
        return exitCode_;
    }

private:
    // Everything that can fail before a window opens: the key script, the
    // seed, output paths and the replay's private directory.
    bool Prepare() {
        std::string error;
        if (!options_.keysPath.empty()) {
            if (!LoadKeyScript(options_.keysPath, script_, error)) {
                std::fprintf(stderr, "sora: %s\n", error.c_str());
                exitCode_ = 2;
                return false;
            }
            player_.emplace(script_);
        }
        scripted_ = !options_.keysPath.empty();
        // --seed wins over the script's seed, and the current time is the last resort: --seed 7
        // with a script saying "seed 12345" gives 7.
        seed_ = options_.seed ? *options_.seed
                : script_.seed ? *script_.seed
                               : uint32_t(std::time(nullptr));
        // An exclusive end. A script whose last frame is 59 runs 60 frames, 0 to 59; --frames can
        // shorten or extend that. With neither, the run lasts until it is closed or the game
        // quits.
        endFrame_ = options_.frames   ? *options_.frames
                    : scripted_       ? script_.LastFrame() + 1
                                      : INT64_MAX;
        recording_ = !options_.recordPath.empty();
        recordPath_ = Absolute(options_.recordPath);
        for (const FrameOutput& output : options_.screenshots) screenshots_.push_back({output.frame, Absolute(output.path)});
        for (const FrameOutput& output : options_.stateDumps) dumps_.push_back({output.frame, Absolute(output.path)});
        auto byFrame = [](const FrameOutput& a, const FrameOutput& b) { return a.frame < b.frame; };
        // The writers look only at the next pending entry, so both lists must be in ascending
        // frame order. The stable sort keeps outputs for the same frame in command-line order.
        std::stable_sort(screenshots_.begin(), screenshots_.end(), byFrame);
        std::stable_sort(dumps_.begin(), dumps_.end(), byFrame);
        // Comes after the output paths were made absolute, because Enter changes the working
        // directory.
        if (scripted_ && script_.HasSaveLine() && !sandbox_.Enter(script_, error)) {
            std::fprintf(stderr, "sora: %s\n", error.c_str());
            exitCode_ = 1;
            return false;
        }
        // A headless run has no window to close, so an interrupt takes that role: the loop ends
        // normally and FinishRun still writes the recording.
        if (options_.headless) {
            std::signal(SIGINT, OnStopSignal);
            std::signal(SIGTERM, OnStopSignal);
        }
        return true;
    }

    // Start-up: one scene around GameInit, presented.
    void StartGame() {
        KitSetRasterise(!options_.headless || options_.renderAll);
        KitBeginFrame();
        GameInit();
        KitEndFrame();
        if (target_.window) PresentWindow(target_);
        // Pacing starts only now, so the time spent in GameInit does not count as a delay of frame
        // 0.
        BeginPacingWindow(pacing_, NowNanos());
    }

    // The times are taken around a separate function because the loop can also leave by an early
    // return.
    void RunFrames() {
        timing_.loopStartNanos = NowNanos();
        RunFrameLoop();
        timing_.loopEndNanos = NowNanos();
    }

    // A close request still lets the current pass run its frame, unless the window is inactive.
    // While it is inactive frame_ stands still, so scripted keys and checks stay aligned with the
    // frames the game has really run.
    void RunFrameLoop() {
        bool closing = false;
        while (!closing && frame_ < endFrame_) {
            closing = PumpEvents();
            if (!active_) {
                SDL_Delay(kInactiveSleepMillis);
                pacingRestart_ = true;
                continue;
            }
            if (!RunOneFrame()) return;
            ++frame_;
        }
    }

    // Handles the window's events; true when the window was closed (the
    // current pass still completes).
    bool PumpEvents() {
        if (gStopSignal) return true;
        if (!target_.window) return false;
        bool closing = false;
        SDL_Event event;
        // Empties the whole queue on each pass; when several focus events are waiting, the last
        // one decides active_.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) closing = true;
            if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
            }
        }
        return closing;
    }

    // One pass with a frame: keys, GameFrame, outputs, present, pace. False
    // when the loop must end at once (the game quit or a replay drifted).
    bool RunOneFrame() {
        // The array must start out all false, since ReadKeys leaves it untouched in a headless run
        // without a script.
        bool down[kKeyCodeCount] = {};
        ReadKeys(down);
        KitRefreshKeys(down);
        bool shown = Shown();
        // Unseen frames skip Pace and run at full speed. The first shown frame after them must
        // begin a fresh pacing window, not follow a schedule that is long out of date.
        if (!shown) pacingRestart_ = true;
        // Drawing pixels is skipped when nobody will look at them. This has to be decided before
        // the frame is drawn, hence the look ahead at the screenshot list.
        KitSetRasterise(shown || options_.renderAll || WantsScreenshot());
        KitBeginFrame();
        bool quit = GameFrame() != 0;
        lastFrameRun_ = frame_;
        // Comes before the check, so a dump requested for the very frame where a replay drifts is
        // still written.
        WriteStateDumps();
        if (!VerifyCheck()) return false;
        // Checks fall on frames 0, 60, 120 and so on, and hash the state right after GameFrame,
        // the same point at which VerifyCheck compares it.
        if (recording_ && frame_ % kCheckInterval == 0) recorder_.Check(frame_, HashGameState());
        // Its state dumps and checks are done by now, but a screenshot asked for on this frame is
        // not taken, and FinishRun reports it as not reached.
        if (quit) return false;  // a quit frame is not presented
        KitEndFrame();
        // Runs after KitEndFrame so that the drawing is complete. It reads the kit's back buffer,
        // not the window, so it works headless as well.
        WriteScreenshots();
        if (shown) {
            PresentWindow(target_);
            timing_.Presented(NowNanos());
            int64_t deadline = Pace();
            timing_.Woke(NowNanos(), deadline);
        }
        return true;
    }

    // Frames before a replay's watch line run unseen in the window too.
    bool Shown() const { return target_.window && frame_ >= script_.watchFrame; }

    void ReadKeys(bool* down) {
        // A script replaces the keyboard entirely. The recorder takes whichever keys the game
        // gets, on each frame, so a replay can be recorded again.
        if (scripted_) {
            KeySetToCodes(player_->KeysAt(frame_), down);
        } else if (target_.window) {
            KitReadKeyboard(down);
        }
        if (recording_) recorder_.Frame(frame_, KeySetFromCodes(down));
    }

    // Returns the deadline waited for, 0 when a fresh window began instead.
    int64_t Pace() {
        if (pacingRestart_) {
            // Back from the background: a fresh window, so the frames that
            // did not run are not rushed through now.
            BeginPacingWindow(pacing_, NowNanos());
            pacingRestart_ = false;
            return 0;
        }
        return PaceFrame(pacing_, clock_);
    }

    // Only looks; the cursor moves in WriteScreenshots once the frame has been drawn.
    bool WantsScreenshot() const {
        return nextScreenshot_ < screenshots_.size() && screenshots_[nextScreenshot_].frame == frame_;
    }

    void WriteScreenshots() {
        // Handles several files for one frame: with requests 5, 5 and 9, frame 5 writes two and
        // leaves the cursor on 9. The cursor moves past a failed write too, so nothing is tried
        // twice and the run goes on.
        for (; nextScreenshot_ < screenshots_.size() && screenshots_[nextScreenshot_].frame == frame_;
             ++nextScreenshot_) {
            std::string error;
            if (!WriteBackBufferPng(screenshots_[nextScreenshot_].path, error)) Fail(error);
        }
    }

    void WriteStateDumps() {
        for (; nextDump_ < dumps_.size() && dumps_[nextDump_].frame == frame_; ++nextDump_) {
            std::string error;
            if (!WriteTextFile(dumps_[nextDump_].path, DumpGameState(int(frame_)) + "\n", error)) Fail(error);
        }
    }

    bool VerifyCheck() {
        // A frame without a check in the script passes. On a mismatch the false result ends the
        // loop in RunOneFrame.
        if (!scripted_) return true;
        const StateCheck* check = player_->CheckAt(frame_);
        if (!check || check->hash == HashGameState()) return true;
        std::fprintf(stderr, "replay desynchronised at frame %lld\n", static_cast<long long>(frame_));
        // Replaces the 1 of an earlier failed write, and Fail will not overwrite it later: a
        // desynchronised replay always exits with 3.
        exitCode_ = 3;
        return false;
    }

    // Reports a failure without ending the run. It sets the exit code only if none is set yet.
    void Fail(const std::string& message) {
        std::fprintf(stderr, "sora: %s\n", message.c_str());
        if (exitCode_ == 0) exitCode_ = 1;
    }

    // After the loop: the recording (with a check of the last frame), the
    // outputs that were never reached, GameExit.
    void FinishRun() {
        // Has to precede GameExit, so that the hash covers the state the last GameFrame left. With
        // no frame run, lastFrameRun_ is still -1 and there is no state to check.
        if (recording_ && lastFrameRun_ >= 0) {
            recorder_.Check(lastFrameRun_, HashGameState());
        }
        KitSetRasterise(false);
        KitBeginFrame();
        GameExit();  // after the last presented frame: its drawing is never shown
        KitEndFrame();
        if (recording_) {
            std::string error;
            std::string comment = std::to_string(lastFrameRun_ + 1) + " frames";
            // Written however the loop ended, including after a close request or a desynchronised
            // replay. The count in the comment is one above the last frame number: last frame 60
            // gives "61 frames".
            if (!WriteTextFile(recordPath_, recorder_.Text(lastFrameRun_, 0, comment), error)) Fail(error);
        }
        // The cursors stopped at the first output not handled, so whatever remains belongs to
        // frames that never came. Each one is reported and turns an exit code of 0 into 1.
        for (size_t i = nextScreenshot_; i < screenshots_.size(); ++i) NotReached("screenshot", screenshots_[i]);
        for (size_t i = nextDump_; i < dumps_.size(); ++i) NotReached("state dump", dumps_[i]);
        if (options_.timing) timing_.Print(lastFrameRun_ + 1);
    }

    void NotReached(const char* what, const FrameOutput& output) {
        Fail(std::string("no ") + what + " " + output.path + ": the run ended before frame " +
             std::to_string(output.frame));
    }

    const Options& options_;
    KeyScript script_;
    std::optional<KeyScriptPlayer> player_;
    bool scripted_ = false;
    KeyRecorder recorder_;
    bool recording_ = false;
    std::string recordPath_;
    std::vector<FrameOutput> screenshots_;
    std::vector<FrameOutput> dumps_;
    size_t nextScreenshot_ = 0;
    size_t nextDump_ = 0;
    // Its destructor restores the directory and removes the copy when the Runner is destroyed,
    // which is after Run has finished with GameExit and the recording.
    ReplaySandbox sandbox_;
    Target target_;
    uint32_t seed_ = 0;
    int64_t endFrame_ = 0;
    int64_t frame_ = 0;
    // Differs from frame_, which a completed pass has already moved on to the next frame; -1 means
    // that no frame has run.
    int64_t lastFrameRun_ = -1;
    bool active_ = true;
    // Set while frames are skipped or unseen, and cleared by Pace once it has begun a fresh
    // window.
    bool pacingRestart_ = false;
    PacingWindow pacing_;
    SteadyPacingClock clock_;
    TimingLog timing_;
    int exitCode_ = 0;
};

}  // namespace

int RunSora(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        // Usage goes to stderr after a mistake but to stdout when asked for, so --help can be
        // piped.
        std::fprintf(stderr, "sora: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Declared after options and so destroyed before it, as the Runner's reference requires.
    Runner runner(options);
    return runner.Run();
}
