// The five dialogues: the wait, page turning by Z presses, the bullet
// clearing, the hand-over to the boss scene, the pages' speakers and forms,
// and texts that fit the box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemies/dialogue_script.h"
#include "enemies/dialogues.h"
#include "enemies/stage_scripts.h"
#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/reset.h"

namespace {

using DialogueRun = void (*)();

struct DialogueCase {
    int number;
    DialogueRun run;
    int roadScene;
    int bossScene;
    int pages;
};

const DialogueCase kDialogues[] = {
    {1, RunDialogue1, 1, 2, 9},  {2, RunDialogue2, 3, 4, 6},  {3, RunDialogue3, 5, 6, 10},
    {4, RunDialogue4, 7, 8, 7},  {5, RunDialogue5, 9, 10, 3},
};

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game = GameState{};
        SetKeys(false);
        SetKeys(false);  // a released key reads -1 for one frame, then 0
    }

    static void SetKeys(bool zDown) {
        bool down[kKeyCodeCount] = {};
        down[kKeyZ] = zDown;
        KitRefreshKeys(down);
    }

    // The road scene ended at `endClock`; StageFrame advances the clock
    // before it runs the dialogue, as it does here.
    static void Begin(const DialogueCase& d, int endClock) {
        SceneId = d.roadScene;
        EndClock = endClock;
        StageClock = endClock;
    }

    static void Frame(const DialogueCase& d, bool zDown) {
        SetKeys(zDown);
        StageClock += 1;
        d.run();
    }

    static void SkipWait(const DialogueCase& d) {
        while (StageClock < EndClock + 60) Frame(d, false);
    }

    // One press and one release: exactly one page.
    static void Press(const DialogueCase& d) {
        Frame(d, true);
        if (SceneId == d.roadScene) Frame(d, false);
    }
};

TEST_F(DialogueTest, NothingHappensForSixtyFramesAndThenAPressTurnsTheFirstPage) {
    for (const DialogueCase& d : kDialogues) {
        SetUp();
        Begin(d, 1801);
        for (int frame = 0; frame < 60; ++frame) {
            Frame(d, frame % 2 == 0);  // presses during the wait are lost
            ASSERT_EQ(DialoguePage, 0) << "dialogue " << d.number;
        }
        ASSERT_EQ(StageClock, 1861);
        // The first frame after the wait: a press there turns page 0 unseen.
        Frame(d, true);
        EXPECT_EQ(DialoguePage, 1) << "dialogue " << d.number;
    }
}

TEST_F(DialogueTest, HoldingZTurnsOnlyOnePage) {
    const DialogueCase& d = kDialogues[0];
    Begin(d, 1801);
    SkipWait(d);
    for (int frame = 0; frame < 30; ++frame) Frame(d, true);
    EXPECT_EQ(DialoguePage, 1);
    Frame(d, false);  // the release frame reads -1
    EXPECT_EQ(DialoguePage, 1);
    Frame(d, true);
    EXPECT_EQ(DialoguePage, 2);
}

