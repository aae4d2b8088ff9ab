// The stage 5 mid-boss and the final boss; t is phaseClock, and within a
// frame the steps run in the order written. Eases are written x = x * p + q,
// with the point they close in on beside them.
#include <cmath>

#include "bosses/boss_control.h"
#include "bosses/boss_patterns.h"
#include "stage/bullets.h"
#include "stage/play_field.h"

namespace {

// ---- Kind 16, the stage 5 mid-boss: glide factor 0.93. ----

// Six white glows fanned about the boss's heading, at two speed levels.
void FireStage5HeadingFan(const Boss& boss) {
    double heading = boss.angle;
    BulletVolley volley{};
    for (int k = 4; k <= 6; k += 2) {
        const double speeds[] = {k + 2.0, k + 0.0, k + 3.0, k + 3.0, k + 0.0, k + 2.0};
        const double angles[] = {heading + 0.1963495,          heading + 0.26179933333333333,
                                 heading + 0.5235986666666667, heading - 0.5235986666666667,
                                 heading - 0.26179933333333333, heading - 0.1963495};
        for (int i = 0; i < 6; ++i)
            SpawnVolleyBullet(volley, 80, ToPixel(boss.x), ToPixel(boss.y), speeds[i], angles[i]);
    }
}

// The target point of the mid-boss's wandering: x may lie anywhere from 0
// to 1023, even under the side panels, and the boss follows it there.
double WanderTargetY(int targetX) { return (targetX * 3 + 300) % 500; }

void Stage5MidBossPhase0(Boss& boss, int t) {
    int m = t % 80;
    if (m < 50 && t % 4 == 0) FireStage5HeadingFan(boss);
    if (m == 50) {
        BulletVolley volley{};
        for (int i = 0; i < 20; ++i)
            SpawnVolleyBullet(volley, 80, ToPixel(boss.x), ToPixel(boss.y), 5,
                              i * 3.141592 * 2 / 20);
        // A new target; only the heading turns to it, steering the next fans.
        int target = Random() % kScreenWidth;
        boss.memo = target;
        boss.angle = std::atan2(((target + 100) * 3) % 500 - boss.y, target - boss.x);
    }
    if (m < 50 && t > 100) {
        boss.x = boss.x * 0.95 + boss.memo * 0.05;
        boss.y = boss.y * 0.95 + WanderTargetY(boss.memo) * 0.05;
    }
}

// A leaf storm from the centre: one leaf a frame in a random direction.
void Stage5MidBossPhase1(Boss& boss, int t) {
    boss.x = boss.x * 0.9 + 51.2;  // towards 512
    boss.y = boss.y * 0.9 + 25;    // towards 250
    if (t <= 20) return;
    int kind = 102 + Random() % 2;
    double angle = Random() / 1000.0;
    int speed = Random() % 5 + 4;
    SpawnBullet(kind, ToPixel(boss.x), ToPixel(boss.y), speed, angle);
}

// ---- Kind 17, the final boss: glide factor 0.98. ----

// Six large leaves in a downward fan from 15 to 165 degrees, the outer ones
// fastest and the later ones bursting later.
void FinalBossPhase0(Boss& boss, int t) {
    if (t % 400 == 30) {
        BulletVolley volley{};
        for (int j = 0; j < 6; ++j)
            SpawnVolleyTimedBullet(volley, 104, 500 + 50 * j, ToPixel(boss.x), ToPixel(boss.y),
                                   std::abs(5 - 2 * j) + 3, j * 3.141592 / 6 + 0.26179933333333333);
    }
    if (t > 30) boss.y = boss.y * 0.96 + 2.4;  // up towards 60
}

// Ten arms of ten seeds each, 1.8 degrees apart in an arm, the arms 36
// degrees apart, turned by the aim and a random offset.
void FireFinalBossArms(const Boss& boss, int kind) {
    double offset = Random() / 1000.0;
    double aim = AimAt(boss);
    BulletVolley volley{};
    for (int i = 0; i < 200; ++i)
        if (i % 20 < 10)
            SpawnVolleyTimedBullet(volley, kind, -1, ToPixel(boss.x), ToPixel(boss.y), 5,
                                   aim + offset + i * 3.141592 / 100);
}

void FinalBossPhase1(Boss& boss, int t) {
    if (t % 50 == 0) FireFinalBossArms(boss, 82);
    if (t % 50 == 25) FireFinalBossArms(boss, 81);
    if (t % 50 == 30) boss.memo = Random() / 1000;  // a ring offset of 0..32 radians
    if (t % 100 > 60 && t > 30) {
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int i = 0; i < 10; ++i)
            SpawnVolleyTimedBullet(volley, 80, -1, ToPixel(boss.x), ToPixel(boss.y), 8,
                                   i * 3.141592 * 2 / 10 + aim / 5 + boss.memo);
    }
}

