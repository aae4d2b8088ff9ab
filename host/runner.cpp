// The runner: the frame loop around the game's three callbacks, and what
// feeds and watches it: keyboard, gamepads or a key script; recordings,
// stage replays, screenshots, state dumps; presentation and pacing.
#include "host/runner.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "host/display_loss.h"
#include "host/gamepad.h"
#include "host/keyscript.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "host/options.h"
#include "host/pacing.h"
#include "host/picture_plan.h"
#include "host/player_keys.h"
#include "host/presenter.h"
#include "host/replays.h"
#include "host/run_files.h"
#include "host/settings.h"
#include "host/sound_output.h"
#include "host/timing_log.h"
#include "host/window.h"
#include "shell/game_state.h"
#include "shell/save.h"
#include "shell/state_dump.h"

namespace {

constexpr int kInactiveSleepMillis = 10;
constexpr int kCheckInterval = 60;
constexpr int64_t kVsyncSlackNanos = 2 * kNanosPerMilli;

std::atomic<bool> gStopSignal{false};

void OnStopSignal(int) { gStopSignal = true; }

// A run that cannot go on: no frame can run and nothing more is drawn, so
// GameExit cannot either; its save is written straight away, and the one
// line says why the run ended and whether the progress is kept.
void SaveAsTheRunBreaksOff(const char* why) {
    std::string failure;
    if (WriteSave() == SaveReport::Written || !KitTakeFileFailure(failure)) {
        std::fprintf(stderr, "sora: %s; progress saved\n", why);
    } else {
        std::fprintf(stderr, "sora: %s; progress not saved: %s\n", why, failure.c_str());
    }
}

// The X display is gone: the process ends in Xlib's next call.
void SaveAsTheDisplayIsLost() { SaveAsTheRunBreaksOff("the display was lost"); }

int64_t NowNanos() {
    static SteadyPacingClock clock;
    return clock.Now();
}

// "sora-20250131-235959-123.png": local time to the millisecond.
std::string ScreenshotName() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char millis[24];
    std::snprintf(millis, sizeof millis, "-%03ld", now.tv_nsec / 1000000);
    return "sora-" + FileTimeStamp() + millis + ".png";
}

class Runner {
public:
    explicit Runner(const Options& options) : options_(options) {}

    int Run() {
        timing_.launchNanos = NowNanos();
        if (!Prepare()) return exitCode_;
        KitPreloadImages();  // decodes on worker threads while the window opens
        if (!OpenTargetAndKit()) {
            KitShutdown();
            CloseTarget(target_);
            return 1;
        }
        timing_.windowNanos = NowNanos();
        StartRecording();
        if (target_.window && !scripted_) StartGamepads();
        if (!StartSound()) return exitCode_;
        StartGame();
        try {
            RunFrames();
            FinishRun();
        } catch (const std::bad_alloc&) {
            // Only the save is tried: the other outputs need memory too.
            SaveAsTheRunBreaksOff("out of memory");
            exitCode_ = kExitCannotGoOn;
        }
        sound_.Close();
        StopGamepads();
        KitShutdown();
        CloseTarget(target_);
        return exitCode_;
    }

private:
    // ---- Before the window: everything that can fail early ----

    bool Prepare() {
        if (!LoadScript()) return false;
        seed_ = options_.seed ? *options_.seed : script_.seed ? *script_.seed : uint32_t(std::time(nullptr));
        endFrame_ = options_.frames ? *options_.frames : scripted_ ? script_.LastFrame() + 1 : INT64_MAX;
        ResolveOutputs();
        if (!OutputsWritable()) return false;
        // Headless runs never read the player's settings: they depend only
        // on the command line.
        settings_ = options_.headless ? DefaultSettings()
                                      : LoadSettings(options_.settingsPath.empty() ? SettingsPath()
                                                                                   : options_.settingsPath);
        ApplyOptionOverrides();
        std::string error;
        bool entered = (!options_.userDirectory || EnterDirectory(UserDataDirectory(), error)) &&
                       (!scripted_ || !script_.HasSaveLine() || sandbox_.Enter(script_, error));
        if (!entered) {
            Fail(error);
            return false;
        }
        // Each ends the run as the close button does, the save included; in
        // the window, SDL already turns SIGINT and SIGTERM into a close. A
        // closed terminal or a logout sends SIGHUP. A reader of the output
        // that went away only fails the writes.
        if (options_.headless) {
            std::signal(SIGINT, OnStopSignal);
            std::signal(SIGTERM, OnStopSignal);
        }
        std::signal(SIGHUP, OnStopSignal);
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }

