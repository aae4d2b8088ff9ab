// The sound cues a frame derives from the game state before and after it:
// single events set up by hand, and the cues of the recorded play of
// stage 1, listed, pinned, and derived without changing a single state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/game_keys.h"
#include "host/keyscript.h"
#include "host/sound_cues.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "shell/state_dump.h"
// GCC takes the counting operator delete, inlined into GoogleTest's own
// code, for a mismatch of the operator new it replaces.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "tests/allocation_counter.h"
#include "tests/in_process_support.h"
#include "tests/run_support.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Single events: a state before, a change, the cues expected and not.

struct CueCase {
    // Printed with each failed expectation, so it has to tell one case from another.
    const char* event;
    // Runs first, on a fresh road frame, so it sets only what differs from RoadInPlay.
    std::function<void(GameState&)> before;  // on top of a stage 1 road frame in play
    // Works on a copy of the prepared state, so it writes only what the frame altered. A null
    // function in either member would throw when the test calls it.
    std::function<void(GameState&)> change;  // what the frame did
    // Handed to DeriveCues as it is: the states of a case hold no key, so a press of Z has to be
    // told separately.
    bool zPressed;
    // Cues that must be there. An empty list demands nothing, so a silent case has to name the
    // cues it rules out in notHeard.
    std::vector<SoundCue> heard;
    // Cues that must be absent, chosen as the ones the event could be mistaken for. A cue in
    // neither list is not checked.
    std::vector<SoundCue> notHeard;
};

// Game states are large: the tests keep theirs here rather than on the stack.
GameState& StateSlot(int slot) {
    // Slots 0 and 1 serve the tests that build their states by hand, and slot 2 holds the state
    // before each frame of a replay. They keep their contents from one test to the next, so a user
    // assigns the whole slot before reading it.
    static GameState slots[3];
    return slots[slot];
}

// The common starting point of the hand-made states: stage 1 running, nobody dying, no pause, and
// all pools empty. What is not set here is zero, so a cue found later comes from what a case adds.
GameState RoadInPlay() {
    GameState state{};
    state.SceneId = 1;
    state.StageClock = 300;
    state.ShotDamage = 3;
    state.PlayerState.PlayerX = 512;
    state.PlayerState.PlayerY = 668;
    state.PlayerState.Lives = 2;
    state.PlayerState.Bombs = 1;
    return state;
}

// Fills slot 1 and leaves the boss's other fields as they were, which is zero on a fresh
// RoadInPlay state. The same call serves a shielded boss (shield 100) and an open one (shield 0).
void PlaceBoss(GameState& s, int kind, int phase, int hitPoints, int shield) {
    Boss& boss = s.BossPool[1];
    boss.kind = kind;
    boss.phase = phase;
    boss.hitPoints = hitPoints;
    boss.shieldTime = shield;
    boss.x = 512;
    boss.y = 200;
}

// Puts one shot in slot 0, flying up the screen: the angle is about minus a quarter turn, and y
// grows downwards. A second call replaces the first shot.
void PlaceShot(GameState& s, double x, double y) { s.ShotPool[0] = Shot{1, x, y, -1.570796}; }

// Takes the hit points as given, so a case can start from any value. The position is a double here
// but an integer in an effect: the enemy at (400.5, 300.5) has its spark at (400, 300), so
// matching the two has to allow for the lost fraction.
void PlaceEnemy(GameState& s, int slot, int hitPoints, double x, double y) {
    s.EnemyPool[slot] = Enemy{hitPoints, x, y, 0, 0, 36, 0, 0, 0};
}

// The life has to be above 0 for the slot to count as in use. The cases use kind 135 for the spark
// of a hit and kind 132 for the burst of a destroyed enemy.
void AddEffect(GameState& s, int slot, int kind, int x, int y, int life) { s.EffectPool[slot] = Effect{x, y, kind, life, 0}; }

