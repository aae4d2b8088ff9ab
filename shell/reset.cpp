// The start-of-stage reset: every change of stage and every return to the
// title goes through it. It leaves the game at the title; callers that want
// another scene assign SceneId afterwards.
#include "shell/reset.h"

#include "bosses/boss_control.h"
#include "shell/game.h"
#include "shell/game_state.h"

void ResetPlayerAndPools() {
    PlayerState.PlayerX = 512.0;
    PlayerState.PlayerY = 668.0;
    PlayerState.DeathTimer = 0;
    PlayerState.Dying = 0;
    PlayerState.Deaths = 0;
    PlayerState.Extends = 0;
    PlayerState.Invulnerability = 0;
    PlayerState.Lives = 2;
    PlayerState.Bombs = 1;

    for (Shot& shot : ShotPool) shot = Shot{};
    for (Enemy& enemy : EnemyPool) enemy = Enemy{};
    for (Item& item : ItemPool) item = Item{};
    FreeSlots.item = 0;
    // Bullets are only marked free; a later spawn inherits what the spawn
    // does not write (a bullet's size and timer).
    for (Bullet& bullet : BulletPool) bullet.active = 0;

    SceneId = kSceneTitle;
    StageClock = 0;
    EndClock = 0;
    GameOverClock = 0;
    DialoguePage = 0;
    PauseFlag = 0;
}

void ResetStage() {
    ResetPlayerAndPools();
    PlayerState.MiniCount = 0;
    // A boss slot keeps its speed and freeze: a boss placed into a slot still
    // frozen from a bomb starts frozen.
    for (int slot = 0; slot < kBossPoolSize; ++slot) ClearBoss(slot);
    // Effects, like bullets, are only marked free.
    for (Effect& effect : EffectPool) effect.life = 0;
    FreeSlots.effect = 0;
    ShotDamage = 3;
    EndingFlag = 0;
    LaunchFade = 0;
    // Charge, BombCooldown, MenuCursor, QuitFlag and SaveData carry over.
}

void ReturnToTitle() {
    ResetStage();
    MenuCursor = 0;
}
