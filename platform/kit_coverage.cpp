// Coverage maps: which parts of a picture are empty (alpha 0 everywhere) and
// which are solid (alpha 255 everywhere), in bands of 16 rows split into at
// most 64 cells. Drawing skips the empty margins of every band and draws solid
// runs without blending; both are exact, since an alpha-0 texel leaves the
// pixel as it was in either render mode and an alpha-255 texel replaces it in
// the normal one. Stage layers, effect strips and bullets are mostly margin or
// mostly solid, and every pixel not touched is time saved on a renderer that
// draws on the CPU.
#include <algorithm>
#include <bit>

#include "platform/kit_internal.h"

namespace kit {
namespace {

// Every span costs two triangles, and a renderer that draws on the CPU sets
// up each triangle at about the price of a small square of pixels: a band
// joins the span above it when the empty texels that adds stay below that.
constexpr long kMergeAllowance = 1024;

bool Merges(const CoverageSpan& above, const CoverageSpan& band) {
    if (above.solid != band.solid && above.u0 == band.u0 && above.u1 == band.u1) return false;
    int u0 = std::min(above.u0, band.u0), u1 = std::max(above.u1, band.u1);
    long merged = long(u1 - u0) * (band.v1 - above.v0);
    long apart = long(above.u1 - above.u0) * (above.v1 - above.v0) + long(band.u1 - band.u0) * (band.v1 - band.v0);
    return merged - apart <= kMergeAllowance;
}

}  // namespace

void MeasureCoverage(const SDL_Surface* picture, Coverage* out) {
    Coverage c;
    c.cellWidth = std::max(kCoverageMinCellWidth, (picture->w + 63) / 64);
    c.bandCount = (picture->h + kCoverageBandHeight - 1) / kCoverageBandHeight;
    c.drawn.assign(size_t(c.bandCount), 0);
    c.solid.assign(size_t(c.bandCount), 0);
    int cells = (picture->w + c.cellWidth - 1) / c.cellWidth;
    // Start solid, clear on any non-255 texel; mark drawn on any non-0 texel.
    for (int band = 0; band < c.bandCount; ++band) {
        c.solid[size_t(band)] = cells == 64 ? ~uint64_t(0) : (uint64_t(1) << cells) - 1;
    }
    const auto* bytes = static_cast<const unsigned char*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * size_t(picture->pitch));
        uint64_t& drawn = c.drawn[size_t(y / kCoverageBandHeight)];
        uint64_t& solid = c.solid[size_t(y / kCoverageBandHeight)];
        for (int cell = 0; cell < cells; ++cell) {
            int x0 = cell * c.cellWidth, x1 = std::min(picture->w, x0 + c.cellWidth);
            uint32_t any = 0, all = 0xFF000000u;
            for (int x = x0; x < x1; ++x) {
                any |= row[x];
                all &= row[x];
            }
            if (any & 0xFF000000u) drawn |= uint64_t(1) << cell;
            if ((all & 0xFF000000u) != 0xFF000000u) solid &= ~(uint64_t(1) << cell);
        }
    }
    *out = std::move(c);
}

void CoverageSpans(const Coverage& c, const TexelRect& area, std::vector<CoverageSpan>& spans) {
    spans.clear();
    int u0 = std::min(area.u0, area.u1), u1 = std::max(area.u0, area.u1);
    int v0 = std::min(area.v0, area.v1), v1 = std::max(area.v0, area.v1);
    int firstCell = u0 / c.cellWidth, lastCell = (u1 - 1) / c.cellWidth;
    uint64_t inArea = (lastCell == 63 ? ~uint64_t(0) : (uint64_t(1) << (lastCell + 1)) - 1) &
                      ~((uint64_t(1) << firstCell) - 1);
    for (int v = v0; v < v1;) {
        int band = v / kCoverageBandHeight;
        int bandEnd = std::min(v1, (band + 1) * kCoverageBandHeight);
        uint64_t drawn = c.drawn[size_t(band)] & inArea;
        if (drawn != 0) {
            int lo = std::countr_zero(drawn), hi = 63 - std::countl_zero(drawn);
            CoverageSpan span{std::max(u0, lo * c.cellWidth), v, std::min(u1, (hi + 1) * c.cellWidth),
                              bandEnd, false};
            uint64_t used = (hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1) &
                            ~((uint64_t(1) << lo) - 1);
            span.solid = (c.solid[size_t(band)] & used) == used;
            if (!spans.empty() && Merges(spans.back(), span)) {
                CoverageSpan& last = spans.back();
                last.u0 = std::min(last.u0, span.u0);
                last.u1 = std::max(last.u1, span.u1);
                last.v1 = bandEnd;
                last.solid = last.solid && span.solid;
            } else {
                spans.push_back(span);
            }
        }
        v = bandEnd;
    }
}

}  // namespace kit
