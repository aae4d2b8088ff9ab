#include "enemies/enemies.h"

#include <cmath>

#include "bosses/boss_control.h"
#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/pixels.h"
#include "stage/play_field.h"

namespace {

// Every dropped item is first thrown upwards.
constexpr double kDropSpeed = -10.0;

// The field an enemy may be in; leaving it frees the slot silently.
constexpr double kFieldLeft = kPlayFieldLeft;
constexpr double kFieldRight = kPlayFieldRight;
constexpr double kFieldTop = -100;
constexpr double kFieldBottom = 868;

double AimAtPlayer(const Enemy& enemy) {
    return std::atan2(PlayerState.PlayerY - enemy.y, PlayerState.PlayerX - enemy.x);
}

// Bullets start at the enemy's centre, truncated to whole pixels.
void Fire(const Enemy& enemy, BulletVolley& volley, int bulletKind, double speed, double angle) {
    SpawnVolleyBullet(volley, bulletKind, ToPixel(enemy.x), ToPixel(enemy.y), speed, angle);
}

void Move(Enemy& enemy) {
    enemy.x += std::cos(enemy.angle) * enemy.speed;
    enemy.y += std::sin(enemy.angle) * enemy.speed;
}

// ---- Firing and movement, one function per family of kinds ----

void RedFairy(Enemy& e, BulletVolley& v) {  // 21: aimed shots while braking hard
    if (e.age % 40 == 0) Fire(e, v, 64, 5.0, AimAtPlayer(e));
    Move(e);
    e.speed *= 0.92;
}

// 24 and 25 fire sideways or ahead by fireTurn once they have settled.
void BlueFairyFire(const Enemy& e, BulletVolley& v) {
    if (e.age % 10 == 0 && e.age > 100) {
        Fire(e, v, 70, 7.0, e.angle + e.fireTurn * kHalfPi - kHalfPi);
    }
}

void CurvingBlueFairy(Enemy& e, BulletVolley& v) {  // 24
    BlueFairyFire(e, v);
    Move(e);
    e.speed *= 0.95;
    e.angle += 0.01;
}

void StraightBlueFairy(Enemy& e, BulletVolley& v) {  // 25
    BlueFairyFire(e, v);
    Move(e);
    e.speed *= 0.97;
}

// 28 shoots along its old heading, then turns to the player; it moves for
// half of every 60 updates and hovers the other half.
void StalkingGreenFairy(Enemy& e, BulletVolley& v) {
    if (e.age % 30 == 0) {
        Fire(e, v, 70, e.speed + 3.0, e.angle);
        e.angle = AimAtPlayer(e);
    }
    if (e.age % 60 < 30) Move(e);
}

void MineLayingFairy(Enemy& e, BulletVolley& v) {  // 30, 32, 33, 34: drop resting bursts
    if (e.age % 30 == 0 && e.age > 50) Fire(e, v, 100, 0, 0);
    Move(e);
}

// 31: a seven-way fan at a random heading, and a spray of random glows.
void FanFairy(Enemy& e, BulletVolley& v) {
    if (e.age % 30 == 0) {
        const int r = Random();
        for (int i = 0; i < 7; ++i) Fire(e, v, 73, 5.0, (i - 3) / 18.0 + r / 1000.0);
    }
    if (e.age % 2 == 0 && e.age > 40) {
        const int kind = 81 + Random() % 4;  // drawn before the angle
        Fire(e, v, kind, 3.5, Random() / 1000.0);
    }
    Move(e);
}

void SlowAimingFairy(Enemy& e, BulletVolley& v, int bulletKind) {  // 36 (76) and 37 (91)
    if (e.age % 100 == 0) Fire(e, v, bulletKind, 2.0, AimAtPlayer(e));
    Move(e);
}

// 38: comes to rest and drifts upwards; fires in the last 90 of every 120.
void DriftingFairy(Enemy& e, BulletVolley& v) {
    const int m = e.age % 120;
    if (m >= 30) {
        if (m <= 70 && e.age % 40 == 0) Fire(e, v, 75, 4.0, AimAtPlayer(e));
        if (m > 30 && e.age % 50 == 0) {
            const double a = AimAtPlayer(e);
            const double f = (e.age - 30) * kPi / 300;
            Fire(e, v, 75, 3.0, a + f);
            Fire(e, v, 75, 3.0, a - f);
            Fire(e, v, 75, 2.0, a + f);
            Fire(e, v, 75, 2.0, a - f);
        }
    }
    e.x += std::cos(e.angle) * e.speed;
    e.y += std::sin(e.angle) * e.speed - 0.05;
    e.speed *= 0.98;
}

// 42: aimed volleys of one, two, three and four bullets, 10 updates apart.
void BurstFairy(Enemy& e, BulletVolley& v) {
    const int m = e.age % 80;
    if (m % 10 == 0 && m <= 30) {
        const int count = m / 10 + 1;
        const double centre = (count - 1) / 2.0;  // 0, 0.5, 1, 1.5
        const double a = AimAtPlayer(e);
        for (int i = 0; i < count; ++i) Fire(e, v, 72, 5.0, a - (i - centre) * kPi / 24);
    }
    Move(e);
}

// 43, 44: three upward fans per 80 updates, accelerating without limit.
void RisingFanFairy(Enemy& e, BulletVolley& v) {
    const int m = e.age % 80;
    if ((m == 51 || m == 60 || m == 70) && e.age > 50) {
        for (int i = 0; i < 4; ++i) {
            const double angle = (i - 1.5) * 0.4 - kHalfPi;
            SpawnVolleyTimedBullet(v, 92, 0, ToPixel(e.x), ToPixel(e.y), 2.0, angle);
        }
    }
    e.speed *= 1.01;
    Move(e);
}

// 45: a trail of falling bullets below it.
void RainFairy(Enemy& e, BulletVolley& v) {
    if (e.age % 6 == 0) {
        SpawnVolleyBullet(v, 90, ToPixel(e.x), ToPixel(e.y + Random() % 100), 0, -kHalfPi);
    }
    Move(e);
}

void FireAndMove(Enemy& e, BulletVolley& v) {
    switch (e.kind) {
        case 21: RedFairy(e, v); break;
        case 24: CurvingBlueFairy(e, v); break;
        case 25: StraightBlueFairy(e, v); break;
        case 28: StalkingGreenFairy(e, v); break;
        case 30: case 32: case 33: case 34: MineLayingFairy(e, v); break;
        case 31: FanFairy(e, v); break;
        case 36: SlowAimingFairy(e, v, 76); break;
        case 37: SlowAimingFairy(e, v, 91); break;
        case 38: DriftingFairy(e, v); break;
        case 42: BurstFairy(e, v); break;
        case 43: case 44: RisingFanFairy(e, v); break;
        case 45: RainFairy(e, v); break;
        default: break;  // no other kind is ever created
    }
}

bool OutsideField(const Enemy& e) {
    return e.x < kFieldLeft || e.x > kFieldRight || e.y < kFieldTop || e.y > kFieldBottom;
}

// ---- Pictures ----

// Each kind animates through three consecutive textures from the first of
// its group.
struct EnemyLook {
    int kind;
    int group;
    int size;
    bool animatesWhileFrozen;
    bool facesHeading;  // the 64-pixel fairies look the way they fly
};

constexpr EnemyLook kLooks[] = {
    {21, RC_FAILY_R1, 96, false, false},  {24, RC_FAILY_B1, 96, false, false},
    {25, RC_FAILY_B1, 96, false, false},  {28, RC_FAILY_G1, 96, false, false},
    {30, RC_FAILY_H1, 96, false, false},  {31, RC_FAILY_H1, 96, false, false},
    {32, RC_FAILY_H1, 96, false, false},  {33, RC_FAILY_P1, 96, false, false},
    {34, RC_FAILY_P1, 96, false, false},  {36, RC_MFAILY_R1, 64, true, true},
    {37, RC_MFAILY_R1, 64, true, true},   {38, RC_MFAILY_R1, 64, true, true},
    {42, RC_MFAILY_G1, 64, false, true},  {43, RC_MFAILY_G1, 64, false, true},
    {44, RC_MFAILY_G1, 64, false, true},  {45, RC_MFAILY_H1, 64, false, true},
};

const EnemyLook* FindLook(int kind) {
    for (const EnemyLook& look : kLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

// The pictures face left; they are mirrored for fairies flying rightwards.
int FacingFlags(double angle) {
    if (std::fabs(angle) < kHalfPi) return 1;
    const double r = ModFive(angle);
    return (r > 4.712388 && r < kTwoPi) ? 1 : 0;
}

// ---- Death drops ----

void DropMini(double x, double y) { SpawnItem(kItemMiniExtend, x, y, kDropSpeed); }

// A mini item in a square of side `spread` around a point `rise` below the
// enemy; the height is drawn before the column.
void DropMiniAround(const Enemy& e, int spread, double rise) {
    const double y = e.y + rise + Random() % spread - spread / 2;
    const double x = e.x + Random() % spread - spread / 2;
    DropMini(x, y);
}

// At most one mini item at the centre, on an odd first draw.
void DropCoinToss(const Enemy& e) {
    int count = 0;
    int bound = Random() % 2;
    while (count < bound) {
        DropMini(e.x, e.y);
        count += 1;
        bound = Random() % 2;
    }
}

// Items while the count stays below a bound drawn afresh after each one.
void DropShower(const Enemy& e, int spread, double rise) {
    if (Random() % 20 > 0) {
        int count = 0;
        do {
            DropMiniAround(e, spread, rise);
            count += 1;
        } while (count < Random() % 20);
    }
}

void DropItems(const Enemy& e) {
    switch (e.kind) {
        case 21: case 24: case 25: case 28:
            for (int i = 0; i < 4; ++i) DropMiniAround(e, 100, 100);
            break;
        case 30: case 31: case 32:
            DropMiniAround(e, 160, -100);
            break;
        case 33: case 34:
            // A rain of items near the top of the screen, wherever it died.
            for (int i = 0; i < 100; ++i) {
                const double y = Random() % 300 - 50;
                const double x = e.x + Random() % 300 - 100;
                DropMini(x, y);
            }
            break;
        case 36: case 42: case 43: case 44:
            DropCoinToss(e);
            break;
        case 37:
            if (Random() % 20 == 0) {
                SpawnItem(kItemOneUp, e.x, e.y, kDropSpeed);
            } else {
                DropShower(e, 100, 100);
            }
            break;
        case 38:
            DropShower(e, 160, -100);
            break;
        case 45:
            for (int i = 0; i < 7; ++i) {
                const double y = 100 + Random() % 160;
                const double x = e.x + Random() % 160;
                DropMini(x, y);
            }
            break;
        default:
            break;
    }
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kEnemyPoolSize; }

}  // namespace

int FindFreeEnemySlot() {
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        if (EnemyPool[slot].hitPoints == 0) return slot;
    }
    return -1;
}

void UpdateEnemies() {
    // Enemies only ever add bullets, so one search for free bullet slots
    // serves the whole pass: each bullet still takes the first free slot,
    // and a crowd firing into a full pool does not rescan it bullet by bullet.
    BulletVolley volley{};
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& enemy = EnemyPool[slot];
        if (enemy.hitPoints >= 1 && enemy.freezeTime == 0) RunEnemyPattern(slot, volley);
    }
    // Dead records thaw too, so a bomb's freeze never outlives its 120 frames.
    for (Enemy& enemy : EnemyPool) {
        if (enemy.freezeTime > 0) enemy.freezeTime -= 1;
    }
}

