#pragma once
// Random play: the game runs in this process as the runner runs it headless,
// with random keys at the controls. The presses are biased towards play, so
// stages are reached and passed: in a stage, Z is held (released now and then
// for the charge burst and the dialogue pages), moves lean towards the boss,
// X and L come often enough that bombs and extend rows keep a clumsy player
// alive, and Esc opens the pause menu now and then. On the menus the keys
// mostly lead to the next stage in turn, with stray presses in between. The
// program is restarted (exit, then start-up over the same save) at fixed
// intervals and whenever the game closes itself.
//
// After every frame the state is checked against what the rules allow; the
// figures of the play (scenes, bosses beaten, stages cleared) are counted.
// Everything depends only on the seed, so a play can be repeated exactly.
#include <algorithm>
#include <cinttypes>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "shell/game_state.h"
#include "shell/state_dump.h"
#include "tests/autopilot.h"
#include "tests/boss_kinds.h"
#include "tests/in_process_support.h"

namespace random_play {

inline constexpr int kSceneCount = 15;
inline constexpr int kSceneStageSelect = 11, kSceneGameOver = 12, kSceneStageClear = 13,
                     kSceneEnding = 14;

struct Options {
    uint32_t seed = 1;
    int64_t frames = 30000;
    int64_t restartEvery = 20000;  // frames between program restarts
    int64_t rasteriseEvery = 0;    // draw the pixels of every Nth frame (0: never)
    int64_t dumpEvery = 0;         // keep the state dump of every Nth frame (0: never)
    std::vector<autopilot::Keys>* keys = nullptr;  // when given, every frame's keys
    bool oneProgramRun = false;    // no restarts, and "とじる" is never chosen
};

struct Figures {
    int64_t frames = 0;
    std::array<int64_t, kSceneCount> framesInScene{};
    std::array<int64_t, kSceneCount> scenesEntered{};
    std::array<int64_t, 5> stagesStarted{};
    std::array<int64_t, 5> stagesCleared{};
    int64_t bossesBeaten = 0;
    std::array<int64_t, sizeof(kBossKinds) / sizeof(kBossKinds[0])> beatenByKind{};
    int64_t gameOvers = 0, endings = 0, pauses = 0, deaths = 0, bombs = 0, extendRows = 0, extends = 0;
    int64_t restarts = 0, quits = 0, rasterisedFrames = 0;
    std::string firstViolation;  // empty while the state stays within the rules
    int64_t violationFrame = -1;
    std::vector<std::string> dumps;  // the state after every dumpEvery-th frame

