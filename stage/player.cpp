// The player's fairy: movement, the normal shot, the charge burst, bombs,
// hits, lives and extends, and its sprite.
#include "stage/player.h"

#include <cmath>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/pixels.h"
#include "stage/play_field.h"
#include "stage/shots.h"

namespace {

constexpr int kFullCharge = 100;
constexpr int kBombCooldownFrames = 60;
constexpr int kDyingFrames = 20;
constexpr int kExtendPoints = 100;

// The two side volleys lean a twenty-fourth of a half turn outwards.
constexpr double kStraightUp = -kHalfPi;
constexpr double kRightLean = -kHalfPi + kPi / 24;
constexpr double kLeftLean = -kHalfPi - kPi / 24;

// The invulnerability disc is laid over the sky, not added to it: added light
// turned pale skies and the extend flash into one white, where the player and
// the bullets near it were lost. A translucent pale blue never goes past it.
constexpr uint32_t kInvulnerabilityDisc = 0x44D8ECFFu;

// The hit-box marker keeps its random colours where the rules draw them, but
// is painted once the bullets and items are on the screen, inside a white
// ring and a dark rim, so it is seen on every sky and in the thickest storm.
constexpr int kMarkerRadius = 6, kMarkerRingRadius = 8, kMarkerRimRadius = 10;
constexpr uint32_t kMarkerRing = 0xFFFFFFFFu, kMarkerRim = 0xFF0D1E46u;
struct PendingMarker {
    bool pending;
    int x, y;
    uint32_t colour;
};
PendingMarker gMarker{};

int Key(int code) { return GetKeyCount(code); }

double StepLength() {
    const double base = Key(kKeyLeftShift) > 0 ? 4.0 : 8.0;
    // The reduction looks only at which counters are non-zero: a key released
    // last frame (-1) counts, and opposite keys held together count too.
    const bool vertical = Key(kKeyUp) != 0 || Key(kKeyDown) != 0;
    const bool horizontal = Key(kKeyRight) != 0 || Key(kKeyLeft) != 0;
    return vertical && horizontal ? base / std::sqrt(2.0) : base;
}

void Move() {
    const double step = StepLength();
    if (Key(kKeyLeft) > 0) PlayerState.PlayerX -= step;
    if (Key(kKeyRight) > 0) PlayerState.PlayerX += step;
    if (Key(kKeyUp) > 0) PlayerState.PlayerY -= step;
    if (Key(kKeyDown) > 0) PlayerState.PlayerY += step;
}

void FireNormalShot() {
    if (Key(kKeyZ) <= 2 || StageClock % 3 != 0) return;
    const double x = PlayerState.PlayerX;
    const double y = PlayerState.PlayerY;
    SpawnShot(ToPixel(x - 10), ToPixel(y - 48), kStraightUp);
    SpawnShot(ToPixel(x + 10), ToPixel(y - 48), kStraightUp);
    SpawnShot(ToPixel(x + 32), ToPixel(y + 32), kRightLean);
    SpawnShot(ToPixel(x - 32), ToPixel(y + 32), kLeftLean);
}

// Offsets per step i of the burst's six columns: (dx, dy) multiplied by i.
struct BurstColumn {
    int dx;
    int dy;
};
constexpr BurstColumn kBurstColumns[] = {
    {20, 22}, {-17, 2}, {30, 21}, {-20, 22}, {17, 2}, {-30, 21},
};

void FireChargeBurst() {
    const double x = PlayerState.PlayerX;
    const double y = PlayerState.PlayerY;
    for (int i = 0; i <= 6; ++i) {
        for (const BurstColumn& column : kBurstColumns) {
            SpawnShot(ToPixel(x + column.dx * i), ToPixel(y + column.dy * i), kStraightUp);
        }
    }
    PlayerState.Charge = 0;
    PlayerState.Invulnerability = 15;
}

void UpdateCharge() {
    // The gauge fills only while Z is up; the release frame (-1) adds nothing.
    if (Key(kKeyZ) == 0 && PlayerState.Charge < kFullCharge) PlayerState.Charge += 1;
    if (Key(kKeyZ) == 1 && PlayerState.Charge == kFullCharge) FireChargeBurst();
    if (Key(kKeyZ) == 1) PlayerState.Charge = 0;
}

void UpdateBomb() {
    if (Key(kKeyX) == 1 && PlayerState.Bombs > 0 && PlayerState.BombCooldown == 0) {
        PlayerState.BombCooldown = kBombCooldownFrames;
        FireBomb();
    }
    if (PlayerState.BombCooldown > 0) PlayerState.BombCooldown -= 1;
}

void ThrowExtendRow() {
    if (Key(kKeyL) != 1) return;
    for (int d = -50; d <= 40; d += 10) {
        SpawnItem(kItemMiniExtend, PlayerState.PlayerX - d, PlayerState.PlayerY - 200, -10);
    }
}

// With one or no spare life left, extend points come by themselves.
void GrantAutomaticPoints() {
    int popUp = 0;
    if (PlayerState.Lives == 0 && StageClock % 15 == 0) popUp = kEffectCountPopUp;
    if (PlayerState.Lives == 1 && StageClock % 30 == 0) popUp = kEffectShortCountPopUp;
    if (popUp == 0) return;
    PlayerState.MiniCount += 1;
    SpawnEffect(popUp, PlayerState.PlayerX + 70, PlayerState.PlayerY - 70);
}

void RunDyingCountdown() {
    if (PlayerState.DeathTimer > 0 && PlayerState.Dying == 1) PlayerState.DeathTimer -= 1;
    if (PlayerState.DeathTimer <= 0 && PlayerState.Dying == 1) LoseLife();
}

void KeepInField() {
    if (PlayerState.PlayerX < kPlayFieldLeft) {
        PlayerState.PlayerX = kPlayFieldLeft;
    } else if (PlayerState.PlayerX > kPlayFieldRight) {
        PlayerState.PlayerX = kPlayFieldRight;
    }
    if (PlayerState.PlayerY < 0) {
        PlayerState.PlayerY = 0;
    } else if (PlayerState.PlayerY + 96 > 868) {
        PlayerState.PlayerY = 772;
    }
}

void FreezeEnemies() {
    for (Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints <= 0) continue;
        // The bomb's damage bypasses DamageEnemy: an enemy it kills simply
        // vanishes, without a death burst or drops.
        enemy.hitPoints -= 10;
        enemy.freezeTime = 120;
        SpawnEffect(kEffectIceCrystal + Random() % 3, enemy.x, enemy.y);
    }
}

