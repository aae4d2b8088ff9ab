#pragma once
// How the runner drives the kit. Internal to platform/: the game never
// includes this header.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

struct SDL_Renderer;

constexpr int kKeyCodeCount = 238;  // DirectInput codes 0..237

// Decodes every embedded IMAGE resource on worker threads, so that the
// CreateTexture calls of GameInit find their pictures decoded. Call before
// KitStart; the decoded pixels are freed as they are uploaded.
void KitPreloadImages();

// Starts the kit on a renderer the runner has made (the window's, or a
// software renderer over an offscreen 1024 x 768 surface). All drawing goes to
// the kit's 1024 x 768 back buffer. Returns false with a message on stderr.
bool KitStart(SDL_Renderer* renderer);
// Releases textures, fonts, the text cache, file slots and preloaded pixels.
void KitShutdown();

// Whether the renderer draws on the CPU: SDL's software renderer, or OpenGL
// through Mesa's llvmpipe, softpipe or swrast. There the kit draws with its
// own rasteriser, unless SORA_KIT_RASTERISER=sdl asks for SDL's drawing
// (KitOwnRasteriserWanted is then false).
bool KitRendererDrawsOnCpu(SDL_Renderer* renderer);
bool KitOwnRasteriserWanted();

// The pictures (by resource name) drawn now or soon. With the kit's own
// rasteriser pictures are decoded when first drawn; these are decoded ahead
// on the decoders' threads and stay decoded, and from the first call on a
// big picture that is neither wanted nor drawn for half a second is released
// (decoded again when next drawn).
void KitWantPictures(const char* const* names, int count);

// When off, draws keep every piece of kit state (render mode, texture alpha,
// text cache, results) but touch no pixel: frames nobody looks at cost only
// the game's logic.
void KitSetRasterise(bool on);
bool KitRasterising();

// Frame boundaries: the back buffer is complete after KitEndFrame.
void KitBeginFrame();
void KitEndFrame();
// The kit's back buffer as a render target texture (window presentation).
struct SDL_Texture* KitBackBuffer();
// Where the kit's own rasteriser draws and SDL's software renderer serves
// the window, shows the frame by writing its changed rows straight into the
// window's image, when that image is 1024 x 768 of the frame's own pixel
// layout: no texture upload and no copy of the whole frame. False when it
// cannot, or when the window is null (the renderer then presents
// KitBackBuffer as usual, and the kit knows that the window's image no
// longer holds its frame).
struct SDL_Window;
bool KitShowOnWindowSurface(SDL_Window* window);
// The window was uncovered: the next frame shown goes out whole.
void KitFrameExposed();
// Copies the back buffer as 0xAARRGGBB pixels, 1024 x 768, row by row.
bool KitReadBackBuffer(uint32_t* pixels);
// The bytes of a PNG file of 0xAARRGGBB pixels (an RGB picture when withAlpha
// is false); empty when it cannot be made.
std::vector<unsigned char> KitEncodePng(const uint32_t* argb, int width, int height, bool withAlpha);

// One keyboard refresh: every counter of GetKeyCount moves one step from
// the down state of each DirectInput code.
void KitRefreshKeys(const bool down[kKeyCodeCount]);

// The first failure to create, write or replace a file through the file
// slots since the last call ("cannot create save.sav.new: Permission
// denied"), which the call then forgets; false when every write went through.
bool KitTakeFileFailure(std::string& message);

// Replaces the calendar time that GetCalendarTime reports (the seed of a
// scripted or recorded run).
void KitSetCalendarTime(uint32_t seconds);

// The window that SetWindowPosition moves, if any.
void KitSetWindow(SDL_Window* window);
// Puts the window's client area at (x, y) where the whole window (frame
// included) lies within the usable area of the display there; otherwise at
// the nearest place where it does, first made smaller (in proportion) when
// even the whole area cannot hold it.
void KitPlaceWindow(SDL_Window* window, int x, int y);
