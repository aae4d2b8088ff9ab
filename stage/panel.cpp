// Placeholder bodies until this module is built.
#include "stage/panel.h"

void DrawSidePanel() {}
void RunPauseMenu() {}