    int ScenesVisited() const {
        return int(std::count_if(framesInScene.begin(), framesInScene.end(),
                                 [](int64_t count) { return count > 0; }));
    }
};

using autopilot::Keys;
using autopilot::kEsc, autopilot::kL, autopilot::kShift, autopilot::kZ, autopilot::kX,
    autopilot::kUp, autopilot::kDown, autopilot::kLeft, autopilot::kRight;

// The player's own dice, apart from the game's generator.
struct Dice {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    bool OneIn(uint32_t n) { return Next() % n == 0; }
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

// ---------------------------------------------------------------------------
// The state checks: what no frame may leave behind.

inline bool Finite(double value) { return std::isfinite(value); }

// A description of the first rule the state breaks, or "" when it keeps them.
inline std::string Violation() {
    char text[160];
    auto fail = [&](const char* what, int slot) {
        std::snprintf(text, sizeof text, "%s (slot %d, SceneId %d)", what, slot, SceneId);
        return std::string(text);
    };
    if (SceneId < 0 || SceneId >= kSceneCount) return fail("SceneId outside the scene table", -1);
    if (MenuCursor < 0 || MenuCursor > 5) return fail("MenuCursor outside every menu", -1);
    // The player stays playable under the game-over fade and may lose more
    // lives there; before it, -1 is the lowest.
    if (PlayerState.Lives < -1 && GameOverClock == 0) return fail("lives below -1 before the game-over fade", -1);
    if (!Finite(PlayerState.PlayerX) || !Finite(PlayerState.PlayerY)) return fail("player position", -1);
    // The play field's bounds, which the player's moves are held within.
    if (SceneId >= 1 && SceneId <= 10 &&
        (PlayerState.PlayerX < 192 || PlayerState.PlayerX > 832 || PlayerState.PlayerY < 0 ||
         PlayerState.PlayerY > 772))
        return fail("player outside the play field", -1);
    for (int i = 0; i < kShotPoolSize; ++i) {
        const Shot& s = ShotPool[i];
        if (s.active != 0 && s.active != 1) return fail("shot active flag", i);
        if (s.active && !(Finite(s.x) && Finite(s.y) && Finite(s.angle))) return fail("shot not finite", i);
    }
    for (int i = 0; i < kBulletPoolSize; ++i) {
        const Bullet& b = BulletPool[i];
        if (b.active != 0 && b.active != 1) return fail("bullet active flag", i);
        if (b.active && !(Finite(b.x) && Finite(b.y) && Finite(b.speed) && Finite(b.angle)))
            return fail("bullet not finite", i);
        if (b.active && (b.kind < 0 || b.kind > 255)) return fail("bullet kind names no texture", i);
    }
    for (int i = 0; i < kItemPoolSize; ++i) {
        const Item& item = ItemPool[i];
        if (item.active != 0 && item.active != 1) return fail("item active flag", i);
        if (item.active && !(Finite(item.x) && Finite(item.y) && Finite(item.speed)))
            return fail("item not finite", i);
    }
    for (int i = 0; i < kEffectPoolSize; ++i) {
        const Effect& e = EffectPool[i];
        if (e.life < 0) return fail("effect life below zero", i);
        if (e.life > 0 && (e.kind < 131 || e.kind > 143)) return fail("effect kind unknown", i);
    }
    for (int i = 0; i < kEnemyPoolSize; ++i) {
        const Enemy& e = EnemyPool[i];
        if (e.hitPoints >= 1 && !(Finite(e.x) && Finite(e.y) && Finite(e.speed) && Finite(e.angle)))
            return fail("enemy not finite", i);
    }
    for (int i = 0; i < kBossPoolSize; ++i) {
        const Boss& b = BossPool[i];
        if (b.kind == 0) continue;
        const BossKind* known = FindBossKind(b.kind);
        if (known == nullptr) return fail("boss kind unknown", i);
        if (b.phase < 0 || b.phase > known->lastPhase) return fail("boss phase outside its kind", i);
        if (b.hitPoints >= 1 && !(Finite(b.x) && Finite(b.y))) return fail("boss not finite", i);
    }
    return "";
}

// ---------------------------------------------------------------------------
// The player.

struct Player {
    Dice dice;
    Keys held = 0;        // the move (and Shift) being held
    int holdFrames = 0;   // frames left of it
    int zPause = 0;       // frames left with Z up
    int goalStage = 0;    // the next stage to choose from the stage select
    bool stayInProgram = false;  // never choose "とじる"
    Keys previous = 0;

    Keys Tap(Keys key) { return (previous & key) ? 0 : key; }

    static bool InStage() { return SceneId >= 1 && SceneId <= 10; }

    // The highest stage the stage select opens.
    static int OpenStages() {
        int open = 1;
        while (open < 5 && SaveData.cleared[open - 1] == 1) ++open;
        return open;
    }

    Keys StrayPress() {
        static constexpr Keys kAny[] = {kZ, kX, kUp, kDown, kLeft, kRight, kEsc, kL, kShift};
        return kAny[dice.Below(9)];
    }

    Keys OnMenu() {
        if (!dice.OneIn(8)) return 0;  // a press every few frames
        if (stayInProgram && SceneId == 0 && MenuCursor == 1) return Tap(kUp);
        if (dice.OneIn(6)) return Tap(StrayPress());
        switch (SceneId) {
            case 0:  // now and then "とじる", which ends the program
                if (MenuCursor == 1 && !stayInProgram && dice.OneIn(30)) return Tap(kZ);
                return Tap(MenuCursor == 0 ? kZ : kUp);
            case kSceneStageSelect: {
                const int wanted = std::min(goalStage, OpenStages() - 1);
                if (MenuCursor < wanted) return Tap(kDown);
                if (MenuCursor > wanted) return Tap(kUp);
                return Tap(kZ);
            }
            default:
                return Tap(kZ);  // result screens, the ending
        }
    }

