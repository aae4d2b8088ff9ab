// Random play for the test suite: tens of thousands of frames of random keys
// through every scene with the state checked after each frame, and the keys
// of a random play replayed by the real program, twice, to the same states
// and the same pictures. (tools/test-sanitized.sh runs a million frames under
// the sanitizers.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "tests/random_play.h"
#include "tests/run_support.h"

namespace {

// Plays in a fresh working directory (no save file: a first start).
random_play::Figures PlayInScratch(const random_play::Options& options) {
    ScratchDirectory scratch("sora-random-play");
    scratch.Enter();
    KitPreloadImages();
    if (!KitTestingStartHeadless()) {
        ADD_FAILURE() << "the kit does not start headless";
        return {};
    }
    random_play::Figures figures = random_play::Play(options);
    KitTestingStop();
    return figures;
}

TEST(RandomPlay, FortyThousandRandomFramesKeepTheStateWithinTheRules) {
    random_play::Options options;
    options.seed = 4;
    options.frames = 40000;
    options.restartEvery = 15000;
    options.rasteriseEvery = 997;  // the pixels of some frames too, in every scene by turns
    const random_play::Figures figures = PlayInScratch(options);
    const std::string report = random_play::Report(figures);
    ASSERT_EQ(figures.firstViolation, "") << report;
    EXPECT_EQ(figures.frames, options.frames) << report;
    // Biased as it is, the play gets past bosses, through the menus and the
    // restarts; this seed reaches every stage.
    EXPECT_GE(figures.ScenesVisited(), 12) << report;
    EXPECT_GE(figures.bossesBeaten, 3) << report;
    EXPECT_EQ(figures.restarts, 2) << report;
    std::printf("%s", report.c_str());
}

class RandomScript : public ScratchDirectoryTest {
protected:
    RandomScript() : ScratchDirectoryTest("sora-random-script") {}
};

TEST_F(RandomScript, RunTwiceGivesIdenticalDumpsAndPicturesMatchingTheInProcessPlay) {
    constexpr int kFrames = 12000, kDumpEvery = 1500;
    random_play::Options options;
    options.seed = 11;
    options.frames = kFrames;
    options.oneProgramRun = true;
    options.dumpEvery = kDumpEvery;
    std::vector<autopilot::Keys> keys;
    options.keys = &keys;
    const random_play::Figures played = PlayInScratch(options);
    ASSERT_EQ(played.firstViolation, "");
    ASSERT_GE(played.ScenesVisited(), 5) << random_play::Report(played);

    std::ofstream(dir_ / "random.keys") << autopilot::KeyScriptText(options.seed, keys, "random play");
    auto run = [&](const std::string& name) {
        std::vector<std::string> args = {"--headless", "--keys", "random.keys"};
        for (int frame = 0; frame < kFrames; frame += kDumpEvery) {
            args.push_back("--dump-state");
            args.push_back(std::to_string(frame) + ":" + name + std::to_string(frame) + ".json");
        }
        for (int frame : {2000, kFrames - 1}) {
            args.push_back("--screenshot");
            args.push_back(std::to_string(frame) + ":" + name + std::to_string(frame) + ".png");
        }
        // Each run starts from no save file, as the in-process play did.
        std::filesystem::remove(dir_ / "save.sav");
        return RunSora(dir_, args, [] { SendOutputTo("out.txt"); });
    };
    ASSERT_EQ(run("first"), 0) << ReadFile(dir_ / "out.txt");
    ASSERT_EQ(run("second"), 0) << ReadFile(dir_ / "out.txt");
    for (int frame = 0, dump = 0; frame < kFrames; frame += kDumpEvery, ++dump) {
        const std::string first = ReadFile(dir_ / ("first" + std::to_string(frame) + ".json"));
        ASSERT_FALSE(first.empty()) << frame;
        // Dumps are a few hundred kilobytes: only the verdict is printed.
        EXPECT_TRUE(first == ReadFile(dir_ / ("second" + std::to_string(frame) + ".json")))
            << "the two runs part at frame " << frame;
        EXPECT_TRUE(first == played.dumps[size_t(dump)] + "\n")
            << "the program and the in-process play part at frame " << frame;
    }
    for (int frame : {2000, kFrames - 1}) {
        const std::string first = ReadFile(dir_ / ("first" + std::to_string(frame) + ".png"));
        EXPECT_GT(first.size(), 1000u) << frame;
        EXPECT_TRUE(first == ReadFile(dir_ / ("second" + std::to_string(frame) + ".png"))) << frame;
    }
}

}  // namespace
