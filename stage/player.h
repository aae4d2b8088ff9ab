#pragma once
// The player's hit box: a 12 x 12 square around the centre, against which
// enemies and enemy bullets are tested.
constexpr double kPlayerHitHalfWidth = 6;

void UpdatePlayer();
void DrawPlayer();
// Paints the hit-box marker whose colour the last DrawPlayer drew, if Shift
// was held: over everything the pools have drawn.
void DrawHitBoxMarker();
void GainExtend();
void FireBomb();
void PlayerHit();
void LoseLife();