void FireFinalBossInwardRing(const Boss& boss) {
    BulletVolley volley{};
    for (int i = 0; i < 20; ++i)
        SpawnVolleyBullet(volley, 71, ToPixel(boss.x), ToPixel(boss.y), -1, i * 6.283184 / 20);
}

// Rings from the two bottom corners, then two walls of resting bullets
// built upwards along the field's sides, then aiming bursts.
void FinalBossPhase2(Boss& boss, int t) {
    int h = t % 600;
    if (30 <= h && h < 45) {
        boss.x = boss.x * 0.9 + 19.2;  // towards 192
        boss.y = boss.y * 0.9 + 76.8;  // towards 768
    }
    if (h == 45) FireFinalBossInwardRing(boss);
    if (45 <= h && h < 60) boss.x = boss.x * 0.9 + 83.2;  // towards 832
    if (h == 60) FireFinalBossInwardRing(boss);
    if (60 <= h && h < 75) {
        boss.x = boss.x * 0.9 + 51.2;  // towards 512
        boss.y = boss.y * 0.9 + 16;    // towards 160
    }
    if (80 < h && h < 200 && h % 5 == 0) {
        int wallY = kScreenHeight + ((80 - h) * kScreenHeight) / 120;  // 736 at h = 85 up to 32 at h = 195
        SpawnTimedBullet(77, Random() % 60 + 30, 240, wallY, 0, 0);
        SpawnTimedBullet(77, Random() % 60 + 30, 784, wallY, 0, 3.141592);
    }
    if (h == 300 || h == 360 || h == 420) {
        BulletVolley volley{};
        for (int i = 0; i < 8; ++i)
            SpawnVolleyTimedBullet(volley, 95, 30, ToPixel(boss.x), ToPixel(boss.y), 6,
                                   i * 3.141592 * 2 * 0.125);
    }
}

void LeaveChargeTrail(const Boss& boss) {
    SpawnTimedBullet(87, 120, ToPixel(boss.x), ToPixel(boss.y), 0, 0);
}

// Charges across the field: line up on the player along one edge, then
// charge across to the far bound, leaving a trail of seeds.
void FinalBossPhase3(Boss& boss, int t) {
    int m = t % 550;
    if (m == 30) boss.memo = ToPixel(PlayerState.PlayerX);
    if (30 < m && m < 70) {
        boss.x = boss.x * 0.8 + boss.memo * 0.2;  // above the stored x
        boss.y = boss.y * 0.8;                    // at the top edge
    }
    if (70 < m && m < 120 && boss.y < 720) {
        boss.y += 30;
        LeaveChargeTrail(boss);
    }
    if (m == 130) boss.memo = ToPixel(PlayerState.PlayerY);
    if (130 < m && m < 170) {
        boss.x = boss.x * 0.8 + 38.4;  // the left edge, 192
        boss.y = boss.y * 0.8 + boss.memo * 0.2;
    }
    if (170 < m && m < 230 && boss.x < kPlayFieldRight) {
        boss.x += 30;
        LeaveChargeTrail(boss);
    }
    if (m == 230) boss.memo = ToPixel(PlayerState.PlayerX);
    if (230 < m && m < 270) {
        boss.x = boss.x * 0.8 + boss.memo * 0.2;
        boss.y = boss.y * 0.8 + 153.6;  // the bottom edge, 768
    }
    if (270 < m && m < 330 && boss.y > 0) {
        boss.y -= 30;
        LeaveChargeTrail(boss);
    }
    if (m == 330) boss.memo = ToPixel(PlayerState.PlayerY);
    if (330 < m && m < 370) {
        boss.x = boss.x * 0.8 + 166.4;  // the right edge, 832
        boss.y = boss.y * 0.8 + boss.memo * 0.2;
    }
    if (370 < m && m < 430 && boss.x > kPlayFieldLeft) {
        boss.x -= 30;
        LeaveChargeTrail(boss);
    }
    if (450 < m && m < 500) {
        boss.x = boss.x * 0.8 + 102.4;  // back to 512
        boss.y = boss.y * 0.8 + 40;     // and 200
    }
}

void EaseToFinalBossPerch(Boss& boss) {
    boss.x = boss.x * 0.9 + 51.2;  // towards 512
    boss.y = boss.y * 0.9 + 10;    // towards 100
}

// Crossfire of fast wedges from four moving sources, and an aimed fan of
// dashing glows every 70 frames.
void FinalBossPhase4(Boss& boss, int t) {
    EaseToFinalBossPerch(boss);
    if (t % 4 == 0 && t > 30) {
        int along = (t / 2) % 250;
        int rise = kScreenHeight - t % 500;
        SpawnBullet(77, kPlayFieldLeft + along, -(Random() % 20), 20, 1.570796);
        SpawnBullet(77, kPlayFieldRight - along, -(Random() % 20), 20, 1.570796);
        SpawnBullet(77, kPlayFieldLeft, rise, 20, 0.43633222222222223);
        SpawnBullet(77, kPlayFieldRight, rise, 20, 2.617993333333333);
    }
    if (t > 30 && t % 70 == 0) {
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int j = 0; j < 7; ++j)
            for (int s = 0; s < 3; ++s)
                SpawnVolleyTimedBullet(volley, 95, -1, ToPixel(boss.x), ToPixel(boss.y), s + 3,
                                       (j - 3) * 3.141592 / 12 + aim);
    }
}