    // Leans towards the boss, or else the lowest enemy, three times in four.
    Keys Move() {
        if (holdFrames-- > 0) return held;
        holdFrames = 4 + dice.Below(36);
        held = 0;
        const int direction = dice.Below(9);  // 3 x 3 moves, one of them standing still
        if (direction % 3 == 0) held |= kLeft;
        if (direction % 3 == 2) held |= kRight;
        if (direction / 3 == 0) held |= kUp;
        if (direction / 3 == 2) held |= kDown;
        if (!dice.OneIn(4)) {
            double targetX = -1;
            for (const Boss& boss : BossPool)
                if (boss.hitPoints >= 1) targetX = boss.x;
            if (targetX < 0) {
                double lowest = -1e9;
                for (const Enemy& enemy : EnemyPool)
                    if (enemy.hitPoints >= 1 && enemy.y > lowest && enemy.y < 700) {
                        lowest = enemy.y;
                        targetX = enemy.x;
                    }
            }
            if (targetX >= 0) {
                held &= Keys(~(kLeft | kRight));
                if (targetX < PlayerState.PlayerX - 8) held |= kLeft;
                if (targetX > PlayerState.PlayerX + 8) held |= kRight;
            }
        }
        if (PlayerState.PlayerY < 450 && dice.OneIn(2)) held = Keys((held & ~kUp) | kDown);
        if (dice.OneIn(5)) held |= kShift;
        return held;
    }

    Keys InStagePlay() {
        if (PauseFlag != 0) {  // the pause menu: mostly back to the game
            if (!dice.OneIn(6)) return 0;
            if (dice.OneIn(12)) return Tap(dice.OneIn(2) ? kDown : kUp);
            if (MenuCursor != 0 && dice.OneIn(8)) return Tap(kZ);  // restart, or back to the title
            return Tap(MenuCursor == 0 ? kZ : kUp);
        }
        Keys keys = Move();
        if (zPause > 0) {
            --zPause;
        } else {
            keys |= kZ;
            if (dice.OneIn(25)) zPause = 1 + dice.Below(3);
        }
        if (dice.OneIn(240)) keys |= Tap(kX);
        if (dice.OneIn(PlayerState.Lives < 2 ? 30 : 300)) keys |= Tap(kL);
        if (dice.OneIn(3000)) keys |= Tap(kEsc);
        return keys;
    }

    Keys Choose() {
        const Keys keys = InStage() ? InStagePlay() : OnMenu();
        previous = keys;
        return keys;
    }
};

// ---------------------------------------------------------------------------
// Running the program in this process.

// Counts what a frame did, from the state before and after it.
struct Before {
    int scene, pause, deaths, bombs, extends;
    std::array<int, kBossPoolSize> bossHitPoints, bossPhase, bossKind;

