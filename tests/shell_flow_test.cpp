// Whole runs of the program through the menus, headless: key scripts in,
// state dumps and the save file out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

class ProgramRun : public ScratchDirectoryTest {
protected:
    ProgramRun() : ScratchDirectoryTest("sora-flow-test") {}

    void WriteText(const char* name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }

    // Runs build/sora in the test's directory; the dumps are taken after the
    // given frames.
    int Run(const std::string& keys, int frames, const std::vector<int>& dumpFrames) {
        WriteText("keys.txt", keys);
        std::vector<std::string> args = {"--headless", "--keys", "keys.txt", "--frames",
                                         std::to_string(frames)};
        for (int frame : dumpFrames) {
            args.push_back("--dump-state");
            args.push_back(std::to_string(frame) + ":dump" + std::to_string(frame) + ".json");
        }
        return RunSora(dir_, args, [] { SendOutputTo("out.txt"); });
    }

    int Field(int frame, const char* name) {
        const std::string json = ReadFile(dir_ / ("dump" + std::to_string(frame) + ".json"));
        const std::string key = std::string("\"") + name + "\": ";
        const size_t at = json.find(key);
        if (at == std::string::npos) return -999;
        return std::stoi(json.substr(at + key.size()));
    }

    std::vector<int32_t> SaveWords() {
        std::ifstream file(dir_ / "save.sav", std::ios::binary);
        std::vector<int32_t> words(13, 0x7777);
        file.read(reinterpret_cast<char*>(words.data()), 52);
        EXPECT_EQ(file.gcount(), 52);
        EXPECT_EQ(fs::file_size(dir_ / "save.sav"), 52u);
        return words;
    }
};

// Title -> stage select -> stage 1, where the player stands still until the
// last life is lost -> game over -> title; the save holds the fresh record.
TEST_F(ProgramRun, FromTheTitleIntoStageOneToAGameOverAndBack) {
    const std::string keys =
        "seed 7\n"
        "40 Z        # あそぶ\n"
        "100 Z       # 白梅神社: the stage begins 58 frames later\n"
        "3000 Z      # leave the game over screen\n";
    ASSERT_EQ(Run(keys, 3100, {30, 60, 160, 2990, 3010}), 0);
    EXPECT_EQ(Field(30, "SceneId"), 0);
    EXPECT_EQ(Field(60, "SceneId"), 11);
    EXPECT_EQ(Field(160, "SceneId"), 1);
    EXPECT_EQ(Field(160, "StageClock"), 2);
    EXPECT_EQ(Field(2990, "SceneId"), 12);
    EXPECT_EQ(Field(2990, "Lives"), -1);
    EXPECT_EQ(Field(3010, "SceneId"), 0);
    EXPECT_EQ(Field(3010, "Lives"), 2);
    EXPECT_EQ(SaveWords(), (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}));
}

// A save with stage 1 cleared opens stage 2 in the stage select, and the
// record comes back out unchanged at exit.
TEST_F(ProgramRun, ASaveWithStageOneClearedOpensStageTwo) {
    const std::vector<int32_t> record = {0, 1, 1, 0, 0, 0, 0, 2, -1, -1, -1, -1, 0};
    std::ofstream(dir_ / "save.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), 52);
    const std::string keys =
        "40 Z\n"
        "60 DOWN     # 霧の門\n"
        "100 Z\n";
    ASSERT_EQ(Run(keys, 200, {30, 150, 199}), 0);
    EXPECT_EQ(Field(30, "SaveLoaded"), 1);
    EXPECT_EQ(Field(150, "MenuCursor"), 1);
    EXPECT_EQ(Field(150, "LaunchFade"), 52);
    EXPECT_EQ(Field(199, "SceneId"), 3);
    EXPECT_EQ(SaveWords(), record);
}

}  // namespace
