// Placeholder bodies until this module is built.
#include "shell/reset.h"

void ResetStage() {}
