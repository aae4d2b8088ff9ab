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
// The phase after which a boss of this kind is beaten; -1 for no such kind.
int BossLastPhase(int kind);
// Empties one slot; speed and freezeTime keep their values.
void ClearBoss(int slot);
// v mod 5, keeping the fraction (whole numbers 0..4 for Random values).
double ModFive(double v);

// What a boss's life gauge shows: the life it reads, the life of a full
// bar, and the back and fill textures of the boss's phase.
struct LifeGauge {
    int life;
    int full;
    int back;
    int fill;
};
// The gauge the boss in this slot draws; false when it draws none.
bool LifeGaugeOf(int slot, LifeGauge* gauge);
// The width of one of the bar's 48 rows: its right end slants one pixel per
// row, and nearly empty bars give widths of zero or less.
int LifeGaugeRowWidth(int life, int full, int row);

// Removes every enemy bullet, leaving a hit spark where each live one was.
void SweepBullets();
// The stage 2 mid-boss's sweep: every bullet removed, no sparks.
void SweepBulletsWithoutSparks();
