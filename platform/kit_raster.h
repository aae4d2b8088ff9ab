#pragma once
// The kit's own rasteriser: the few operations the kit draws with (textured
// rectangles, scaled and mirrored, turned quads, boxes, convex polygons and
// text masks; normal and additive blending with an opacity), done on the CPU
// into a 1024 x 768 frame of 0xAARRGGBB pixels. Used where the renderer would
// draw on the CPU anyway (headless, SDL's software renderer, Mesa's llvmpipe):
// it is exact and many times faster there.
//
// Draws are recorded during the frame and rasterised at Finish, tile by tile
// (each tile stays in cache while every draw over it is done), the tiles
// shared out over worker threads; a tile whose draws are those of the frame
// before keeps its pixels. A pixel depends only on the draws over it,
// in their order, so the pixels are the same whichever thread does a tile.
//
// Blending follows the real-valued formulas, rounded once:
//   normal:   result = source x a + destination x (1 - a)
//   additive: result = min(1, source x a + destination)
// where a is the texel's alpha times the opacity (rounded to 8 bits first).
// Within half a unit of 255 of the formula at full opacity, within one
// below it. The destination's alpha follows SDL: a + alpha x (1 - a) in the
// normal mode, unchanged by additive draws.
#include <cstdint>

namespace kit::raster {

// A picture the rasteriser reads: 32-bit ARGB rows. It must stay as it is
// until the next Finish (Retire hands over memory to free after it).
struct Image {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

// An 8-bit coverage mask (a rendered text line), drawn in one colour.
struct Mask {
    const uint8_t* alpha = nullptr;
    int width = 0, height = 0;
};

enum class Blend : uint8_t {
    Normal,
    Additive,
    Copy,  // texels or a colour known to be opaque, drawn at full opacity in the normal mode
};

struct Rect {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)

    bool operator==(const Rect&) const = default;
};

// One axis of an unturned textured piece: the pixels [low, high) show the
// texels [start, end); pixel p shows texel
//   start + floor((p - low + 1/2) x (end - start) / (high - low)),
// counted from the far end when mirrored (the pixel centre's texel).
struct AxisMap {
    int start, end, low, high;
    bool mirrored;

    bool operator==(const AxisMap&) const = default;
};

struct Kernels;
// Starts the rasteriser (the frame black, workers started); false when
// memory cannot be had. Threads 0 and kernels null choose by the processor
// (tests choose themselves).
bool Start(int threads = 0, const Kernels* kernels = nullptr);
void Stop();
bool Started();

void Clear(uint32_t colour);
void FillRect(const Rect& rect, uint32_t colour, Blend blend);
// A convex polygon (either winding); the pixels whose centres are inside.
void FillPolygon(const double* x, const double* y, int count, uint32_t colour, Blend blend);
// The part `visible` of a piece mapped by two axis maps.
void DrawImage(const Image& image, const Rect& visible, const AxisMap& x, const AxisMap& y,
               uint8_t opacity, Blend blend);
// A piece turned by any angle: the corners of texels (u0, v0), (u1, v0),
// (u1, v1), (u0, v1) at the four points; u0 > u1 (or v0 > v1) mirrors.
// Each pixel whose centre falls inside shows the texel under it.
void DrawTurnedImage(const Image& image, const double x[4], const double y[4], int u0, int v0,
                     int u1, int v1, uint8_t opacity, Blend blend);
void DrawMask(const Mask& mask, int x, int y, uint32_t colour, Blend blend);

// Memory a recorded draw may still read: freed after the next Finish.
void Retire(void* memory, void (*release)(void*));

// Rasterises everything recorded since the last Finish.
void Finish();
// The next Finish rasterises every tile again, as if the frame before were
// unknown (benchmarks measure whole frames).
void ForgetPreviousFrame();
// The frame, 1024 x 768, complete after Finish.
const uint32_t* Pixels();
// Rows [top, bottom) that changed in the frames finished since the last call.
bool TakeChangedRows(int* top, int* bottom);
void MarkAllChanged();

#ifdef SORA_KIT_TESTING
// Finish forgets the draws instead of rasterising them (long test plays
// that only follow what is drawn).
void DiscardDrawsForTesting(bool on);
#endif

// Which kernels run ("avx2" or "sse2") and on how many threads.
const char* KernelName();
int ThreadCount();

}  // namespace kit::raster