void ShatterBullets() {
    for (const Bullet& bullet : BulletPool) {
        if (bullet.active == 1) SpawnEffect(kEffectSmallIceBreak, bullet.x, bullet.y);
    }
    for (int slot = 0; slot < kBulletPoolSize; ++slot) ClearBullet(slot);
}

void FreezeBosses() {
    for (Boss& boss : BossPool) {
        if (boss.hitPoints <= 0) continue;
        if (boss.hitPoints > 250) {
            boss.hitPoints -= 100;
        } else {
            boss.hitPoints = 0;
        }
        boss.freezeTime = 120;
        SpawnEffect(kEffectIceCrystal + Random() % 3, boss.x, boss.y);
    }
}

// The sprite's three pictures cycle 1, 2, 3, 2 every 10 frames.
constexpr int kSpriteCycle[] = {RC_HERO1, RC_HERO2, RC_HERO3, RC_HERO2};

}  // namespace

void UpdatePlayer() {
    Move();
    FireNormalShot();
    UpdateCharge();
    UpdateBomb();
    ThrowExtendRow();
    GrantAutomaticPoints();
    if (PlayerState.Invulnerability > 0) PlayerState.Invulnerability -= 1;
    RunDyingCountdown();
    if (PlayerState.MiniCount >= kExtendPoints) {
        GainExtend();
        PlayerState.MiniCount -= kExtendPoints;
    }
    KeepInField();
}

void DrawPlayer() {
    const int x = ToPixel(PlayerState.PlayerX);
    const int y = ToPixel(PlayerState.PlayerY);
    const int invulnerability = PlayerState.Invulnerability;
    if (invulnerability > 0) DrawCircle(x, y, invulnerability / 2 + 10, kInvulnerabilityDisc);
    // While invulnerable the sprite shows on every other frame.
    if (StageClock % 2 == 0 || invulnerability == 0) {
        DrawTextureCentered(kSpriteCycle[StageClock % 40 / 10], x, y, 0, 0, 96, 96, 0);
    }
    gMarker.pending = false;
    if (Key(kKeyLeftShift) >= 1) {
        // The hit-box marker flickers in random colours; the three values are
        // drawn red, green, blue in that order.
        const int red = Random() % 255;
        const int green = Random() % 255;
        const int blue = Random() % 255;
        gMarker = PendingMarker{true, x, y, MakeColor(192, red, green, blue)};
    }
}

void DrawHitBoxMarker() {
    if (!gMarker.pending) return;
    gMarker.pending = false;
    DrawCircle(gMarker.x, gMarker.y, kMarkerRimRadius, kMarkerRim);
    DrawCircle(gMarker.x, gMarker.y, kMarkerRingRadius, kMarkerRing);
    DrawCircle(gMarker.x, gMarker.y, kMarkerRadius, gMarker.colour);
}

void GainExtend() {
    PlayerState.Lives += 1;
    PlayerState.Extends += 1;
    PlayerState.Invulnerability = 240;
    SpawnEffect(kEffectExtend, 462, 100);
}

void PlayerHit() {
    SpawnEffect(kEffectHitBurst, PlayerState.PlayerX, PlayerState.PlayerY);
    // Further hits do not restart a running countdown.
    if (PlayerState.DeathTimer == 0) PlayerState.DeathTimer = kDyingFrames;
    PlayerState.Dying = 1;
}

void LoseLife() {
    PlayerState.Lives -= 1;
    PlayerState.Deaths += 1;
    PlayerState.PlayerX = 512;
    PlayerState.PlayerY = 668;
    PlayerState.Bombs = 1;
    PlayerState.DeathTimer = 0;
    PlayerState.Dying = 0;
    for (int slot = 0; slot < kBulletPoolSize; ++slot) ClearBullet(slot);
    PlayerState.Invulnerability = 150;
}

void FireBomb() {
    PlayerState.Invulnerability = 120;
    SpawnEffect(kEffectBombFlash, 0, 0);
    PlayerState.Bombs -= 1;
    // Counter-bomb: the hit is forgiven, but DeathTimer keeps its value, so a
    // later hit resumes the countdown from there.
    if (PlayerState.Dying == 1) {
        PlayerState.Dying = 0;
        SpawnEffect(kEffectCounterBomb, PlayerState.PlayerX, PlayerState.PlayerY - 70);
    }
    // Every item record, free or not, is set to fly to the player.
    for (Item& item : ItemPool) {
        item.homing = 1;
        item.speed = 15;
    }
    FreezeEnemies();
    ShatterBullets();
    FreezeBosses();
}
