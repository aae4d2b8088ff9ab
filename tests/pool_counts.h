/*
 * Each function walks one whole global pool and adds up a true or false per record, so gaps
 * between live records do not matter. Bullets, shots and items count while active is exactly 1,
 * effects while life is above zero.
 */
#pragma once
// What the pools hold: counts of the records in use, for tests and
// benchmarks alike.
#include "shell/game_state.h"

inline int CountBullets() {
    int count = 0;
    for (const Bullet& bullet : BulletPool) count += bullet.active == 1;
    return count;
}

inline int CountShots() {
    int count = 0;
    for (const Shot& shot : ShotPool) count += shot.active == 1;
    return count;
}

inline int CountItems() {
    int count = 0;
    for (const Item& item : ItemPool) count += item.active == 1;
    return count;
}

// A kind left behind in an inactive record adds nothing.
inline int CountItems(int kind) {
    int count = 0;
    for (const Item& item : ItemPool) count += item.active == 1 && item.kind == kind;
    return count;
}

inline int CountEffects(int kind) {
    int count = 0;
    for (const Effect& effect : EffectPool) count += effect.life > 0 && effect.kind == kind;
    return count;
}

inline int CountLiveEffects() {
    int count = 0;
    for (const Effect& effect : EffectPool) count += effect.life > 0;
    return count;
}