// Many rows come in pairs that differ in one trace, because a single field does not settle what
// happened. An item goes from active 1 to 0 both when collected and when it falls out, but only
// the collected one loses its kind, 162 to 0. An enemy dropping from 20 to 17 with a spark was
// hit, while one dropping from 20 to 0 without a spark has left the field. A new row should keep
// such a near miss beside the event it resembles.
const std::vector<CueCase>& Cases() {
    auto nothing = [](GameState&) {};
    // Built once, on the first call. The lambdas capture nothing, so they stay valid after this
    // function returns.
    static const std::vector<CueCase> cases = {
        {"a volley of shots",
         nothing, [](GameState& s) { PlaceShot(s, 502, 620); },
         false, {kCueShot}, {kCueChargeBurst}},
        {"the charge burst, not a volley",
         [](GameState& s) { s.PlayerState.Charge = 100; },
         [](GameState& s) { s.PlayerState.Charge = 0; PlaceShot(s, 512, 668); },
         true, {kCueChargeBurst}, {kCueShot}},
        {"a tap of Z on a half-full gauge fires nothing",
         [](GameState& s) { s.PlayerState.Charge = 60; },
         [](GameState& s) { s.PlayerState.Charge = 0; },
         true, {}, {kCueChargeBurst, kCueShot}},
        {"the gauge fills",
         [](GameState& s) { s.PlayerState.Charge = 99; },
         [](GameState& s) { s.PlayerState.Charge = 100; },
         false, {kCueChargeFull}, {}},
        {"a bomb shatters the bullets",
         [](GameState& s) { s.BulletPool[5].active = 1; },
         [](GameState& s) { s.PlayerState.BombCooldown = 59; s.PlayerState.Bombs = 0; s.BulletPool[5] = Bullet{}; },
         false, {kCueBomb, kCueBulletsShattered}, {kCueCounterBomb}},
        {"a bomb fired while dying is a counter-bomb",
         [](GameState& s) { s.PlayerState.Dying = 1; s.PlayerState.DeathTimer = 12; },
         [](GameState& s) { s.PlayerState.BombCooldown = 59; s.PlayerState.Dying = 0; },
         false, {kCueBomb, kCueCounterBomb}, {kCueBulletsShattered, kCuePlayerHit}},
        {"the first hit of a countdown",
         nothing, [](GameState& s) { s.PlayerState.Dying = 1; s.PlayerState.DeathTimer = 20; },
         false, {kCuePlayerHit}, {kCueLifeLost}},
        {"further hits while dying are not heard again",
         [](GameState& s) { s.PlayerState.Dying = 1; s.PlayerState.DeathTimer = 20; },
         [](GameState& s) { s.PlayerState.DeathTimer = 19; },
         false, {}, {kCuePlayerHit}},
        {"a life lost",
         [](GameState& s) { s.PlayerState.Dying = 1; s.PlayerState.DeathTimer = 1; },
         [](GameState& s) { s.PlayerState.Dying = 0; s.PlayerState.DeathTimer = 0; s.PlayerState.Lives = 1; s.PlayerState.Deaths = 1; },
         false, {kCueLifeLost}, {kCuePlayerHit}},
        {"an extend",
         nothing, [](GameState& s) { s.PlayerState.Lives = 3; s.PlayerState.Extends = 1; },
         false, {kCueExtend}, {}},
        {"an item collected is zeroed whole",
         [](GameState& s) { s.ItemPool[3] = Item{1, 520, 600, 162, 5, 0, 0}; },
         [](GameState& s) { s.ItemPool[3] = Item{}; s.PlayerState.MiniCount = 1; },
         false, {kCueItem}, {}},
        {"an item falling out of the field keeps its kind and is not heard",
         [](GameState& s) { s.ItemPool[3] = Item{1, 520, 1069, 162, 5, 0, 0}; },
         [](GameState& s) { s.ItemPool[3].active = 0; },
         false, {}, {kCueItem}},
        {"a shot hits an enemy: a spark at its centre",
         [](GameState& s) { PlaceEnemy(s, 0, 20, 400.5, 300.5); },
         [](GameState& s) { s.EnemyPool[0].hitPoints = 17; AddEffect(s, 0, 135, 400, 300, 4); },
         false, {kCueEnemyHit}, {kCueEnemyDestroyed}},
        {"an enemy leaving the field is neither hit nor destroyed",
         [](GameState& s) { PlaceEnemy(s, 0, 20, 150, 300); },
         [](GameState& s) { s.EnemyPool[0].hitPoints = 0; },
         false, {}, {kCueEnemyHit, kCueEnemyDestroyed}},
        {"an enemy destroyed by shots bursts",
         [](GameState& s) { PlaceEnemy(s, 0, 1, 400, 300); },
         [](GameState& s) { s.EnemyPool[0].hitPoints = -2; AddEffect(s, 0, 135, 400, 300, 4); AddEffect(s, 1, 132, 400, 300, 14); },
         false, {kCueEnemyDestroyed, kCueEnemyHit}, {}},
        {"a bomb's kills vanish without a burst of their own",
         [](GameState& s) { PlaceEnemy(s, 0, 6, 400, 300); },
         [](GameState& s) { s.EnemyPool[0].hitPoints = -4; s.PlayerState.BombCooldown = 59; },
         false, {kCueBomb}, {kCueEnemyDestroyed, kCueEnemyHit}},
        {"a boss's bar breaks into its next phase",
         [](GameState& s) { PlaceBoss(s, 10, 0, 15, 0); },
         [](GameState& s) { s.BossPool[1].phase = 1; s.BossPool[1].hitPoints = 2000; s.BossPool[1].shieldTime = 119; },
         false, {kCueBarBroken}, {kCueBossDestroyed}},
        {"a boss beaten in its last phase",
         [](GameState& s) { PlaceBoss(s, 10, 3, 2, 0); },
         [](GameState& s) { s.BossPool[1].hitPoints = -1; },
         false, {kCueBossDestroyed}, {kCueBarBroken, kCueEnemyDestroyed}},
        {"a boss emptied that the dialogue clears is not beaten",
         [](GameState& s) { PlaceBoss(s, 11, 1, 500, 0); },
         [](GameState& s) { s.BossPool[1] = Boss{}; s.SceneId = 4; s.StageClock = 0; },
         false, {}, {kCueBossDestroyed}},
        {"a shot spent on a shielded boss",
         [](GameState& s) { PlaceBoss(s, 10, 1, 2000, 100); PlaceShot(s, 512, 280); },
         [](GameState& s) { s.ShotPool[0].active = 0; s.ShotPool[0].y = 260; s.BossPool[1].shieldTime = 99; AddEffect(s, 0, 135, 512, 260, 4); },
         false, {kCueShieldHit}, {kCueEnemyHit}},
        {"a shot spent on an enemy in front of a shielded boss",
         [](GameState& s) { PlaceBoss(s, 10, 1, 2000, 100); PlaceShot(s, 512, 280); PlaceEnemy(s, 0, 20, 512, 250); },
         [](GameState& s) { s.ShotPool[0].active = 0; s.BossPool[1].shieldTime = 99; s.EnemyPool[0].hitPoints = 17; AddEffect(s, 0, 135, 512, 250, 4); },
         false, {kCueEnemyHit}, {kCueShieldHit}},
        {"a shot leaving the top of the field",
         [](GameState& s) { PlaceBoss(s, 10, 1, 2000, 100); PlaceShot(s, 512, -100); },
         [](GameState& s) { s.ShotPool[0].active = 0; s.BossPool[1].shieldTime = 99; },
         false, {}, {kCueShieldHit}},
        {"the pause menu opens",
         nothing, [](GameState& s) { s.PauseFlag = 1; },
         false, {kCuePause}, {}},
        {"the pause menu's cursor moves",
         [](GameState& s) { s.PauseFlag = 5; },
         [](GameState& s) { s.PauseFlag = 6; s.MenuCursor = 1; },
         false, {kCueMenuMove}, {}},
        {"back to the game from the pause menu",
         [](GameState& s) { s.PauseFlag = 5; },
         [](GameState& s) { s.PauseFlag = 0; },
         true, {kCueResume}, {kCueConfirm}},
        {"the stage restarted from the pause menu",
         [](GameState& s) { s.PauseFlag = 5; s.MenuCursor = 1; },
         [](GameState& s) { s.PauseFlag = 0; s.MenuCursor = 0; s.StageClock = 0; },
         true, {kCueConfirm}, {kCueResume}},
        {"the stage restarted from the pause menu on its first frame",
         [](GameState& s) { s.PauseFlag = 5; s.MenuCursor = 1; s.StageClock = 0; s.PlayerState.PlayerX = 300; },
         [](GameState& s) { s.PauseFlag = 0; s.MenuCursor = 0; s.StageClock = 0; s.PlayerState.PlayerX = 512; },
         true, {kCueConfirm}, {kCueResume}},
        {"nothing moves while paused",
         [](GameState& s) { s.PauseFlag = 5; PlaceEnemy(s, 0, 20, 400, 300); s.ItemPool[0] = Item{1, 500, 600, 162, 5, 0, 0}; },
         [](GameState& s) { s.PauseFlag = 6; s.ItemPool[0] = Item{}; s.EnemyPool[0].hitPoints = 10; AddEffect(s, 0, 135, 400, 300, 4); },
         false, {}, {kCueItem, kCueEnemyHit, kCueShot}},
        {"a dialogue page turned",
         [](GameState& s) { s.EndClock = 1801; s.StageClock = 1900; },
         [](GameState& s) { s.StageClock = 1901; s.DialoguePage = 1; },
         true, {kCueDialoguePage}, {}},
        {"Z on a stage not yet open",
         [](GameState& s) { s.SceneId = 11; s.MenuCursor = 2; },
         [](GameState& s) { s.StageClock = 301; },
         true, {kCueRefused}, {kCueConfirm}},
        {"a stage launched from the stage select",
         [](GameState& s) { s.SceneId = 11; },
         [](GameState& s) { s.LaunchFade = 2; s.StageClock = 301; },
         true, {kCueConfirm}, {kCueRefused}},
        {"Z during a launch already running is not refused",
         [](GameState& s) { s.SceneId = 11; s.LaunchFade = 20; },
         [](GameState& s) { s.LaunchFade = 21; },
         true, {}, {kCueRefused, kCueConfirm}},
        {"the title's cursor moves",
         [](GameState& s) { s.SceneId = 0; },
         [](GameState& s) { s.MenuCursor = 1; },
         false, {kCueMenuMove}, {kCueConfirm}},
        {"the title opens the stage select",
         [](GameState& s) { s.SceneId = 0; },
         [](GameState& s) { s.SceneId = 11; },
         true, {kCueConfirm}, {kCueMenuMove}},
    };
    // The table is static, so the reference remains good for the caller's whole loop.
    return cases;
}

