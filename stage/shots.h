/*
 * Moves pooled player shots before testing contacts; a full pool drops new shots.
 */
#pragma once
void SpawnShot(int x, int y, double angle);
void UpdateShots();
void DrawShots();
void CheckEnemyContact();
void CheckShotsVsEnemies();
void CheckShotsVsBosses();
