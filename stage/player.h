#pragma once
// The player's hit box: a 12 x 12 square around the centre, against which
// enemies and enemy bullets are tested.
constexpr double kPlayerHitHalfWidth = 6;

void UpdatePlayer();
void DrawPlayer();
void GainExtend();
void FireBomb();
void PlayerHit();
void LoseLife();