TEST(SoundCues, EachEventIsHeardByItsOwnCueAndNoOther) {
    GameState& before = StateSlot(0);
    GameState& after = StateSlot(1);
    for (const CueCase& c : Cases()) {
        // Slot 0 is rebuilt for each case; otherwise the pools and counters of the last case would
        // leak into this one.
        before = RoadInPlay();
        c.before(before);
        // Copied only after the case has prepared the state, so that the preparation itself does
        // not look like something the frame did.
        after = before;
        // Imitates the clock of a running stage: it gains one in scenes 1 to 10 unless the frame
        // began paused, so 300 becomes 301. This comes before the case's change, which may then
        // overwrite it, as a restart does by setting the clock to 0.
        after.StageClock += before.PauseFlag == 0 && before.SceneId >= 1 && before.SceneId <= 10;
        c.change(after);
        const FrameCues cues = DeriveCues(before, after, c.zPressed);
        for (SoundCue cue : c.heard) EXPECT_TRUE(cues.Has(cue)) << c.event << ": " << CueSoundName(cue);
        for (SoundCue cue : c.notHeard) EXPECT_FALSE(cues.Has(cue)) << c.event << ": " << CueSoundName(cue);
    }
}

TEST(SoundCues, AFrameWithNothingNewIsSilentAndCuesNeverNameAMissingEffect) {
    // The chained assignment binds the reference to the slot itself, so no further state is made
    // on the stack.
    GameState& state = StateSlot(0) = RoadInPlay();
    // The same state stands before and after, so there is no difference to hear. Only the sounds
    // are compared with 0, since the music follows from where the game is and not from a change.
    EXPECT_EQ(DeriveCues(state, state, false).sounds, 0u);
    // Walks the cue numbers from 0 up to kCueCount, so a cue added to the enumeration is covered
    // here without a new line.
    for (int cue = 0; cue < kCueCount; ++cue) {
        EXPECT_NE(CueSoundName(SoundCue(cue)), nullptr);
        EXPECT_GE(CueVoiceLimit(SoundCue(cue)), 1);
    }
}