    static Before Now() {
        Before b{SceneId, PauseFlag, PlayerState.Deaths, PlayerState.Bombs, PlayerState.Extends, {}, {}, {}};
        for (int i = 0; i < kBossPoolSize; ++i) {
            b.bossHitPoints[i] = BossPool[i].hitPoints;
            b.bossPhase[i] = BossPool[i].phase;
            b.bossKind[i] = BossPool[i].kind;
        }
        return b;
    }
};

inline void Count(const Before& before, Keys keys, Figures& figures) {
    figures.framesInScene[size_t(before.scene)] += 1;
    if (SceneId != before.scene) {
        figures.scenesEntered[size_t(SceneId)] += 1;
        if (SceneId >= 1 && SceneId <= 9 && SceneId % 2 == 1 && before.scene == kSceneStageSelect)
            figures.stagesStarted[size_t(SceneId / 2)] += 1;
        if (SceneId == kSceneGameOver) figures.gameOvers += 1;
        if (SceneId == kSceneStageClear || SceneId == kSceneEnding) {
            if (before.scene >= 1 && before.scene <= 10) figures.stagesCleared[size_t((before.scene - 1) / 2)] += 1;
        }
        if (SceneId == kSceneEnding) figures.endings += 1;
    }
    if (PauseFlag != 0 && before.pause == 0) figures.pauses += 1;
    if (PlayerState.Deaths > before.deaths) figures.deaths += PlayerState.Deaths - before.deaths;
    if (PlayerState.Extends > before.extends) figures.extends += PlayerState.Extends - before.extends;
    if ((keys & kL) && before.scene >= 1 && before.scene <= 10 && before.pause == 0) figures.extendRows += 1;
    if (PlayerState.Bombs < before.bombs) figures.bombs += 1;
    for (int i = 0; i < kBossPoolSize; ++i) {
        const BossKind* known = FindBossKind(before.bossKind[i]);
        if (known == nullptr || before.bossHitPoints[i] < 1 || before.bossPhase[i] != known->lastPhase) continue;
        if (BossPool[i].hitPoints < 1 && BossPool[i].kind == before.bossKind[i]) {
            figures.bossesBeaten += 1;
            figures.beatenByKind[size_t(known - kBossKinds)] += 1;
        }
    }
}

// Plays from start-up (the kit already started) for options.frames frames.
// Stops early at the first state that breaks the rules.
inline Figures Play(const Options& options) {
    Figures figures;
    Player player{Dice{options.seed * 0x9E3779B97F4A7C15ull + 1}};
    player.stayInProgram = options.oneProgramRun;
    StartGameInProcess(options.seed);
    int64_t sinceStart = 0;
    int stageWhenStarted = -1;
    for (int64_t frame = 0; frame < options.frames; ++frame, ++sinceStart) {
        if (sinceStart == options.restartEvery && !options.oneProgramRun) {
            EndGameInProcess();
            StartGameInProcess(player.dice.Next());
            figures.restarts += 1;
            sinceStart = 0;
        }
        const Keys keys = player.Choose();
        if (options.keys != nullptr) options.keys->push_back(keys);
        bool down[kKeyCodeCount] = {};
        autopilot::KeysToCodes(keys, down);
        KitRefreshKeys(down);
        const bool rasterise = options.rasteriseEvery > 0 && frame % options.rasteriseEvery == 0;
        KitSetRasterise(rasterise);
        figures.rasterisedFrames += rasterise;
        const Before before = Before::Now();
        KitBeginFrame();
        const bool quit = GameFrame() != 0;
        Count(before, keys, figures);
        figures.frames = frame + 1;
        // The next stage in turn once a stage has begun from the menu.
        if (SceneId != before.scene && before.scene == kSceneStageSelect && SceneId >= 1 && SceneId <= 10) {
            stageWhenStarted = SceneId / 2;
            player.goalStage = (stageWhenStarted + 1) % 5;
        }
        if (options.dumpEvery > 0 && frame % options.dumpEvery == 0) figures.dumps.push_back(DumpGameState(int(frame)));
        std::string violation = Violation();
        if (!violation.empty()) {
            figures.firstViolation = violation;
            figures.violationFrame = frame;
            KitEndFrame();
            break;
        }
        if (quit) {  // "とじる": the program ends and is started again
            figures.quits += 1;
            if (options.oneProgramRun) break;  // as the program would
            EndGameInProcess();
            StartGameInProcess(player.dice.Next());
            sinceStart = -1;
            continue;
        }
        KitEndFrame();
    }
    EndGameInProcess();
    return figures;
}

// The figures as a few lines of text.
inline std::string Report(const Figures& f) {
    static constexpr const char* kSceneNames[kSceneCount] = {
        "title", "stage 1", "stage 1 boss", "stage 2", "stage 2 boss", "stage 3", "stage 3 boss",
        "stage 4", "stage 4 boss", "stage 5", "stage 5 boss", "stage select", "game over",
        "stage clear", "ending"};
    std::string text;
    char line[200];
    std::snprintf(line, sizeof line, "frames %" PRId64 ", scenes visited %d of %d, restarts %" PRId64 ", quits %" PRId64 ", rasterised %" PRId64 "\n",
                  f.frames, f.ScenesVisited(), kSceneCount, f.restarts,
                  f.quits, f.rasterisedFrames);
    text += line;
    for (int scene = 0; scene < kSceneCount; ++scene) {
        std::snprintf(line, sizeof line, "  %-13s frames %9" PRId64 "  entered %6" PRId64 "\n", kSceneNames[scene],
                      f.framesInScene[size_t(scene)], f.scenesEntered[size_t(scene)]);
        text += line;
    }
    for (int stage = 0; stage < 5; ++stage) {
        std::snprintf(line, sizeof line, "  stage %d started from the menu %" PRId64 " times, cleared %" PRId64 " times\n",
                      stage + 1, f.stagesStarted[size_t(stage)], f.stagesCleared[size_t(stage)]);
        text += line;
    }
    std::snprintf(line, sizeof line, "bosses beaten %" PRId64 ":", f.bossesBeaten);
    text += line;
    for (size_t k = 0; k < f.beatenByKind.size(); ++k) {
        std::snprintf(line, sizeof line, " %s %" PRId64 "%s", kBossKinds[k].name, f.beatenByKind[k],
                      k + 1 < f.beatenByKind.size() ? "," : "\n");
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "game overs %" PRId64 ", endings %" PRId64 ", deaths %" PRId64 ", bombs %" PRId64 ", extend rows %" PRId64 ", extends %" PRId64 ", pauses %" PRId64 "\n",
                  f.gameOvers, f.endings, f.deaths, f.bombs,
                  f.extendRows, f.extends, f.pauses);
    text += line;
    if (!f.firstViolation.empty()) {
        std::snprintf(line, sizeof line, "STATE OUTSIDE THE RULES at frame %" PRId64 ": ", f.violationFrame);
        text += line + f.firstViolation + "\n";
    }
    return text;
}

}  // namespace random_play
