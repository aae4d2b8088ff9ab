#pragma once
// Shared set-up of the stage play tests: a fresh run at the start of a scene
// and small counters over the pools.
#include <cstdint>
#include <initializer_list>

#include "platform/kit_backend.h"
#include "shell/game_state.h"
#include "shell/reset.h"

// One keyboard refresh with exactly these DirectInput codes down: a held key
// counts up, a key no longer named reads -1 once, then 0.
inline void Keys(std::initializer_list<int> codes) {
    bool down[kKeyCodeCount] = {};
    for (int code : codes) down[code] = true;
    KitRefreshKeys(down);
}

inline void ReleaseAllKeys() {
    Keys({});
    Keys({});
}

// A fresh program, then a stage entered through the reset as the game does,
// with every key up.
inline void StartStage(int scene, uint32_t seed = 20240601u) {
    ReleaseAllKeys();
    Game = GameState{};
    ResetStage();
    SceneId = scene;
    SeedRandom(seed);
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

inline const Effect* FirstEffect(int kind) {
    for (const Effect& effect : EffectPool) {
        if (effect.life > 0 && effect.kind == kind) return &effect;
    }
    return nullptr;
}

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