// Seven events fall into one frame: bomb, counter-bomb, full gauge, extend, boss beaten, bullets
// shattered and item collected. Two of them have to give way.
TEST(SoundCues, ManyEventsInOneFrameStartAtMostFiveEffectsTheMostImportantFirst) {
    GameState& before = StateSlot(0) = RoadInPlay();
    before.PlayerState.Dying = 1;
    before.PlayerState.Charge = 99;
    PlaceBoss(before, 10, 3, 2, 0);
    before.BulletPool[0].active = 1;
    before.ItemPool[0] = Item{1, 520, 600, 162, 5, 0, 0};
    // Copied after the last edit to the state before; an edit made below this line to only one of
    // the two would count as an event.
    GameState& after = StateSlot(1) = before;
    // The bomb's cooldown starts in the same frame in which Dying ends, and the two together make
    // the counter-bomb as well as the bomb.
    after.PlayerState.BombCooldown = 59;
    after.PlayerState.Dying = 0;
    after.PlayerState.Charge = 100;
    after.PlayerState.Extends = 1;
    // The boss stands in phase 3, its last, so going from 2 hit points to 0 beats it instead of
    // breaking a bar.
    after.BossPool[1].hitPoints = 0;
    after.BulletPool[0] = Bullet{};
    after.ItemPool[0] = Item{};
    const FrameCues cues = DeriveCues(before, after, false);
    // Counts by asking for each cue in turn, so the limit is checked on what Has reports.
    int started = 0;
    for (int cue = 0; cue < kCueCount; ++cue) started += cues.Has(SoundCue(cue));
    EXPECT_EQ(started, 5);
    EXPECT_TRUE(cues.Has(kCueBossDestroyed) && cues.Has(kCueBomb) && cues.Has(kCueCounterBomb) &&
                cues.Has(kCueExtend) && cues.Has(kCueBulletsShattered));
    // The two that give way, the full gauge and the item, rank below the five above.
    EXPECT_FALSE(cues.Has(kCueChargeFull) || cues.Has(kCueItem));
}

