#pragma once
// The attack patterns of every boss kind, one function per kind, and the
// few moves they all share. Each runs one frame of its boss's current phase,
// timed by phaseClock; RunBossPattern picks the function by kind.
//
// Rings and fans are fired through a BulletVolley (stage/bullets.h): nothing
// frees a bullet slot while a pattern runs, so each bullet of a volley can
// take the first free slot without the pool being scanned from slot 0 again.
#include <cmath>

#include "shell/game_state.h"
#include "stage/pixels.h"  // ToPixel: positions as the spawn operations take them

// Stage 1 and stage 2 (boss_patterns_stage1_2.cpp).
void RunStage1BossPattern(Boss& boss);      // kind 7
void RunStage2MidBossPattern(Boss& boss);   // kind 11
void RunTrioCentrePattern(Boss& boss);      // kind 12
void RunTrioRightPattern(Boss& boss);       // kind 13
void RunTrioLeftPattern(Boss& boss);        // kind 14
// Stage 3 and stage 4 (boss_patterns_stage3_4.cpp).
void RunStage3BossPattern(Boss& boss);      // kind 10
void RunStage4BossPattern(Boss& boss);      // kind 15
// Stage 5 (boss_patterns_stage5.cpp).
void RunStage5MidBossPattern(Boss& boss);   // kind 16
void RunFinalBossPattern(Boss& boss);       // kind 17

// The direction from the boss, where it stands at this moment, to the player.
inline double AimAt(const Boss& boss) {
    return std::atan2(PlayerState.PlayerY - boss.y, PlayerState.PlayerX - boss.x);
}

// One step along the boss's own heading, the speed decaying by the factor:
// how entries and dashes come to rest.
inline void Glide(Boss& boss, double factor) {
    boss.x += std::cos(boss.angle) * boss.speed;
    boss.y += std::sin(boss.angle) * boss.speed;
    boss.speed *= factor;
}
