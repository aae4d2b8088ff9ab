#pragma once
// Shared set-up of the stage play tests: a fresh run at the start of a scene,
// the keys, the pool counters and a heavy frame with every pool near full.
#include <cstdint>

#include "shell/game_state.h"
#include "shell/reset.h"
#include "tests/key_support.h"
#include "tests/pool_counts.h"

// A fresh program, then a stage entered through the reset as the game does,
// with every key up.
inline void StartStage(int scene, uint32_t seed = 20240601u) {
    ReleaseAllKeys();
    Game = GameState{};
    ResetStage();
    SceneId = scene;
    SeedRandom(seed);
}

inline const Effect* FirstEffect(int kind) {
    for (const Effect& effect : EffectPool) {
        if (effect.life > 0 && effect.kind == kind) return &effect;
    }
    return nullptr;
}

// The values the next Random calls will return, without consuming them.
inline int PeekRandom(int ahead) {
    const uint32_t saved = Game.RandomState;
    int value = 0;
    for (int i = 0; i <= ahead; ++i) value = Random();
    Game.RandomState = saved;
    return value;
}

inline Enemy& PlaceEnemy(int slot, double x, double y, int hitPoints) {
    Enemy& enemy = EnemyPool[slot];
    enemy = Enemy{};
    enemy.x = x;
    enemy.y = y;
    enemy.hitPoints = hitPoints;
    enemy.kind = 36;
    return enemy;
}

// ---- A heavy frame: every pool near full ----

// Bullet kinds of every behaviour, cycled over the pool.
constexpr int kMixedBulletKinds[] = {60, 61, 63, 64, 65, 69, 70, 71, 72, 74, 75, 77, 78,
                                     80, 85, 86, 90, 95, 96, 100, 101, 102, 104};

// 1000 bullets of mixed kinds over the field, 1000 falling items, 1000
// effects of every kind and 50 shots near the top; `enemies` small enemies on
// top, in the lower field or, with `underShots`, where the shots hit them.
inline void FillPoolsForHeavyFrame(int enemies = 0, bool underShots = false) {
    constexpr int kKindCount = sizeof(kMixedBulletKinds) / sizeof(kMixedBulletKinds[0]);
    for (int i = 0; i < kBulletPoolSize; ++i) {
        Bullet& b = BulletPool[i];
        b = Bullet{};
        b.active = 1;
        b.kind = kMixedBulletKinds[i % kKindCount];
        b.x = 200 + (i * 37) % 620;
        b.y = 20 + (i * 53) % 560;
        b.speed = 0.5 + (i % 7) * 0.5;
        b.angle = (i % 13) * 0.45;
        b.size = 2;
        b.timer = 20 + i % 200;
    }
    for (int i = 0; i < kItemPoolSize; ++i) {
        ItemPool[i] = Item{1, 200.0 + (i * 29) % 620, 10.0 + (i * 31) % 400, i % 9 ? 162 : 161,
                           double(i % 5), 0, 0};
    }
    for (int i = 0; i < kEffectPoolSize; ++i) {
        EffectPool[i] = Effect{200 + (i * 41) % 620, (i * 43) % 760, 131 + i % 13, 1 + i % 30, i % 100};
    }
    for (int i = 0; i < kShotPoolSize; ++i) {
        ShotPool[i] = Shot{1, 250.0 + i * 11, 100.0 + (i % 10) * 13, -kHalfPi};
    }
    for (int i = 0; i < enemies && i < kEnemyPoolSize; ++i) {
        Enemy& e = EnemyPool[i];
        e = Enemy{};
        e.hitPoints = 1000000;
        e.kind = 36 + (i % 3);
        e.x = 220 + (i * 47) % 580;
        e.y = underShots ? 100 + (i * 59) % 120 : 400 + (i * 59) % 240;
        e.speed = 0.5;
        e.angle = 1.570796;
        e.age = i % 100;  // their volleys spread over the frames
    }
    // Keep the player clear of the pick-up box's reach of most items.
    PlayerState.PlayerX = 512;
    PlayerState.PlayerY = 700;
}