// The piece each scene plays, and when a scene's piece gives way.
TEST(SoundCues, EachPlaceHasItsPiece) {
    struct Place {
        const char* where;
        std::function<void(GameState&)> set;
        // Null where the place is to be silent.
        const char* music;
    };
    // The two rows of road 2 bracket the start of the dialogue's piece: with EndClock at 1801,
    // StageClock 1850 is still silent and 1862 plays it. The mid-boss row shows that a boss met on
    // a road leaves the road's piece playing, while the boss scenes have a piece of their own.
    const std::vector<Place> places = {
        {"title", [](GameState& s) { s.SceneId = 0; }, "MUS_TITLE"},
        {"stage select", [](GameState& s) { s.SceneId = 11; }, "MUS_TITLE"},
        {"road 3", [](GameState& s) { s.SceneId = 5; }, "MUS_STAGE3"},
        {"road 5 with its mid-boss", [](GameState& s) { s.SceneId = 9; PlaceBoss(s, 16, 0, 1200, 0); }, "MUS_STAGE5"},
        {"road 2 over, before the first page", [](GameState& s) { s.SceneId = 3; s.EndClock = 1801; s.StageClock = 1850; }, nullptr},
        {"road 2's dialogue", [](GameState& s) { s.SceneId = 3; s.EndClock = 1801; s.StageClock = 1862; }, "MUS_DIALOGUE"},
        {"the trio", [](GameState& s) { s.SceneId = 4; PlaceBoss(s, 12, 0, 600, 0); }, "MUS_BOSS2"},
        {"the final boss", [](GameState& s) { s.SceneId = 10; PlaceBoss(s, 17, 3, 600, 0); }, "MUS_BOSS5"},
        {"the final boss beaten, under the white veil", [](GameState& s) { s.SceneId = 10; s.EndClock = 900; }, nullptr},
        {"a road under the game-over veil", [](GameState& s) { s.SceneId = 7; s.GameOverClock = 400; }, nullptr},
        {"stage clear", [](GameState& s) { s.SceneId = 13; }, "MUS_CLEAR"},
        {"game over", [](GameState& s) { s.SceneId = 12; }, "MUS_GAMEOVER"},
        {"ending", [](GameState& s) { s.SceneId = 14; }, "MUS_ENDING"},
    };
    for (const Place& place : places) {
        GameState& state = StateSlot(0) = RoadInPlay();
        place.set(state);
        // Nothing changes between the two states, so the piece is shown to depend on the place
        // alone and not on the frame that entered it.
        const char* music = MusicName(DeriveCues(state, state, false).music);
        // EXPECT_STREQ accepts null: two nulls are equal, and a null against a name fails, so the
        // silent places need no case of their own.
        EXPECT_STREQ(music, place.music) << place.where;
    }
    // The jingle of a cleared stage plays once, while a boss's piece has to last as long as the
    // fight.
    EXPECT_FALSE(MusicLoops(Music::Clear));
    EXPECT_TRUE(MusicLoops(Music::Boss5));
    GameState& paused = StateSlot(0) = RoadInPlay();
    paused.PauseFlag = 3;
    // A pause holds the piece, and this is reported in a flag of its own beside the music.
    EXPECT_TRUE(DeriveCues(paused, paused, false).musicHeld);
}