    bool LoadScript() {
        scripted_ = !options_.keysPath.empty();
        if (!scripted_) return true;
        std::string error;
        if (!LoadKeyScript(options_.keysPath, script_, error)) {
            std::fprintf(stderr, "sora: %s\n", error.c_str());
            exitCode_ = 2;
            return false;
        }
        player_.emplace(script_);
        return true;
    }

    // Output paths are fixed before any change of working directory.
    void ResolveOutputs() {
        recordPath_ = AbsolutePath(options_.recordPath);
        cuesPath_ = AbsolutePath(options_.cuesPath);
        for (const FrameOutput& output : options_.screenshots) screenshots_.push_back({output.frame, AbsolutePath(output.path)});
        for (const FrameOutput& output : options_.stateDumps) dumps_.push_back({output.frame, AbsolutePath(output.path)});
        auto byFrame = [](const FrameOutput& a, const FrameOutput& b) { return a.frame < b.frame; };
        std::stable_sort(screenshots_.begin(), screenshots_.end(), byFrame);
        std::stable_sort(dumps_.begin(), dumps_.end(), byFrame);
        replayDirectory_ = AbsolutePath(options_.replayDirectory);
        // Stage replays are kept of what a player plays in the window, not
        // of replays being watched.
        if (replayDirectory_.empty() && !options_.headless && !scripted_) {
            replayDirectory_ = UserDataDirectory() + "/replays";
        }
    }

    // Every output the command line names can be written, before anything runs.
    bool OutputsWritable() {
        std::vector<std::string> paths;
        if (!recordPath_.empty()) paths.push_back(recordPath_);
        if (!cuesPath_.empty()) paths.push_back(cuesPath_);
        for (const FrameOutput& output : screenshots_) paths.push_back(output.path);
        for (const FrameOutput& output : dumps_) paths.push_back(output.path);
        for (const std::string& path : paths) {
            std::string error;
            if (!CanWriteFileAt(path, error)) {
                Fail(error);
                return false;
            }
        }
        return true;
    }

    void ApplyOptionOverrides() {
        if (options_.fullscreen) settings_.fullscreen = *options_.fullscreen;
        if (options_.scale) settings_.scale = *options_.scale;
        if (options_.vsync) settings_.vsync = *options_.vsync;
        if (options_.windowWidth) {
            settings_.windowWidth = options_.windowWidth;
            settings_.windowHeight = options_.windowHeight;
        }
        if (!replayDirectory_.empty() && settings_.replaysKept > 0) {
            shelf_.emplace(replayDirectory_, settings_.replaysKept);
        }
        overlayShown_ = settings_.overlay;
    }

    bool OpenTargetAndKit() {
        std::string error;
        WindowRequest request{settings_.windowWidth, settings_.windowHeight, settings_.vsync};
        bool opened = options_.headless ? OpenHeadless(target_, error) : OpenWindow(target_, request, error);
        if (!opened) {
            std::fprintf(stderr, "sora: %s\n", error.c_str());
            return false;
        }
        if (!KitStart(target_.renderer)) return false;
        if (target_.window) WhenTheDisplayIsLost(SaveAsTheDisplayIsLost);
        KitSetWindow(target_.window);
        KitSetCalendarTime(seed_);
        return true;
    }

