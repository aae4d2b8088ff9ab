// The draw queue: every pixel the kit touches goes through here.
//
// Accelerated renderers pay per call, not per pixel, so consecutive pieces of
// the same texture and blend mode (and untextured triangles and boxes of the
// same blend mode) are merged into one SDL_RenderGeometry call, flushed when
// the texture or the mode changes.
//
// SDL's software renderer pays per pixel and blits axis-aligned rectangles
// with exact whole-texel blitters, so there axis-aligned pieces and boxes go
// straight to SDL_RenderCopy / SDL_RenderFillRect; only turned pieces and
// discs become geometry. Two of its quirks are handled here and nowhere else:
// it truncates geometry vertices (biased by half a pixel), and it ignores
// additive blending for geometry that happens to form an axis-aligned
// rectangle (boxes are therefore never geometry there).
//
// Pieces that reach far past the screen get one more treatment, in
// ClipQuadToBox and BlitTooLarge: the software renderer fills a textured
// triangle through a temporary picture of the triangle's whole bounding box
// (gigabytes, then a crash, for an absurdly scaled sprite), and its
// mirroring and turning blits, and its scaling blits that cross the screen's
// edge, through one of the destination's size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/kit_backend.h"
#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int kVertexCapacity = 6 * 4096;

struct Run {
    SDL_Texture* texture = nullptr;  // nullptr: untextured
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int count = 0;
};

std::vector<SDL_Vertex> gVertices;
Run gRun;

// Vertices of the software renderer land where their coordinates truncate to;
// half a pixel puts them where the accelerated renderers round to.
float VertexBias() { return gRenderer.software ? 0.5f : 0.0f; }

void SetTextureDrawState(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend) {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

void SubmitRun() {
    if (gRun.count == 0) return;
    if (gRun.texture != nullptr) {
        // The tint is in the vertices; the modulation that blits of other
        // pictures of the same page leave on the texture is reset, so that no
        // renderer applies both.
        SetTextureDrawState(gRun.texture, SDL_Color{255, 255, 255, 255}, gRun.blend);
    } else {
        SDL_SetRenderDrawBlendMode(gRenderer.renderer, gRun.blend);
    }
    if (SDL_RenderGeometry(gRenderer.renderer, gRun.texture, gVertices.data(), gRun.count,
                           nullptr, 0) != 0) {
        static bool reported = false;
        if (!reported) std::fprintf(stderr, "sora: geometry draw failed: %s\n", SDL_GetError());
        reported = true;
    }
    gRun.count = 0;
}

// Makes room for `count` more vertices in a run of this texture and mode.
SDL_Vertex* ReserveVertices(SDL_Texture* texture, SDL_BlendMode blend, int count) {
    if (gRun.count > 0 &&
        (gRun.texture != texture || gRun.blend != blend || gRun.count + count > kVertexCapacity)) {
        SubmitRun();
    }
    gRun.texture = texture;
    gRun.blend = blend;
    SDL_Vertex* out = gVertices.data() + gRun.count;
    gRun.count += count;
    return out;
}

// A piece that reaches far past the screen is clipped to a box around it
// first, in double precision (a float holds a far corner only to within
// thousands of pixels). The texture mapping of a piece is affine, so the
// texel positions of the clipped corners are exact.
constexpr double kClipMargin = 256;

bool ReachesPastClipBox(const double x[4], const double y[4]) {
    for (int i = 0; i < 4; ++i) {
        bool inside = x[i] >= -kClipMargin && x[i] <= kScreenWidth + kClipMargin &&
                      y[i] >= -kClipMargin && y[i] <= kScreenHeight + kClipMargin;
        if (!inside) return true;
    }
    return false;
}

struct ClipVertex {
    double x, y, u, v;
};

// The part of a convex polygon on one side of a line, by Sutherland-Hodgman:
// `inside` measures how far a vertex is inside (negative: outside).
template <typename Inside>
int ClipPolygon(const ClipVertex* in, int count, ClipVertex* out, Inside inside) {
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        double da = inside(a), db = inside(b);
        if (da >= 0) out[made++] = a;
        if ((da >= 0) != (db >= 0)) {
            double t = da / (da - db);
            out[made++] = ClipVertex{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.u + t * (b.u - a.u),
                                     a.v + t * (b.v - a.v)};
        }
    }
    return made;
}

SDL_Vertex ToVertex(double x, double y, float u, float v, SDL_Color colour) {
    float bias = VertexBias();
    return SDL_Vertex{SDL_FPoint{float(x) + bias, float(y) + bias}, colour, SDL_FPoint{u, v}};
}

