#pragma once
// Boss control: the ten boss slots, their phases, shields, freezes, damage,
// drops, sprite and life gauge. The attack patterns live in the
// boss_patterns_* modules, reached through RunBossPattern.

// Per frame, from StageFrame while not paused: phase checks, then every
// slot's pattern and countdowns.
void UpdateBosses();
// Revives a boss whose bar is spent into its next phase (the trio together).
void CheckBossPhase(int slot);
// Movement and firing of one boss for this frame, by kind and phase.
void RunBossPattern(int slot);
// One player shot has hit the boss in this slot.
void DamageBoss(int slot);
// Sprite and life gauge of every present boss; every frame, paused or not.
void DrawBosses();
// Empties one slot; speed and freezeTime keep their values.
void ClearBoss(int slot);
// v mod 5, keeping the fraction (whole numbers 0..4 for Random values).
double ModFive(double v);

// Removes every enemy bullet, leaving a hit spark where each live one was.
void SweepBullets();
// The stage 2 mid-boss's sweep: every bullet removed, no sparks.
void SweepBulletsWithoutSparks();
