#pragma once
// The small enemies: the fairies of the road scenes, one Enemy record each in
// EnemyPool. The stage scripts create them; this module moves them, makes
// them fire, removes them when they leave the field, draws them and applies
// the player's shots to them.
#include "shell/game_state.h"
#include "stage/bullets.h"

// Once per unpaused frame: every living, unfrozen enemy runs its pattern, then
// every freeze counts down, dead records included.
void UpdateEnemies();
// One enemy's update: fire and move by kind, age, leave the field.
void RunEnemyPattern(int slot);
// The same within a pass over the pool: `volley` carries the search for free
// bullet slots from one enemy to the next (nothing frees a bullet meanwhile).
void RunEnemyPattern(int slot, BulletVolley& volley);
// Every living enemy's animated picture, also while paused.
void DrawEnemies();
// One player shot has touched the enemy in this slot.
void DamageEnemy(int slot);

// The picture an enemy shows this frame: texture id, square size and mirror
// flags. A texture of 0 means the kind has no picture and is not drawn.
struct EnemyPicture {
    int texture;
    int size;
    int flags;
};
EnemyPicture PickEnemyPicture(const Enemy& enemy);

// The first EnemyPool slot free for a new enemy (hitPoints exactly 0), or -1.
int FindFreeEnemySlot();
