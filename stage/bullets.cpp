// Placeholder bodies until this module is built.
#include "stage/bullets.h"

void SpawnBullet(int,  int,  int,  double,  double) {}
void SpawnTimedBullet(int,  int,  int,  int,  double,  double) {}
void ClearBullet(int) {}
void UpdateBullets() {}
void DrawBullets() {}
void CheckBulletsVsPlayer() {}
