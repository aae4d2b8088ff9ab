// The kit's rasteriser on its own: its blending against the real-valued
// formulas, its two builds of the row kernels against each other, and whole
// frames of every kind of draw against a plain pixel-by-pixel reference, on
// one thread and on several.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_raster.h"
#include "platform/kit_raster_kernels.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"

namespace {

using namespace kit::raster;

constexpr int kW = 1024;
constexpr int kH = 768;

int Channel(uint32_t c, int shift) { return int(c >> shift) & 255; }

// The effective alpha of a texel at an opacity, as a fraction.
double Alpha(uint32_t texel, unsigned opacity) { return Channel(texel, 24) / 255.0 * opacity / 255.0; }

// How far a result is from the real-valued formula, per channel, at most.
double ErrorOf(uint32_t result, uint32_t destination, uint32_t source, double a, bool additive) {
    double worst = 0;
    for (int shift : {0, 8, 16}) {
        double s = Channel(source, shift), d = Channel(destination, shift);
        double exact = additive ? std::min(255.0, s * a + d) : s * a + d * (1 - a);
        worst = std::max(worst, std::fabs(Channel(result, shift) - exact));
    }
    double da = Channel(destination, 24);
    double exactAlpha = additive ? da : 255 * a + da * (1 - a);
    return std::max(worst, std::fabs(Channel(result, 24) - exactAlpha));
}

struct KernelSet {
    const char* name;
    const Kernels& kernels;
};

const KernelSet kKernelSets[] = {{"sse2", Sse2Kernels()}, {"avx2", Avx2Kernels()}};

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

// Rows of texels over rows of destinations: every alpha against a spread of
// colours, with runs of empty and solid texels where the kernels skip and copy.
struct KernelRows {
    std::vector<uint32_t> source, destination;
};

KernelRows MakeRows() {
    KernelRows rows;
    const int values[] = {0, 1, 2, 77, 128, 200, 254, 255};
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int i = 0; i < 8; ++i) {
            int s = values[i], d = values[(i * 5 + alpha) % 8];
            rows.source.push_back(uint32_t(alpha) << 24 | uint32_t(s) << 16 | uint32_t(255 - s) << 8 | uint32_t(s / 2));
            rows.destination.push_back(uint32_t(values[(i + alpha) % 8]) << 24 | uint32_t(d) << 16 |
                                       uint32_t(d / 3) << 8 | uint32_t(255 - d));
        }
    }
    for (int i = 0; i < 40; ++i) rows.source.push_back(i < 20 ? 0x00FFFFFFu : 0xFF336699u);
    rows.destination.resize(rows.source.size(), 0xFF804020u);
    return rows;
}

TEST(RasterKernels, BlendWithinHalfAUnitOfTheFormulaAndOneAtAnOpacity) {
    const KernelRows rows = MakeRows();
    const int count = int(rows.source.size());
    for (const KernelSet& set : kKernelSets) {
        if (std::string(set.name) == "avx2" && !HasAvx2()) continue;
        for (unsigned opacity : {255u, 254u, 200u, 128u, 37u, 1u}) {
            for (bool additive : {false, true}) {
                std::vector<uint32_t> out = rows.destination;
                (additive ? set.kernels.addRow : set.kernels.blendRow)(out.data(), rows.source.data(), count, opacity);
                const double allowed = opacity == 255 ? 0.5 : 1.0;
                for (int i = 0; i < count; ++i) {
                    double error = ErrorOf(out[size_t(i)], rows.destination[size_t(i)], rows.source[size_t(i)],
                                           Alpha(rows.source[size_t(i)], opacity), additive);
                    ASSERT_LE(error, allowed) << set.name << (additive ? " additive" : " normal") << ", opacity "
                                              << opacity << ", texel " << std::hex << rows.source[size_t(i)]
                                              << " over " << rows.destination[size_t(i)] << " gave " << out[size_t(i)];
                }
            }
        }
    }
}

