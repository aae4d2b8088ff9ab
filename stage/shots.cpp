// Placeholder bodies until this module is built.
#include "stage/shots.h"

void SpawnShot(int,  int,  double) {}
void UpdateShots() {}
void DrawShots() {}
void CheckEnemyContact() {}
void CheckShotsVsEnemies() {}
void CheckShotsVsBosses() {}
