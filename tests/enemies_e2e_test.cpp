// End to end through the headless runner: for each stage, a key script picks
// the stage, plays its road scene (shooting while sweeping the field, with the
// L key's extend items to stay alive), turns the dialogue's pages with Z and
// reaches the boss scene. The state dumps show every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStartOfPlay = 80;    // the road scene runs from frame 79
constexpr int kFrames = 6000;       // enough for every road scene and its dialogue
constexpr int kDumpEvery = 15;

struct Stage {
    int number;
    int pages;
    int bossSlot;
    int bossKind;
};
void PrintTo(const Stage& s, std::ostream* out) { *out << "stage " << s.number; }

const Stage kStages[] = {
    {1, 9, 0, 7}, {2, 6, 1, 12}, {3, 10, 1, 10}, {4, 7, 1, 15}, {5, 3, 1, 17},
};

// Every stage open, so that the stage select offers the stage wanted.
std::string OpenSaveHex() {
    const int words[13] = {0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    std::string hex;
    char byte[3];
    for (int word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            std::snprintf(byte, sizeof byte, "%02x", unsigned(word >> shift) & 255u);
            hex += byte;
        }
    }
    return hex;
}

std::string KeyScript(int stage) {
    std::ostringstream script;
    script << "seed 777\nsave " << OpenSaveHex() << "\n";
    script << "0 Z\n";  // the title's "あそぶ"
    for (int i = 0; i < stage - 1; ++i) script << 3 + 2 * i << " DOWN\n";
    script << "20 Z\n";  // confirm the stage
    // Z down for 20 frames and up for one: the normal shot nearly all the
    // time, and a fresh press every 21 frames to turn the dialogue's pages.
    for (int f = kStartOfPlay; f < kFrames; f += 21) script << f << "-" << f + 19 << " Z\n";
    // A row of extend items every 6 frames keeps the lives coming.
    for (int f = kStartOfPlay; f < kFrames; f += 6) script << f << " L\n";
    // Sweep the field so that every column is shot at.
    const char* direction = "LEFT";
    for (int f = kStartOfPlay, length = 40; f < kFrames; f += length, length = 80) {
        script << f << "-" << f + length - 1 << " " << direction << "\n";
        direction = direction[0] == 'L' ? "RIGHT" : "LEFT";
    }
    return script.str();
}

// The integer after "name": at the top level of a dump.
int Field(const std::string& json, const std::string& name, size_t from = 0) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = json.find(key, from);
    if (at == std::string::npos) return -99999;
    return std::atoi(json.c_str() + at + key.size());
}

struct Dump {
    int frame;
    int scene, clock, endClock, page, lives, bossKind;
    bool noBullets;
};

class EndToEnd : public ::testing::TestWithParam<Stage> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sora-enemies-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::vector<Dump> Play(const Stage& stage) {
        const fs::path keys = dir_ / "stage.keys";
        std::ofstream(keys) << KeyScript(stage.number);
        std::string command = std::string("cd '") + dir_.string() + "' && '" SORA_BINARY
                              "' --headless --keys stage.keys";
        for (int f = kDumpEvery; f < kFrames; f += kDumpEvery) {
            command += " --dump-state " + std::to_string(f) + ":" + std::to_string(f) + ".json";
        }
        command += " > run.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;

        std::vector<Dump> dumps;
        for (int f = kDumpEvery; f < kFrames; f += kDumpEvery) {
            std::ifstream file(dir_ / (std::to_string(f) + ".json"));
            std::stringstream text;
            text << file.rdbuf();
            const std::string json = text.str();
            if (json.empty()) {
                ADD_FAILURE() << "no dump for frame " << f;
                break;
            }
            const size_t boss = json.find("{\"slot\": " + std::to_string(stage.bossSlot) + ",",
                                          json.find("\"BossPool\""));
            dumps.push_back({f, Field(json, "SceneId"), Field(json, "StageClock"),
                             Field(json, "EndClock"), Field(json, "DialoguePage"),
                             Field(json, "Lives"), Field(json, "kind", boss),
                             json.find("\"BulletPool\": []") != std::string::npos});
        }
        return dumps;
    }

    fs::path dir_;
};

TEST_P(EndToEnd, TheRoadSceneEndsInItsDialogueWhosePagesLeadToTheBossScene) {
    const Stage& stage = GetParam();
    const int road = 2 * stage.number - 1;
    const int boss = road + 1;
    const std::vector<Dump> dumps = Play(stage);
    ASSERT_FALSE(dumps.empty());

    size_t i = 0;
    while (i < dumps.size() && dumps[i].scene == 11) ++i;  // the stage select
    ASSERT_LT(i, dumps.size());
    ASSERT_EQ(dumps[i].scene, road) << "frame " << dumps[i].frame;

    // The road scene, then its dialogue.
    int lastPage = 0;
    bool talked = false;
    for (; i < dumps.size() && dumps[i].scene == road; ++i) {
        const Dump& d = dumps[i];
        ASSERT_GE(d.lives, 0) << "frame " << d.frame << ": the script must survive";
        if (d.endClock == 0) {
            EXPECT_EQ(d.page, 0) << "frame " << d.frame;
            continue;
        }
        talked = true;
        if (stage.number > 1) {
            EXPECT_TRUE(d.noBullets) << "frame " << d.frame;
        }
        if (d.page > 0) {
            EXPECT_GT(d.clock, d.endClock + 60) << "the wait comes first";
        }
        EXPECT_GE(d.page, lastPage) << "frame " << d.frame;
        // Presses come 21 frames apart and dumps 15: every page is seen.
        EXPECT_LE(d.page - lastPage, 1) << "frame " << d.frame;
        EXPECT_LT(d.page, stage.pages) << "frame " << d.frame;
        lastPage = d.page;
    }
    ASSERT_TRUE(talked) << "the road scene never ended";
    EXPECT_EQ(lastPage, stage.pages - 1) << "the pages turned one by one up to the last";
    ASSERT_LT(i, dumps.size()) << "the dialogue never handed over";

    // The hand-over: the boss scene from its own clock 0, with its boss.
    const Dump& first = dumps[i];
    ASSERT_EQ(first.scene, boss) << "frame " << first.frame;
    EXPECT_LE(first.clock, kDumpEvery);
    EXPECT_EQ(first.endClock, 0);
    EXPECT_EQ(first.page, stage.pages);
    EXPECT_EQ(first.bossKind, stage.bossKind);
    for (; i < dumps.size(); ++i) {
        if (dumps[i].scene != boss) break;
    }
    if (i < dumps.size()) {
        // Only a won boss fight may leave the scene here: to the clear screen
        // or, after the last stage, the ending.
        EXPECT_TRUE(dumps[i].scene == 13 || dumps[i].scene == 14)
            << "frame " << dumps[i].frame << " scene " << dumps[i].scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, EndToEnd, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& test) {
                             return "Stage" + std::to_string(test.param.number);
                         });

}  // namespace
