// The 256 texture slots: loading with colour keys, per-texture opacity, and
// the six texture draws. Every draw is reduced to one mapping from the source
// rectangle to the screen (a placement), which is then cut into in-range
// pieces because SDL does not repeat textures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_raster.h"
#include "platform/kit_testing.h"

namespace kit {
namespace {

constexpr int kTextureSlots = 256;

struct TextureSlot {
    bool filled = false;
    TextureSpace space;    // drawn by SDL: where the picture was uploaded
    SDL_Surface* picture = nullptr;  // drawn by the kit's rasteriser: the pixels themselves
    int width = 0;
    int height = 0;
    uint8_t alpha = 255;
    Coverage coverage;
    // With the kit's own rasteriser an embedded picture is decoded when
    // first drawn (or ahead, when wanted), and a big one may be released
    // when neither wanted nor drawn for a while.
    bool pending = false;  // filled, but its pixels are not decoded
    std::string resourceName;
    ResourceBytes bytes;
    uint32_t colourKey = 0;
    bool wanted = false;
    uint64_t lastDrawnFrame = 0;
};
TextureSlot gTextures[kTextureSlots];

// Which pictures stay decoded (KitWantPictures), and what it has cost.
struct Residency {
    bool managed = false;  // KitWantPictures has been called: idle pictures may go
    std::vector<std::string> wanted;
    uint64_t frame = 0;
    int drawWaits = 0;  // draws that had to decode or wait for their picture
};
Residency gResidency;

// A picture this large (decoded) is released when idle; smaller ones stay.
constexpr size_t kReleasableBytes = 256u << 10;
constexpr uint64_t kIdleFrames = 30;

TextureSlot* FilledSlot(int id) {
    if (id < 0 || id >= kTextureSlots || !gTextures[id].filled) return nullptr;
    return &gTextures[id];
}

void FreeSurface(void* surface) { SDL_FreeSurface(static_cast<SDL_Surface*>(surface)); }

// Decodes (or takes from the decoders) a pending picture's pixels.
bool MakeResident(TextureSlot& slot) {
    DecodedPicture picture = TakeDecodedImage(slot.resourceName.c_str(), slot.bytes);
    if (picture.surface == nullptr || picture.surface->w != slot.width || picture.surface->h != slot.height ||
        picture.surface->pitch != slot.width * 4) {
        std::fprintf(stderr, "sora: the picture %s cannot be decoded\n", slot.resourceName.c_str());
        if (picture.surface != nullptr) SDL_FreeSurface(picture.surface);
        slot.pending = false;
        slot.filled = false;
        return false;
    }
    if (ApplyColourKey(picture.surface, slot.colourKey) || !picture.measured) {
        MeasureCoverage(picture.surface, &picture.coverage);
    }
    slot.picture = picture.surface;
    slot.coverage = std::move(picture.coverage);
    slot.pending = false;
    return true;
}

// Before a draw reads it: the wait there is counted (the decoders should
// have had it ready).
bool ReadyToDraw(TextureSlot& slot) {
    slot.lastDrawnFrame = gResidency.frame;
    if (!slot.pending) return true;
    ++gResidency.drawWaits;
    return MakeResident(slot);
}

void ReleaseIdle(TextureSlot& slot) {
    raster::Retire(slot.picture, FreeSurface);
    slot.picture = nullptr;
    slot.coverage = Coverage{};
    slot.pending = true;
    ReturnDecodable(slot.resourceName.c_str(), slot.bytes);
}

// Empties the slot; its texture space is kept for a reload to reuse. Pixels
// of the rasteriser's go once the draws recorded so far are done.
TextureSpace EmptySlot(TextureSlot& slot) {
    TextureSpace space = slot.space;
    if (slot.picture != nullptr) raster::Retire(slot.picture, FreeSurface);
    slot = TextureSlot{};
    return space;
}

// The texel rectangle of a piece inside the slot's texture.
TexelRect InTexture(const TextureSlot& slot, TexelRect r) {
    return TexelRect{r.u0 + slot.space.x, r.v0 + slot.space.y, r.u1 + slot.space.x, r.v1 + slot.space.y};
}

// Whole-pixel position of an edge: pixels whose centres lie inside get drawn,
// the rule the accelerated renderers apply to fractional positions.
// (Far-off positions are held where they cannot overflow.)
int SnapEdge(double v) { return int(std::ceil(std::clamp(v, -1e8, 1e8) - 0.5)); }

// How one axis of the source maps to the screen: source [start, start + size)
// onto the screen interval [offset, offset + extent), reversed when mirrored.
struct Axis {
    int64_t start;
    int64_t size;  // > 0
    double offset;
    double extent;  // >= 0
    bool mirrored;
};

// Normalises a possibly negative source size and screen extent: a negative
// size reaches back from the start on both sides at once, which keeps the
// orientation; a screen extent of the opposite sign mirrors.
Axis MakeAxis(int64_t start, int64_t size, double offset, double extent, bool mirrored) {
    if (size < 0) {
        start += size;
        size = -size;
        offset += extent;
        extent = -extent;
    }
    if (extent < 0) {
        offset += extent;
        extent = -extent;
        mirrored = !mirrored;
    }
    return Axis{start, size, offset, extent, mirrored};
}

// One in-range piece of an axis: texels [texelStart, texelEnd) of the picture,
// shown at screen parameters from/to (0 = axis offset, 1 = offset + extent)
// for the piece's start and end texel.
struct Piece {
    int texelStart, texelEnd;
    double from, to;
};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The stretch of an axis's own screen coordinate that can show on the screen.
struct Interval {
    double low, high;
};

// The part of an axis's source that can reach the screen interval, so a
// source thousands of pictures long costs what is visible.
struct SourceRange {
    int64_t from, to;
};
SourceRange VisiblePart(const Axis& axis, Interval visible) {
    SourceRange all{axis.start, axis.start + axis.size};
    if (axis.extent <= 0) return all;
    double tLow = std::clamp((visible.low - axis.offset) / axis.extent, 0.0, 1.0);
    double tHigh = std::clamp((visible.high - axis.offset) / axis.extent, 0.0, 1.0);
    if (axis.mirrored) {
        double t = tLow;
        tLow = 1.0 - tHigh;
        tHigh = 1.0 - t;
    }
    SourceRange part{axis.start + int64_t(std::floor(tLow * double(axis.size))),
                     axis.start + int64_t(std::ceil(tHigh * double(axis.size)))};
    // A texel wider than the screen by far: the visible sliver of it can
    // round away to nothing.
    if (part.from == part.to && tLow > 0.0 && tHigh < 1.0) part = SourceRange{part.from - 1, part.to + 1};
    return part;
}

// Widened to whole repeats of the picture: a turned draw then keeps every
// visible piece exactly as it is and leaves out only pieces off the screen.
SourceRange WholeRepeats(SourceRange range, int pictureSize) {
    return SourceRange{FloorDiv(range.from, pictureSize) * pictureSize,
                       -FloorDiv(-range.to, pictureSize) * pictureSize};
}

// Wrap-around: the source interval is split at every multiple of the picture
// size, and each piece is taken modulo the picture. Calls visit(piece) for
// the pieces within `range`.
template <typename Visit>
void SplitWrapped(const Axis& axis, int pictureSize, SourceRange range, Visit visit) {
    int64_t end = std::min(range.to, axis.start + axis.size);
    for (int64_t a = std::max(range.from, axis.start); a < end;) {
        int64_t tile = FloorDiv(a, pictureSize);
        int64_t b = std::min(end, (tile + 1) * pictureSize);
        double t0 = double(a - axis.start) / double(axis.size);
        double t1 = double(b - axis.start) / double(axis.size);
        Piece piece{int(a - tile * pictureSize), int(b - tile * pictureSize), t0, t1};
        if (axis.mirrored) {
            piece.from = 1.0 - t0;
            piece.to = 1.0 - t1;
        }
        visit(piece);
        a = b;
    }
}

// Where a source rectangle goes: unturned (placed by its axes alone) or
// turned about a centre by an angle whose cosine and sine are given.
struct Placement {
    Axis x, y;
    bool turned;
    double centreX, centreY, cosA, sinA;
    int quarterTurns;  // 1 or 3 for exact quarter turns (corners on whole pixels), else -1
};

// One axis of an unturned piece: texels [start, end) of the picture over the
// whole pixels [low, high) of the screen, reversed when mirrored.
struct SpanMap {
    int start, end, low, high;
    bool mirrored;
    double Scale() const { return double(high - low) / double(end - start); }
    double ScreenOf(double texel) const {
        double d = (texel - start) * Scale();
        return mirrored ? high - d : low + d;
    }
    double TexelOf(double screen) const {
        return start + (mirrored ? high - screen : screen - low) / Scale();
    }
    // The pixels over texels [a, b), snapped by the draw's own rule, and the
    // texel positions under their outer edges.
    void Cut(int a, int b, int* from, int* to, float* texelAtFrom, float* texelAtTo) const {
        int e1 = SnapEdge(ScreenOf(a)), e2 = SnapEdge(ScreenOf(b));
        *from = std::min(e1, e2);
        *to = std::max(e1, e2);
        *texelAtFrom = float(TexelOf(*from));
        *texelAtTo = float(TexelOf(*to));
    }
};

std::vector<CoverageSpan> gSpans;  // reused from draw to draw

// Normal blending of an opaque texel at full opacity is a plain copy.
SDL_BlendMode SpanBlend(bool solid, SDL_Color tint) {
    SDL_BlendMode mode = CurrentBlendMode();
    return solid && mode == SDL_BLENDMODE_BLEND && tint.a == 255 ? SDL_BLENDMODE_NONE : mode;
}

// The software renderer blits whole texels only, so a scaled piece there is
// one blit of the whole piece, a copy when all of it is solid.
void BlitWholePiece(const TextureSlot& slot, const SpanMap& mx, const SpanMap& my,
                    const TexelRect& area, SDL_Color tint) {
    if (gSpans.empty()) return;
    const CoverageSpan& first = gSpans.front();
    bool allSolid = gSpans.size() == 1 && first.solid && first.u0 == area.u0 &&
                    first.u1 == area.u1 && first.v0 == area.v0 && first.v1 == area.v1;
    // Texel positions within an atlas page, exact as floats.
    const float ox = float(slot.space.x), oy = float(slot.space.y);
    TexelArea whole{ox + float(mx.mirrored ? mx.end : mx.start), oy + float(my.mirrored ? my.end : my.start),
                    ox + float(mx.mirrored ? mx.start : mx.end), oy + float(my.mirrored ? my.start : my.end)};
    QueueTexturedRect(slot.space.texture, slot.space.textureWidth, slot.space.textureHeight,
                      SDL_Rect{mx.low, my.low, mx.high - mx.low, my.high - my.low}, whole, tint,
                      SpanBlend(allSolid, tint));
}

raster::Image ImageOf(const TextureSlot& slot) {
    return raster::Image{static_cast<const uint32_t*>(slot.picture->pixels), slot.width, slot.height};
}

raster::Blend RasterBlend(bool solid, uint8_t opacity) {
    if (gRenderer.renderMode == 1) return raster::Blend::Additive;
    return solid && opacity == 255 ? raster::Blend::Copy : raster::Blend::Normal;
}

// The rasteriser maps each pixel to the texel under its centre by the
// piece's whole mapping; the spans only leave out empty margins and mark
// solid parts for copying.
void RasterPieceUnturned(const TextureSlot& slot, const SpanMap& mx, const SpanMap& my, uint8_t opacity) {
    const raster::AxisMap ax{mx.start, mx.end, mx.low, mx.high, mx.mirrored};
    const raster::AxisMap ay{my.start, my.end, my.low, my.high, my.mirrored};
    for (const CoverageSpan& span : gSpans) {
        int x0, x1, y0, y1;
        float u0, u1, v0, v1;
        mx.Cut(span.u0, span.u1, &x0, &x1, &u0, &u1);
        my.Cut(span.v0, span.v1, &y0, &y1, &v0, &v1);
        raster::DrawImage(ImageOf(slot), raster::Rect{x0, y0, x1, y1}, ax, ay, opacity,
                          RasterBlend(span.solid, opacity));
    }
}

// An unturned piece, drawn span by span of its coverage map: empty margins
// are left out and solid spans copied.
void DrawPieceUnturned(const TextureSlot& slot, const Placement& p, const Piece& px,
                       const Piece& py, SDL_Color tint) {
    SpanMap mx{px.texelStart, px.texelEnd,
               SnapEdge(p.x.offset + p.x.extent * std::min(px.from, px.to)),
               SnapEdge(p.x.offset + p.x.extent * std::max(px.from, px.to)), px.from > px.to};
    SpanMap my{py.texelStart, py.texelEnd,
               SnapEdge(p.y.offset + p.y.extent * std::min(py.from, py.to)),
               SnapEdge(p.y.offset + p.y.extent * std::max(py.from, py.to)), py.from > py.to};
    if (mx.low == mx.high || my.low == my.high) return;
    TexelRect area{px.texelStart, py.texelStart, px.texelEnd, py.texelEnd};
    CoverageSpans(slot.coverage, area, gSpans);
    if (gRenderer.ownRaster) {
        RasterPieceUnturned(slot, mx, my, tint.a);
        return;
    }
    bool wholeTexels = mx.high - mx.low == mx.end - mx.start && my.high - my.low == my.end - my.start;
    if (gRenderer.software && !wholeTexels) {
        BlitWholePiece(slot, mx, my, area, tint);
        return;
    }
    const float ox = float(slot.space.x), oy = float(slot.space.y);
    for (const CoverageSpan& span : gSpans) {
        int x0, x1, y0, y1;
        float u0, u1, v0, v1;
        mx.Cut(span.u0, span.u1, &x0, &x1, &u0, &u1);
        my.Cut(span.v0, span.v1, &y0, &y1, &v0, &v1);
        if (x0 == x1 || y0 == y1) continue;
        QueueTexturedRect(slot.space.texture, slot.space.textureWidth, slot.space.textureHeight,
                          SDL_Rect{x0, y0, x1 - x0, y1 - y0}, TexelArea{ox + u0, oy + v0, ox + u1, oy + v1},
                          tint, SpanBlend(span.solid, tint));
    }
}

void DrawPieceTurned(const TextureSlot& slot, const Placement& p, const Piece& px,
                     const Piece& py, SDL_Color tint) {
    // Corners in the order texel (start,start), (end,start), (end,end), (start,end).
    const double params[4][2] = {{px.from, py.from}, {px.to, py.from}, {px.to, py.to}, {px.from, py.to}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        double dx = p.x.offset + p.x.extent * params[i][0] - p.centreX;
        double dy = p.y.offset + p.y.extent * params[i][1] - p.centreY;
        double sx = p.centreX + dx * p.cosA - dy * p.sinA;
        double sy = p.centreY + dx * p.sinA + dy * p.cosA;
        bool snap = p.quarterTurns > 0;
        quad.x[i] = snap ? double(SnapEdge(sx)) : sx;
        quad.y[i] = snap ? double(SnapEdge(sy)) : sy;
    }
    TexelRect source{px.texelStart, py.texelStart, px.texelEnd, py.texelEnd};
    if (gRenderer.ownRaster) {
        raster::DrawTurnedImage(ImageOf(slot), quad.x, quad.y, source.u0, source.v0, source.u1, source.v1,
                                tint.a, RasterBlend(false, tint.a));
        return;
    }
    QueueTexturedQuad(slot.space.texture, slot.space.textureWidth, slot.space.textureHeight, quad,
                      InTexture(slot, source), tint, p.quarterTurns);
}

// The unturned coordinates that can reach the screen (with a margin): the
// screen itself, or for a turned draw the screen's corners turned back about
// the centre.
void VisibleInterval(const Placement& p, Interval* x, Interval* y) {
    constexpr double kMargin = 2.0;
    *x = Interval{-kMargin, kScreenWidth + kMargin};
    *y = Interval{-kMargin, kScreenHeight + kMargin};
    if (!p.turned) return;
    Interval screenX = *x, screenY = *y;
    *x = Interval{HUGE_VAL, -HUGE_VAL};
    *y = Interval{HUGE_VAL, -HUGE_VAL};
    for (double sx : {screenX.low, screenX.high}) {
        for (double sy : {screenY.low, screenY.high}) {
            double dx = sx - p.centreX, dy = sy - p.centreY;
            double ux = p.centreX + dx * p.cosA + dy * p.sinA;
            double uy = p.centreY - dx * p.sinA + dy * p.cosA;
            *x = Interval{std::min(x->low, ux), std::max(x->high, ux)};
            *y = Interval{std::min(y->low, uy), std::max(y->high, uy)};
        }
    }
}

int DrawPlaced(int id, const Placement& placement) {
    TextureSlot* slot = FilledSlot(id);
    if (slot == nullptr) return 1;
    if (!Drawing() || placement.x.size == 0 || placement.y.size == 0) return 0;
    if (placement.x.extent == 0 || placement.y.extent == 0) return 0;
    if (!ReadyToDraw(*slot)) return 0;
    SDL_Color tint{255, 255, 255, slot->alpha};
    Interval visibleX, visibleY;
    VisibleInterval(placement, &visibleX, &visibleY);
    SourceRange rows = VisiblePart(placement.y, visibleY);
    SourceRange columns = VisiblePart(placement.x, visibleX);
    if (placement.turned) {
        rows = WholeRepeats(rows, slot->height);
        columns = WholeRepeats(columns, slot->width);
    }
    SplitWrapped(placement.y, slot->height, rows, [&](const Piece& py) {
        SplitWrapped(placement.x, slot->width, columns, [&](const Piece& px) {
            if (placement.turned) {
                DrawPieceTurned(*slot, placement, px, py, tint);
            } else {
                DrawPieceUnturned(*slot, placement, px, py, tint);
            }
        });
    });
    return 0;
}

// The rectangle drawn `scale` times its source size with its top-left corner
// at (left, top); flags bit 0 mirrors left to right, bit 1 top to bottom.
Placement Unturned(double left, double top, int sourceX, int sourceY, int width, int height,
                   double scale, int flags) {
    Placement p{};
    p.x = MakeAxis(sourceX, width, left, width * scale, (flags & 1) != 0);
    p.y = MakeAxis(sourceY, height, top, height * scale, (flags & 2) != 0);
    return p;
}

bool Finite(double v) { return std::isfinite(v); }

// The rectangle centred on (x, y), turned by the angle (radians, handed to the
// device in single precision). Angles within a thousandth of a degree of a
// quarter turn are taken as exact: a float pi is 180.000005 degrees, and the
// exact turn keeps every texel on its pixel.
int DrawTurned(int id, int x, int y, int sourceX, int sourceY, int width, int height,
               double scale, double angleRadians, int flags) {
    // An angle beyond single precision's range has no direction to draw in.
    if (!Finite(scale) || !(std::fabs(angleRadians) < 3.0e38)) return FilledSlot(id) ? 0 : 1;
    double angle = double(float(angleRadians));
    double degrees = angle * 360.0 / 6.283185307179586;
    double quarter = std::nearbyint(degrees / 90.0);
    double w = width * scale, h = height * scale;
    Placement p = Unturned(x - w / 2, y - h / 2, sourceX, sourceY, width, height, scale, flags);
    if (std::fabs(degrees - quarter * 90.0) < 1e-3) {
        int turns = int(std::fmod(std::fmod(quarter, 4.0) + 4.0, 4.0));
        if (turns == 0 || turns == 2) {
            // A half turn is both mirrors about the centre.
            if (turns == 2) {
                p.x.mirrored = !p.x.mirrored;
                p.y.mirrored = !p.y.mirrored;
            }
            return DrawPlaced(id, p);
        }
        p.cosA = 0.0;
        p.sinA = turns == 1 ? 1.0 : -1.0;
        p.quarterTurns = turns;
    } else {
        p.cosA = std::cos(angle);
        p.sinA = std::sin(angle);
        p.quarterTurns = -1;
    }
    p.turned = true;
    p.centreX = x;
    p.centreY = y;
    return DrawPlaced(id, p);
}

int LoadPicture(TextureSlot& slot, int module, const char* resourceName, uint32_t colourKey,
                const TextureSpace& previous) {
    ResourceBytes bytes;
    if (module != 0 || !FindResource(resourceName, "IMAGE", &bytes)) return kTextureNoSuchResource;
    int width = 0, height = 0;
    if (gRenderer.ownRaster && PackedPictureSize(bytes, &width, &height)) {
        // Made from a PNG at build time, it decodes: its pixels can wait
        // until it is drawn.
        slot = TextureSlot{};
        slot.filled = true;
        slot.pending = true;
        slot.width = width;
        slot.height = height;
        slot.resourceName = resourceName;
        slot.bytes = bytes;
        slot.colourKey = colourKey;
        slot.wanted = std::find(gResidency.wanted.begin(), gResidency.wanted.end(), slot.resourceName) !=
                      gResidency.wanted.end();
        return kTextureOk;
    }
    DecodedPicture picture = TakeDecodedImage(resourceName, bytes);
    SDL_Surface* surface = picture.surface;
    if (surface == nullptr) {
        // The slot stays empty and the game runs on, but the player hears why
        // a picture is missing.
        std::fprintf(stderr, "sora: the picture %s cannot be decoded (%s)\n", resourceName, picture.failure);
        return kTextureUnreadable;
    }
    TextureSpace space;
    bool placed = false;
    const char* failure = nullptr;
    try {
        if (ApplyColourKey(surface, colourKey) || !picture.measured) {
            MeasureCoverage(surface, &picture.coverage);
        }
        if (gRenderer.ownRaster) {
            // The rasteriser reads the pixels where they are.
            if (surface->w <= 0 || surface->h <= 0 || surface->pitch != surface->w * 4) {
                SDL_FreeSurface(surface);
                return kTextureCreateFailed;
            }
            slot = TextureSlot{};
            slot.filled = true;
            slot.picture = surface;
            slot.width = surface->w;
            slot.height = surface->h;
            slot.coverage = std::move(picture.coverage);
            return kTextureOk;
        }
        placed = PlacePicture(surface, previous.texture != nullptr ? &previous : nullptr, &space);
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    }
    SDL_FreeSurface(surface);
    if (!placed) {
        std::fprintf(stderr, "sora: the picture %s cannot be uploaded (%s)\n", resourceName,
                     failure != nullptr ? failure : SDL_GetError());
        return kTextureCreateFailed;
    }
    slot = TextureSlot{};
    slot.filled = true;
    slot.space = space;
    slot.width = space.width;
    slot.height = space.height;
    slot.coverage = std::move(picture.coverage);
    return kTextureOk;
}

}  // namespace

void ReleaseTextures() {
    for (TextureSlot& slot : gTextures) ReleasePicture(EmptySlot(slot));
    ReleaseAtlas();
    gResidency = Residency{};
}

void KeepPicturesResident() {
    ++gResidency.frame;
    for (TextureSlot& slot : gTextures) {
        if (!slot.filled) continue;
        if (slot.pending && slot.wanted && DecodedReady(slot.resourceName.c_str(), slot.bytes)) {
            MakeResident(slot);
            continue;
        }
        bool releasable = slot.picture != nullptr && !slot.resourceName.empty() &&
                          size_t(slot.width) * size_t(slot.height) * 4 >= kReleasableBytes;
        if (gResidency.managed && releasable && !slot.wanted &&
            gResidency.frame - slot.lastDrawnFrame > kIdleFrames) {
            ReleaseIdle(slot);
        }
    }
}

}  // namespace kit

