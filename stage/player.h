#pragma once
void UpdatePlayer();
void DrawPlayer();
void GainExtend();
void FireBomb();
void PlayerHit();
void LoseLife();