TEST_F(DialogueTest, TheLastPageHandsOverToTheBossScene) {
    for (const DialogueCase& d : kDialogues) {
        SetUp();
        Begin(d, 1000);
        // What the hand-over clears and what it keeps.
        BossPool[0] = Boss{500, 512, 100, 2, 0.5, 11, 30, 4, 1, 9, 7};
        BossPool[1] = Boss{20, 400, 100, 3, 0.5, 16, 30, 4, 0, 0, 0};
        ItemPool[5] = Item{1, 400, 300, 162, 2, 0, 0};
        EffectPool[3] = Effect{10, 10, 132, 9, 0};
        PlayerState.Lives = 3;

        SkipWait(d);
        for (int page = 0; page < d.pages - 1; ++page) Press(d);
        ASSERT_EQ(DialoguePage, d.pages - 1) << "dialogue " << d.number;
        ASSERT_EQ(SceneId, d.roadScene) << "the last page still shows";

        BulletPool[8] = Bullet{1, 500, 300, 2, 1, 70, 2, 0};
        Frame(d, true);
        EXPECT_EQ(SceneId, d.bossScene) << "dialogue " << d.number;
        EXPECT_EQ(StageClock, 0);
        EXPECT_EQ(EndClock, 0);
        EXPECT_EQ(DialoguePage, d.pages) << "left as it is; the next stage resets it";
        for (int slot = 0; slot < kBossPoolSize; ++slot) {
            EXPECT_EQ(BossPool[slot].hitPoints, 0);
            EXPECT_EQ(BossPool[slot].kind, 0);
            EXPECT_EQ(BossPool[slot].phase, 0);
        }
        EXPECT_EQ(BossPool[0].speed, 2) << "cleared as ClearBoss does";
        EXPECT_EQ(BossPool[0].freezeTime, 7);
        EXPECT_EQ(BulletPool[8].active, 0);
        EXPECT_EQ(BulletPool[8].kind, 0) << "the whole record is zeroed";
        EXPECT_EQ(ItemPool[5].active, 1) << "items carry over";
        EXPECT_EQ(EffectPool[3].life, 9) << "effects carry over";
        EXPECT_EQ(PlayerState.Lives, 3);
    }
}

TEST_F(DialogueTest, ARunWithoutLivesLeftIsNotHandedOverToTheBoss) {
    for (const DialogueCase& d : kDialogues) {
        SetUp();
        Begin(d, 1000);
        PlayerState.Lives = -1;
        GameOverClock = 1010;  // the game-over fade is running
        SkipWait(d);
        for (int page = 0; page < d.pages; ++page) Press(d);
        EXPECT_EQ(SceneId, d.roadScene) << "dialogue " << d.number;
        EXPECT_EQ(StageClock, 1000 + 60 + 2 * d.pages) << "the fade's clock runs on";
    }
}

TEST_F(DialogueTest, APageCounterPastTheEndShowsNothingAndStaysPut) {
    const DialogueCase& d = kDialogues[4];
    Begin(d, 1000);
    SkipWait(d);
    DialoguePage = d.pages + 1;
    Frame(d, true);
    Frame(d, false);
    EXPECT_EQ(SceneId, d.roadScene);
    EXPECT_EQ(DialoguePage, d.pages + 2);
}

TEST_F(DialogueTest, TheFirstDialogueLetsBulletsFlyUntilTheHandOver) {
    const DialogueCase& d = kDialogues[0];
    Begin(d, 1801);
    BulletPool[0] = Bullet{1, 500, 300, 2, 1, 70, 2, 0};
    SkipWait(d);
    for (int page = 0; page < d.pages - 1; ++page) Press(d);
    EXPECT_EQ(BulletPool[0].active, 1);
    Frame(d, true);
    EXPECT_EQ(BulletPool[0].active, 0);
}

TEST_F(DialogueTest, TheOtherDialoguesSweepBulletsFromTheirFirstWaitingFrame) {
    for (const DialogueCase& d : kDialogues) {
        if (d.number == 1) continue;
        SetUp();
        Begin(d, 1000);
        BulletPool[0] = Bullet{1, 500, 300, 2, 1, 70, 2, 0};
        BulletPool[999] = Bullet{1, 500, 300, 2, 1, 85, 0, 5};
        Frame(d, false);
        EXPECT_EQ(BulletPool[0].active, 0) << "dialogue " << d.number;
        EXPECT_EQ(BulletPool[0].kind, 0) << "dialogue " << d.number;
        EXPECT_EQ(BulletPool[999].timer, 0) << "dialogue " << d.number;
        // And on every page too.
        SkipWait(d);
        Press(d);
        BulletPool[1] = Bullet{1, 500, 300, 2, 1, 70, 2, 0};
        Frame(d, false);
        EXPECT_EQ(BulletPool[1].active, 0) << "dialogue " << d.number;
    }
}

