// Placeholder bodies until this module is built.
#include "stage/player.h"

void UpdatePlayer() {}
void DrawPlayer() {}
void GainExtend() {}
void FireBomb() {}
void PlayerHit() {}
void LoseLife() {}
