// Enemy bullets: the spawn table, the behaviour of every kind, the bounds of
// the field, the pictures and the test against the player.
#include "stage/bullets.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/items.h"
#include "stage/pixels.h"
#include "stage/play_field.h"
#include "stage/player.h"

namespace {

// ---- What the spawn operations write, by kind ----
//
// Fields a kind does not set keep whatever the slot held: zero after a full
// clear, otherwise the value of the bullet that last used the slot.

constexpr int kKeep = -2147483647 - 1;    // field not written
constexpr int kArgument = -2147483647;    // the timer argument of SpawnTimedBullet

struct SpawnValues {
    int firstKind;
    int lastKind;
    int plainTimer;  // SpawnBullet
    int plainSize;
    int timedTimer;  // SpawnTimedBullet
    int timedSize;
};

constexpr SpawnValues kSpawnTable[] = {
    {61, 61, 70, 2, 70, 2},  // the re-aimers ignore the timer argument
    {63, 63, 70, 2, 70, 2},
    {64, 64, kKeep, 8, kArgument, 8},
    {85, 85, 90, kKeep, kArgument, kKeep},
    {86, 89, 60, kKeep, kArgument, kKeep},
    {96, 99, 70, kKeep, kArgument, 2},
    {100, 100, 120, 4, kArgument, 2},
    {104, 104, kKeep, 10, kArgument, 10},
};
constexpr SpawnValues kOtherKinds = {0, 0, kKeep, 2, kArgument, 2};

const SpawnValues& SpawnValuesOf(int kind) {
    for (const SpawnValues& values : kSpawnTable) {
        if (kind >= values.firstKind && kind <= values.lastKind) return values;
    }
    return kOtherKinds;
}

void Apply(int value, int argument, int& field) {
    if (value == kKeep) return;
    field = value == kArgument ? argument : value;
}

// The first free slot at or after the volley's place, which then moves past
// it (to the pool's end when none is free).
Bullet* TakeFreeSlot(BulletVolley& volley) {
    for (int slot = volley.nextSlot > 0 ? volley.nextSlot : 0; slot < kBulletPoolSize; ++slot) {
        if (BulletPool[slot].active != 0) continue;
        volley.nextSlot = slot + 1;
        return &BulletPool[slot];
    }
    volley.nextSlot = kBulletPoolSize;
    return nullptr;
}

Bullet* Launch(BulletVolley& volley, int kind, int x, int y, double speed, double angle) {
    Bullet* bullet = TakeFreeSlot(volley);
    if (!bullet) return nullptr;
    bullet->active = 1;
    bullet->x = x;
    bullet->y = y;
    bullet->kind = kind;
    bullet->speed = speed;
    bullet->angle = angle;
    return bullet;
}

double AimAtPlayer(const Bullet& bullet) {
    return std::atan2(PlayerState.PlayerY - bullet.y, PlayerState.PlayerX - bullet.x);
}

// ---- Behaviour per frame, by kind ----

void Straight(Bullet&) {}

// 61, 63: re-aim once at speed 4 when the timer runs out.
void ReAimOnce(Bullet& b) {
    if (b.timer == 1) {
        b.timer = 0;
        b.angle = AimAtPlayer(b);
        b.speed = 4;
    } else if (b.timer > 0) {
        b.timer -= 1;
    }
}

// 64: slows down without limit, comes to rest, then drifts backwards.
void SlowDown(Bullet& b) { b.speed -= 0.01; }
void Accelerate(Bullet& b) { b.speed += 0.07; }
void CurveRightFaster(Bullet& b) {
    b.angle += 0.02;
    b.speed += 0.05;
}
void CurveRight(Bullet& b) { b.angle += 0.01; }
void CurveLeftFaster(Bullet& b) {
    b.angle -= 0.02;
    b.speed += 0.1;
}
void SpeedUpByTwoPercent(Bullet& b) { b.speed *= 1.02; }

// 77: accelerates once its timer has run out (at once if spawned at 0).
void AccelerateLater(Bullet& b) {
    const int before = b.timer;
    b.timer -= 1;
    if (before <= 0) b.speed += 0.04;
}

// 85: waits, then drifts off in a random direction and speeds up to about 5.
void Scatter(Bullet& b) {
    b.timer -= 1;
    if (b.timer == 0) {
        b.speed = Random() / 40000.0;
        b.angle = Random() * kTwoPi / 1000;
    }
    if (b.timer < 0 && (b.timer > -10 || b.speed < 5)) b.speed += 0.2;
}

// 86-89: a coloured glow turns into a resting white one, which scatters.
void Seed(Bullet& b) {
    const int before = b.timer;
    b.timer -= 1;
    if (before != 0) return;
    SpawnBullet(85, ToPixel(b.x), ToPixel(b.y), 0, 0);
    b.active = 0;  // only the active word: the slot keeps the rest
}

// 90-94: falls faster and faster on top of its own motion.
void Fall(Bullet& b) {
    b.timer += b.timer < 30 ? 2 : 1;
    b.y += (b.timer - 2.5) / 7;
    b.speed += 0.05;
}

// 95: aims when its timer runs out, then dashes.
void AimAndDash(Bullet& b) {
    const int before = b.timer;
    b.timer -= 1;
    if (before == 0) b.angle = AimAtPlayer(b);
    if (b.timer <= 0) b.speed += 0.3;
}

// 96-99: brakes; once its vertical motion has nearly vanished it becomes an
// aiming dash bullet.
void Brake(Bullet& b) {
    b.speed -= 0.2;
    const int before = b.timer;
    b.timer -= 1;
    if (before > 0 || std::fabs(b.speed * std::sin(b.angle)) >= 0.5) return;
    SpawnTimedBullet(95, 60, ToPixel(b.x), ToPixel(b.y), 0, AimAtPlayer(b));
    ClearBullet(static_cast<int>(&b - BulletPool));
}

// 100: bursts into a ring of 24 small frost bullets.
void Burst(Bullet& b) {
    b.timer -= 1;
    if (b.timer > 0) return;
    for (int j = 0; j <= 23; ++j) {
        SpawnBullet(101, ToPixel(b.x), ToPixel(b.y), 4, j * kPi / 12);
    }
    b.active = 0;  // only the active word: the slot keeps the rest
}

// A ring of leaves around a random point near the storm.
void LeafRing(const Bullet& b, int count) {
    const int dx = Random() % 140 - 70;
    const int dy = Random() % 140 - 70;
    for (int n = 0; n < count; ++n) {
        SpawnBullet(102 + n % 2, ToPixel(b.x + dx), ToPixel(b.y + dy), 3,
                    2 * n * kPi / count);
    }
}

// 104: a slowing storm that sheds leaves, throws two rings and ends in a third.
void LeafStorm(Bullet& b) {
    b.timer -= 1;
    b.speed *= 0.97;
    if (b.timer >= 350 && b.timer <= 449 && StageClock % 4 == 0) {
        const int kind = 102 + Random() % 2;
        const double angle = Random() / 1000.0;
        SpawnBullet(kind, ToPixel(b.x), ToPixel(b.y), 2, angle);
    }
    if (b.timer == 120 || b.timer == 240) LeafRing(b, 20);
    if (b.timer == 0) {
        LeafRing(b, 30);
        SpawnEffect(kEffectNova, b.x, b.y);
        b = Bullet{};
    }
}

using Behaviour = void (*)(Bullet&);

struct BehaviourRange {
    int firstKind;
    int lastKind;
    Behaviour behaviour;
};

constexpr BehaviourRange kBehaviours[] = {
    {61, 61, ReAimOnce},        {63, 63, ReAimOnce},
    {64, 64, SlowDown},         {69, 69, Accelerate},
    {71, 71, CurveRightFaster}, {72, 72, CurveRight},
    {74, 74, CurveLeftFaster},  {75, 75, SpeedUpByTwoPercent},
    {77, 77, AccelerateLater},  {85, 85, Scatter},
    {86, 89, Seed},             {90, 94, Fall},
    {95, 95, AimAndDash},       {96, 99, Brake},
    {100, 100, Burst},          {104, 104, LeafStorm},
};

// Kinds at or beyond this number all fly straight.
constexpr int kKindLimit = 128;

constexpr std::array<Behaviour, kKindLimit> BuildBehaviourIndex() {
    std::array<Behaviour, kKindLimit> index{};
    for (Behaviour& behaviour : index) behaviour = Straight;
    for (const BehaviourRange& range : kBehaviours) {
        for (int kind = range.firstKind; kind <= range.lastKind; ++kind) {
            index[kind] = range.behaviour;
        }
    }
    return index;
}
constexpr std::array<Behaviour, kKindLimit> kBehaviourOfKind = BuildBehaviourIndex();

Behaviour BehaviourOf(int kind) {
    return kind >= 0 && kind < kKindLimit ? kBehaviourOfKind[kind] : Straight;
}

bool OutsideField(const Bullet& b) {
    return b.x < kPlayFieldLeft || b.x > kPlayFieldRight || b.y > 818 || b.y < -400;
}

// ---- Pictures, by kind ----

enum class Look {
    Centred,
    Rotated,    // turned by the flight angle plus a fixed turn
    Leaf,       // one spinning leaf
    LeafStorm,  // four spinning layers
};

struct LookRange {
    int firstKind;
    int lastKind;
    int textureOffset;  // texture = kind + offset
    int size;
    Look look;
    double turn;  // added to the flight angle by rotated pictures
};

constexpr LookRange kLooks[] = {
    {64, 64, 0, 64, Look::Rotated, kHalfPi},
    {65, 65, 0, 32, Look::Rotated, -kHalfPi},
    {69, 79, 0, 32, Look::Rotated, -kHalfPi},
    {85, 89, -5, 32, Look::Centred, 0},
    {90, 94, -10, 32, Look::Centred, 0},
    {95, 99, -15, 32, Look::Centred, 0},
    {100, 100, 0, 64, Look::Centred, 0},
    {102, 103, 0, 64, Look::Leaf, 0},
    {104, 104, 0, 128, Look::LeafStorm, 0},
};
// Every other kind: its own number as texture, centred, 32 x 32.
constexpr LookRange kPlainLook = {0, 0, 0, 32, Look::Centred, 0};

const LookRange& LookOf(int kind) {
    for (const LookRange& range : kLooks) {
        if (kind >= range.firstKind && kind <= range.lastKind) return range;
    }
    return kPlainLook;
}

// The leaves spin ever faster through the scene, in degrees.
double SpinDegrees(int divisor) {
    const long long clock = StageClock;
    return static_cast<double>(clock % 2000 * clock / divisor);
}

struct StormLayer {
    int texture;
    double scale;
    int divisor;
};
constexpr StormLayer kStormLayers[] = {
    {RC_LEAF_0, 0.3, 100}, {RC_LEAF_1, 0.6, 200}, {RC_LEAF_2, 0.4, 40}, {RC_LEAF_3, 0.7, 600},
};

void DrawBullet(const Bullet& b) {
    const LookRange& look = LookOf(b.kind);
    const int texture = b.kind + look.textureOffset;
    const int x = ToPixel(b.x);
    const int y = ToPixel(b.y);
    switch (look.look) {
        case Look::Centred:
            DrawTextureCentered(texture, x, y, 0, 0, look.size, look.size, 0);
            break;
        case Look::Rotated:
            DrawTextureRotated(texture, x, y, 0, 0, look.size, look.size, b.angle + look.turn, 0);
            break;
        case Look::Leaf:
            DrawTextureRotatedScaled(texture, x, y, 0, 0, 64, 64, 0.5, SpinDegrees(100), 0);
            break;
        case Look::LeafStorm:
            for (const StormLayer& layer : kStormLayers) {
                DrawTextureRotatedScaled(layer.texture, x, y, 0, 0, 128, 128, layer.scale,
                                         SpinDegrees(layer.divisor), 0);
            }
            break;
    }
}

}  // namespace

