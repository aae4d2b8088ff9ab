#pragma once
// Shared inside the kit only: the renderer state, the draw queue that batches
// SDL calls, the resource and picture helpers. Nothing outside platform/
// includes this header.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// ---- Renderer state (kit.cpp) ----
struct RendererState {
    SDL_Renderer* renderer = nullptr;
    // 1024 x 768: a render target drawn by SDL, or, with the kit's own
    // rasteriser, the streaming texture that shows its frame.
    SDL_Texture* backBuffer = nullptr;
    SDL_Window* window = nullptr;
    bool software = false;  // SDL's software renderer (headless runs)
    // The window's own image that the last frame went straight into (see
    // KitShowOnWindowSurface), null when it went through the renderer.
    SDL_Surface* shownSurface = nullptr;
    // The kit's own rasteriser draws every pixel (kit_raster.h): where the
    // renderer would draw on the CPU anyway.
    bool ownRaster = false;
    bool rasterise = true;  // false: draws keep their state but touch no pixel
    int renderMode = 0;     // 0 normal alpha blending, 1 additive
};
extern RendererState gRenderer;

// Set before KitStart: draw through SDL even where the kit's own rasteriser
// would serve (comparisons in tests and benchmarks; SORA_KIT_RASTERISER=sdl).
extern bool gPreferSdlDrawing;
// Whether the renderer draws on the CPU: SDL's software renderer, or OpenGL
// through Mesa's llvmpipe, softpipe or swrast.
bool RendererDrawsOnCpu(SDL_Renderer* renderer);

// True when a draw should reach the pixels at all.
inline bool Drawing() { return gRenderer.rasterise && gRenderer.renderer != nullptr; }
// True when it reaches them through the kit's own rasteriser.
inline bool DrawingOwnRaster() { return Drawing() && gRenderer.ownRaster; }
SDL_BlendMode CurrentBlendMode();

// ---- Draw queue (kit_draw.cpp) ----
// Every pixel-touching call goes through here. On accelerated renderers runs
// of the same texture and blend mode become one SDL_RenderGeometry call; on
// the software renderer each piece goes to the blitter that handles it
// exactly (see kit_draw.cpp for the quirks).

// A screen-space quadrilateral: corners in the order top-left, top-right,
// bottom-right, bottom-left of the source rectangle. Double precision, so
// that a corner far off the screen still places the part that is on it.
struct Quad {
    double x[4];
    double y[4];
};

// Texel rectangle of one in-range piece of a source; u0 > u1 (or v0 > v1)
// means the piece is mirrored on that axis.
struct TexelRect {
    int u0, v0, u1, v1;
};

// The same in texel units that may fall between texels: the texel positions
// under the rectangle's edges (reversed when mirrored).
struct TexelArea {
    float u0, v0, u1, v1;
};

// An axis-aligned textured piece with whole-pixel corners. On the software
// renderer the area must be whole texels.
void QueueTexturedRect(SDL_Texture* texture, int textureWidth, int textureHeight,
                       const SDL_Rect& destination, const TexelArea& source, SDL_Color tint,
                       SDL_BlendMode blend);
// A turned textured piece. `quarterTurns` is 1 or 3 for an exact clockwise
// quarter or three-quarter turn (corners then on whole pixels), -1 for any
// other angle.
void QueueTexturedQuad(SDL_Texture* texture, int textureWidth, int textureHeight,
                       const Quad& corners, const TexelRect& source, SDL_Color tint,
                       int quarterTurns);
void QueueFilledRect(const SDL_Rect& rect, SDL_Color colour);
// Untextured triangles, three vertices each.
void QueueTriangles(const SDL_FPoint* points, int count, SDL_Color colour);
// Sends everything queued to SDL (before reading pixels, changing targets,
// destroying a texture or presenting).
void FlushDrawQueue();
// Forgets queued draws of a texture that is about to be destroyed.
void ForgetTexture(SDL_Texture* texture);
bool StartDrawQueue();
void StopDrawQueue();

