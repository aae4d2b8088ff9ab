// The player's shots and the contact tests of the player's side: enemies
// touching the player, shots against small enemies and against bosses.
#include "stage/shots.h"

#include <cmath>

#include "bosses/boss_control.h"
#include "generated/asset_ids.h"
#include "enemies/enemies.h"
#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/items.h"
#include "stage/pixels.h"
#include "stage/player.h"

namespace {

constexpr double kShotSpeed = 20;
constexpr double kShotHalfWidth = 16;
constexpr double kTargetHalfWidth = 72;  // small enemies and bosses alike
constexpr double kEnemyBodyHalfWidth = 16;

ContactBox ShotBox(const Shot& shot) { return BoxAround(shot.x, shot.y, kShotHalfWidth); }

}  // namespace

void SpawnShot(int x, int y, double angle) {
    for (Shot& shot : ShotPool) {
        if (shot.active != 0) continue;
        shot.active = 1;
        shot.x = x;
        shot.y = y;
        shot.angle = angle;
        return;
    }
}

void UpdateShots() {
    for (Shot& shot : ShotPool) {
        if (shot.active != 1) continue;
        // Only leaving past the right edge or the top frees a shot that hits
        // nothing; the freed record still takes this frame's step.
        if (shot.x > 1056 || shot.y <= -100) shot.active = 0;
        shot.x += std::cos(shot.angle) * kShotSpeed;
        shot.y += std::sin(shot.angle) * kShotSpeed;
    }
}

void DrawShots() {
    for (const Shot& shot : ShotPool) {
        if (shot.active != 1) continue;
        // The source lies beyond the 32 x 32 picture; it repeats, so this is
        // the whole picture.
        DrawTextureCentered(RC_JIKIDAN, ToPixel(shot.x), ToPixel(shot.y), 192, 0, 32, 32, 0);
    }
}

void CheckEnemyContact() {
    if (PlayerState.Invulnerability != 0) return;
    const ContactBox player =
        BoxAround(PlayerState.PlayerX, PlayerState.PlayerY, kPlayerHitHalfWidth);
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints <= 0) continue;
        if (Touch(BoxAround(enemy.x, enemy.y, kEnemyBodyHalfWidth), player)) PlayerHit();
    }
}

void CheckShotsVsEnemies() {
    // Hits only ever kill enemies and never move one, so the living enemies
    // and their boxes are listed once, in slot order; each shot scans that
    // list, checking again that each is still alive. The same order and
    // results as scanning every slot for every shot.
    struct Target {
        int slot;
        ContactBox box;
    };
    Target living[kEnemyPoolSize];
    int livingCount = 0;
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& enemy = EnemyPool[slot];
        if (enemy.hitPoints > 0) {
            living[livingCount++] = {slot, BoxAround(enemy.x, enemy.y, kTargetHalfWidth)};
        }
    }
    for (Shot& shot : ShotPool) {
        if (shot.active <= 0) continue;
        const ContactBox shotBox = ShotBox(shot);
        // The scan goes on after the shot is spent: a shot overlapping several
        // enemies in one frame hits every one of them.
        for (int i = 0; i < livingCount; ++i) {
            if (!Touch(living[i].box, shotBox)) continue;
            const Enemy& enemy = EnemyPool[living[i].slot];
            if (enemy.hitPoints <= 0) continue;
            SpawnEffect(kEffectHitSpark, enemy.x, enemy.y);
            shot.active = 0;
            DamageEnemy(living[i].slot);
        }
    }
}

void CheckShotsVsBosses() {
    for (Shot& shot : ShotPool) {
        if (shot.active <= 0) continue;
        for (int slot = 0; slot < kBossPoolSize; ++slot) {
            const Boss& boss = BossPool[slot];
            if (boss.hitPoints <= 0) continue;
            if (!Touch(BoxAround(boss.x, boss.y, kTargetHalfWidth), ShotBox(shot))) continue;
            // The spark is at the shot; a shielded boss absorbs the shot.
            SpawnEffect(kEffectHitSpark, shot.x, shot.y);
            shot.active = 0;
            if (boss.shieldTime == 0) DamageBoss(slot);
        }
    }
}