TEST(RasterKernels, ColoursAndMasksFollowTheFormula) {
    const KernelRows rows = MakeRows();
    const int count = int(rows.source.size());
    std::vector<uint8_t> mask(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) mask[size_t(i)] = uint8_t(rows.source[size_t(i)] >> 24);
    for (const KernelSet& set : kKernelSets) {
        if (std::string(set.name) == "avx2" && !HasAvx2()) continue;
        for (uint32_t colour : {0x80C86432u, 0xFFFFFFFFu, 0x01FFFFFFu, 0xFE102030u, 0x40FF00FFu}) {
            for (bool additive : {false, true}) {
                std::vector<uint32_t> filled = rows.destination, masked = rows.destination;
                (additive ? set.kernels.addColourRow : set.kernels.blendColourRow)(filled.data(), count, colour);
                (additive ? set.kernels.addMaskRow : set.kernels.blendMaskRow)(masked.data(), mask.data(), count, colour);
                const double allowed = (colour >> 24) == 255 ? 0.5 : 1.0;
                for (int i = 0; i < count; ++i) {
                    const uint32_t d = rows.destination[size_t(i)];
                    ASSERT_LE(ErrorOf(filled[size_t(i)], d, colour, Channel(colour, 24) / 255.0, additive), 0.5)
                        << set.name << " colour " << std::hex << colour << " over " << d;
                    ASSERT_LE(ErrorOf(masked[size_t(i)], d, colour, mask[size_t(i)] / 255.0 * Channel(colour, 24) / 255.0,
                                      additive),
                              allowed)
                        << set.name << " mask " << int(mask[size_t(i)]) << " colour " << std::hex << colour;
                }
            }
        }
    }
}

TEST(RasterKernels, BothBuildsGiveTheSameBits) {
    if (!HasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
    const KernelRows rows = MakeRows();
    const int count = int(rows.source.size());
    std::vector<uint8_t> mask(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) mask[size_t(i)] = uint8_t(rows.source[size_t(i)] * 2654435761u >> 24);
    const Kernels& a = Sse2Kernels();
    const Kernels& b = Avx2Kernels();
    // Every start and length, so each tail and group boundary is met.
    for (int start : {0, 1, 3, 5}) {
        for (int length : {1, 3, 4, 7, 8, 9, 31, count - 5}) {
            for (unsigned opacity : {255u, 99u}) {
                std::vector<uint32_t> x = rows.destination, y = rows.destination;
                a.blendRow(x.data() + start, rows.source.data() + start, length, opacity);
                b.blendRow(y.data() + start, rows.source.data() + start, length, opacity);
                a.addRow(x.data() + start, rows.source.data() + start + 1, length, opacity);
                b.addRow(y.data() + start, rows.source.data() + start + 1, length, opacity);
                a.blendMaskRow(x.data() + start, mask.data() + start, length, 0x9933CC66u);
                b.blendMaskRow(y.data() + start, mask.data() + start, length, 0x9933CC66u);
                a.addColourRow(x.data() + start, length, 0x20FFEE10u);
                b.addColourRow(y.data() + start, length, 0x20FFEE10u);
                ASSERT_EQ(x, y) << "start " << start << ", length " << length << ", opacity " << opacity;
            }
        }
    }
}

// ---- Whole frames against a reference ----

// Pictures the frame draws, with transparent margins, translucent parts
// and solid cores.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Image AsImage() const { return Image{pixels.data(), width, height}; }
};

Picture MakePicture(int width, int height, uint32_t seed) {
    Picture p{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double d = std::hypot((x + 0.5) / width - 0.5, (y + 0.5) / height - 0.5);
            uint32_t alpha = d < 0.25 ? 255 : d < 0.45 ? uint32_t(random() % 256) : 0;
            p.pixels[size_t(y) * size_t(width) + size_t(x)] = alpha << 24 | (random() & 0xFFFFFFu);
        }
    }
    return p;
}

struct Mask8 {
    int width, height;
    std::vector<uint8_t> alpha;
};

// One recorded draw, as the reference sees it.
struct Draw {
    enum Kind { kFill, kPolygon, kImage, kTurned, kMask } kind = kFill;
    Blend blend = Blend::Normal;
    uint8_t opacity = 255;
    uint32_t colour = 0;
    Rect rect{};
    const Picture* picture = nullptr;
    AxisMap mx{}, my{};
    double x[4] = {}, y[4] = {};
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    double centreX = 0, centreY = 0, radius = 0;  // discs
    const Mask8* mask = nullptr;
};

Draw MakeDraw(Draw::Kind kind, Blend blend, uint8_t opacity, uint32_t colour, Rect rect) {
    Draw d;
    d.kind = kind;
    d.blend = blend;
    d.opacity = opacity;
    d.colour = colour;
    d.rect = rect;
    return d;
}