// Aimed volleys that grow by one bullet every ten frames, for as long as
// the phase lasts.
void FinalBossPhase5(Boss& boss, int t) {
    EaseToFinalBossPerch(boss);
    if (t == 0) boss.memo = 1;
    if (t % 10 == 0 && t > 30) {
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int i = 0; i < boss.memo; ++i)
            SpawnVolleyBullet(volley, 77, ToPixel(boss.x), ToPixel(boss.y), 3,
                              aim + (i - boss.memo * 0.5) * 3.141592 / 20 + Random() / 900000.0);
        boss.memo += 1;
    }
}

// The last bar fires five blocks; below 1800 points they all run a second
// time with lower thresholds and a smaller ring, doubling the output.
struct LastBarPass {
    int counterSpinBelow;
    int ringBelow;
    int ringCount;
    double ringDivisor;  // ring angles i * 3.141592 / ringDivisor
    int halfRingBelow;
};

constexpr LastBarPass kFirstPass = {6000, 5500, 80, 40, 3000};
constexpr LastBarPass kSecondPass = {4500, 3000, 30, 15, 2000};

// Every further 833 points of damage turn the spinners by one radian.
void RunLastBarPass(const Boss& boss, int t, int turn, const LastBarPass& pass,
                    BulletVolley& volley) {
    int x = ToPixel(boss.x);
    int y = ToPixel(boss.y);
    bool spinFrame = t > 150 && t % 150 > 110 && t % 4 == 0;
    if (spinFrame)
        for (int k = 0; k < 3; ++k)
            SpawnVolleyBullet(volley, 84, x, y, 6, k * 6.283184 * 0.5 + t / 150.0 + turn);
    if (spinFrame && boss.hitPoints < pass.counterSpinBelow)
        for (int k = 0; k < 3; ++k)
            SpawnVolleyBullet(volley, 84, x, y, 6, k * 6.283184 * 0.5 - t / 130.0 + turn + boss.x);
    int ringPhase = t % 200;
    if (t > 200 && (ringPhase == 20 || ringPhase == 60 || ringPhase == 100) &&
        boss.hitPoints < pass.ringBelow)
        for (int i = 0; i < pass.ringCount; ++i)
            SpawnVolleyTimedBullet(volley, 87, 40, x, y, 5, i * 3.141592 / pass.ringDivisor);
    if (t > 200 && t % 170 == 0 && boss.hitPoints < pass.halfRingBelow)
        for (int i = 0; i < 30; ++i)
            SpawnVolleyTimedBullet(volley, 92, 40, x, y, 4,
                                   i * 3.141592 / 30 + 3.141592 + Random() / 100000.0);
    if (t > 200 && (ringPhase == 100 || ringPhase == 160)) {
        double offset = Random() / 1000.0;
        for (int j = 0; j < 45; ++j)
            for (int s = 0; s < 4; ++s)
                SpawnVolleyBullet(volley, 83, x, y, s + 4, j * 3.141592 / 22.5 + offset);
    }
}

// The heaviest frames of the game: up to 580 bullets, all fired as one
// volley, since nothing frees a bullet slot between the two passes.
void FinalBossPhase6(Boss& boss, int t) {
    EaseToFinalBossPerch(boss);
    int turn = ((7500 - boss.hitPoints) * 3) / 2500;
    BulletVolley volley{};
    RunLastBarPass(boss, t, turn, kFirstPass, volley);
    if (boss.hitPoints < 1800) RunLastBarPass(boss, t, turn, kSecondPass, volley);
}

}  // namespace

void RunStage5MidBossPattern(Boss& boss) {
    Glide(boss, 0.93);
    int t = boss.phaseClock;
    switch (boss.phase) {
        case 0: Stage5MidBossPhase0(boss, t); break;
        case 1: Stage5MidBossPhase1(boss, t); break;
        default: break;
    }
}

void RunFinalBossPattern(Boss& boss) {
    Glide(boss, 0.98);
    int t = boss.phaseClock;
    switch (boss.phase) {
        case 0: FinalBossPhase0(boss, t); break;
        case 1: FinalBossPhase1(boss, t); break;
        case 2: FinalBossPhase2(boss, t); break;
        case 3: FinalBossPhase3(boss, t); break;
        case 4: FinalBossPhase4(boss, t); break;
        case 5: FinalBossPhase5(boss, t); break;
        case 6: FinalBossPhase6(boss, t); break;
        default: break;
    }
}
