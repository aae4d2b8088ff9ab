// Placeholder bodies until this module is built.
#include "bosses/boss_control.h"

void UpdateBosses() {}
void CheckBossPhase(int) {}
void RunBossPattern(int) {}
void DamageBoss(int) {}
void DrawBosses() {}
void ClearBoss(int) {}
double ModFive(double) { return 0.0; }
