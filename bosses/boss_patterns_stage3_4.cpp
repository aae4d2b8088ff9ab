// The stage 3 boss and the stage 4 boss; t is phaseClock, and within a frame
// the steps run in the order written. Eases are written x = x * p + q, with
// the point they close in on beside them.
#include <cmath>

#include "bosses/boss_control.h"
#include "bosses/boss_patterns.h"
#include "stage/bullets.h"

namespace {

// ---- Kind 10, the stage 3 boss. It glides only at the end of phases 0
// and 3 (factors 0.96 and 0.95), and not at all in phases 1 and 2. ----

// A dash is a plain glide started towards where the player is now.
void DashAtPlayer(Boss& boss, double speed) {
    boss.angle = AimAt(boss);
    boss.speed = speed;
}

// Five clusters of five yellow glows, 9 degrees apart, centred on the player.
void FireStage3AimedFan(const Boss& boss) {
    struct ClusterBullet {
        double speed;
        double turn;
    };
    constexpr ClusterBullet kCluster[] = {
        {4.74, 0}, {4.87, 0.03}, {4.87, -0.03}, {5, 0.015}, {5, -0.015},
    };
    double aim = AimAt(boss);
    BulletVolley volley{};
    for (int j = -2; j <= 2; ++j) {
        double base = aim - j * 3.141592 / 20;
        for (const ClusterBullet& bullet : kCluster)
            SpawnVolleyBullet(volley, 84, ToPixel(boss.x), ToPixel(boss.y), bullet.speed,
                              base + bullet.turn);
    }
}

void Stage3BossPhase0(Boss& boss, int t) {
    int u = t % 600;
    if (30 < u && u < 300 && t % 50 == 0) {
        FireStage3AimedFan(boss);
        if (t % 100 == 0) DashAtPlayer(boss, 3);
    }
    if (u == 400 || u == 430 || u == 460) {
        DashAtPlayer(boss, 3);
        // Sixty directions in pairs, faster outwards in steps of ten.
        double base = ModFive(Random());
        BulletVolley volley{};
        for (int i = 0; i < 60; ++i) {
            SpawnVolleyBullet(volley, 82, ToPixel(boss.x), ToPixel(boss.y), base + 0.7 + i / 10,
                              i * 3.141592 / 30);
            SpawnVolleyBullet(volley, 82, ToPixel(boss.x), ToPixel(boss.y), base + 1 + i / 10,
                              i * 3.141592 / 30);
        }
    }
    if (u > 590 && t % 2 == 0) {
        boss.x = (boss.x + 512) * 0.5;  // halfway back to (512, 192)
        boss.y = (boss.y + 192) * 0.5;
    }
    Glide(boss, 0.96);
}

// A fountain of braking glows thrown upwards, 79 frames in every 200.
void Stage3BossPhase1(Boss& boss, int t) {
    if (t < 10) {
        boss.x = (boss.x + 512) * 0.5;
        boss.y = (boss.y + 192) * 0.5;
    }
    int cycle = t % 200;
    if (40 < cycle && cycle < 120) {
        double angle = std::fabs(Random() * 3.141592 / 32767) + 3.141592;
        int timer = Random() % 30 + 20;
        int speed = (Random() % 1200) / 100 + 2;
        SpawnTimedBullet(97, timer, ToPixel(boss.x), ToPixel(boss.y), speed, angle);
    }
}

// Twenty braking glows from one point, speeds 3 to 12, stringing out into a
// row that runs right (angle 0) or left (3.141592).
void FireStage3Row(const Boss& boss, int u, double angle) {
    BulletVolley volley{};
    for (int i = 0; i < 20; ++i)
        SpawnVolleyTimedBullet(volley, 97, i + 15, ToPixel(boss.x), ToPixel(boss.y + u - 150),
                               i / 2 + 3, angle);
}

void FireStage3FourSpeedRing(const Boss& boss) {
    int base = Random() % 5;
    BulletVolley volley{};
    for (int i = 0; i < 30; ++i) {
        double angle = i * 3.141592 / 15;
        const double speeds[] = {base + 0.4 + i / 10, base + 1.0 + i / 10, base + 1.3 + i / 10,
                                 base + 0.7 + i / 10};
        for (double speed : speeds)
            SpawnVolleyBullet(volley, 82, ToPixel(boss.x), ToPixel(boss.y), speed, angle);
    }
}

void Stage3BossPhase2(Boss& boss, int t) {
    int u = t % 350;
    if (u == 70 || u == 130 || u == 190) FireStage3Row(boss, u, 0);
    if (u == 100 || u == 160) FireStage3Row(boss, u, 3.141592);
    if (240 < u && u < 245) {
        boss.x = (boss.x + 452) * 0.5;
        boss.y = (boss.y + 232) * 0.5;
    }
    if (u == 245 || u == 260 || u == 275) FireStage3FourSpeedRing(boss);
    if (255 < u && u < 260) {
        boss.x = (boss.x + 572) * 0.5;
        boss.y = (boss.y + 232) * 0.5;
    }
    if (270 < u && u < 275) {
        boss.x = (boss.x + 452) * 0.5;
        boss.y = (boss.y + 232) * 0.5;
    }
}

// Five frames in a row every 60: a fast dash at the player and a ring each
// frame, later frames' rings slower to wake and faster.
void Stage3BossPhase3(Boss& boss, int t) {
    int r = t % 60;
    if (r <= 4 && t > 50) {
        DashAtPlayer(boss, 10);
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int i = 0; i < 20; ++i)
            SpawnVolleyTimedBullet(volley, 97, r * 4 + i / 3, ToPixel(boss.x), ToPixel(boss.y),
                                   r / 2 + 6, i * 3.141592 / 10 + aim);
    }
    Glide(boss, 0.95);
}

