// The real program in a window (SDL's offscreen video driver) with each kind
// of audio: none (SDL's dummy driver), a driver that fails, and SDL's disk
// driver, which mixes for real into a file. Without a device the game says
// so in one line and plays on silent; with one, the mix holds the music; and
// either way the game reaches the same state as a headless run. Headless,
// --cues lists the cues.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_support.h"

namespace {

class SoundRun : public ScratchDirectoryTest {
protected:
    SoundRun() : ScratchDirectoryTest("sora-sound-run") {}

    // Runs 120 frames in a directory of its own (each run writes its save)
    // and dumps the last; the output goes to NAME.log.
    int Run(const char* name, bool headless, const char* audioDriver, std::vector<std::string> more = {},
            const std::function<void()>& environment = nullptr) {
        const std::filesystem::path run = dir_ / name;
        std::filesystem::create_directory(run);
        std::ofstream(run / "play.keys") << "seed 7\n30-31 Z\n60-100 Z\n";
        std::vector<std::string> arguments = {"--keys", "play.keys", "--frames", "120", "--dump-state",
                                              std::string("119:") + name + ".json"};
        if (headless) arguments.insert(arguments.begin(), "--headless");
        arguments.insert(arguments.end(), more.begin(), more.end());
        const std::string log = std::string(name) + ".log";
        return RunSora(run, arguments, [&] {
            // In the sanitizer build: SDL unloads the offscreen driver's
            // Mesa EGL libraries at exit, and what they kept then shows as
            // leaks from an unknown module, nothing of ours. Headless runs,
            // which every other test makes, still look for leaks.
            if (!headless) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (audioDriver) setenv("SDL_AUDIODRIVER", audioDriver, 1);
            setenv("SDL_DISKAUDIOFILE", "mix.raw", 1);
            if (environment) environment();
            SendOutputTo(log.c_str());
        });
    }

    std::string Output(const char* name, const char* extension) {
        return ReadFile(dir_ / name / (std::string(name) + extension));
    }

    std::vector<std::string> SoundLines(const char* name) {
        std::istringstream log(Output(name, ".log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) {
            if (line.find("sound") != std::string::npos || line.find("audio") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(SoundRun, WithoutAnAudioDeviceOneLineSaysSoAndTheGamePlaysOnUnchanged) {
    ASSERT_EQ(Run("headless", true, nullptr), 0) << Output("headless", ".log");
    EXPECT_TRUE(SoundLines("headless").empty()) << "a headless run never opens audio";
    const struct {
        const char* driver;
        const char* reason;
    } cases[] = {
        {"dummy", "sora: no audio device (SDL's dummy audio driver); playing without sound"},
        {"no-such-driver", "sora: no audio device: "},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Run(c.driver, false, c.driver), 0) << Output(c.driver, ".log");
        const std::vector<std::string> lines = SoundLines(c.driver);
        ASSERT_EQ(lines.size(), 1u) << c.driver << ": " << testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(c.reason, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("playing without sound"), std::string::npos) << lines[0];
        EXPECT_TRUE(Output(c.driver, ".json") == Output("headless", ".json")) << c.driver << ": another state";
    }
}

// With SDL choosing the driver and no sound server to reach, the program
// says at most one line about it (none where a sound card answers), never
// the complaints of ALSA's library on a machine without sound cards.
TEST_F(SoundRun, WithTheDriverLeftToSdlAndNoSoundServerAtMostOneLineIsSaid) {
    ASSERT_EQ(Run("headless", true, nullptr), 0) << Output("headless", ".log");
    const int code = Run("default", false, nullptr, {}, [] {
        unsetenv("SDL_AUDIODRIVER");
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse-socket", 1);
    });
    ASSERT_EQ(code, 0) << Output("default", ".log");
    EXPECT_LE(SoundLines("default").size(), 1u) << Output("default", ".log");
    EXPECT_EQ(Output("default", ".log").find("ALSA lib"), std::string::npos) << Output("default", ".log");
    EXPECT_TRUE(Output("default", ".json") == Output("headless", ".json")) << "another state";
}

// The level of a mix SDL's disk driver wrote (48 kHz stereo, 16-bit), in
// dB below full scale; -200 for silence.
double MixLevel(const std::string& mix) {
    double sum = 0;
    const size_t samples = mix.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        int16_t sample;
        std::memcpy(&sample, mix.data() + 2 * i, 2);
        sum += double(sample) * sample;
    }
    return sum == 0 ? -200 : 20 * std::log10(std::sqrt(sum / double(samples)) / 32768.0);
}

// SDL's disk driver takes the mix as a device would. The title's piece
// plays from the first frame; --mute silences it; the game goes the same.
TEST_F(SoundRun, WithAudioTheMixHoldsTheMusicUnlessMutedAndTheGameIsUnchanged) {
    ASSERT_EQ(Run("headless", true, nullptr), 0) << Output("headless", ".log");
    ASSERT_EQ(Run("disk", false, "disk"), 0) << Output("disk", ".log");
    ASSERT_EQ(Run("muted", false, "disk", {"--mute"}), 0) << Output("muted", ".log");
    ASSERT_FALSE(Output("headless", ".json").empty());
    for (const char* run : {"disk", "muted"}) {
        for (const std::string& line : SoundLines(run)) {
            EXPECT_EQ(line.find("playing without sound"), std::string::npos) << line;
        }
        EXPECT_TRUE(Output(run, ".json") == Output("headless", ".json")) << run << ": another state";
    }
    const std::string mix = ReadFile(dir_ / "disk" / "mix.raw");
    ASSERT_GT(mix.size(), size_t(48000 * 4 / 2)) << "at least half a second of mix";
    EXPECT_GT(MixLevel(mix), -40.0) << "the mix is near silent";
    EXPECT_LT(MixLevel(mix), -6.0);
    EXPECT_EQ(MixLevel(ReadFile(dir_ / "muted" / "mix.raw")), -200);
}

// --cues lists the cues of a headless run, which opens no audio device:
// the recorded stage 1 play gives the list kept beside it, and every state
// check of the recording still holds (the run would stop with exit code 3).
TEST_F(SoundRun, TheCuesOfARecordingAreListedHeadlessAndChangeNoState) {
    const std::filesystem::path fixtures = std::filesystem::path(SORA_SOURCE_DIR) / "tests" / "fixtures";
    const std::string kept = ReadFile(fixtures / "stage1_play.final.json");
    const std::string lastFrame = std::to_string(std::atoi(kept.c_str() + kept.find(": ") + 2));
    const int code = RunSora(dir_, {"--headless", "--keys", (fixtures / "stage1_play.keys").string(), "--cues",
                                    "cues.txt", "--dump-state", lastFrame + ":final.json"},
                             [] { SendOutputTo("run.log"); });
    ASSERT_EQ(code, 0) << ReadFile(dir_ / "run.log");
    EXPECT_EQ(ReadFile(dir_ / "run.log"), "");
    EXPECT_TRUE(ReadFile(dir_ / "cues.txt") == ReadFile(fixtures / "stage1_play.cues"));
    EXPECT_TRUE(ReadFile(dir_ / "final.json") == kept) << "the state after frame " << lastFrame;
}

}  // namespace