// A quad reaching far past the screen, cut to the box, as a fan of triangles.
void ClipQuadToBox(const ClipVertex corners[4], SDL_Texture* texture, SDL_BlendMode blend,
                   SDL_Color colour) {
    ClipVertex a[8], b[8];
    const double left = -kClipMargin, top = -kClipMargin;
    const double right = kScreenWidth + kClipMargin, bottom = kScreenHeight + kClipMargin;
    int n = ClipPolygon(corners, 4, a, [&](const ClipVertex& c) { return c.x - left; });
    n = ClipPolygon(a, n, b, [&](const ClipVertex& c) { return right - c.x; });
    n = ClipPolygon(b, n, a, [&](const ClipVertex& c) { return c.y - top; });
    n = ClipPolygon(a, n, b, [&](const ClipVertex& c) { return bottom - c.y; });
    for (int i = 1; i + 1 < n; ++i) {
        const ClipVertex* triangle[3] = {&b[0], &b[i], &b[i + 1]};
        SDL_Vertex* out = ReserveVertices(texture, blend, 3);
        for (int k = 0; k < 3; ++k) {
            out[k] = ToVertex(triangle[k]->x, triangle[k]->y, float(triangle[k]->u), float(triangle[k]->v), colour);
        }
    }
}

// Two triangles over the quad's corners 0-1-2 and 0-2-3.
void PutQuad(SDL_Texture* texture, SDL_BlendMode blend, const double x[4], const double y[4],
             const float u[4], const float v[4], SDL_Color colour) {
    if (ReachesPastClipBox(x, y)) {
        ClipVertex corners[4];
        for (int c = 0; c < 4; ++c) corners[c] = ClipVertex{x[c], y[c], double(u[c]), double(v[c])};
        ClipQuadToBox(corners, texture, blend, colour);
        return;
    }
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex* out = ReserveVertices(texture, blend, 6);
    for (int i = 0; i < 6; ++i) {
        int c = kOrder[i];
        out[i] = ToVertex(x[c], y[c], u[c], v[c], colour);
    }
}

void TexCoords(const TexelRect& s, int w, int h, float u[4], float v[4]) {
    float u0 = float(s.u0) / float(w), u1 = float(s.u1) / float(w);
    float v0 = float(s.v0) / float(h), v1 = float(s.v1) / float(h);
    u[0] = u0; v[0] = v0;
    u[1] = u1; v[1] = v0;
    u[2] = u1; v[2] = v1;
    u[3] = u0; v[3] = v1;
}

// Software renderer: one exact blit for an axis-aligned piece.
void BlitRect(SDL_Texture* texture, const SDL_Rect& destination, const TexelRect& s,
              SDL_Color tint, SDL_BlendMode blend) {
    SubmitRun();
    SetTextureDrawState(texture, tint, blend);
    int flip = SDL_FLIP_NONE;
    SDL_Rect source{s.u0, s.v0, s.u1 - s.u0, s.v1 - s.v0};
    if (source.w < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
        source.x = s.u1;
        source.w = -source.w;
    }
    if (source.h < 0) {
        flip |= SDL_FLIP_VERTICAL;
        source.y = s.v1;
        source.h = -source.h;
    }
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(gRenderer.renderer, texture, &source, &destination);
    } else {
        SDL_RenderCopyEx(gRenderer.renderer, texture, &source, &destination, 0.0, nullptr,
                         SDL_RendererFlip(flip));
    }
}

// Software renderer: its mirroring and turning blits, and its scaling blits
// that cross the screen's edge, first copy the piece into a temporary picture
// of the destination's size; past this many pixels the piece goes to the
// triangle filler instead. (A piece this large always crosses the edge.)
bool BlitTooLarge(float width, float height) {
    constexpr float kLargestTemporary = 2048.0f * 2048.0f;
    return std::fabs(width) * std::fabs(height) > kLargestTemporary;
}