uint8_t Round(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

// One blend, rounded once, as the rasteriser promises.
uint32_t ReferenceBlend(uint32_t d, uint32_t s, double texelAlpha, unsigned opacity, Blend blend) {
    double a8 = opacity == 255 ? texelAlpha : std::round(texelAlpha * opacity / 255.0);
    if (blend == Blend::Copy) return s;
    double a = a8 / 255.0;
    uint32_t out = blend == Blend::Additive ? (d & 0xFF000000u) : uint32_t(Round(255 * a + Channel(d, 24) * (1 - a))) << 24;
    for (int shift : {0, 8, 16}) {
        double sc = Channel(s, shift), dc = Channel(d, shift);
        double v = blend == Blend::Additive ? std::min(255.0, dc + sc * a) : sc * a + dc * (1 - a);
        out |= uint32_t(Round(v)) << shift;
    }
    return out;
}

int ReferenceTexel(const AxisMap& m, int p) {
    int k = m.mirrored ? m.high - 1 - p : p - m.low;
    return m.start + int(std::floor((k + 0.5) * (m.end - m.start) / double(m.high - m.low)));
}

bool InsidePolygon(const double* x, const double* y, int n, double px, double py) {
    // Convex: the centre is in when it lies on the inner side of every edge,
    // found by the crossings of its row, left edge in and right edge out.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (y[i] == y[j]) continue;
        double top = std::min(y[i], y[j]), bottom = std::max(y[i], y[j]);
        if (py < top || py >= bottom) continue;
        double cx = x[i] + (py - y[i]) * (x[j] - x[i]) / (y[j] - y[i]);
        lo = std::min(lo, cx);
        hi = std::max(hi, cx);
    }
    return px >= lo && px < hi;
}

// The pixels a draw can reach, loosely (the reference tests each of them).
Rect Reach(const Draw& d) {
    switch (d.kind) {
        case Draw::kImage:
            return Rect{std::max(d.rect.x0, d.mx.low), std::max(d.rect.y0, d.my.low), std::min(d.rect.x1, d.mx.high),
                        std::min(d.rect.y1, d.my.high)};
        case Draw::kTurned: {
            double x0 = *std::min_element(d.x, d.x + 4), x1 = *std::max_element(d.x, d.x + 4);
            double y0 = *std::min_element(d.y, d.y + 4), y1 = *std::max_element(d.y, d.y + 4);
            return Rect{int(x0) - 2, int(y0) - 2, int(x1) + 2, int(y1) + 2};
        }
        case Draw::kPolygon:
            return Rect{int(d.centreX - d.radius) - 2, int(d.centreY - d.radius) - 2, int(d.centreX + d.radius) + 2,
                        int(d.centreY + d.radius) + 2};
        default:
            return d.rect;
    }
}

