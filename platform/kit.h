#pragma once
// The game kit: every operation the game may call to draw, read the keyboard,
// move its window and touch files. The game includes only this header; the
// implementation behind it (SDL2) lives in platform/ and nowhere else.
#include <cstdint>

// ---- Callbacks the game provides; the kit's frame loop calls them. ----
void GameInit();
int GameFrame();  // non-zero: end the loop; this frame is not presented
void GameExit();

// ---- Screen and colour ----
// The screen the game draws on, in pixels; the window shows it scaled.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

int ClearScreen(uint32_t colour);
int SetRenderMode(int mode);  // 0 normal alpha blending, 1 additive
uint32_t MakeColor(int alpha, int red, int green, int blue);
int DrawBox(int x, int y, int width, int height, uint32_t colour);
int DrawCircle(int centreX, int centreY, int radius, uint32_t colour);

// ---- Textures: 256 slots ----
// Result codes of CreateTexture.
enum : int {
    kTextureOk = 0,
    kTextureBadId = 1,
    kTextureNoSuchResource = 2,
    kTextureUnreadable = 3,
    kTextureCreateFailed = 5,
};
// Colour key 0: none; 0x00FFFFFF: the picture's top-left pixel (all four
// channels) is the key; any other value is itself the key.
constexpr uint32_t kCornerKey = 0x00FFFFFF;
int CreateTexture(int id, int module, const char* resourceName, uint32_t colourKey,
                  int loadInBackground);
int SetTextureAlpha(int id, int alpha);
// Flags: bit 0 mirrors the source left to right, bit 1 top to bottom.
int DrawTexture(int id, int x, int y, int sourceX, int sourceY, int width, int height,
                int flags);
int DrawTextureCentered(int id, int x, int y, int sourceX, int sourceY, int width,
                        int height, int flags);
int DrawTextureScaled(int id, int x, int y, int sourceX, int sourceY, int width,
                      int height, double scale, int flags);
int DrawTextureScaledCentered(int id, int x, int y, int sourceX, int sourceY, int width,
                              int height, double scale, int flags);
int DrawTextureRotated(int id, int x, int y, int sourceX, int sourceY, int width,
                       int height, double angleRadians, int flags);
int DrawTextureRotatedScaled(int id, int x, int y, int sourceX, int sourceY, int width,
                             int height, double scale, double angleDegrees, int flags);

// ---- Text: 256 font slots ----
int LoadFontResource(int module, const char* resourceName);
int CreateFont(int slot, const char* faceName, int height, uint32_t colour, int weight,
               int italic);
int CreateDefaultFont(int slot, int height, uint32_t colour);
// Draws the slot's text over a one-pixel outline of the given colour, so it
// reads on any background (alpha 0, the default, draws none). The outline is
// blended normally also in the additive mode, where the text is added over
// it. Defining the slot again clears it. 0 on success, 1 when slot >= 256.
int SetFontOutline(int slot, uint32_t colour);
// printf formatting into at most 1023 bytes; returns the slot used.
int DrawText(int slot, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- Input and window ----
// DirectInput scan codes of the keys the game reads.
enum : int {
    kKeyEsc = 1,
    kKeyL = 38,
    kKeyLeftShift = 42,
    kKeyZ = 44,
    kKeyX = 45,
    kKeyUp = 200,
    kKeyLeft = 203,
    kKeyRight = 205,
    kKeyDown = 208,
};
int GetKeyCount(int keyCode);
void SetWindowPosition(int x, int y);

// The calendar time in seconds, for seeding the game's random generator.
// Scripted and recorded runs replace it with their seed, which keeps the game
// itself free of any clock.
uint32_t GetCalendarTime();

// ---- Files: 16 slots; modes "rw" (read an existing file) and "w" ----
// "w" always makes a new file, never writing through a link or into another
// name of a file; one whose writing failed is removed when it is closed.
int FileOpen(int slot, const char* fileName, const char* mode);
int FileRead(int slot, void* buffer, int byteCount, int* bytesRead = nullptr);
int FileWrite(int slot, const void* buffer, int byteCount);
int FileClose(int slot);
// Pushes the slot's written bytes to the disk (0 on success).
int FileFlush(int slot);
// Renames a file over another in one step, so a reader sees either the old
// or the new file, never a half-written one (0 on success). A file the
// player made read-only is not replaced; when the rename fails, the new
// file is removed.
int FileRename(const char* fromName, const char* toName);