void SpawnBullet(int kind, int x, int y, double speed, double angle) {
    BulletVolley fromFirstSlot{};
    SpawnVolleyBullet(fromFirstSlot, kind, x, y, speed, angle);
}

void SpawnTimedBullet(int kind, int timer, int x, int y, double speed, double angle) {
    BulletVolley fromFirstSlot{};
    SpawnVolleyTimedBullet(fromFirstSlot, kind, timer, x, y, speed, angle);
}

void SpawnVolleyBullet(BulletVolley& volley, int kind, int x, int y, double speed, double angle) {
    Bullet* bullet = Launch(volley, kind, x, y, speed, angle);
    if (!bullet) return;
    const SpawnValues& values = SpawnValuesOf(kind);
    Apply(values.plainTimer, 0, bullet->timer);
    Apply(values.plainSize, 0, bullet->size);
}

void SpawnVolleyTimedBullet(BulletVolley& volley, int kind, int timer, int x, int y, double speed,
                            double angle) {
    Bullet* bullet = Launch(volley, kind, x, y, speed, angle);
    if (!bullet) return;
    const SpawnValues& values = SpawnValuesOf(kind);
    Apply(values.timedTimer, timer, bullet->timer);
    Apply(values.timedSize, timer, bullet->size);
}

void ClearBullet(int slot) {
    if (slot >= 0 && slot < kBulletPoolSize) BulletPool[slot] = Bullet{};
}

void UpdateBullets() {
    // Bullets spawned here take the first free slot; one after the current
    // slot is updated in this same frame.
    for (Bullet& bullet : BulletPool) {
        if (bullet.active != 1) continue;
        bullet.x += std::cos(bullet.angle) * bullet.speed;
        bullet.y += std::sin(bullet.angle) * bullet.speed;
        BehaviourOf(bullet.kind)(bullet);
        if (OutsideField(bullet)) bullet = Bullet{};
    }
}

void DrawBullets() {
    for (const Bullet& bullet : BulletPool) {
        if (bullet.active == 1) DrawBullet(bullet);
    }
}

void CheckBulletsVsPlayer() {
    if (PlayerState.Invulnerability != 0) return;
    // PlayerHit never moves the player, so its box holds for the whole scan.
    const ContactBox player =
        BoxAround(PlayerState.PlayerX, PlayerState.PlayerY, kPlayerHitHalfWidth);
    for (const Bullet& bullet : BulletPool) {
        if (bullet.active <= 0) continue;
        // A bullet stays after a hit; each touching bullet is one more hit.
        const int half = bullet.size / 2;
        if (Touch(BoxAround(bullet.x, bullet.y, half), player)) PlayerHit();
    }
}