void ReferenceDraw(std::vector<uint32_t>& frame, const Draw& d) {
    const Rect reach = Reach(d);
    for (int py = std::max(0, reach.y0); py < std::min(kH, reach.y1); ++py) {
        for (int px = std::max(0, reach.x0); px < std::min(kW, reach.x1); ++px) {
            uint32_t& pixel = frame[size_t(py) * kW + size_t(px)];
            const double cx = px + 0.5, cy = py + 0.5;
            switch (d.kind) {
                case Draw::kFill:
                    if (px >= d.rect.x0 && px < d.rect.x1 && py >= d.rect.y0 && py < d.rect.y1) {
                        pixel = ReferenceBlend(pixel, d.colour, Channel(d.colour, 24), 255, d.blend);
                    }
                    break;
                case Draw::kPolygon: break;  // see Reference
                case Draw::kImage: {
                    Rect r = d.rect;
                    bool in = px >= std::max(r.x0, d.mx.low) && px < std::min(r.x1, d.mx.high) &&
                              py >= std::max(r.y0, d.my.low) && py < std::min(r.y1, d.my.high);
                    if (!in) break;
                    uint32_t texel = d.picture->pixels[size_t(ReferenceTexel(d.my, py)) * size_t(d.picture->width) +
                                                       size_t(ReferenceTexel(d.mx, px))];
                    pixel = ReferenceBlend(pixel, texel, Channel(texel, 24), d.opacity, d.blend);
                    break;
                }
                case Draw::kTurned: {
                    double ex = d.x[1] - d.x[0], ey = d.y[1] - d.y[0], fx = d.x[3] - d.x[0], fy = d.y[3] - d.y[0];
                    double det = ex * fy - ey * fx;
                    double s = ((cx - d.x[0]) * fy - (cy - d.y[0]) * fx) / det;
                    double t = (ex * (cy - d.y[0]) - ey * (cx - d.x[0])) / det;
                    int nu = std::abs(d.u1 - d.u0), nv = std::abs(d.v1 - d.v0);
                    double u = s * nu, v = t * nv;
                    if (!(u >= 0 && u < nu && v >= 0 && v < nv)) break;
                    int cu = int(u), cv = int(v);
                    int column = d.u1 < d.u0 ? d.u0 - 1 - cu : d.u0 + cu;
                    int line = d.v1 < d.v0 ? d.v0 - 1 - cv : d.v0 + cv;
                    uint32_t texel = d.picture->pixels[size_t(line) * size_t(d.picture->width) + size_t(column)];
                    pixel = ReferenceBlend(pixel, texel, Channel(texel, 24), d.opacity,
                                           d.blend == Blend::Copy ? Blend::Normal : d.blend);
                    break;
                }
                case Draw::kMask: {
                    int mx = px - d.rect.x0, my = py - d.rect.y0;
                    if (mx < 0 || my < 0 || mx >= d.mask->width || my >= d.mask->height) break;
                    double coverage = d.mask->alpha[size_t(my) * size_t(d.mask->width) + size_t(mx)];
                    uint32_t a = d.colour >> 24;
                    double alpha = a == 255 ? coverage : std::round(coverage * a / 255.0);
                    pixel = ReferenceBlend(pixel, d.colour, alpha, 255, d.blend);
                    break;
                }
            }
        }
    }
}

// A frame of every kind of draw, random but the same every run: opaque
// layers, scaled and mirrored sprites in both modes and at opacities,
// turned sprites (free angles and exact quarter turns), boxes, discs, text.
struct Frame {
    std::vector<Picture> pictures;
    Mask8 mask;
    std::vector<Draw> draws;
};

