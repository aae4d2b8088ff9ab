// Placeholder bodies until this module is built.
#include "shell/assets.h"

void DefineDefaultFont() {}
void LoadTextures() {}
void DefineFonts() {}
