// The real program in a window (SDL's offscreen video driver) with each kind
// of audio: none (SDL's dummy driver), a driver that fails, and SDL's disk
// driver, which mixes for real into a file. Without a device the game says
// so in one line and plays on silent; with one, the mix holds the music; and
// either way the game reaches the same state as a headless run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    int Run(const char* name, bool headless, const char* audioDriver) {
        const std::filesystem::path run = dir_ / name;
        std::filesystem::create_directory(run);
        std::ofstream(run / "play.keys") << "seed 7\n30-31 Z\n60-100 Z\n";
        std::vector<std::string> arguments = {"--keys", "play.keys", "--frames", "120", "--dump-state",
                                              std::string("119:") + name + ".json"};
        if (headless) arguments.insert(arguments.begin(), "--headless");
        const std::string log = std::string(name) + ".log";
        return RunSora(run, arguments, [&] {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (audioDriver) setenv("SDL_AUDIODRIVER", audioDriver, 1);
            setenv("SDL_DISKAUDIOFILE", "mix.raw", 1);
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

// SDL's disk driver takes the mix as a device would: 48 kHz stereo, here
// 16-bit. The title's piece plays from the first frame.
TEST_F(SoundRun, WithAudioTheMixHoldsTheMusicAndTheGameIsUnchanged) {
    ASSERT_EQ(Run("headless", true, nullptr), 0) << Output("headless", ".log");
    ASSERT_EQ(Run("disk", false, "disk"), 0) << Output("disk", ".log");
    for (const std::string& line : SoundLines("disk")) {
        EXPECT_EQ(line.find("playing without sound"), std::string::npos) << line;
    }
    EXPECT_FALSE(Output("headless", ".json").empty());
    EXPECT_TRUE(Output("disk", ".json") == Output("headless", ".json")) << "another state";
    const std::string mix = ReadFile(dir_ / "disk" / "mix.raw");
    ASSERT_GT(mix.size(), size_t(48000 * 4 / 2)) << "at least half a second of mix";
    double sum = 0;
    const size_t samples = mix.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        int16_t sample;
        std::memcpy(&sample, mix.data() + 2 * i, 2);
        sum += double(sample) * sample;
    }
    const double rms = std::sqrt(sum / double(samples)) / 32768.0;
    EXPECT_GT(20 * std::log10(rms), -40.0) << "the mix is near silent";
    EXPECT_LT(20 * std::log10(rms), -6.0);
}

}  // namespace