Frame MakeFrame() {
    Frame f;
    std::mt19937 random(20250607);
    f.pictures.push_back(MakePicture(640, 200, 1));
    f.pictures.push_back(MakePicture(32, 32, 2));
    f.pictures.push_back(MakePicture(128, 96, 3));
    f.pictures.push_back(MakePicture(64, 64, 4));
    for (uint32_t& p : f.pictures[0].pixels) p |= 0xFF000000u;  // an opaque layer
    f.mask = Mask8{90, 30, std::vector<uint8_t>(90 * 30)};
    for (size_t i = 0; i < f.mask.alpha.size(); ++i) f.mask.alpha[i] = uint8_t(i % 7 == 0 ? 255 : i % 5 == 0 ? 0 : random() % 256);
    auto below = [&](int n) { return int(random() % uint32_t(n)); };
    Blend blends[] = {Blend::Normal, Blend::Additive};
    f.draws.push_back(MakeDraw(Draw::kFill, Blend::Copy, 255, 0xFF102030u, Rect{0, 0, kW, kH}));
    // The opaque layer, copied, scrolled over three repeats of its height.
    for (int band = 0; band < 4; ++band) {
        Draw d = MakeDraw(Draw::kImage, Blend::Copy, 255, 0, Rect{0, band * 200 - 37, kW, band * 200 + 163});
        d.picture = &f.pictures[0];
        d.mx = AxisMap{0, 640, 192, 832, false};
        d.my = AxisMap{0, 200, band * 200 - 37, band * 200 + 163, band % 2 == 1};
        f.draws.push_back(d);
    }
    for (int i = 0; i < 400; ++i) {
        Draw d = MakeDraw(Draw::kImage, blends[below(2)], uint8_t(below(4) == 0 ? 40 + below(200) : 255), 0, Rect{0, 0, kW, kH});
        d.picture = &f.pictures[size_t(1 + below(3))];
        int w = d.picture->width, h = d.picture->height;
        double scale = below(3) == 0 ? 1.0 : 0.3 + below(200) / 100.0;
        int x = below(kW + 100) - 50, y = below(kH + 100) - 50;
        int sw = std::max(1, int(w * scale)), sh = std::max(1, int(h * scale));
        int u0 = below(w / 2), v0 = below(h / 2);
        d.mx = AxisMap{u0, w, x, x + sw, below(2) == 0};
        d.my = AxisMap{v0, h, y, y + sh, below(3) == 0};
        // Part of the piece only, as coverage spans cut it.
        if (below(3) == 0) d.rect = Rect{x + sw / 4, y, x + sw, y + sh / 2};
        f.draws.push_back(d);
    }
    for (int i = 0; i < 150; ++i) {
        Draw d = MakeDraw(Draw::kTurned, blends[below(2)], uint8_t(below(3) == 0 ? 100 : 255), 0, Rect{});
        d.picture = &f.pictures[size_t(1 + below(3))];
        int w = d.picture->width, h = d.picture->height;
        // Exact quarter turns at their own size, corners on whole pixels;
        // other turns at sizes and places that put no pixel centre exactly
        // on a texel boundary (where either texel is the nearest).
        bool quarter = below(4) == 0;
        double angle = below(4) == 0 ? 1.5707963267948966 * below(4) : below(6283) / 1000.0;
        double scale = quarter ? 1.0 : 0.5 + below(150) / 100.0 + 0.00123457;
        double cx = below(kW) + (quarter ? 0.0 : 0.314159), cy = below(kH) + (quarter ? 0.0 : 0.271828);
        d.u0 = 0, d.v0 = 0, d.u1 = w, d.v1 = h;
        if (below(2)) std::swap(d.u0, d.u1);
        double corners[4][2] = {{-w / 2.0, -h / 2.0}, {w / 2.0, -h / 2.0}, {w / 2.0, h / 2.0}, {-w / 2.0, h / 2.0}};
        for (int c = 0; c < 4; ++c) {
            double dx = corners[c][0] * scale, dy = corners[c][1] * scale;
            double a = quarter ? 1.5707963267948966 : angle, ca = quarter ? 0.0 : std::cos(a), sa = quarter ? 1.0 : std::sin(a);
            d.x[c] = cx + dx * ca - dy * sa;
            d.y[c] = cy + dx * sa + dy * ca;
            if (quarter) d.x[c] = std::ceil(d.x[c] - 0.5), d.y[c] = std::ceil(d.y[c] - 0.5);
        }
        f.draws.push_back(d);
    }
    for (int i = 0; i < 30; ++i) {
        Draw d = MakeDraw(Draw::kFill, blends[below(2)], 255, uint32_t(random()), Rect{});
        int x = below(kW) - 100, y = below(kH) - 100;
        d.rect = Rect{x, y, x + below(400), y + below(300)};
        f.draws.push_back(d);
    }
    for (int i = 0; i < 20; ++i) {
        Draw d = MakeDraw(Draw::kPolygon, blends[below(2)], 255, uint32_t(random()), Rect{});
        d.centreX = below(kW);
        d.centreY = below(kH);
        d.radius = 3 + below(120);
        f.draws.push_back(d);
    }
    for (int i = 0; i < 40; ++i) {
        Draw d = MakeDraw(Draw::kMask, blends[below(2)], 255, uint32_t(random()) | (below(2) ? 0xFF000000u : 0u), Rect{});
        int x = below(kW + 60) - 60, y = below(kH + 20) - 20;
        d.rect = Rect{x, y, x + 90, y + 30};
        d.mask = &f.mask;
        f.draws.push_back(d);
    }
    // Drawn in a shuffled order, so every kind lands on every other.
    std::shuffle(f.draws.begin() + 5, f.draws.end(), random);
    return f;
}

// A disc as the kit draws one: 96 points round the centre.
void DiscPoints(const Draw& d, double* x, double* y) {
    for (int i = 0; i < 96; ++i) {
        x[i] = d.centreX + d.radius * std::cos(i * 6.283185307179586 / 96);
        y[i] = d.centreY + d.radius * std::sin(i * 6.283185307179586 / 96);
    }
}

void Record(const Frame& f) {
    for (const Draw& d : f.draws) {
        switch (d.kind) {
            case Draw::kFill: FillRect(d.rect, d.colour, d.blend); break;
            case Draw::kPolygon: {
                double x[96], y[96];
                DiscPoints(d, x, y);
                FillPolygon(x, y, 96, d.colour, d.blend);
                break;
            }
            case Draw::kImage: DrawImage(d.picture->AsImage(), d.rect, d.mx, d.my, d.opacity, d.blend); break;
            case Draw::kTurned:
                DrawTurnedImage(d.picture->AsImage(), d.x, d.y, d.u0, d.v0, d.u1, d.v1, d.opacity, d.blend);
                break;
            case Draw::kMask:
                DrawMask(Mask{d.mask->alpha.data(), d.mask->width, d.mask->height}, d.rect.x0, d.rect.y0, d.colour,
                         d.blend);
                break;
        }
    }
}

