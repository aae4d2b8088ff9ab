// The kit's life cycle, the back buffer and the screen operations.
#include "platform/kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_raster.h"

namespace kit {

// Keeps the 1024 x 768 frame the game draws on and brings it to whatever shows it. KitStart picks
// one of two paths: with ownRaster set, the raster module fills a frame in memory, whose changed
// rows go to a streaming texture or straight into the window's surface; otherwise SDL draws into a
// render-target texture. The drawing calls look in the shared gRenderer for the path. Changed rows
// are handed out once, to whichever way shows the frame, so a switch between the two has to mark
// every row changed again.
RendererState gRenderer;
// Works like SORA_KIT_RASTERISER=sdl. KitStart turns the answer into ownRaster once, so a change
// after that does not move a running kit to the other path.
bool gPreferSdlDrawing = false;

// Mode 1 adds and every other value blends normally; RasterBlend follows the same rule, so both
// drawing paths agree.
SDL_BlendMode CurrentBlendMode() {
    return gRenderer.renderMode == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

namespace {

// A flag of its own, so that 0 can also serve as a replacement time.
bool gCalendarReplaced = false;
uint32_t gCalendarSeconds = 0;

// Takes 0xAARRGGBB apart; each cast keeps the low byte. 0x80FF4020 gives red 255, green 64, blue
// 32, alpha 128.
SDL_Color ColourOf(uint32_t argb) {
    return SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// The screen interval from `start` to `start + size` whichever way the size
// points, cut to the screen (with a margin) so far-off values cannot overflow.
void ScreenInterval(int start, int size, int screenSize, int* from, int* to) {
    // Added in 64 bits because the end may lie beyond int. Start 100 with size -30 becomes 70 to
    // 100; start 2000 with size 50 on a 1024 wide screen becomes 1025 to 1025, which DrawBox drops
    // as empty.
    int64_t a = start, b = int64_t(start) + size;
    if (b < a) std::swap(a, b);
    *from = int(std::clamp<int64_t>(a, -1, screenSize + 1));
    *to = int(std::clamp<int64_t>(b, -1, screenSize + 1));
}

bool RendererIsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || SDL_strcmp(info.name, "software") == 0;
}

// The OpenGL implementation behind the current context, by its name.
bool OpenGlDrawsOnCpu() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // glGetString answers only for a current context, so this must run while the renderer's
    // context is current, as it is after SDL creates an OpenGL renderer.
    if (SDL_GL_GetCurrentContext() == nullptr) return false;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) return false;
    const char* text = reinterpret_cast<const char*>(name);
    // Searched for inside the text, because the driver's name usually comes with further details
    // after it.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(text, cpu) != nullptr) return true;
    }
    return false;
}

bool WantsSdlDrawing() {
    const char* wanted = SDL_getenv("SORA_KIT_RASTERISER");
    return gPreferSdlDrawing || (wanted != nullptr && SDL_strcmp(wanted, "sdl") == 0);
}

