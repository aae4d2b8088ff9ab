#pragma once
// The whole game as the autopilot of the tests plays it (the seed of the
// whole-game test), played once per benchmark program in this process without
// pixels, with the frames the goals name picked out of it: the state before
// each of them and its keys, so that a benchmark can run and draw that very
// frame again and again.
//
// The frames:
// - the title screen;
// - the stage 1 boss in its last phase (phase 2), its busiest frame;
// - the final boss's last life bar (phase 6), its busiest frame;
// - stage 4's frost storm, the frame of the most bullets of stage 4;
// - the heaviest frame to draw of the whole play (most bullets, items,
//   effects and enemies together).
// Each is replayed from the state before it, with the kit's key counters as
// they were (the kit's other state, such as the text cache, stays warm).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "tests/autopilot.h"
#include "tests/in_process_support.h"

namespace whole_game {

constexpr uint32_t kSeed = 2;  // the whole-game test's seed
constexpr int64_t kFrameLimit = 200000;

// One frame of the play: the state before it and its keys.
struct Frame {
    int64_t index = -1;
    int bullets = 0;
    int weight = 0;  // what it costs to draw, roughly: sprites of every pool
    autopilot::Keys keys = 0;
    int keyCounters[9] = {};  // GetKeyCount of the game's keys, in kKeyNames order
    GameState before{};
    bool Found() const { return index >= 0; }
};

struct Play {
    std::vector<autopilot::Keys> keys;  // every frame's
    Frame title, stageOneBoss, finalBossLastBar, frostStorm, heaviest;
};

inline int CountBullets() {
    int n = 0;
    for (const Bullet& b : BulletPool) n += b.active != 0;
    return n;
}

inline int DrawWeight() {
    int n = CountBullets();
    for (const Item& item : ItemPool) n += item.active != 0;
    for (const Effect& effect : EffectPool) n += effect.life > 0;
    for (const Enemy& enemy : EnemyPool) n += enemy.hitPoints != 0;
    return n;
}

inline bool BossInPhase(int kind, int phase) {
    for (const Boss& boss : BossPool) {
        if (boss.kind == kind && boss.phase == phase && boss.hitPoints > 0) return true;
    }
    return false;
}

// Keeps the frame when it beats what is kept by `score`.
inline void Keep(Frame& kept, int64_t index, autopilot::Keys keys, const int* counters, const GameState& before,
                 int score) {
    if (kept.Found() && score <= kept.weight) return;
    kept.index = index;
    kept.weight = score;
    kept.bullets = CountBullets();
    kept.keys = keys;
    for (int i = 0; i < 9; ++i) kept.keyCounters[i] = counters[i];
    kept.before = before;
}

// Sets the kit's key counters as they were in the frame, so that running it
// again sees the same presses.
inline void RestoreKeys(const Frame& frame) {
    for (int i = 0; i < 9; ++i) KitTestingSetKeyCounter(autopilot::kKeyNames[i].code, frame.keyCounters[i]);
}

// Plays the game headless in a scratch directory (the game writes save.sav
// in its working directory), the kit started on SDL's software renderer.
inline Play PlayWholeGame() {
    Play play;
    char directory[] = "/tmp/sora-bench-play-XXXXXX";
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0) return play;
    KitPreloadImages();
    if (!KitTestingStartHeadless()) return play;
    StartGameInProcess(kSeed);
    autopilot::Pilot pilot;
    static GameState before;
    for (int64_t frame = 0; frame < kFrameLimit; ++frame) {
        const autopilot::Keys keys = autopilot::ChooseKeys(pilot);
        play.keys.push_back(keys);
        bool down[kKeyCodeCount] = {};
        autopilot::KeysToCodes(keys, down);
        KitRefreshKeys(down);
        int counters[9];
        for (int i = 0; i < 9; ++i) counters[i] = GetKeyCount(autopilot::kKeyNames[i].code);
        KitSetRasterise(false);
        before = Game;
        KitBeginFrame();
        const bool quit = GameFrame() != 0;
        KitEndFrame();
        if (quit) break;
        const int scene = before.SceneId;
        if (scene == 0 && frame == 10) Keep(play.title, frame, keys, counters, before, 1);
        if (scene == 2 && BossInPhase(7, 2)) Keep(play.stageOneBoss, frame, keys, counters, before, DrawWeight());
        if (scene == 10 && BossInPhase(17, 6)) Keep(play.finalBossLastBar, frame, keys, counters, before, DrawWeight());
        if (scene == 7 || scene == 8) Keep(play.frostStorm, frame, keys, counters, before, CountBullets());
        if (scene >= 1 && scene <= 10) Keep(play.heaviest, frame, keys, counters, before, DrawWeight());
    }
    EndGameInProcess();
    KitTestingStop();
    std::string command = std::string("rm -rf '") + directory + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", directory);
    return play;
}

inline const Play& TheWholeGame() {
    static const Play* play = new Play(PlayWholeGame());
    return *play;
}

}  // namespace whole_game
