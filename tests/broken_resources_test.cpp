// Pictures and the font that cannot be decoded: their slots stay empty (or
// the text falls back to another face), and the game runs on exactly as with
// good ones, since the art never decides anything in the rules. The game is
// played in this process through the recorded stage 1 play (title, stage
// select, the road scene's bullets, the dialogue, the boss, the clear). The
// game draws every frame; the kit puts the pixels of every thirteenth on the
// screen (every frame would take half a minute), which meets each sprite's
// animation and each scroll position in turn.
//
// tests/fixtures/broken/ holds the broken files, all made from one 96 x 96
// picture of our own: truncated.png (cut in the middle of its pixel data),
// bad_crc.png (one byte of the pixel data changed, so its chunk's checksum
// fails), random.bin (512 random bytes), empty.png (no bytes), and
// wrong_size.png (whole and valid, but 8 x 8).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "platform/resources.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/state_dump.h"
#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(SORA_SOURCE_DIR) / "tests" / "fixtures";

std::vector<unsigned char> Fixture(const char* name) {
    const std::string bytes = ReadFile(kFixtures / "broken" / name);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// A picture of the table replaced by a broken file.
struct BrokenPicture {
    int id;
    const char* name;
    const char* fixture;
};

// Pictures the stage 1 play draws all the time, each broken in its own way.
const BrokenPicture kBrokenPictures[] = {
    {194, "RC_IMAGE_TITLE", "empty.png"},    // the title
    {191, "RC_HERO1", "truncated.png"},      // the player's sprite
    {76, "RC_KUSABI_RED", "bad_crc.png"},    // the road scene's bullets
    {78, "RC_OFUDA_RED", "random.bin"},      // the boss's bullets
    {208, "RC_BG_1_0", "random.bin"},        // stage 1's background
    {1, "RC_HERO_STAND1", "bad_crc.png"},    // the player's portrait in the dialogue
    {200, "RC_STAND_B1", "truncated.png"},   // the boss's portrait
    {170, "RC_WCOVER_L", "empty.png"},       // the left side panel
};
// A whole picture of another size than the table's: the kit takes pictures
// at the size they have, so it loads and is drawn (repeated to fill the
// source rectangles the game asks for).
const BrokenPicture kWrongSize = {193, "RC_HERO3", "wrong_size.png"};

// The recording of stage 1, checked every 60 frames against the states of
// the run that made it, with the good pictures.
KeyScript StageOnePlay() {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(LoadKeyScript((kFixtures / "stage1_play.keys").string(), script, error)) << error;
    return script;
}

constexpr int kRasteriseEvery = 13;

// The runner's headless start and frames, in this process, in an empty
// working directory (the recording began without a save file); the state is
// held to the recording's checks. Returns the state dump after the last
// frame; `afterFrame` looks at the kit after each frame.
std::string PlayRecording(const KeyScript& script, const std::function<void(int64_t frame)>& afterFrame) {
    ScratchDirectory scratch("sora-broken-resources");
    scratch.Enter();
    KitPreloadImages();
    if (!KitTestingStartHeadless()) {
        ADD_FAILURE() << "the kit does not start headless";
        return "";
    }
    Game = GameState{};
    KitSetCalendarTime(script.seed.value_or(0));
    KitSetRasterise(true);
    KitBeginFrame();
    GameInit();
    KitEndFrame();
    KeyScriptPlayer player(script);
    const int64_t frames = script.LastFrame() + 1;
    int checked = 0;
    for (int64_t frame = 0; frame < frames; ++frame) {
        bool down[kKeyCodeCount] = {};
        KeySetToCodes(player.KeysAt(frame), down);
        KitRefreshKeys(down);
        KitSetRasterise(frame % kRasteriseEvery == 0);
        KitBeginFrame();
        const bool quit = GameFrame() != 0;
        if (const StateCheck* check = player.CheckAt(frame)) {
            ++checked;
            if (check->hash != HashGameState()) {
                ADD_FAILURE() << "the state departs from the good pictures' run at frame " << frame;
                break;
            }
        }
        if (quit) break;
        KitEndFrame();
        afterFrame(frame);
    }
    EXPECT_GE(checked, int(frames / 60));
    const std::string dump = DumpGameState(int(frames - 1));
    KitTestingStop();
    return dump;
}

class BrokenResources : public testing::Test {
protected:
    void TearDown() override { KitTestingClearResources(); }
};

TEST_F(BrokenResources, PicturesThatCannotBeDecodedLeaveTheirSlotsEmptyAndThePlayRunsOn) {
    const KeyScript script = StageOnePlay();
    std::set<int> broken;
    for (const BrokenPicture& picture : kBrokenPictures) {
        const std::vector<unsigned char> bytes = Fixture(picture.fixture);
        KitTestingAddResource(picture.name, "IMAGE", bytes.data(), bytes.size());
        broken.insert(picture.id);
    }
    const std::vector<unsigned char> small = Fixture(kWrongSize.fixture);
    ASSERT_FALSE(small.empty());
    KitTestingAddResource(kWrongSize.name, "IMAGE", small.data(), small.size());

    const int64_t lastFrame = script.LastFrame();
    testing::internal::CaptureStderr();
    const std::string last = PlayRecording(script, [&](int64_t frame) {
        if (frame == 0) {
            // The title's picture is missing: the cleared screen shows where
            // its clouds would be.
            EXPECT_EQ(KitTestingReadPixels()[765 * 1024 + 2], 0xFF000000u);
        }
        if (frame != lastFrame) return;
        for (const TextureAsset& asset : kTextureAssets) {
            const bool empty = broken.count(asset.id) != 0;
            EXPECT_EQ(KitTestingTextureAlpha(asset.id) == -1, empty) << asset.name;
        }
        // An empty slot takes no opacity either: the half-transparent
        // portrait beside the broken one still has its 128.
        EXPECT_EQ(KitTestingTextureAlpha(2), 128);
    });
    // Each broken picture is named once, as the start-up loads it.
    const std::string said = testing::internal::GetCapturedStderr();
    for (const BrokenPicture& picture : kBrokenPictures) {
        const std::string line = std::string("sora: the picture ") + picture.name + " cannot be decoded (";
        size_t count = 0;
        for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << picture.name << " in:\n" << said;
    }
    EXPECT_EQ(said.find(kWrongSize.name), std::string::npos) << said;
    // The whole play, to the same final state as the good pictures gave.
    const std::string kept = ReadFile(kFixtures / "stage1_play.final.json");
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last + "\n", kept);
    EXPECT_NE(last.find("\"cleared\": [1, 0, 0, 0, 0]"), std::string::npos) << "stage 1 was cleared";
}