// The frame of the kit's rasteriser into the streaming texture the host
// presents: only the rows that changed since the last upload.
// Made when first asked for: headless runs never show the frame.
bool MakeRasterFrameTexture() {
    if (gRenderer.backBuffer != nullptr) return true;
    gRenderer.backBuffer = SDL_CreateTexture(gRenderer.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (gRenderer.backBuffer == nullptr) {
        std::fprintf(stderr, "sora: cannot create the 1024 x 768 frame texture: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(gRenderer.backBuffer, SDL_BLENDMODE_NONE);
    // A new texture holds nothing of the frame yet, so even rows that did not change lately must
    // go into it.
    raster::MarkAllChanged();
    return true;
}

void UploadRasterFrame() {
    int top, bottom;
    // The order matters: making the texture marks all rows, which the take then picks up. If the
    // texture cannot be made, the rows are not taken and stay due for a later upload.
    if (!MakeRasterFrameTexture() || !raster::TakeChangedRows(&top, &bottom)) return;
    // bottom is exclusive: top 100 and bottom 140 upload 40 rows, read from pixel 102400 of the
    // frame on.
    SDL_Rect rows{0, top, kScreenWidth, bottom - top};
    SDL_UpdateTexture(gRenderer.backBuffer, &rows, raster::Pixels() + size_t(top) * kScreenWidth,
                      kScreenWidth * 4);
}

raster::Blend RasterBlend() {
    return gRenderer.renderMode == 1 ? raster::Blend::Additive : raster::Blend::Normal;
}

// The frame's texture for the window is made when first shown.
bool StartOwnRaster() {
    if (!raster::Start()) {
        std::fprintf(stderr, "sora: cannot create the 1024 x 768 frame (out of memory)\n");
        return false;
    }
    raster::Clear(0xFF000000u);
    return true;
}

bool StartSdlDrawing(SDL_Renderer* renderer) {
    gRenderer.backBuffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                             kScreenHeight);
    if (gRenderer.backBuffer == nullptr) {
        std::fprintf(stderr, "sora: cannot create the 1024 x 768 back buffer: %s\n",
                     SDL_GetError());
        return false;
    }
    // The back buffer is copied as it is when presented; its alpha means nothing.
    SDL_SetTextureBlendMode(gRenderer.backBuffer, SDL_BLENDMODE_NONE);
    // The target stays set after this function, so the game's drawing lands in the back buffer and
    // not in the window.
    SDL_SetRenderTarget(renderer, gRenderer.backBuffer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DecodeEverything();
    return true;
}

}  // namespace

bool RendererDrawsOnCpu(SDL_Renderer* renderer) {
    if (RendererIsSoftware(renderer)) return true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // The prefix covers both "opengles" and "opengles2". Renderers of any other name count as
    // drawing on the GPU unless SDL itself calls them software.
    bool openGl = SDL_strcmp(info.name, "opengl") == 0 || SDL_strncmp(info.name, "opengles", 8) == 0;
    return openGl && OpenGlDrawsOnCpu();
}

}  // namespace kit

using namespace kit;

bool KitRendererDrawsOnCpu(SDL_Renderer* renderer) { return renderer != nullptr && RendererDrawsOnCpu(renderer); }

bool KitOwnRasteriserWanted() { return !WantsSdlDrawing(); }

bool KitStart(SDL_Renderer* renderer) {
    if (renderer == nullptr) {
        std::fprintf(stderr, "sora: the kit needs a renderer\n");
        return false;
    }
    gRenderer.renderer = renderer;
    // Kept apart from ownRaster: OpenGL on llvmpipe sets ownRaster but not this, and
    // KitShowOnWindowSurface needs both.
    gRenderer.software = RendererIsSoftware(renderer);
    gRenderer.ownRaster = !WantsSdlDrawing() && RendererDrawsOnCpu(renderer);
    gRenderer.renderMode = 0;
    bool started = gRenderer.ownRaster ? StartOwnRaster() : StartSdlDrawing(renderer);
    // Nothing but the frame has been attempted here, so resetting these fields is enough; a
    // failure further down has more to undo and goes through KitShutdown.
    if (!started) {
        gRenderer.renderer = nullptr;
        gRenderer.ownRaster = false;
        return false;
    }
    if (!StartDrawQueue() || !StartText()) {
        KitShutdown();
        return false;
    }
    ResetKeys();
    return true;
}

// Leaves the renderer and the window to their owner, who must destroy them only afterwards: the
// flush and the texture releases here still need the renderer, and SDL frees a renderer's textures
// along with it.
void KitShutdown() {
    if (gRenderer.renderer != nullptr) FlushDrawQueue();
    StopText();
    ReleaseTextures();
    StopDrawQueue();
    CloseAllFiles();
    ReleasePreloadedImages();
    raster::Stop();
    if (gRenderer.backBuffer != nullptr) SDL_DestroyTexture(gRenderer.backBuffer);
    gRenderer.backBuffer = nullptr;
    gRenderer.renderer = nullptr;
    gRenderer.ownRaster = false;
    gRenderer.window = nullptr;
    gRenderer.renderMode = 0;
    gRenderer.rasterise = true;
}

void KitSetRasterise(bool on) {
    // What was drawn while rasterising was on is completed first, so the frame holds all of it
    // before drawing stops.
    if (!on && gRenderer.renderer != nullptr) {
        FlushDrawQueue();
        raster::Finish();
    }
    gRenderer.rasterise = on;
}

bool KitRasterising() { return gRenderer.rasterise; }

void KitBeginFrame() {
    if (gRenderer.renderer == nullptr || gRenderer.ownRaster) return;
    // Set again each frame, since the host has to point the renderer at the window to present.
    SDL_SetRenderTarget(gRenderer.renderer, gRenderer.backBuffer);
}

void KitEndFrame() {
    if (gRenderer.renderer == nullptr) return;
    FlushDrawQueue();
    raster::Finish();
    if (gRenderer.ownRaster) {
        KeepPicturesResident();
    } else if (PreloadActive()) {
        // GameInit has loaded every picture it wants; anything left is unused.
        ReleasePreloadedImages();
    }
}

// Brings the texture up to date before returning it. On the raster path this also creates it on
// first use and takes the changed rows; the result is null when there is no texture.
SDL_Texture* KitBackBuffer() {
    if (gRenderer.renderer != nullptr) FlushDrawQueue();
    if (gRenderer.ownRaster) {
        raster::Finish();
        UploadRasterFrame();
    }
    return gRenderer.backBuffer;
}

namespace {

bool HoldsTheFrameAsItIs(const SDL_Surface* surface) {
    // Rows are copied without scaling, so a window surface of any other size is left to the
    // renderer.
    if (surface == nullptr || surface->w != kScreenWidth || surface->h != kScreenHeight) return false;
    // The bytes of 0xAARRGGBB pixels; the display ignores the alpha byte.
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void CopyRows(SDL_Surface* surface, int top, int bottom) {
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    for (int y = top; y < bottom; ++y) {
        // The surface's rows are pitch bytes apart, which may be more than the frame's 4096, hence
        // one copy per row.
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                    raster::Pixels() + size_t(y) * kScreenWidth, size_t(kScreenWidth) * 4);
    }
    if (locked) SDL_UnlockSurface(surface);
}

}  // namespace

// Returns true when the window shows the current frame, and false when the caller has to present
// it through the renderer with KitBackBuffer.
bool KitShowOnWindowSurface(SDL_Window* window) {
    SDL_Surface* surface = nullptr;
    // Only for SDL's software renderer, which draws into this same surface; a window driven by
    // OpenGL must not be given one. In the other cases surface stays null and the check below
    // returns false.
    if (window != nullptr && gRenderer.ownRaster && gRenderer.software) surface = SDL_GetWindowSurface(window);
    if (!HoldsTheFrameAsItIs(surface)) {
        // The renderer shows the next frame: its texture takes every row.
        if (gRenderer.shownSurface != nullptr) raster::MarkAllChanged();
        gRenderer.shownSurface = nullptr;
        return false;
    }
    FlushDrawQueue();
    raster::Finish();
    // A new image (the first, or after a resize) or one the renderer drew
    // into holds none of the frame yet.
    if (surface != gRenderer.shownSurface) raster::MarkAllChanged();
    gRenderer.shownSurface = surface;
    int top, bottom;
    if (!raster::TakeChangedRows(&top, &bottom)) return true;
    CopyRows(surface, top, bottom);
    SDL_Rect rows{0, top, kScreenWidth, bottom - top};
    if (SDL_UpdateWindowSurfaceRects(window, &rows, 1) != 0) {
        // The rows were already taken, so without this the renderer's texture would miss them.
        raster::MarkAllChanged();
        gRenderer.shownSurface = nullptr;
        return false;
    }
    return true;
}

// The window may have lost its picture although the frame did not change; the next showing then
// has to cover every row.
void KitFrameExposed() { raster::MarkAllChanged(); }

// pixels must have room for 1024 x 768 values, 3145728 bytes, laid out row by row without gaps.
bool KitReadBackBuffer(uint32_t* pixels) {
    if (gRenderer.renderer == nullptr || pixels == nullptr) return false;
    if (gRenderer.ownRaster) {
        raster::Finish();
        std::memcpy(pixels, raster::Pixels(), size_t(kScreenWidth) * kScreenHeight * 4);
        return true;
    }
    FlushDrawQueue();
    // SDL reads from the current target, so the back buffer is set for the read and the earlier
    // target put back for whatever draws next.
    SDL_Texture* previous = SDL_GetRenderTarget(gRenderer.renderer);
    SDL_SetRenderTarget(gRenderer.renderer, gRenderer.backBuffer);
    int result = SDL_RenderReadPixels(gRenderer.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                      pixels, kScreenWidth * 4);
    SDL_SetRenderTarget(gRenderer.renderer, previous);
    if (result != 0) {
        std::fprintf(stderr, "sora: cannot read the back buffer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void KitSetCalendarTime(uint32_t seconds) {
    gCalendarReplaced = true;
    gCalendarSeconds = seconds;
}

void KitSetWindow(SDL_Window* window) { gRenderer.window = window; }

namespace {

// The usable area (without panels and docks) of the display that holds the
// point, or else of the window's display.
bool UsableAreaAt(SDL_Window* window, int x, int y, SDL_Rect* area) {
    const SDL_Point point{x, y};
    // The fallback when no display contains the point; negative on an error, which the final check
    // turns into false.
    int display = SDL_GetWindowDisplayIndex(window);
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) display = i;
    }
    return display >= 0 && SDL_GetDisplayUsableBounds(display, area) == 0 && area->w > 0 && area->h > 0;
}

}  // namespace

void KitPlaceWindow(SDL_Window* window, int x, int y) {
    SDL_Rect area;
    if (!UsableAreaAt(window, x, y, &area)) {
        SDL_SetWindowPosition(window, x, y);
        return;
    }
    // The frame around the client area, where the window manager tells it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // x and y place the client area, so the borders are taken off the space it can use.
    const int roomWidth = area.w - left - right, roomHeight = area.h - top - bottom;
    if (roomWidth <= 0 || roomHeight <= 0) {
        SDL_SetWindowPosition(window, x, y);
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width > roomWidth || height > roomHeight) {
        // Too big for the area even at its corner: smaller, in proportion.
        const double scale = std::min(double(roomWidth) / width, double(roomHeight) / height);
        // A 1024 x 768 window with room for 1280 x 576 scales by 0.75 to 768 x 576. The lower
        // bound of 1 keeps a side from being truncated to zero.
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
        SDL_SetWindowSize(window, width, height);
        SDL_GetWindowSize(window, &width, &height);  // a minimum size may hold it larger
    }
    // The asked-for corner where the whole window fits there, else the
    // nearest place that fits.
    x = std::max(area.x + left, std::min(x, area.x + area.w - right - width));
    // With an area 1080 high from 0, a top border of 30, none below and a height of 1000, an
    // asked-for 100 becomes 80. The outer max wins when the window still does not fit, so its top
    // left corner stays visible.
    y = std::max(area.y + top, std::min(y, area.y + area.h - bottom - height));
    SDL_SetWindowPosition(window, x, y);
}

// ---- Screen and colour ----

int ClearScreen(uint32_t colour) {
    if (!Drawing()) return 0;
    if (gRenderer.ownRaster) {
        raster::Clear(colour);
        return 0;
    }
    // Draws queued before the clear must reach the target before it, or they would appear on top
    // of the cleared screen.
    FlushDrawQueue();
    SDL_Color c = ColourOf(colour);
    SDL_SetRenderDrawColor(gRenderer.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(gRenderer.renderer);
    return 0;
}

int SetRenderMode(int mode) {
    gRenderer.renderMode = mode;
    return 0;
}

uint32_t MakeColor(int alpha, int red, int green, int blue) {
    // Each part wraps instead of being clamped: 256 becomes 0 and -1 becomes 255.
    return (uint32_t(alpha & 255) << 24) | (uint32_t(red & 255) << 16) |
           (uint32_t(green & 255) << 8) | uint32_t(blue & 255);
}

int DrawBox(int x, int y, int width, int height, uint32_t colour) {
    int left, right, top, bottom;
    ScreenInterval(x, width, kScreenWidth, &left, &right);
    ScreenInterval(y, height, kScreenHeight, &top, &bottom);
    if (left == right || top == bottom || !Drawing()) return 0;
    if (gRenderer.ownRaster) {
        raster::FillRect(raster::Rect{left, top, right, bottom}, colour, RasterBlend());
        return 0;
    }
    QueueFilledRect(SDL_Rect{left, top, right - left, bottom - top}, ColourOf(colour));
    return 0;
}

int DrawCircle(int centreX, int centreY, int radius, uint32_t colour) {
    // A fan of 96 triangles whose rim points lie at i * 2 pi / 96.
    constexpr int kSegments = 96;
    constexpr double kStep = 6.283185307179586 / kSegments;
    // Only 0 is dropped. A negative radius gives the same disc, with the rim starting on the left.
    if (radius == 0 || !Drawing()) return 0;
    if (gRenderer.ownRaster) {
        // The fan's union: a 96-sided polygon, each pixel blended once.
        double x[kSegments], y[kSegments];
        for (int i = 0; i < kSegments; ++i) {
            x[i] = centreX + double(radius) * std::cos(i * kStep);
            y[i] = centreY + double(radius) * std::sin(i * kStep);
        }
        raster::FillPolygon(x, y, kSegments, colour, RasterBlend());
        return 0;
    }
    SDL_FPoint points[kSegments * 3];
    double cx = centreX, cy = centreY, r = radius;
    // The rim point at angle 0. Each step joins the centre, the previous rim point and the next,
    // and step 96 comes back round to this one, making 288 points in all.
    SDL_FPoint previous{float(cx + r), float(cy)};
    for (int i = 1; i <= kSegments; ++i) {
        SDL_FPoint rim{float(cx + r * std::cos(i * kStep)), float(cy + r * std::sin(i * kStep))};
        points[(i - 1) * 3 + 0] = SDL_FPoint{float(cx), float(cy)};
        points[(i - 1) * 3 + 1] = previous;
        points[(i - 1) * 3 + 2] = rim;
        previous = rim;
    }
    QueueTriangles(points, kSegments * 3, ColourOf(colour));
    return 0;
}

// ---- Input and window ----

void SetWindowPosition(int x, int y) {
    // Does nothing until KitSetWindow has named a window, so the game can call it in runs without
    // one.
    if (gRenderer.window != nullptr) KitPlaceWindow(gRenderer.window, x, y);
}

uint32_t GetCalendarTime() {
    if (gCalendarReplaced) return gCalendarSeconds;
    return uint32_t(std::time(nullptr));
}