using namespace kit;

int CreateTexture(int id, int module, const char* resourceName, uint32_t colourKey,
                  int /*loadInBackground: pictures are always ready on return*/) {
    if (id < 0 || id >= kTextureSlots) return kTextureBadId;
    // A failed load leaves the slot empty.
    TextureSpace previous = EmptySlot(gTextures[id]);
    int result = LoadPicture(gTextures[id], module, resourceName, colourKey, previous);
    if (previous.texture != nullptr &&
        (result != kTextureOk || gTextures[id].space.texture != previous.texture)) {
        ReleasePicture(previous);
    }
    return result;
}

int SetTextureAlpha(int id, int alpha) {
    TextureSlot* slot = FilledSlot(id);
    if (slot == nullptr) return 1;
    slot->alpha = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    return 0;
}

int DrawTexture(int id, int x, int y, int sourceX, int sourceY, int width, int height,
                int flags) {
    return DrawPlaced(id, Unturned(x, y, sourceX, sourceY, width, height, 1.0, flags));
}

int DrawTextureCentered(int id, int x, int y, int sourceX, int sourceY, int width, int height,
                        int flags) {
    return DrawPlaced(id, Unturned(x - width / 2.0, y - height / 2.0, sourceX, sourceY, width,
                                   height, 1.0, flags));
}