// ---- Kind 15, the stage 4 boss. Every call starts with the glide. ----

void Stage4BossPhase0(Boss& boss, int t) {
    if (t % 300 != 50) return;
    SpawnTimedBullet(104, 500, ToPixel(boss.x), ToPixel(boss.y), 8, 0.5235986666666667);
    SpawnTimedBullet(104, 500, ToPixel(boss.x), ToPixel(boss.y), 8, 2.617993333333333);
}

// Four white glows, speeds 4 to 7, from a point a little right of the boss.
void FireStage4Fan(const Boss& boss, double angle) {
    int x = ToPixel(boss.x * 0.98 + 98 - 1.0000000000000009);
    BulletVolley volley{};
    for (int k = 0; k < 4; ++k) SpawnVolleyBullet(volley, 80, x, ToPixel(boss.y), k + 4, angle);
}

// The dance: a move per window, each sweeping a fan across the field.
void Stage4BossPhase1(Boss& boss, int t) {
    int d = t % 660;
    if (t > 20 && d < 50) {
        boss.x = boss.x * 0.95 + 14.6;  // towards 292
        boss.y = boss.y * 0.95 + 5;     // towards 100
    }
    if (120 < d && d <= 150) {
        boss.x = boss.x * 0.92 + 58.56;  // towards 732
        if (d % 5 == 0) FireStage4Fan(boss, 1.570796 - (d - 120) / 70.0);
    }
    if (200 < d && d <= 230) {
        boss.x = boss.x * 0.92 + 19.36;  // towards 242
        boss.y = boss.y * 0.92 + 24;     // towards 300
        if (d % 3 == 0) FireStage4Fan(boss, (d - 200) / 70.0 + 1.570796);
    }
    if (350 < d && d <= 380) {
        boss.x = boss.x * 0.92 + 62.56;  // towards 782
        boss.y = boss.y * 0.92 + 35.2;   // towards 440
        if (d % 3 == 0) FireStage4Fan(boss, 1.570796 - (d - 350) / 70.0);
    }
    if (390 < d && d <= 420) {
        boss.x = boss.x * 0.92 + 19.36;  // towards 242
        boss.y = boss.y * 0.92 + 12;     // towards 150
        if (d % 3 == 0) FireStage4Fan(boss, (d - 390) / 50.0 + 1.570796);
    }
    if (420 < d && d <= 450) {
        boss.x = boss.x * 0.92 + 59.36;  // towards 742
        boss.y = boss.y * 0.92 + 12;     // towards 150
        if (d % 3 == 0) FireStage4Fan(boss, 1.570796 - (d - 420) / 50.0);
    }
    if (450 < d && d <= 480) {
        boss.x = boss.x * 0.9 + 51.2;  // towards 512
        boss.y = boss.y * 0.87 + 9.1;  // towards 70
        if (d % 3 == 0) FireStage4Fan(boss, (d - 450) / 40.0 + 1.570796);
    }
}

// Pulsing double spirals: the speeds swell and shrink with sin(e / 40), and
// go negative (bullets flying backwards) where the sine does.
void Stage4BossPhase2(Boss& boss, int t) {
    int f = t % 1200;
    int e = t % 400;
    if (10 < f && f < 20) {
        boss.x = boss.x * 0.9 + 51.2;  // towards 512
        boss.y = boss.y * 0.9 + 12.8;  // towards 128
    }
    if (410 < f && f < 420) {
        boss.x = boss.x * 0.9 + 56;  // towards 560
        boss.y = boss.y * 0.9 + 36;  // towards 360
    }
    if (810 < f && f < 820) {
        boss.x = boss.x * 0.9 + 34;  // towards 340
        boss.y = boss.y * 0.9 + 7;   // towards 70
    }
    if (40 < e && e < 300 && e % 8 == 0) {
        double swell = std::sin(e / 40.0);
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int k = 0; k <= 6; k += 2) {
            SpawnVolleyBullet(volley, 80, ToPixel(boss.x), ToPixel(boss.y), k + 6 * swell + 4,
                              aim + e / 45.0);
            SpawnVolleyBullet(volley, 80, ToPixel(boss.x), ToPixel(boss.y), k + 6 * swell + 4,
                              aim - e / 45.0);
        }
    }
}

