#pragma once
// "save.sav": the 52-byte progress record.
enum class SaveReport { Written, NotWritten, NotOpened };

void LoadSave();
SaveReport WriteSave();
// Draws the report of a save written at exit.
void DrawSaveReport(SaveReport report);