// Through the road scene's own frame: the press that turns a page is the
// heroine's Z press as well.
TEST_F(DialogueTest, APageTurnIsAlsoTheHeroinesZPress) {
    ResetStage();
    SceneId = 1;
    StageClock = 1801;  // nobody left and the clock past its end
    PlayerState.Charge = 0;
    const auto frame = [](bool zDown) {
        SetKeys(zDown);
        StageScene1();
    };
    while (EndClock == 0 || StageClock <= EndClock + 100) frame(false);
    ASSERT_EQ(PlayerState.Charge, 100) << "the gauge filled while Z was up";
    ASSERT_EQ(DialoguePage, 0);

    frame(true);
    EXPECT_EQ(DialoguePage, 1);
    EXPECT_EQ(PlayerState.Charge, 0);
    int shots = 0;
    for (const Shot& shot : ShotPool) shots += shot.active;
    EXPECT_EQ(shots, 42) << "the full gauge fired the charge burst";

    for (int i = 0; i < 10; ++i) frame(false);
    frame(true);
    EXPECT_EQ(DialoguePage, 2);
    EXPECT_EQ(PlayerState.Charge, 0) << "a press empties a gauge that is not full";
}

// ---- The pages ----

struct PageShape {
    int speaker;
    int form;
};

constexpr int H = kHeroineSpeaks;
constexpr int B = kBossSpeaks;
constexpr PageShape kA = {H, kAlone};
constexpr PageShape kH = {H, kSpeaking};
constexpr PageShape kB = {B, kSpeaking};

const std::vector<PageShape> kShapes[] = {
    {kA, kA, kB, kH, kB, kB, kH, kB, kH},
    {kA, kA, kA, kB, kH, kB},
    {{B, kAlone}, kH, kB, kH, kB, kH, kB, kH, kB, kB},
    {kH, kB, kH, kB, kH, kB, kH},
    {kB, {H, kSpeakingBehind}, kB},
};

TEST_F(DialogueTest, EachPageHasItsSpeakerAndForm) {
    const int portraits[] = {200, 202, 204, 206, 206};
    const int bossScenes[] = {2, 4, 6, 8, 10};
    for (int number = 1; number <= 5; ++number) {
        const Conversation& conversation = FindConversation(number);
        const std::vector<PageShape>& shapes = kShapes[number - 1];
        EXPECT_EQ(conversation.bossPortrait, portraits[number - 1]);
        EXPECT_EQ(conversation.bossScene, bossScenes[number - 1]);
        EXPECT_EQ(conversation.clearsBulletsEveryFrame, number != 1);
        ASSERT_EQ(conversation.pageCount, int(shapes.size())) << "dialogue " << number;
        for (int page = 0; page < conversation.pageCount; ++page) {
            EXPECT_EQ(conversation.pages[page].speaker, shapes[page].speaker)
                << "dialogue " << number << " page " << page;
            EXPECT_EQ(conversation.pages[page].form, shapes[page].form)
                << "dialogue " << number << " page " << page;
        }
    }
}

std::string TextureName(int id) {
    for (const TextureAsset& t : kTextureAssets)
        if (t.id == id) return t.name;
    return "";
}

// A page's other faces are pictures of the one it stands for, never a shade,
// and every expression drawn is worn on some page.
TEST_F(DialogueTest, EveryFaceIsAnExpressionOfItsOwnCharacter) {
    const std::string heroine = TextureName(1);
    std::set<int> worn;
    for (int number = 1; number <= 5; ++number) {
        const Conversation& conversation = FindConversation(number);
        const std::string boss = TextureName(conversation.bossPortrait);
        for (int page = 0; page < conversation.pageCount; ++page) {
            const PageFaces& faces = conversation.pages[page].faces;
            const std::string where = "dialogue " + std::to_string(number) + " page " + std::to_string(page);
            for (const auto& [face, usual] : {std::pair{faces.heroine, heroine}, std::pair{faces.boss, boss}}) {
                if (face == 0) continue;
                worn.insert(face);
                const std::string name = TextureName(face);
                EXPECT_EQ(name.rfind(usual + "_", 0), 0u) << where << ": " << name << " is not " << usual;
                EXPECT_NE(name, usual + "_S") << where << ": a shade";
            }
        }
    }
    for (int face : {RC_HERO_STAND1_SURPRISED, RC_HERO_STAND1_WORRIED, RC_HERO_STAND1_RESOLUTE, RC_STAND_B1_DOUBT, RC_STAND_B1_YAWN, RC_STAND_B2_STERN,
                     RC_STAND_B3_TEARS, RC_STAND_B3_GRAND, RC_STAND_B4_SERIOUS, RC_STAND_B4_LAUGH})
        EXPECT_TRUE(worn.count(face)) << TextureName(face) << " is on no page";
}

