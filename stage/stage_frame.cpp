// One frame of play: every pool updated (held while paused) and drawn in a
// fixed order, the end of the scene and what follows it, the fades, the side
// panel and the pause menu.
#include "stage/stage_frame.h"

#include <algorithm>

#include "bosses/boss_control.h"
#include "enemies/dialogues.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/panel.h"
#include "stage/player.h"
#include "stage/shots.h"

namespace {

constexpr int kFadeFrames = 100;
constexpr int kNoMissRecord = 10;

bool AnyoneAlive() {
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints > 0) return true;
    }
    for (const Boss& boss : BossPool) {
        if (boss.hitPoints > 0) return true;
    }
    return false;
}

// How each stage scene ends once nobody is left: a road scene after its
// clock, a boss scene when its boss has beaten enough phases. The stage 1
// boss sits in slot 0 and its scene also waits out a short clock; its phase
// is checked too, because a bar emptied in one frame of many hits leaves
// nobody alive until the next frame revives the boss, and that frame must
// not record the stage as cleared. The road scenes with a mid-boss (slot 0
// in scene 3, slot 1 in scene 9) wait for its last phase for the same
// reason: the gap frame would start the dialogue's wait and clear the
// bullets while the mid-boss revives.
struct SceneEnd {
    int clockAfter;  // the clock must pass this; -1: no clock
    int bossSlot;    // whose phase decides; -1: none
    int phaseAtLeast;
};
constexpr SceneEnd kSceneEnds[] = {
    {-1, -1, 0},    // 0 is not a stage scene
    {1800, -1, 0},  // 1
    {100, 0, 2},    // 2
    {1800, 0, 1},   // 3
    {-1, 1, 2},     // 4
    {1800, -1, 0},  // 5
    {-1, 1, 2},     // 6
    {3200, -1, 0},  // 7
    {-1, 1, 4},     // 8
    {1000, 1, 1},   // 9
    {-1, 1, 6},     // 10
};

using DialogueScene = void (*)();
constexpr DialogueScene kDialogues[] = {
    RunDialogue1, RunDialogue2, RunDialogue3, RunDialogue4, RunDialogue5,
};

bool IsRoadScene(int scene) { return scene % 2 == 1; }

// The best record is the spare lives left at the clear and never goes down;
// a clear without a lost life stores 10.
void RecordClear(int stage) {
    int& best = SaveData.best[stage - 1];
    best = std::max(best, PlayerState.Lives);
    if (PlayerState.Deaths == 0) best = kNoMissRecord;
    SaveData.cleared[stage - 1] = 1;
}

void RunEndAction() {
    const int scene = SceneId;
    if (scene < 1 || scene > 10) return;
    const int stage = (scene + 1) / 2;
    if (IsRoadScene(scene)) {
        kDialogues[stage - 1]();
        return;
    }
    // The result is recorded before the fade: on its last frame after the
    // final stage the fade resets the run, and the record must be the
    // player's, not a fresh run's.
    RecordClear(stage);
    ClearFade();
    if (scene == 10) {
        EndingFlag = 1;
        DialoguePage = 0;
    }
}

// Opacity of a veil that grows by 6 per frame from its start.
int VeilAlpha(int since) { return std::clamp(6 * since, 0, 255); }

// The contact tests of the frame and the effect countdown, after every pool
// has moved.
void CheckContactsAndCountDownEffects() {
    CheckEnemyContact();
    CheckShotsVsEnemies();
    CheckShotsVsBosses();
    CheckBulletsVsPlayer();
    CheckItemPickup();
    UpdateEffects();
}

// Every pool in its fixed order, each updated (held while paused) and then
// drawn, so a paused game keeps showing its last state. The draws belong to
// the frame as much as the updates: the player's hit-box marker takes its
// colours from Random.
struct PoolStep {
    void (*update)();
    void (*draw)();
};
constexpr PoolStep kPoolSteps[] = {
    {UpdatePlayer, DrawPlayer},   {UpdateShots, DrawShots},
    {UpdateEnemies, DrawEnemies}, {UpdateBosses, DrawBosses},
    {UpdateBullets, DrawBullets}, {UpdateItems, DrawItems},
    {CheckContactsAndCountDownEffects, DrawEffects},
};

void UpdateAndDrawPools(bool paused) {
    for (const PoolStep& step : kPoolSteps) {
        if (!paused) step.update();
        step.draw();
    }
    DrawHitBoxMarker();
}

void RunPause() {
    // The menu opens on the frame Esc goes down and is drawn at once; Esc
    // does nothing while it is open.
    if (Pressed(kKeyEsc) && PauseFlag == 0) {
        MenuCursor = 0;
        PauseFlag = 1;
        RunPauseMenu();
    } else if (PauseFlag >= 1) {
        RunPauseMenu();
    }
}

}  // namespace

void StageFrame() {
    const bool paused = PauseFlag >= 1;
    UpdateAndDrawPools(paused);

    // The end checks run while paused too; they read the clock before it
    // advances.
    const bool ended = SceneEnded() == 1;
    if (ended && EndClock == 0) EndClock = StageClock;
    if (PlayerState.Lives == -1 && GameOverClock == 0) GameOverClock = StageClock;

    if (!paused) {
        StageClock += 1;
        // The end action runs on every unpaused frame while the end holds.
        if (ended) {
            PlayerState.Invulnerability = 1;
            RunEndAction();
        }
    }
    // Drawn while paused as well, without growing, since the clock stands.
    if (GameOverClock != 0) GameOverFade();

    DrawSidePanel();
    RunPause();
}

void UpdatePools() {
    for (const PoolStep& step : kPoolSteps) step.update();
}

int SceneEnded() {
    if (AnyoneAlive()) return 0;
    if (SceneId < 1 || SceneId > 10) return 0;
    const SceneEnd& end = kSceneEnds[SceneId];
    if (end.clockAfter >= 0 && StageClock <= end.clockAfter) return 0;
    if (end.bossSlot >= 0 && BossPool[end.bossSlot].phase < end.phaseAtLeast) return 0;
    return 1;
}

void ClearFade() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(VeilAlpha(StageClock - EndClock), 255, 255, 255));
    if (StageClock < EndClock + kFadeFrames) return;
    if (EndingFlag) {
        ResetStage();  // also clears EndingFlag
        SceneId = kSceneEnding;
    } else {
        StageClock = 0;
        SceneId = kSceneStageClear;
    }
}

void GameOverFade() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(VeilAlpha(StageClock - GameOverClock), 120, 100, 100));
    if (StageClock < GameOverClock + kFadeFrames) return;
    StageClock = 0;
    SceneId = kSceneGameOver;
}
