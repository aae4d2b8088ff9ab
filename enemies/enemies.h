#pragma once
void UpdateEnemies();
void RunEnemyPattern(int slot);
void DrawEnemies();
void DamageEnemy(int slot);