// ---- Coverage maps (kit_coverage.cpp) ----
constexpr int kCoverageBandHeight = 16;
constexpr int kCoverageMinCellWidth = 16;
// Per band of 16 texel rows, one bit per cell of columns: `drawn` when some
// texel has alpha above 0, `solid` when every texel has alpha 255.
struct Coverage {
    int cellWidth = 0;
    int bandCount = 0;
    std::vector<uint64_t> drawn, solid;
};
// A run of bands of a source area with its empty margins cut off.
struct CoverageSpan {
    int u0, v0, u1, v1;
    bool solid;
};
void MeasureCoverage(const SDL_Surface* picture, Coverage* out);
// The drawn spans of an area of the picture (in the picture's texels), top down.
void CoverageSpans(const Coverage& coverage, const TexelRect& area, std::vector<CoverageSpan>& spans);

// ---- Resources (kit_images.cpp) ----
struct ResourceBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};
// Looks a resource up by name and type among the test registrations and the
// embedded table.
bool FindResource(const char* name, const char* type, ResourceBytes* out);

// A decoded picture, 32-bit ARGB, with its coverage map when it has been
// measured already (on a preload worker).
struct DecodedPicture {
    SDL_Surface* surface = nullptr;  // nullptr: unreadable
    Coverage coverage;
    bool measured = false;
    char failure[128] = {};  // why it is unreadable
};
// Decodes a picture, or takes it from the preload pool when it is there.
DecodedPicture TakeDecodedImage(const char* name, const ResourceBytes& bytes);
// Turns every pixel equal to the key into transparent black; kCornerKey
// takes the key from the top-left pixel. True when a pixel that was not
// already transparent changed (the coverage map must then be measured anew).
bool ApplyColourKey(SDL_Surface* surface, uint32_t colourKey);
// True while start-up pictures are held; on SDL's renderer they are released
// once the first frame (the one that runs GameInit) ends.
bool PreloadActive();
void ReleasePreloadedImages();
// The size of a picture embedded in its packed form (false for a PNG).
bool PackedPictureSize(const ResourceBytes& bytes, int* width, int* height);
// SDL's renderer uploads every picture at start-up: the decoders take them
// all in table order. With the kit's own rasteriser pictures are decoded
// when first drawn, or ahead of that when wanted, and the decoders take only
// wanted ones.
void DecodeEverything();
void WantDecoded(const char* name, const ResourceBytes& bytes, bool wanted);
bool DecodedReady(const char* name, const ResourceBytes& bytes);
// Its pixels were released: the picture may be decoded again.
void ReturnDecodable(const char* name, const ResourceBytes& bytes);

// ---- Texture space (kit_atlas.cpp) ----
// Where a picture lives: its own texture, or a cell of a shared atlas page.
struct TextureSpace {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0;           // the picture's top-left texel in the texture
    int width = 0, height = 0;  // the picture's size
    int textureWidth = 0, textureHeight = 0;
    bool shared = false;
};
// Uploads a 32-bit ARGB picture; `previous` (the slot's old space, or null)
// lets a reload of the same size reuse its cell.
bool PlacePicture(const SDL_Surface* picture, const TextureSpace* previous, TextureSpace* out);
void ReleasePicture(const TextureSpace& space);
void ReleaseAtlas();

// ---- Textures (kit_textures.cpp) ----
void ReleaseTextures();
// Once a frame with the kit's own rasteriser: takes wanted pictures the
// decoders have finished, and releases big ones neither wanted nor drawn
// for a while (they are decoded again when drawn).
void KeepPicturesResident();

// ---- Text (kit_text.cpp, kit_font_names.cpp) ----
bool StartText();
void StopText();

// What the kit needs from a font file: its family names (every language,
// as UTF-8) and the metrics that turn a cell height into a pixel size.
struct FontFileInfo {
    std::vector<std::string> families;
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
    int lineGap = 0;
};
bool ReadFontFileInfo(const unsigned char* data, size_t size, FontFileInfo* out);

// ---- Keys and files ----
void ResetKeys();
void CloseAllFiles();

}  // namespace kit