// Software renderer: its triangle filler misplaces texels even on exact
// quarter turns, while its own rotator turns by whole quarters exactly. The
// quad's corners give the turned footprint; the unturned rectangle shares
// its centre with the sides swapped.
void BlitQuarterTurn(SDL_Texture* texture, const Quad& corners, const TexelRect& s,
                     SDL_Color tint, int quarterTurns) {
    SubmitRun();
    SetTextureDrawState(texture, tint, CurrentBlendMode());
    float left = float(std::min({corners.x[0], corners.x[1], corners.x[2], corners.x[3]}));
    float right = float(std::max({corners.x[0], corners.x[1], corners.x[2], corners.x[3]}));
    float top = float(std::min({corners.y[0], corners.y[1], corners.y[2], corners.y[3]}));
    float bottom = float(std::max({corners.y[0], corners.y[1], corners.y[2], corners.y[3]}));
    float width = bottom - top, height = right - left;  // before the turn
    SDL_FRect unturned{(left + right - width) / 2, (top + bottom - height) / 2, width, height};
    // Mirrors show in the corner order: unmirrored, a clockwise quarter turn
    // runs the source's x axis down the screen and its y axis to the left.
    double uDown = corners.y[1] - corners.y[0], vRight = corners.x[3] - corners.x[0];
    bool mirrorX = quarterTurns == 1 ? uDown < 0 : uDown > 0;
    bool mirrorY = quarterTurns == 1 ? vRight > 0 : vRight < 0;
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect source{s.u0, s.v0, s.u1 - s.u0, s.v1 - s.v0};
    SDL_RenderCopyExF(gRenderer.renderer, texture, &source, &unturned, 90.0 * quarterTurns,
                      nullptr, SDL_RendererFlip(flip));
}

}  // namespace

bool StartDrawQueue() {
    gVertices.assign(kVertexCapacity, SDL_Vertex{});
    gRun = Run{};
    return true;
}

void StopDrawQueue() {
    gRun = Run{};
    gVertices.clear();
    gVertices.shrink_to_fit();
}

void FlushDrawQueue() {
    if (gRenderer.renderer != nullptr) SubmitRun();
}

void ForgetTexture(SDL_Texture* texture) {
    if (gRun.texture == texture) SubmitRun();
}

void QueueTexturedRect(SDL_Texture* texture, int textureWidth, int textureHeight,
                       const SDL_Rect& d, const TexelArea& source, SDL_Color tint,
                       SDL_BlendMode blend) {
    if (gRenderer.software && !BlitTooLarge(float(d.w), float(d.h))) {
        TexelRect whole{int(std::lround(source.u0)), int(std::lround(source.v0)),
                        int(std::lround(source.u1)), int(std::lround(source.v1))};
        BlitRect(texture, d, whole, tint, blend);
        return;
    }
    double x[4] = {double(d.x), double(d.x + d.w), double(d.x + d.w), double(d.x)};
    double y[4] = {double(d.y), double(d.y), double(d.y + d.h), double(d.y + d.h)};
    float w = float(textureWidth), h = float(textureHeight);
    float u[4] = {source.u0 / w, source.u1 / w, source.u1 / w, source.u0 / w};
    float v[4] = {source.v0 / h, source.v0 / h, source.v1 / h, source.v1 / h};
    PutQuad(texture, blend, x, y, u, v, tint);
}

void QueueTexturedQuad(SDL_Texture* texture, int textureWidth, int textureHeight,
                       const Quad& corners, const TexelRect& source, SDL_Color tint,
                       int quarterTurns) {
    if (gRenderer.software && quarterTurns > 0 &&
        !BlitTooLarge(float(corners.x[2] - corners.x[0]), float(corners.y[2] - corners.y[0]))) {
        BlitQuarterTurn(texture, corners, source, tint, quarterTurns);
        return;
    }
    float u[4], v[4];
    TexCoords(source, textureWidth, textureHeight, u, v);
    PutQuad(texture, CurrentBlendMode(), corners.x, corners.y, u, v, tint);
}

void QueueFilledRect(const SDL_Rect& r, SDL_Color colour) {
    if (gRenderer.software) {
        SubmitRun();
        SDL_SetRenderDrawBlendMode(gRenderer.renderer, CurrentBlendMode());
        SDL_SetRenderDrawColor(gRenderer.renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(gRenderer.renderer, &r);
        return;
    }
    double x[4] = {double(r.x), double(r.x + r.w), double(r.x + r.w), double(r.x)};
    double y[4] = {double(r.y), double(r.y), double(r.y + r.h), double(r.y + r.h)};
    float zero[4] = {0, 0, 0, 0};
    PutQuad(nullptr, CurrentBlendMode(), x, y, zero, zero, colour);
}

void QueueTriangles(const SDL_FPoint* points, int count, SDL_Color colour) {
    float bias = VertexBias();
    while (count > 0) {
        int chunk = count < kVertexCapacity ? count : kVertexCapacity;
        SDL_Vertex* out = ReserveVertices(nullptr, CurrentBlendMode(), chunk);
        for (int i = 0; i < chunk; ++i) {
            out[i] = SDL_Vertex{SDL_FPoint{points[i].x + bias, points[i].y + bias}, colour,
                                SDL_FPoint{0, 0}};
        }
        points += chunk;
        count -= chunk;
    }
}

}  // namespace kit
