// Placeholder bodies until this module is built.
#include "shell/title.h"

void TitleScreen() {}
void StageSelectScreen() {}