    void StartRecording() {
        recording_ = !recordPath_.empty() || shelf_.has_value();
        if (!recording_) return;
        recorder_.SetSeed(seed_);
        recorder_.SetSave(ReadSaveBytes());  // what GameInit is about to read
    }

    // The cue list when one is asked for, and in the window the audio device.
    bool StartSound() {
        std::string error;
        if (!cuesPath_.empty() && !sound_.ListTo(cuesPath_, error)) {
            Fail(error);
            return false;
        }
        if (target_.window) sound_.Open({settings_.musicVolume, settings_.soundVolume, options_.mute});
        return true;
    }

    // Start-up: one scene around GameInit, presented.
    void StartGame() {
        KitSetRasterise(!options_.headless || options_.renderAll);
        FollowPictures();
        KitBeginFrame();
        GameInit();
        KitEndFrame();
        timing_.gameInitNanos = NowNanos();
        if (target_.window) {
            Present();
            if (settings_.fullscreen) SetFullscreen(target_, true);  // after GameInit placed the window
        }
        BeginPacingWindow(pacing_, NowNanos());
    }

    // ---- The frame loop ----

    void RunFrames() {
        timing_.loopStartNanos = NowNanos();
        bool closing = false;
        while (!closing && frame_ < endFrame_) {
            passStartNanos_ = NowNanos();
            closing = PumpEvents();
            if (!active_) {
                // In the background the game stands still.
                SDL_Delay(kInactiveSleepMillis);
                pacingRestart_ = true;
                continue;
            }
            if (!RunOneFrame()) break;
            ++frame_;
        }
        timing_.loopEndNanos = NowNanos();
    }

    // One pass with a frame: keys, GameFrame, outputs, present, pace. False
    // when the loop must end at once (the game quit or a replay drifted).
    bool RunOneFrame() {
        const KeySet keys = FrameKeys();
        if (recording_) recorder_.Frame(frame_, keys);
        bool down[kKeyCodeCount] = {};
        KeySetToCodes(keys, down);
        KitRefreshKeys(down);
        bool shown = Shown();
        if (!shown) pacingRestart_ = true;
        KitSetRasterise(shown || options_.renderAll || WantsScreenshot());
        KitBeginFrame();
        sound_.BeforeFrame();
        bool quit = GameFrame() != 0;
        sound_.AfterFrame(frame_, GetKeyCount(kKeyZ) == 1);
        FollowPictures();
        lastFrameRun_ = frame_;
        WriteStateDumps();
        if (!VerifyCheck()) return false;
        if (recording_ && frame_ % kCheckInterval == 0) recorder_.Check(frame_, HashGameState());
        FollowStages();
        ReportFailedSave(false);
        if (quit) {
            quit_ = true;
            return false;  // a quit frame is not presented
        }
        KitEndFrame();
        if (frame_ == 0 && !shown) timing_.FrameDone(NowNanos());  // headless: drawn, not presented
        WriteScreenshots();
        if (shown) {
            Present();
            int64_t presented = NowNanos();
            frameStats_.Frame(presented, presented - passStartNanos_);
            if (options_.timing) timing_.Presented(presented, presented - passStartNanos_, pacingRestart_);
            int64_t deadline = Pace();
            // Only waits that had time left show the pacing's accuracy; a
            // frame that ran past its deadline shows the frame's cost.
            if (options_.timing) timing_.Woke(NowNanos(), deadline > presented ? deadline : 0);
        }
        return true;
    }

    // The pictures the next frames draw, decoded ahead; only where frames are
    // drawn at all.
    void FollowPictures() {
        if (KitRasterising()) pictures_.Follow(Game);
    }

    // Frames before a replay's watch line run unseen in the window too.
    bool Shown() const { return target_.window && frame_ >= script_.watchFrame; }

    // ---- Input ----

