#pragma once
void UpdateBosses();
void CheckBossPhase(int slot);
void RunBossPattern(int slot);
void DamageBoss(int slot);
void DrawBosses();
void ClearBoss(int slot);
double ModFive(double v);