int DrawTextureScaled(int id, int x, int y, int sourceX, int sourceY, int width, int height,
                      double scale, int flags) {
    if (!Finite(scale)) return FilledSlot(id) ? 0 : 1;
    return DrawPlaced(id, Unturned(x, y, sourceX, sourceY, width, height, scale, flags));
}

int DrawTextureScaledCentered(int id, int x, int y, int sourceX, int sourceY, int width,
                              int height, double scale, int flags) {
    if (!Finite(scale)) return FilledSlot(id) ? 0 : 1;
    return DrawPlaced(id, Unturned(x - width * scale / 2, y - height * scale / 2, sourceX,
                                   sourceY, width, height, scale, flags));
}

int DrawTextureRotated(int id, int x, int y, int sourceX, int sourceY, int width, int height,
                       double angleRadians, int flags) {
    return DrawTurned(id, x, y, sourceX, sourceY, width, height, 1.0, angleRadians, flags);
}

int DrawTextureRotatedScaled(int id, int x, int y, int sourceX, int sourceY, int width,
                             int height, double scale, double angleDegrees, int flags) {
    return DrawTurned(id, x, y, sourceX, sourceY, width, height, scale,
                      angleDegrees * (6.283185307179586 / 360), flags);
}

void KitWantPictures(const char* const* names, int count) {
    std::vector<std::string> wanted(names, names + count);
    gResidency.managed = true;
    for (const std::string& name : gResidency.wanted) {
        ResourceBytes bytes;
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && FindResource(name.c_str(), "IMAGE", &bytes)) {
            WantDecoded(name.c_str(), bytes, false);
        }
    }
    for (const std::string& name : wanted) {
        ResourceBytes bytes;
        if (FindResource(name.c_str(), "IMAGE", &bytes)) WantDecoded(name.c_str(), bytes, true);
    }
    for (TextureSlot& slot : gTextures) {
        slot.wanted = slot.filled && std::find(wanted.begin(), wanted.end(), slot.resourceName) != wanted.end();
    }
    gResidency.wanted = std::move(wanted);
}

#ifdef SORA_KIT_TESTING  // the hooks of kit_testing.h, in the tests' build of the kit only
int KitTestingPictureWaits() { return gResidency.drawWaits; }

size_t KitTestingResidentPictureBytes() {
    size_t bytes = 0;
    for (const TextureSlot& slot : gTextures) {
        if (slot.picture != nullptr) bytes += size_t(slot.picture->pitch) * size_t(slot.picture->h);
    }
    return bytes;
}

int KitTestingTextureAlpha(int id) {
    const TextureSlot* slot = FilledSlot(id);
    return slot != nullptr ? slot->alpha : -1;
}
#endif