    // Handles the window's events; true when the window was closed (the
    // current pass still completes).
    bool PumpEvents() {
        if (gStopSignal) return true;
        if (!target_.window) return false;
        bool closing = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT: closing = true; break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
                    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) KitFrameExposed();
                    sound_.SetBackground(!active_);
                    break;
                case SDL_KEYDOWN:
                    if (!event.key.repeat) RunnerKey(event.key.keysym.scancode, event.key.keysym.mod);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                case SDL_CONTROLLERDEVICEREMOVED: HandleGamepadEvent(event); break;
            }
        }
        return closing;
    }

    bool Bound(int action, SDL_Scancode scancode) const {
        for (int bound : settings_.keys[action].scancodes) {
            if (bound != 0 && bound == int(scancode)) return true;
        }
        return false;
    }

    // The runner's own keys: they never reach the game's frames.
    void RunnerKey(SDL_Scancode scancode, Uint16 modifiers) {
        bool altEnter = (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
                        (modifiers & KMOD_ALT);
        if (Bound(kActionFullscreen, scancode) || altEnter) SetFullscreen(target_, !IsFullscreen(target_));
        if (Bound(kActionOverlay, scancode)) overlayShown_ = !overlayShown_;
        if (Bound(kActionScreenshot, scancode)) TakeScreenshot();
        if (Bound(kActionMute, scancode)) sound_.ToggleMute();
    }

    // The frame's keys, read once from the run's one source: the key
    // script, or in the window the player's keyboard and gamepads; a
    // headless run without a script holds none.
    KeySet FrameKeys() {
        if (scripted_) return player_->KeysAt(frame_);
        if (target_.window) return ReadPlayerKeys(settings_);
        return 0;
    }

    // ---- Output ----

    void Present() {
        OverlayFigures figures = frameStats_.Figures();
        figures.sound = sound_.StateText();
        ShowKitFrame(target_.window, target_.renderer, settings_.scale, overlayShown_ ? &figures : nullptr);
    }

    // Returns the deadline waited for, 0 when a fresh window began instead.
    int64_t Pace() {
        if (pacingRestart_) {
            // Back from the background or from unseen frames: a fresh
            // window, so the frames that were not shown are not rushed.
            BeginPacingWindow(pacing_, NowNanos());
            pacingRestart_ = false;
            return 0;
        }
        return PaceFrame(pacing_, clock_, settings_.vsync ? kVsyncSlackNanos : 0);
    }

    // F12: the frame last presented (the back buffer, without the overlay).
    void TakeScreenshot() {
        std::string directory = UserDataDirectory() + "/screenshots";
        std::error_code failure;
        std::filesystem::create_directories(directory, failure);
        std::string path = directory + "/" + ScreenshotName();
        std::string error;
        if (WriteBackBufferPng(path, error)) {
            std::printf("sora: screenshot saved: %s\n", path.c_str());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "sora: screenshot not saved: %s\n", error.c_str());
        }
    }

    bool WantsScreenshot() const {
        return nextScreenshot_ < screenshots_.size() && screenshots_[nextScreenshot_].frame == frame_;
    }

    void WriteScreenshots() {
        for (; WantsScreenshot(); ++nextScreenshot_) {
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
        if (!scripted_) return true;
        const StateCheck* check = player_->CheckAt(frame_);
        if (!check || check->hash == HashGameState()) return true;
        std::fprintf(stderr, "replay desynchronised at frame %lld\n", static_cast<long long>(frame_));
        exitCode_ = 3;
        return false;
    }

    // Stage replays: after each frame, while the state is that frame's.
    void FollowStages() {
        StageAttempt attempt;
        if (shelf_ && stages_.AfterFrame(frame_, SceneId, StageClock, attempt)) SaveReplay(attempt);
    }

    void SaveReplay(const StageAttempt& attempt) {
        recorder_.Check(attempt.last, HashGameState());
        std::string path = shelf_->Save(recorder_, attempt, FileTimeStamp());
        if (!path.empty() && !options_.headless) {
            std::printf("sora: replay of stage %d saved: %s\n", attempt.stage, path.c_str());
            std::fflush(stdout);
        }
    }

    // The game only draws its save report, which nobody sees at exit: a save
    // that did not reach the disk is said here. At exit it is the run's
    // failure; during the run (a stage clear) the game goes on and the exit
    // saves again.
    void ReportFailedSave(bool atExit) {
        std::string failure;
        if (!KitTakeFileFailure(failure)) return;
        std::string message = "progress not saved: " + failure;
        if (atExit) {
            Fail(message);
        } else {
            std::fprintf(stderr, "sora: %s\n", message.c_str());
        }
    }

    void Fail(const std::string& message) {
        std::fprintf(stderr, "sora: %s\n", message.c_str());
        if (exitCode_ == 0) exitCode_ = 1;
    }

    // After the loop: the recordings (with a check of the last frame), then
    // GameExit, then the outputs that were never reached.
    void FinishRun() {
        if (recording_ && lastFrameRun_ >= 0) recorder_.Check(lastFrameRun_, HashGameState());
        StageAttempt attempt;
        if (shelf_ && stages_.Finish(lastFrameRun_, attempt)) SaveReplay(attempt);
        KitSetRasterise(false);
        KitBeginFrame();
        GameExit();  // after the last presented frame: its drawing is never shown
        KitEndFrame();
        ReportFailedSave(true);
        if (!recordPath_.empty()) {
            std::string error;
            std::string comment = std::to_string(lastFrameRun_ + 1) + " frames";
            if (!WriteTextFile(recordPath_, recorder_.Text(lastFrameRun_, 0, comment), error)) Fail(error);
        }
        if (std::string error; !sound_.FinishList(error)) Fail(error);
        for (size_t i = nextScreenshot_; i < screenshots_.size(); ++i) NotReached("screenshot", screenshots_[i]);
        for (size_t i = nextDump_; i < dumps_.size(); ++i) NotReached("state dump", dumps_[i]);
        if (options_.timing) timing_.Print(lastFrameRun_ + 1);
    }

    void NotReached(const char* what, const FrameOutput& output) {
        std::string frame = std::to_string(output.frame);
        std::string reason = quit_ && output.frame == lastFrameRun_
                                 ? std::string("the game quit on frame ") + frame + ", which is not presented"
                                 : std::string("the run ended before frame ") + frame;
        Fail(std::string("no ") + what + " " + output.path + ": " + reason);
    }

    const Options& options_;
    Settings settings_;
    KeyScript script_;
    std::optional<KeyScriptPlayer> player_;
    bool scripted_ = false;
    KeyRecorder recorder_;
    bool recording_ = false;
    std::string recordPath_;
    std::string cuesPath_;
    std::string replayDirectory_;
    std::optional<ReplayShelf> shelf_;
    StageTracker stages_;
    std::vector<FrameOutput> screenshots_;
    std::vector<FrameOutput> dumps_;
    size_t nextScreenshot_ = 0;
    size_t nextDump_ = 0;
    ReplaySandbox sandbox_;
    Target target_;
    uint32_t seed_ = 0;
    int64_t endFrame_ = 0;
    int64_t frame_ = 0;
    int64_t lastFrameRun_ = -1;
    bool quit_ = false;
    bool active_ = true;
    bool pacingRestart_ = false;
    bool overlayShown_ = false;
    int64_t passStartNanos_ = 0;
    PacingWindow pacing_;
    SteadyPacingClock clock_;
    FrameStats frameStats_;
    TimingLog timing_;
    SoundOutput sound_;
    PicturePlan pictures_;
    int exitCode_ = 0;
};

}  // namespace

int RunSora(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "sora: %s\n%s\n", error.c_str(), kHelpPointer);
        return 2;
    }
    if (options.version) {
        std::printf("%s\n", VersionText());
        return 0;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.printDefaultSettings) {
        std::fputs(DefaultSettingsText().c_str(), stdout);
        return 0;
    }
    Runner runner(options);
    return runner.Run();
}