void DropRestingLeaf(const Boss& boss, int timer) {
    SpawnTimedBullet(104, timer, ToPixel(boss.x), ToPixel(boss.y), 0, 0);
}

// A tour of the four corners, a resting leaf left at each.
void Stage4BossPhase3(Boss& boss, int t) {
    int g = t % 1000;
    if (30 <= g && g < 50) {
        boss.x = boss.x * 0.9 + 19.2;  // towards 192
        boss.y = boss.y * 0.9 + 76.8;  // towards 768
    }
    if (g == 70) DropRestingLeaf(boss, 500);
    if (70 <= g && g < 90) {
        boss.x = boss.x * 0.9 + 83.2;  // towards 832
        boss.y = boss.y * 0.9 + 76.8;  // towards 768
    }
    if (g == 110) DropRestingLeaf(boss, 760);
    if (110 <= g && g < 130) {
        boss.x = boss.x * 0.9 + 19.2;  // towards 192
        boss.y = boss.y * 0.9;         // towards 0
    }
    if (g == 150) DropRestingLeaf(boss, 650);
    if (170 <= g && g < 190) {
        boss.x = boss.x * 0.9 + 83.2;  // towards 832
        boss.y = boss.y * 0.9 + 2.5;   // towards 25
    }
    if (g == 210) DropRestingLeaf(boss, 600);
    if (230 <= g && g < 250) {
        boss.x = boss.x * 0.9 + 51.2;  // towards 512
        boss.y = boss.y * 0.9 + 12;    // towards 120
    }
    if (g == 270) DropRestingLeaf(boss, 600);
    if (275 <= g && g < 340) {
        boss.x = boss.x * 0.9 + 51.2;  // towards 512
        boss.y = boss.y * 0.9 + 4.8;   // towards 48
    }
}

// One falling rain drop near the boss; the draws go angle, speed, x.
void DropRain(const Boss& boss) {
    double angle = (Random() % 10 - 5) / 70.0 - 1.570796;
    double speed = Random() % 5 - 7;  // against the upward angle: it falls
    int x = ToPixel(Random() % 200 + boss.x - 100);
    SpawnBullet(92, x, ToPixel(boss.y), speed, angle);
}

void DropRainOneInThree(const Boss& boss) {
    if (Random() % 3 == 0) DropRain(boss);
}

void DropRainTwoChances(const Boss& boss) {
    if (Random() % 2 == 0) DropRain(boss);
    if (Random() % 2 == 0) DropRain(boss);
}

// Sweeps along the top, slow and then fast, raining as it goes.
void Stage4BossPhase4(Boss& boss, int t) {
    int p = t % 600;
    bool entered = t > 30;
    if ((entered && p < 50) || (100 < p && p < 150)) {
        boss.x = boss.x * 0.9 + 19.2;  // towards 192
        boss.y = boss.y * 0.9 + 4.8;   // towards 48
        DropRainOneInThree(boss);
    }
    if ((entered && 50 < p && p < 100) || (150 < p && p < 200)) {
        boss.x = boss.x * 0.9 + 83.2;  // towards 832
        boss.y = boss.y * 0.9 + 4.8;
        DropRainOneInThree(boss);
    }
    if ((entered && 200 < p && p < 215) || (230 < p && p < 245) || (260 < p && p < 275) ||
        (290 < p && p < 315)) {
        boss.x = boss.x * 0.85 + 28.8;  // towards 192
        boss.y = boss.y * 0.9 + 4.8;
        DropRainTwoChances(boss);
    }
    if ((entered && 215 < p && p < 230) || (245 < p && p < 260) || (275 < p && p < 290)) {
        boss.x = boss.x * 0.85 + 124.8;  // towards 832
        boss.y = boss.y * 0.9 + 4.8;
        DropRainTwoChances(boss);
    }
    if (p > 313) {
        boss.x = boss.x * 0.85 + 76.8;  // back to 512
        boss.y = boss.y * 0.9 + 4.8;    // and 48
    }
}

}  // namespace

void RunStage3BossPattern(Boss& boss) {
    int t = boss.phaseClock;
    switch (boss.phase) {
        case 0: Stage3BossPhase0(boss, t); break;
        case 1: Stage3BossPhase1(boss, t); break;
        case 2: Stage3BossPhase2(boss, t); break;
        case 3: Stage3BossPhase3(boss, t); break;
        default: break;
    }
}

void RunStage4BossPattern(Boss& boss) {
    Glide(boss, 0.98);
    int t = boss.phaseClock;
    switch (boss.phase) {
        case 0: Stage4BossPhase0(boss, t); break;
        case 1: Stage4BossPhase1(boss, t); break;
        case 2: Stage4BossPhase2(boss, t); break;
        case 3: Stage4BossPhase3(boss, t); break;
        case 4: Stage4BossPhase4(boss, t); break;
        default: break;
    }
}
