// Placeholder bodies until this module is built.
#include "shell/results.h"

void StageClearScreen() {}
void GameOverScreen() {}
void EndingScreen() {}
void NarrationBox(const char*) {}
