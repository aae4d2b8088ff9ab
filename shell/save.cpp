// Placeholder bodies until this module is built.
#include "shell/save.h"

void LoadSave() {}
SaveReport WriteSave() { return SaveReport::NotOpened; }
void DrawSaveReport(SaveReport) {}