// The font resource replaced by bytes that are no font (not registered: the
// text falls back to a face of the system), or by a font cut short (its
// names read, so it is registered, but no glyph can be drawn from it: the
// text draws nothing); the game runs on either way.
TEST_F(BrokenResources, AFontThatCannotBeReadLeavesTheGameRunning) {
    const EmbeddedResource* font = nullptr;
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        if (std::string(kEmbeddedResources[i].type) == "FONTFILE") font = &kEmbeddedResources[i];
    }
    ASSERT_NE(font, nullptr);
    const std::vector<unsigned char> random = Fixture("random.bin");
    const std::vector<unsigned char> cut(font->begin, font->begin + 4096);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool registered;
    } cases[] = {{"random bytes", random, false}, {"a font cut short", cut, true}};

    KeyScript script = StageOnePlay();
    // The title, the stage select and the first seconds of stage 1: every
    // font slot the menus and the panel use.
    auto late = [](int64_t frame) { return frame > 600; };
    std::erase_if(script.checks, [&](const StateCheck& c) { return late(c.frame); });
    std::erase_if(script.ranges, [&](const KeyRange& r) { return late(r.first); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitTestingClearResources();
        KitTestingAddResource(font->name, "FONTFILE", c.bytes.data(), c.bytes.size());
        const int64_t lastFrame = script.LastFrame();
        PlayRecording(script, [&](int64_t frame) {
            if (frame != lastFrame) return;
            EXPECT_EQ(LoadFontResource(0, font->name) == 0, c.registered);
            if (c.registered) {
                EXPECT_EQ(KitTestingResolvedFamily(4), font->name);
                EXPECT_EQ(KitTestingTextRenders(), 0);
            } else {
                EXPECT_NE(KitTestingResolvedFamily(4), font->name);
            }
            // Every picture still loaded.
            for (const TextureAsset& asset : kTextureAssets) EXPECT_NE(KitTestingTextureAlpha(asset.id), -1);
        });
    }
}

}  // namespace
