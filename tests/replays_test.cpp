// Stage replays: which frames make an attempt, how many files are kept, and
// a replay written through that path replaying bit for bit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/replays.h"
#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

struct Step {
    int scene;
    int clock;
};

// Feeds the scenes left after frames 0, 1, 2, ... and lists the attempts.
std::vector<StageAttempt> Attempts(const std::vector<Step>& steps, bool finish = true) {
    StageTracker tracker;
    std::vector<StageAttempt> attempts;
    StageAttempt attempt;
    for (size_t frame = 0; frame < steps.size(); ++frame) {
        if (tracker.AfterFrame(int64_t(frame), steps[frame].scene, steps[frame].clock, attempt)) attempts.push_back(attempt);
    }
    if (finish && tracker.Finish(int64_t(steps.size()) - 1, attempt)) attempts.push_back(attempt);
    return attempts;
}

TEST(StageTracker, AnAttemptRunsFromTheStagesFirstFrameToItsLast) {
    // Title, stage select, then stage 2's road (3) and boss (4) scenes, then
    // the stage clear screen.
    std::vector<Step> steps = {{11, 0}, {11, 1}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {13, 0}, {13, 1}};
    std::vector<StageAttempt> attempts = Attempts(steps);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].stage, 2);
    EXPECT_EQ(attempts[0].first, 3);  // scene 3 runs from the frame after it was chosen
    EXPECT_EQ(attempts[0].last, 7);   // the frame that left for the clear screen
    EXPECT_STREQ(attempts[0].outcome, "stage cleared");
}

TEST(StageTracker, RestartsGameOversAndClosingEachEndAnAttempt) {
    std::vector<Step> steps = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 0},  // restarted
                               {1, 1}, {1, 2}, {12, 0},                 // game over
                               {11, 0}, {9, 0}, {9, 1}};                // stage 5, window closed
    std::vector<StageAttempt> attempts = Attempts(steps);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[0].first, 1);
    EXPECT_EQ(attempts[0].last, 4);
    EXPECT_STREQ(attempts[0].outcome, "restarted from the pause menu");
    EXPECT_EQ(attempts[1].first, 5);
    EXPECT_EQ(attempts[1].last, 7);
    EXPECT_STREQ(attempts[1].outcome, "game over");
    EXPECT_EQ(attempts[2].stage, 5);
    EXPECT_EQ(attempts[2].first, 10);
    EXPECT_EQ(attempts[2].last, 10);
    EXPECT_STREQ(attempts[2].outcome, "the game was closed");
}

TEST(StageTracker, MenusAloneAreNoAttempt) {
    EXPECT_TRUE(Attempts({{0, 0}, {11, 0}, {11, 1}, {0, 2}, {0, 3}}).empty());
    // A stage chosen on the very last frame never ran.
    EXPECT_TRUE(Attempts({{11, 0}, {1, 0}}).empty());
}

class ReplayShelfTest : public ScratchDirectoryTest {
protected:
    ReplayShelfTest() : ScratchDirectoryTest("sora-replays-test") {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReplayShelfTest, KeepsTheNewestAndLeavesOtherFilesAlone) {
    std::ofstream(dir_ / "notes.txt") << "mine";
    KeyRecorder recorder;
    for (int frame = 0; frame < 10; ++frame) recorder.Frame(frame, 1);
    ReplayShelf shelf(dir_.string(), 3);
    const char* stamps[] = {"20250101-000001", "20250101-000002", "20250101-000003", "20250101-000004",
                            "20250101-000005"};
    std::string last;
    for (const char* stamp : stamps) last = shelf.Save(recorder, StageAttempt{1, 2, 9, "game over"}, stamp);
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.txt", "sora-20250101-000003-stage1.keys",
                                                 "sora-20250101-000004-stage1.keys",
                                                 "sora-20250101-000005-stage1.keys"}));
    // A second replay in the same second gets its own name.
    std::string again = shelf.Save(recorder, StageAttempt{1, 2, 9, "game over"}, "20250101-000005");
    EXPECT_NE(again, last);
    std::ifstream file(last);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("watch 2\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("stage 1, frames 2 to 9: game over"), std::string::npos) << text.str();
}

TEST_F(ReplayShelfTest, KeepingNoneWritesNothing) {
    KeyRecorder recorder;
    ReplayShelf shelf(dir_.string(), 0);
    EXPECT_EQ(shelf.Save(recorder, StageAttempt{1, 0, 5, "x"}, "20250101-000000"), "");
    EXPECT_TRUE(Names().empty());
}

// End to end: a headless run plays stage 1 to its end and writes a replay;
// the replay reproduces the run.
TEST_F(ReplayShelfTest, AStageReplayReplaysBitForBit) {
    // Stage 1 with the shot held until the stage ends in a game over.
    std::ofstream(dir_ / "play.keys") << "0 Z\n2 Z\n70-5000 Z\n100-160 LEFT\n300-340 RIGHT+LSHIFT\n";
    ASSERT_EQ(RunSora(dir_, {"--headless", "--keys", "play.keys", "--frames", "5000", "--seed", "9",
                             "--replay-dir", "replays", "--dump-state", "1000:played.json"}), 0);
    ASSERT_TRUE(fs::exists(dir_ / "replays"));
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(dir_ / "replays")) replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u) << "one attempt at stage 1";
    std::string replay = ReadFile(replays[0]);
    EXPECT_NE(replay.find("seed 9\n"), std::string::npos) << replay;
    EXPECT_NE(replay.find("watch 61\n"), std::string::npos) << replay;  // the stage's first frame
    EXPECT_NE(replay.find("stage 1, frames 61 to "), std::string::npos) << replay;
    // A fresh save, as the played run had; the replay uses its own anyway.
    fs::remove(dir_ / "save.sav");
    ASSERT_EQ(RunSora(dir_, {"--headless", "--keys", replays[0].string(), "--dump-state", "1000:replayed.json"}), 0);
    EXPECT_EQ(ReadFile(dir_ / "played.json"), ReadFile(dir_ / "replayed.json"));
}

}  // namespace
