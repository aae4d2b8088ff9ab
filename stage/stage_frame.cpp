// Placeholder bodies until this module is built.
#include "stage/stage_frame.h"

void StageFrame() {}
int SceneEnded() { return 0; }
void ClearFade() {}
void GameOverFade() {}
