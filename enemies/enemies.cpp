// Placeholder bodies until this module is built.
#include "enemies/enemies.h"

void UpdateEnemies() {}
void RunEnemyPattern(int) {}
void DrawEnemies() {}
void DamageEnemy(int) {}