// Splits UTF-8 into lines of code points; false on a malformed sequence.
bool DecodeLines(const std::string& text, std::vector<std::vector<char32_t>>& lines) {
    lines.assign(1, {});
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        i += length;
        if (point == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(point);
        }
    }
    return true;
}

TEST_F(DialogueTest, EveryTextFitsTheBoxAndIsShownAsItStands) {
    for (int number = 1; number <= 5; ++number) {
        const Conversation& conversation = FindConversation(number);
        for (int page = 0; page < conversation.pageCount; ++page) {
            const std::string text = conversation.pages[page].text;
            const std::string where = "dialogue " + std::to_string(number) + " page " +
                                      std::to_string(page) + ": " + text;
            EXPECT_EQ(text.find('%'), std::string::npos) << where;
            std::vector<std::vector<char32_t>> lines;
            ASSERT_TRUE(DecodeLines(text, lines)) << where;
            EXPECT_GE(lines.size(), 1u) << where;
            EXPECT_LE(lines.size(), 3u) << where;
            for (const std::vector<char32_t>& line : lines) {
                EXPECT_FALSE(line.empty()) << where;
                // 21 full-width characters of 24 px fill the 540-px line.
                EXPECT_LE(line.size(), 21u) << where;
                for (char32_t point : line) EXPECT_GE(point, U' ') << where;
            }
        }
    }
}

// ---- What a page shows ----

// Plain pictures stand in for the portraits, so that the order in which they
// are drawn shows in the overlap: heroine red, boss blue, shades black at
// half opacity.
class DialoguePictures : public DialogueTest {
protected:
    static constexpr uint32_t kBackground = 0xFF000000u;

    void SetUp() override {
        DialogueTest::SetUp();
        ASSERT_TRUE(KitTestingStartHeadless());
        Load(1, "TEST_HEROINE", 0xFFFF0000u);
        Load(2, "TEST_HEROINE_SHADE", 0xFF000000u);
        for (int boss : {200, 202, 204, 206}) {
            Load(boss, "TEST_BOSS", 0xFF0000FFu);
            Load(boss + 1, "TEST_BOSS_SHADE", 0xFF000000u);
        }
        for (int shade : {2, 201, 203, 205, 207}) SetTextureAlpha(shade, 128);
        // the other expressions: the heroine's green, the bosses' yellow
        for (int face : {RC_HERO_STAND1_SURPRISED, RC_HERO_STAND1_WORRIED, RC_HERO_STAND1_RESOLUTE}) Load(face, "TEST_HEROINE_FACE", 0xFF00FF00u);
        for (int face : {RC_STAND_B1_DOUBT, RC_STAND_B1_YAWN, RC_STAND_B2_STERN, RC_STAND_B3_TEARS, RC_STAND_B3_GRAND, RC_STAND_B4_SERIOUS,
                         RC_STAND_B4_LAUGH})
            Load(face, "TEST_BOSS_FACE", 0xFFFFFF00u);
        ClearScreen(kBackground);
    }
    void TearDown() override {
        KitTestingStop();
        KitTestingClearResources();
    }