std::vector<uint32_t> FinishedPixels() {
    Finish();
    return std::vector<uint32_t>(Pixels(), Pixels() + size_t(kW) * kH);
}

std::vector<uint32_t> Rasterise(const Frame& f, int threads, const Kernels* kernels) {
    EXPECT_TRUE(Start(threads, kernels));
    Record(f);
    std::vector<uint32_t> pixels = FinishedPixels();
    Stop();
    return pixels;
}

std::vector<uint32_t> Reference(const Frame& f) {
    std::vector<uint32_t> frame(size_t(kW) * kH, 0xFF000000u);
    for (Draw d : f.draws) {
        if (d.kind == Draw::kPolygon) {
            double x[96], y[96];
            DiscPoints(d, x, y);
            const Rect reach = Reach(d);
            for (int py = std::max(0, reach.y0); py < std::min(kH, reach.y1); ++py) {
                for (int px = std::max(0, reach.x0); px < std::min(kW, reach.x1); ++px) {
                    if (!InsidePolygon(x, y, 96, px + 0.5, py + 0.5)) continue;
                    uint32_t& pixel = frame[size_t(py) * kW + size_t(px)];
                    Blend blend = d.blend == Blend::Normal && (d.colour >> 24) == 255 ? Blend::Copy : d.blend;
                    pixel = ReferenceBlend(pixel, d.colour, Channel(d.colour, 24), 255, blend);
                }
            }
            continue;
        }
        if (d.kind == Draw::kFill && d.blend == Blend::Normal && (d.colour >> 24) == 255) d.blend = Blend::Copy;
        if (d.kind == Draw::kImage && d.blend == Blend::Copy && d.opacity != 255) d.blend = Blend::Normal;
        ReferenceDraw(frame, d);
    }
    return frame;
}

int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, size_t* first) {
    int n = 0;
    *first = a.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (n++ == 0) *first = i;
    }
    return n;
}

TEST(RasterFrames, MatchTheReferencePixelForPixelOnAnyThreadsAndKernels) {
    const Frame frame = MakeFrame();
    const std::vector<uint32_t> expected = Reference(frame);
    struct Run {
        int threads;
        const Kernels* kernels;
    };
    std::vector<Run> runs = {{1, &Sse2Kernels()}, {4, &Sse2Kernels()}};
    if (HasAvx2()) runs.push_back({8, &Avx2Kernels()}), runs.push_back({1, &Avx2Kernels()});
    for (const Run& run : runs) {
        std::vector<uint32_t> actual = Rasterise(frame, run.threads, run.kernels);
        size_t first;
        int wrong = DifferingPixels(actual, expected, &first);
        EXPECT_EQ(wrong, 0) << run.kernels->name << " on " << run.threads << " threads; first at "
                            << first % kW << "," << first / kW << ": " << std::hex << actual[first] << " for "
                            << expected[first];
    }
}

}  // namespace

// ---- Against SDL's software renderer, on the game's own pictures ----
//
// Drawn one to one, every picture lands on the same pixels in both; only
// the blending may differ, and SDL's is off the formula by up to 3 units of
// 255 (the rasteriser by at most one), so the two stay within 3 of each
// other on every pixel. (Scaled and turned draws are checked against ideal
// sampling in kit_draw_test: SDL's scaler and triangle filler pick other
// texels than the one under the pixel centre at many pixels.)

