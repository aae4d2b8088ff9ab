// Placeholder kit so the game links while the real one is built.
#include "platform/kit.h"

#include <ctime>

int ClearScreen(uint32_t) { return 0; }
int SetRenderMode(int) { return 0; }
uint32_t MakeColor(int a, int r, int g, int b) {
    return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) |
           uint32_t(b & 255);
}
int DrawBox(int, int, int, int, uint32_t) { return 0; }
int DrawCircle(int, int, int, uint32_t) { return 0; }
int CreateTexture(int, int, const char*, uint32_t, int) { return kTextureNoSuchResource; }
int SetTextureAlpha(int, int) { return 0; }
int DrawTexture(int, int, int, int, int, int, int, int) { return 1; }
int DrawTextureCentered(int, int, int, int, int, int, int, int) { return 1; }
int DrawTextureScaled(int, int, int, int, int, int, int, double, int) { return 1; }
int DrawTextureScaledCentered(int, int, int, int, int, int, int, double, int) { return 1; }
int DrawTextureRotated(int, int, int, int, int, int, int, double, int) { return 1; }
int DrawTextureRotatedScaled(int, int, int, int, int, int, int, double, double, int) { return 1; }
int LoadFontResource(int, const char*) { return 1; }
int CreateFont(int slot, const char*, int, uint32_t, int, int) { return slot >= 256; }
int CreateDefaultFont(int slot, int, uint32_t) { return slot >= 256; }
int DrawText(int slot, int, int, const char*, ...) { return slot; }
int GetKeyCount(int) { return 0; }
void SetWindowPosition(int, int) {}
uint32_t GetCalendarTime() { return uint32_t(std::time(nullptr)); }
int FileOpen(int, const char*, const char*) { return 1; }
int FileRead(int, void*, int, int*) { return 0; }
int FileWrite(int, const void*, int) { return 1; }
int FileClose(int) { return 1; }
int FileFlush(int) { return 1; }
int FileRename(const char*, const char*) { return 1; }