void RunEnemyPattern(int slot) {
    BulletVolley volley{};
    RunEnemyPattern(slot, volley);
}

void RunEnemyPattern(int slot, BulletVolley& volley) {
    if (!ValidSlot(slot)) return;
    Enemy& enemy = EnemyPool[slot];
    FireAndMove(enemy, volley);
    enemy.age += 1;
    if (OutsideField(enemy)) enemy.hitPoints = 0;  // gone: no burst, no drops
}

EnemyPicture PickEnemyPicture(const Enemy& enemy) {
    const EnemyLook* look = FindLook(enemy.kind);
    if (!look) return {0, 0, 0};
    const bool still = enemy.freezeTime > 0 && !look->animatesWhileFrozen;
    if (still) return {look->group, look->size, 0};
    const int frame = (StageClock / 10) % 3;
    const int flags = look->facesHeading ? FacingFlags(enemy.angle) : 0;
    return {look->group + frame, look->size, flags};
}

void DrawEnemies() {
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints < 1) continue;
        const EnemyPicture picture = PickEnemyPicture(enemy);
        if (picture.texture == 0) continue;
        DrawTextureCentered(picture.texture, ToPixel(enemy.x), ToPixel(enemy.y), 0, 0, picture.size,
                            picture.size, picture.flags);
    }
}

void DamageEnemy(int slot) {
    if (!ValidSlot(slot)) return;
    Enemy& enemy = EnemyPool[slot];
    // A frozen fairy is brittle: every shot counts twice.
    enemy.hitPoints -= enemy.freezeTime > 0 ? 2 * ShotDamage : ShotDamage;
    if (enemy.hitPoints > 0) return;
    // The record keeps its hitPoints: below 0 it holds the slot until the
    // next stage reset, exactly 0 frees it at once.
    SpawnEffect(kEffectNova, enemy.x, enemy.y);
    DropItems(enemy);
}