    static void Load(int id, const char* name, uint32_t colour) {
        const std::vector<uint32_t> pixels(525 * 700, colour);
        const std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), 525, 700);
        KitTestingAddResource(name, "IMAGE", png.data(), png.size());
        ASSERT_EQ(CreateTexture(id, 0, name, 0, 0), kTextureOk);
    }

    // Runs one frame of a dialogue on a page, past the wait, with Z up.
    static std::vector<uint32_t> Show(const DialogueCase& d, int page) {
        Begin(d, 100);
        StageClock = 200;
        DialoguePage = page;
        d.run();
        return KitTestingReadPixels();
    }

    struct Rgb {
        int r, g, b;
    };
    static Rgb At(const std::vector<uint32_t>& screen, int x, int y) {
        const uint32_t c = screen[size_t(y) * 1024 + x];
        return {int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255};
    }
    static void ExpectNear(Rgb got, Rgb want, const std::string& where) {
        EXPECT_NEAR(got.r, want.r, 4) << where;
        EXPECT_NEAR(got.g, want.g, 4) << where;
        EXPECT_NEAR(got.b, want.b, 4) << where;
    }

    // What a page should show across the portraits, at x = 300, 500 and 700.
    struct Portraits {
        int dialogue, page;
        Rgb heroineOnly, overlap, bossOnly;
    };
    static std::string Where(const Portraits& p) {
        return "dialogue " + std::to_string(p.dialogue) + " page " + std::to_string(p.page);
    }
    // Shows the page over the background and checks the three places; the
    // screen is returned for more checks.
    static std::vector<uint32_t> ShowAndExpect(const Portraits& p) {
        ClearScreen(kBackground);
        const std::vector<uint32_t> screen = Show(kDialogues[p.dialogue - 1], p.page);
        const std::string where = Where(p);
        ExpectNear(At(screen, 300, 300), p.heroineOnly, where + ", heroine side");
        ExpectNear(At(screen, 500, 300), p.overlap, where + ", overlap");
        ExpectNear(At(screen, 700, 300), p.bossOnly, where + ", boss side");
        return screen;
    }
};

TEST_F(DialoguePictures, TheFormDecidesWhichPortraitStandsInFront) {
    const Rgb red = {255, 0, 0}, darkRed = {127, 0, 0}, blue = {0, 0, 255},
              darkBlue = {0, 0, 127}, darkYellow = {127, 127, 0}, none = {0, 0, 0};
    const Portraits forms[] = {
        {1, 0, red, red, none},           // the heroine alone
        {3, 0, none, blue, blue},         // the boss alone
        {1, 3, red, red, darkBlue},       // the heroine speaking
        {1, 4, darkRed, blue, blue},      // the boss speaking
        // the heroine speaking behind, the boss listening with another face
        {5, 1, red, darkYellow, darkYellow},
    };
    for (const Portraits& f : forms) {
        const std::vector<uint32_t> screen = ShowAndExpect(f);
        // The text box darkens what lies under it, here the heroine's red.
        EXPECT_NEAR(At(screen, 236, 620).r, f.heroineOnly.r * 63 / 255, 4) << Where(f);
    }
}

// Another expression takes the usual portrait's place, and the usual shade
// still dims it when its character listens.
TEST_F(DialoguePictures, APageShowsTheFacesItNames) {
    const Rgb red = {255, 0, 0}, green = {0, 255, 0}, darkGreen = {0, 127, 0}, yellow = {255, 255, 0},
              darkYellow = {127, 127, 0}, darkBlue = {0, 0, 127};
    const Portraits pages[] = {
        {1, 3, red, red, darkBlue},            // both usual
        {1, 6, green, green, darkYellow},      // she protests to a doubting boss
        {1, 7, darkGreen, yellow, yellow},     // the boss yawns back
        {5, 1, red, darkYellow, darkYellow},   // speaking behind: the boss's face in front
    };
    for (const Portraits& f : pages) ShowAndExpect(f);
}

TEST_F(DialoguePictures, NothingIsDrawnDuringTheWaitNorOnTheHandOverFrame) {
    const DialogueCase& d = kDialogues[1];
    const std::vector<uint32_t> blank = KitTestingReadPixels();
    Begin(d, 100);
    StageClock = 160;  // the last waiting frame
    d.run();
    EXPECT_TRUE(KitTestingReadPixels() == blank);

    StageClock = 161;
    DialoguePage = d.pages - 1;
    SetKeys(true);
    d.run();
    EXPECT_EQ(SceneId, d.bossScene);
    EXPECT_TRUE(KitTestingReadPixels() == blank);
}

}  // namespace
