// Stage play end to end: build/sora run headless with key scripts, read back
// through its state dumps. The title's "あそぶ" is confirmed on frame 0 and
// stage 1 on frame 2; the road scene runs from frame 61 with StageClock 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

// An integer field of a dump, by its unique name ("StageClock", "Charge").
long Field(const std::string& dump, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = dump.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no field " << name;
        return -999999;
    }
    return std::strtol(dump.c_str() + at + key.size(), nullptr, 10);
}

// The text of a pool's array in a dump.
std::string Pool(const std::string& dump, const std::string& name) {
    const size_t begin = dump.find("\"" + name + "\": [");
    if (begin == std::string::npos) return "";
    return dump.substr(begin, dump.find(']', begin) - begin);
}

int Entries(const std::string& pool) {
    int count = 0;
    for (size_t at = pool.find("\"slot\""); at != std::string::npos; at = pool.find("\"slot\"", at + 1)) {
        ++count;
    }
    return count;
}

class StagePlayRun : public ScratchDirectoryTest {
protected:
    StagePlayRun() : ScratchDirectoryTest("sora-stage-play") {}

    // Runs the key script from a fresh start (no save file yet) and returns
    // the dumps of the frames asked for.
    std::vector<std::string> Play(const std::string& script, const std::vector<int>& frames) {
        fs::remove(dir_ / "save.sav");
        std::ofstream(dir_ / "play.keys") << script;
        std::vector<std::string> args = {"--headless", "--keys", "play.keys"};
        for (int frame : frames) {
            args.push_back("--dump-state");
            args.push_back(std::to_string(frame) + ":dump" + std::to_string(frame) + ".json");
        }
        EXPECT_EQ(RunSora(dir_, args), 0) << script;
        std::vector<std::string> dumps;
        for (int frame : frames) {
            dumps.push_back(ReadFile(dir_ / ("dump" + std::to_string(frame) + ".json")));
        }
        return dumps;
    }
};

TEST_F(StagePlayRun, APauseFreezesThePlayAndTheMenuResumesIt) {
    const std::vector<std::string> dumps = Play(
        "seed 99\n"
        "0 Z\n"
        "2 Z\n"
        "100-175 Z\n"      // held through the pause: never a press
        "100-149 LEFT\n"
        "150 ESC\n"        // StageClock 89 on this frame, which still runs
        "160-175 LEFT\n"   // ignored while paused
        "200 Z\n"          // a press: "ゲームにもどる"
        "210 DOWN\n",
        {149, 151, 199, 200, 210});
    const std::string& before = dumps[0];
    const std::string& paused = dumps[1];
    const std::string& stillPaused = dumps[2];
    const std::string& resumed = dumps[3];
    const std::string& later = dumps[4];
    ASSERT_EQ(Field(before, "SceneId"), 1);
    EXPECT_EQ(Field(before, "StageClock"), 89);
    EXPECT_GT(Entries(Pool(before, "ShotPool")), 0);

    EXPECT_EQ(Field(paused, "PauseFlag"), 3);  // opened at 1 on frame 150, run on 150 and 151
    EXPECT_EQ(Field(paused, "StageClock"), 90);
    // Nothing moves, nothing ages, the player stands.
    EXPECT_EQ(Field(stillPaused, "StageClock"), 90);
    EXPECT_EQ(Field(stillPaused, "PauseFlag"), 51);
    EXPECT_EQ(Pool(stillPaused, "ShotPool"), Pool(paused, "ShotPool"));
    EXPECT_EQ(Pool(stillPaused, "EnemyPool"), Pool(paused, "EnemyPool"));
    EXPECT_EQ(Pool(stillPaused, "EffectPool"), Pool(paused, "EffectPool"));
    EXPECT_EQ(Field(stillPaused, "Charge"), Field(paused, "Charge"));

    EXPECT_EQ(Field(resumed, "PauseFlag"), 0);
    EXPECT_EQ(Field(resumed, "StageClock"), 90);  // the resuming frame was still paused
    EXPECT_EQ(Field(later, "StageClock"), 100);
    EXPECT_EQ(Field(later, "MenuCursor"), 0);  // Down outside the menu does nothing to it
}

TEST_F(StagePlayRun, RestartFromThePauseMenuBeginsTheSceneAgain) {
    const std::vector<std::string> dumps = Play(
        "seed 5\n"
        "0 Z\n"
        "2 Z\n"
        "70-199 Z\n"
        "120 X\n"
        "200 ESC\n"
        "202 DOWN\n"
        "204 Z\n"
        "205-215 RIGHT\n",
        {203, 204, 215});
    EXPECT_EQ(Field(dumps[0], "MenuCursor"), 1);
    EXPECT_EQ(Field(dumps[0], "Bombs"), 0);
    const std::string& restarted = dumps[1];
    EXPECT_EQ(Field(restarted, "SceneId"), 1);
    EXPECT_EQ(Field(restarted, "StageClock"), 0);
    EXPECT_EQ(Field(restarted, "PauseFlag"), 0);
    EXPECT_EQ(Field(restarted, "MenuCursor"), 0);
    EXPECT_EQ(Field(restarted, "Bombs"), 1);
    EXPECT_EQ(Entries(Pool(restarted, "ShotPool")), 0);
    EXPECT_EQ(Entries(Pool(restarted, "EnemyPool")), 0);
    // The scene runs from the start: its first wave is on the field.
    EXPECT_EQ(Field(dumps[2], "SceneId"), 1);
    EXPECT_EQ(Field(dumps[2], "StageClock"), 11);
    EXPECT_GT(Entries(Pool(dumps[2], "EnemyPool")), 0);
}

TEST_F(StagePlayRun, TheSameScriptPlaysTheSameFramesBitForBit) {
    const std::string script =
        "seed 4242\n"
        "0 Z\n"
        "2 Z\n"
        "70-400 Z\n"
        "100-180 LEFT+LSHIFT\n"
        "200 X\n"
        "250-320 RIGHT+UP\n"
        "330 L\n";
    const std::vector<std::string> first = Play(script, {400});
    const std::vector<std::string> second = Play(script, {400});
    ASSERT_FALSE(first[0].empty());
    EXPECT_EQ(first[0], second[0]);
}

}  // namespace