// ---------------------------------------------------------------------------
// The recorded play of stage 1, replayed in this process with the cues
// derived around every frame.

const fs::path kFixtures = fs::path(SORA_SOURCE_DIR) / "tests" / "fixtures";

// What one replay leaves behind for the tests, gathered while it runs, since the game itself has
// been shut down by the time they look.
struct CuedPlay {
    std::vector<std::pair<int64_t, std::string>> lines;  // frames with cues
    int checks = 0;
    long allocationsDeriving = 0;  // heap allocations while deriving the cues
    // Later failures are not noted: once the states part, the checks that follow say little about
    // where it began.
    std::string desync;  // the first check that failed, if any
    // Stays empty if the game quits before the recording's last frame.
    std::string finalDump;

    // Gives the form of the kept list, one line for each frame with cues: the frame number, a
    // space, then the words.
    std::string Text() const {
        std::string text;
        for (const auto& [frame, cues] : lines) text += std::to_string(frame) + " " + cues + "\n";
        return text;
    }
    // The frames whose cues include this word, in order.
    std::vector<int64_t> FramesWith(const std::string& word) const {
        std::vector<int64_t> frames;
        for (const auto& [frame, cues] : lines) {
            // Compares whole words, so asking for SFX_BOSS would not find SFX_BOSS_DESTROYED. A
            // word that stood twice in a frame would list that frame twice.
            std::istringstream words(cues);
            std::string w;
            while (words >> w) {
                if (w == word) frames.push_back(frame);
            }
        }
        return frames;
    }
};

