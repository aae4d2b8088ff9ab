#pragma once
// Hooks for the kit's tests and benchmarks: start the kit on an offscreen
// software renderer (or a real window), register in-memory resources, read
// pixels back and look at state that the game cannot see. Tests include this
// header instead of SDL's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts the kit headless on SDL's software renderer, drawing into a 1024 x 768
// offscreen buffer (with the kit's own rasteriser, as the program does).
// Returns false with a message on stderr.
bool KitTestingStartHeadless();
// The same, drawing through SDL's software renderer itself, to compare with.
bool KitTestingStartHeadlessWithSdlDrawing();
// Whether every later KitStart draws through SDL's renderer even where the
// kit's own rasteriser would serve (benchmarks compare the two).
void KitTestingPreferSdlDrawing(bool on);
// Starts the kit on a hidden-free real window with the accelerated renderer
// SDL picks; false when no display can be opened.
bool KitTestingStartWindowed();
// Shuts the kit down and releases the renderer and window it was started on.
void KitTestingStop();
// The name of the renderer the kit draws with ("software", "opengl", ...).
std::string KitTestingRendererName();
// Whether the kit's own rasteriser draws (rather than SDL's renderer).
bool KitTestingOwnRasteriser();

// Registers a resource ("IMAGE", "FONTFILE", "ICON") that CreateTexture,
// LoadFontResource and KitPreloadImages find before the embedded ones.
void KitTestingAddResource(const char* name, const char* type, const void* data, size_t size);
void KitTestingClearResources();
// PNG bytes of 0xAARRGGBB pixels (an RGB picture when withAlpha is false).
std::vector<unsigned char> KitTestingEncodePng(const uint32_t* argb, int width, int height,
                                               bool withAlpha = true);
// Decodes a picture as the kit does (a PNG, or the packed form the program
// embeds) into 0xAARRGGBB pixels; empty when it cannot.
std::vector<uint32_t> KitTestingDecodePicture(const void* data, size_t size, int* width, int* height);
// Reads a font file (or any file) whole; empty when it cannot be read.
std::vector<unsigned char> KitTestingReadFile(const char* path);

// Shows the back buffer in the window (as the runner presents a frame); does
// nothing headless.
void KitTestingPresent();
// Waits until every queued draw has reached the pixels (reads one back).
void KitTestingFinish();

// The back buffer, 1024 x 768 pixels 0xAARRGGBB, row by row.
std::vector<uint32_t> KitTestingReadPixels();

// State the game cannot read back, for comparing runs.
int KitTestingRenderMode();
int KitTestingTextureAlpha(int id);  // -1 for an empty slot
int KitTestingTextRenders();         // lines rasterised since start
std::vector<std::string> KitTestingTextCacheKeys();  // most recent first
std::string KitTestingResolvedFamily(int fontSlot);
int KitTestingLineSkip(int fontSlot);
// Decoded pictures waiting for their CreateTexture call, in bytes.
size_t KitTestingPreloadedBytes();
// With the kit's own rasteriser: draws are recorded (and their pictures
// decoded) but no pixel is rasterised, for long plays that only follow
// what is drawn.
void KitTestingDiscardDraws(bool on);
// The next frame is rasterised whole, whatever it shares with the frame
// before (benchmarks that draw one frame again and again).
void KitTestingRedrawEverything();
// Waits until the decoders have done every wanted picture they can (a test
// playing faster than the game runs gives them the time frames would).
void KitTestingAwaitWantedPictures();
// Draws that had to decode their picture or wait for it (own rasteriser),
// and the decoded pixels the texture slots hold.
int KitTestingPictureWaits();
size_t KitTestingResidentPictureBytes();
// Sets one key counter, to reach the top of its range without 2^31 frames.
void KitTestingSetKeyCounter(int code, int value);