// Every picture of the game at its own size, in both modes and at half
// opacity, over a background with some texture of its own; every text slot.
std::vector<std::vector<uint32_t>> DrawEveryPicture(bool sdl) {
    std::vector<std::vector<uint32_t>> frames;
    KitPreloadImages();
    EXPECT_TRUE(sdl ? KitTestingStartHeadlessWithSdlDrawing() : KitTestingStartHeadless());
    EXPECT_EQ(KitTestingOwnRasteriser(), !sdl);
    DefineDefaultFont();
    LoadTextures();
    DefineFonts();
    for (const TextureAsset& asset : kTextureAssets) {
        for (int pass = 0; pass < 2; ++pass) {
            ClearScreen(0xFF3070A0u);
            DrawBox(0, 0, 512, 768, 0xFFE0C040u);
            DrawBox(0, 384, 1024, 384, 0xC0102010u);
            SetTextureAlpha(asset.id, pass == 0 ? 255 : 128);
            SetRenderMode(pass);
            DrawTexture(asset.id, pass * 7 - 3, pass * 5 - 2, 0, 0, asset.width, asset.height, 0);
            SetRenderMode(0);
            frames.push_back(KitTestingReadPixels());
        }
    }
    // The texts once plainly, once over their outlines (two blends a pixel).
    for (bool outlined : {false, true}) {
        ClearScreen(0xFF3070A0u);
        for (int i = 0; i < kFontAssetCount; ++i) {
            if (!outlined) SetFontOutline(kFontAssets[i].slot, 0);
            SetRenderMode(i % 2);
            DrawText(kFontAssets[i].slot, 10 + 100 * (i % 2), 10 + 80 * i, "ﾐｽﾞｲﾛﾉｿﾗ あそぶ 0123 %d", i);
        }
        SetRenderMode(0);
        frames.push_back(KitTestingReadPixels());
        DefineFonts();
    }
    KitTestingStop();
    return frames;
}

TEST(RasteriserAgainstSdl, EveryPictureAndTextWithinThreeOfSdlsSoftwareRendererPerBlend) {
    std::vector<std::vector<uint32_t>> ours = DrawEveryPicture(false), sdls = DrawEveryPicture(true);
    ASSERT_EQ(ours.size(), sdls.size());
    int worst = 0;
    for (size_t f = 0; f < ours.size(); ++f) {
        ASSERT_EQ(ours[f].size(), sdls[f].size());
        const int allowed = f + 1 == ours.size() ? 6 : 3;  // the outlined texts blend twice
        for (size_t i = 0; i < ours[f].size(); ++i) {
            for (int shift : {0, 8, 16}) {
                int difference = std::abs(Channel(ours[f][i], shift) - Channel(sdls[f][i], shift));
                worst = std::max(worst, difference);
                ASSERT_LE(difference, allowed) << "frame " << f << " (" << (f / 2 < size_t(kTextureAssetCount) ? kTextureAssets[f / 2].name : "texts")
                                         << ") at " << i % kW << "," << i / kW << std::hex << ": " << ours[f][i]
                                         << " against SDL's " << sdls[f][i];
            }
        }
    }
    std::printf("largest difference from SDL's software renderer: %d\n", worst);
}

// Tiles whose draws are the frame before's keep their pixels: frames drawn
// one after another, the same, changed in a few draws, and back, each match
// their own reference.
TEST(RasterFrames, TilesDrawnAsBeforeKeepTheirPixelsAndOnlyThose) {
    const Frame first = MakeFrame();
    const Frame changed = [&] {
        Frame f = first;
        for (size_t i = 10; i < f.draws.size(); i += 97) f.draws[i].colour ^= 0x00FFFFFFu, f.draws[i].opacity = 77;
        f.draws[20].kind = Draw::kFill;  // a draw that moves to another kind
        return f;
    }();
    const std::vector<uint32_t> expectedFirst = Reference(first), expectedChanged = Reference(changed);
    ASSERT_NE(expectedFirst, expectedChanged);
    ASSERT_TRUE(Start(4, &Sse2Kernels()));
    for (const Frame* f : {&first, &first, &changed, &changed, &first}) {
        Record(*f);
        size_t at;
        EXPECT_EQ(DifferingPixels(FinishedPixels(), f == &first ? expectedFirst : expectedChanged, &at), 0)
            << (f == &first ? "first" : "changed") << " frame, first wrong pixel " << at % kW << "," << at / kW;
    }
    Stop();
}

// Workers made by a later start must count only the frames posted after it
// (a worker that took an earlier frame for its own once left the frame's end
// waiting for ever).
TEST(RasterThreads, StartAgainAndAgainAndFinishEveryFrame) {
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(Start(4, &Sse2Kernels()));
        for (int frame = 0; frame < 3; ++frame) {
            FillRect(Rect{0, 0, kW, kH}, 0x80FFFFFFu, Blend::Normal);
            Finish();
        }
        Stop();
    }
}