// Plays a key script through the real game loop, with the state copied before each frame and
// compared after it. If the script or the kit fails to start, the failure is recorded and an empty
// play returned, which the tests then meet as missing checks and cues.
CuedPlay ReplayWithCues(const fs::path& path) {
    CuedPlay play;
    KeyScript script;
    std::string error;
    // Read before the working directory changes below, so a relative path would still be found.
    if (!LoadKeyScript(path.string(), script, error)) {
        ADD_FAILURE() << error;
        return play;
    }
    ScratchDirectory scratch("sora-cues");
    scratch.Enter();  // the recording began with no save file
    KitPreloadImages();
    if (!KitTestingStartHeadless()) {
        ADD_FAILURE() << "the kit does not start headless";
        return play;
    }
    // The random numbers have to run as they did in the recording, so its seed is used, or 0 if
    // the script names none.
    StartGameInProcess(script.seed.value_or(0));
    KeyScriptPlayer player(script);
    GameState& before = StateSlot(2);
    // Starts out as no cues, so that the first piece of music counts as a change and is listed.
    FrameCues previous;
    const int64_t last = script.LastFrame();
    // The last frame is included, since the final dump is taken in it.
    for (int64_t frame = 0; frame <= last; ++frame) {
        // Cleared for each frame, so a key released in the script does not stay down.
        bool down[kKeyCodeCount] = {};
        KeySetToCodes(player.KeysAt(frame), down);
        KitRefreshKeys(down);
        KitSetRasterise(false);
        KitBeginFrame();
        // GameFrame changes Game in place, so the copy has to be taken before it runs.
        before = Game;
        const bool quit = GameFrame() != 0;
        // Read after the game's own work and again before the text is made, so that allocations of
        // either are not charged to the deriving.
        const long allocations = gAllocations;
        // A count of 1 marks the frame in which Z goes down; a key held longer is not a new press.
        const FrameCues cues = DeriveCues(before, Game, GetKeyCount(kKeyZ) == 1);
        play.allocationsDeriving += gAllocations - allocations;
        // Null in frames without a check. The hash is taken after the cues are derived, so a write
        // to the game by DeriveCues would show up here or in a later check.
        if (const StateCheck* check = player.CheckAt(frame)) {
            ++play.checks;
            if (check->hash != HashGameState() && play.desync.empty()) play.desync = "frame " + std::to_string(frame);
        }
        // The previous cues are needed to name the music only where it changes; without them each
        // frame would have a line.
        const std::string text = DescribeCues(cues, previous);
        if (!text.empty()) play.lines.push_back({frame, text});
        // Updated in silent frames too, so the comparison is always with the frame just before.
        previous = cues;
        if (frame == last) play.finalDump = DumpGameState(int(frame));
        // Comes after the checks, the cues and the dump, so a frame that ends the game is still
        // recorded in full.
        if (quit) break;
        KitEndFrame();
    }
    EndGameInProcess();
    KitTestingStop();
    return play;
}

class StageOneCues : public testing::Test {
protected:
    // The replay is long, so it runs once for the suite, and the tests share the result through a
    // const reference.
    static void SetUpTestSuite() { play_ = new CuedPlay(ReplayWithCues(kFixtures / "stage1_play.keys")); }
    static void TearDownTestSuite() {
        delete play_;
        play_ = nullptr;
    }
    static const CuedPlay& play() { return *play_; }
    static CuedPlay* play_;
};
// A static member that is not inline needs this one definition outside the class.
CuedPlay* StageOneCues::play_ = nullptr;

// Deriving the cues reads the state and never writes it: every check of the
// recording (made without sound) holds, and the last state is the kept one.
// Nor does it allocate: it runs in every frame of the window.
TEST_F(StageOneCues, DerivingCuesChangesNoStateOfTheRecordingAndAllocatesNothing) {
    EXPECT_EQ(play().allocationsDeriving, 0);
    // Guards the next line: a replay that stopped early would have no failed check either.
    EXPECT_GT(play().checks, 20);
    EXPECT_EQ(play().desync, "");
    const std::string kept = ReadFile(kFixtures / "stage1_play.final.json");
    // The dump already ends in a newline, so the kept file ends in two.
    EXPECT_EQ(play().finalDump + "\n", kept);
}

// The whole list, kept beside the recording: any change to what the play
// sounds like shows here. SORA_RECORD_FIXTURE=1 writes it again.
TEST_F(StageOneCues, TheListOfCuesIsTheKeptOne) {
    const fs::path kept = kFixtures / "stage1_play.cues";
    // Being set is enough, whatever the value. The stream is a temporary and closes at the end of
    // the statement, so the comparison below reads the finished file.
    if (getenv("SORA_RECORD_FIXTURE") != nullptr) std::ofstream(kept) << play().Text();
    EXPECT_EQ(play().Text(), ReadFile(kept));
    // Running the play again in the same process shows that nothing left over from the first run
    // changes the cues.
    EXPECT_EQ(ReplayWithCues(kFixtures / "stage1_play.keys").Text(), play().Text()) << "a second replay";
}

// The cues that matter, each checked against what the play did.
TEST_F(StageOneCues, TheMomentsThatMatterAreHeard) {
    // Music, scene by scene: the title (and the stage select), the road, the
    // silence before the dialogue, the dialogue, the boss, the silence of the
    // white fade, the jingle, and the title again.
    std::vector<std::string> music;
    for (const auto& [frame, cues] : play().lines) {
        const size_t at = cues.find("music=");
        // Skips the six characters of "music=" and takes the rest of the word. In "music=MUS_CLEAR
        // SFX_CONFIRM" the space is at 15, which leaves 9 characters. With no space after it the
        // length is huge, and substr cuts it at the end of the text.
        if (at != std::string::npos) music.push_back(cues.substr(at + 6, cues.find(' ', at) - at - 6));
    }
    // Comparing the whole sequence also rules out a piece that starts twice or flickers for a
    // frame.
    EXPECT_EQ(music, (std::vector<std::string>{"MUS_TITLE", "MUS_STAGE1", "none", "MUS_DIALOGUE", "MUS_BOSS1",
                                               "none", "MUS_CLEAR", "MUS_TITLE"}));
    // The stage 1 boss has three bars: two break, the last is beaten.
    EXPECT_EQ(play().FramesWith("SFX_BAR_BROKEN").size(), 2u);
    EXPECT_EQ(play().FramesWith("SFX_BOSS_DESTROYED").size(), 1u);
    // Held Z fires a volley every third frame; shots begin soon after the road.
    const std::vector<int64_t> shots = play().FramesWith("SFX_SHOT");
    // at() throws if the road's piece was never heard, which fails the test instead of reading
    // past the end.
    const int64_t road = play().FramesWith("music=MUS_STAGE1").at(0);
    // An ASSERT, because the lines below index the first two shots.
    ASSERT_GT(shots.size(), 100u);
    EXPECT_GT(shots[0], road);
    EXPECT_LT(shots[0], road + 10);
    EXPECT_EQ(shots[1] - shots[0], 3);
    // Nine pages of dialogue, each a page cue; the clear jingle comes after
    // the boss is beaten, the boss's piece after the last page.
    const std::vector<int64_t> dialogue = play().FramesWith("music=MUS_DIALOGUE");
    const std::vector<int64_t> boss = play().FramesWith("music=MUS_BOSS1");
    std::vector<int64_t> pages;
    for (int64_t frame : play().FramesWith("SFX_DIALOGUE_PAGE")) {
        // Both ends count: the last page turns in the very frame in which the boss's piece begins,
        // so a strict upper bound would find eight pages.
        if (frame >= dialogue.at(0) && frame <= boss.at(0)) pages.push_back(frame);
    }
    EXPECT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages.back(), boss.at(0));
    EXPECT_GT(play().FramesWith("music=MUS_CLEAR").at(0), play().FramesWith("SFX_BOSS_DESTROYED").at(0));
    // These two ask only that the cue occurs at all; how often it does is left to the kept list.
    EXPECT_FALSE(play().FramesWith("SFX_CONFIRM").empty());
    EXPECT_FALSE(play().FramesWith("SFX_ENEMY_DESTROYED").empty());
}

}  // namespace
