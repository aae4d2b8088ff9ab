// The kit's rasteriser: draws recorded during a frame, then done tile by tile
// on a few threads (see kit_raster.h for what it computes).
//
// Why tiles: a busy frame blends about ten million pixels into a 3 MB frame
// that does not stay in the first levels of cache; a 128 x 64 tile (32 KB)
// does, so each pixel is read from memory and written back once whatever
// the number of draws over it. Each tile lists the draws that touch it, in
// their order; a draw that covers a whole tile with opaque pixels starts its
// list afresh, since nothing drawn before it there can show.
#include "platform/kit_raster.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/kit_raster_kernels.h"

namespace kit::raster {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTileWidth = 128;
constexpr int kTileHeight = 64;
constexpr int kTilesAcross = kWidth / kTileWidth;
constexpr int kTilesDown = kHeight / kTileHeight;
constexpr int kTileCount = kTilesAcross * kTilesDown;
constexpr int kMostThreads = 8;

enum class Kind : uint8_t { Fill, Polygon, Image, Turned, Mask };

struct Command {
    Kind kind;
    Blend blend;
    uint8_t opacity;
    uint32_t colour;
    Rect bounds;  // on the screen; every pixel drawn lies inside
    const void* pixels;
    int width, height;  // of the image or mask
    // Image: the axis maps. Mask: its top-left corner in mx.low, my.low.
    AxisMap mx, my;
    // Turned: a pixel centre (x, y) lies over texel offsets
    // (uBase + ux x + uy y, vBase + vx x + vy y) from the piece's first
    // texel corner, inside while 0 <= u < uCount and 0 <= v < vCount.
    double uBase, ux, uy, vBase, vx, vy;
    double uxInverse, vxInverse;  // 1 / ux and 1 / vx (0 for 0): the rows' bands without a division
    int uFirst, vFirst, uCount, vCount;
    bool uMirrored, vMirrored;
    // Polygon: its points in gPoints.
    int firstPoint, pointCount;

    bool operator==(const Command&) const = default;
};

struct Point {
    double x, y;

    bool operator==(const Point&) const = default;
};

// Scratch of one thread for one draw over one tile.
struct Scratch {
    int columns[kTileWidth];
    uint32_t row[kTileWidth];
};

struct Retired {
    void* memory;
    void (*release)(void*);
};

struct State {
    bool started = false;
    std::unique_ptr<uint32_t[]> frame;
    std::vector<Command> commands;
    std::vector<Point> points;
    std::vector<uint32_t> tileLists[kTileCount];
    // The frame before, to know which tiles hold what this frame would draw
    // again (not while memory a draw read may have been reused).
    std::vector<Command> previousCommands;
    std::vector<Point> previousPoints;
    std::vector<uint32_t> previousLists[kTileCount];
    bool previousValid = false;
    bool tileChanged[kTileCount] = {};
    std::vector<Retired> retired;
    const Kernels* kernels = nullptr;
    bool changed = true;
    int changedTop = 0, changedBottom = kHeight;
    bool discardDraws = false;  // tests only

    // The workers: each Finish is one job of kTileCount tiles.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable jobReady, jobDone;
    unsigned job = 0;
    int busyWorkers = 0;
    bool stopping = false;
    std::atomic<int> nextTile{0};

    // A program that ends without stopping the rasteriser (exit on running
    // out of memory) still ends its workers here: destroying the condition
    // they wait on would wait for ever.
    ~State();
};
State gState;

// AVX2 where the processor has it (SORA_RASTER_KERNELS=sse2 overrides).
const Kernels& ChooseKernels() {
#if defined(__x86_64__)
    const char* wanted = std::getenv("SORA_RASTER_KERNELS");
    bool avx2 = __builtin_cpu_supports("avx2") && !(wanted != nullptr && std::strcmp(wanted, "sse2") == 0);
    return avx2 ? Avx2Kernels() : Sse2Kernels();
#else
    return Sse2Kernels();
#endif
}

// The processors this process may run on, at most kMostThreads
// (SORA_RASTER_THREADS overrides).
int ChooseThreadCount() {
    if (const char* wanted = std::getenv("SORA_RASTER_THREADS")) {
        return std::clamp(std::atoi(wanted), 1, kMostThreads);
    }
    cpu_set_t set;
    int available = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(available, 1, kMostThreads);
}

bool Empty(const Rect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

constexpr Rect kScreen{0, 0, kWidth, kHeight};

Rect TileRect(int tile) {
    int x = (tile % kTilesAcross) * kTileWidth, y = (tile / kTilesAcross) * kTileHeight;
    return Rect{x, y, x + kTileWidth, y + kTileHeight};
}

// Whether the draw sets every pixel of the rectangle without reading it.
bool CoversOpaquely(const Command& c, const Rect& r) {
    if (c.blend != Blend::Copy) return false;
    if (c.kind != Kind::Fill && c.kind != Kind::Image) return false;
    return c.bounds.x0 <= r.x0 && c.bounds.y0 <= r.y0 && c.bounds.x1 >= r.x1 && c.bounds.y1 >= r.y1;
}

void Record(const Command& command) {
    if (Empty(command.bounds)) return;
    uint32_t index = uint32_t(gState.commands.size());
    gState.commands.push_back(command);
    const Rect& b = command.bounds;
    int tx0 = b.x0 / kTileWidth, tx1 = (b.x1 - 1) / kTileWidth;
    int ty0 = b.y0 / kTileHeight, ty1 = (b.y1 - 1) / kTileHeight;
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            int tile = ty * kTilesAcross + tx;
            std::vector<uint32_t>& list = gState.tileLists[tile];
            if (CoversOpaquely(command, TileRect(tile))) list.clear();
            list.push_back(index);
        }
    }
}

Command Base(Kind kind, Blend blend, uint8_t opacity, uint32_t colour, const Rect& bounds) {
    Command c{};
    c.kind = kind;
    c.blend = blend;
    c.opacity = opacity;
    c.colour = colour;
    c.bounds = Intersect(bounds, kScreen);
    return c;
}

// ---- Rasterising one draw over one tile ----

// The texel of pixel p on an axis (see AxisMap).
int TexelOf(const AxisMap& m, int p) {
    int64_t k = m.mirrored ? int64_t(m.high) - 1 - p : int64_t(p) - m.low;
    int64_t n = m.end - m.start, pixels = m.high - m.low;
    return m.start + int((2 * k + 1) * n / (2 * pixels));
}

// The texels of pixels [from, to) of an axis, stepping the division of
// TexelOf: each pixel further moves the numerator by 2 x texels.
void ColumnsOf(const AxisMap& m, int from, int to, int* out) {
    const int64_t n = m.end - m.start, denominator = 2 * int64_t(m.high - m.low);
    const int64_t k0 = m.mirrored ? int64_t(m.high) - 1 - from : int64_t(from) - m.low;
    const int64_t numerator = (2 * k0 + 1) * n;
    int64_t texel = numerator / denominator, remainder = numerator % denominator;
    const int64_t step = 2 * n;
    for (int p = from; p < to; ++p) {
        out[p - from] = m.start + int(texel);
        if (m.mirrored) {
            remainder -= step;
            while (remainder < 0) remainder += denominator, --texel;
        } else {
            remainder += step;
            while (remainder >= denominator) remainder -= denominator, ++texel;
        }
    }
}

void BlendSpan(const Kernels& k, uint32_t* destination, const uint32_t* source, int count, const Command& c) {
    switch (c.blend) {
        case Blend::Copy: std::memcpy(destination, source, size_t(count) * 4); break;
        case Blend::Normal: k.blendRow(destination, source, count, c.opacity); break;
        case Blend::Additive: k.addRow(destination, source, count, c.opacity); break;
    }
}

void ColourSpan(const Kernels& k, uint32_t* destination, int count, const Command& c) {
    switch (c.blend) {
        case Blend::Copy: std::fill(destination, destination + count, c.colour); break;
        case Blend::Normal: k.blendColourRow(destination, count, c.colour); break;
        case Blend::Additive: k.addColourRow(destination, count, c.colour); break;
    }
}

void RunFill(const Kernels& k, const Command& c, const Rect& r, uint32_t* frame) {
    for (int y = r.y0; y < r.y1; ++y) ColourSpan(k, frame + size_t(y) * kWidth + r.x0, r.x1 - r.x0, c);
}

void RunImage(const Kernels& k, const Command& c, const Rect& r, uint32_t* frame, Scratch& scratch) {
    const auto* image = static_cast<const uint32_t*>(c.pixels);
    const int count = r.x1 - r.x0;
    // One texel a pixel, unmirrored: whole rows of the picture as they are.
    const bool straight = !c.mx.mirrored && c.mx.end - c.mx.start == c.mx.high - c.mx.low;
    const int firstColumn = TexelOf(c.mx, r.x0);
    if (!straight) ColumnsOf(c.mx, r.x0, r.x1, scratch.columns);
    for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t* texels = image + size_t(TexelOf(c.my, y)) * size_t(c.width);
        uint32_t* destination = frame + size_t(y) * kWidth + r.x0;
        if (straight) {
            BlendSpan(k, destination, texels + firstColumn, count, c);
            continue;
        }
        for (int i = 0; i < count; ++i) scratch.row[i] = texels[scratch.columns[i]];
        BlendSpan(k, destination, scratch.row, count, c);
    }
}

void RunMask(const Kernels& k, const Command& c, const Rect& r, uint32_t* frame) {
    const auto* mask = static_cast<const uint8_t*>(c.pixels);
    for (int y = r.y0; y < r.y1; ++y) {
        const uint8_t* coverage = mask + size_t(y - c.my.low) * size_t(c.width) + (r.x0 - c.mx.low);
        uint32_t* destination = frame + size_t(y) * kWidth + r.x0;
        if (c.blend == Blend::Additive) {
            k.addMaskRow(destination, coverage, r.x1 - r.x0, c.colour);
        } else {
            k.blendMaskRow(destination, coverage, r.x1 - r.x0, c.colour);
        }
    }
}

// The pixels of row y whose centres satisfy 0 <= base + step x (x + 1/2) < limit,
// narrowed into [*from, *to).
void NarrowToBand(double base, double step, double inverse, double limit, int* from, int* to) {
    if (step == 0) {
        if (!(base >= 0 && base < limit)) *to = *from;
        return;
    }
    double a = (0 - base) * inverse - 0.5, b = (limit - base) * inverse - 0.5;
    if (a > b) std::swap(a, b);
    // A pixel either side of the solved range is tested exactly later (the
    // product with the inverse is within a few units in the last place of
    // the quotient, far inside that margin).
    double low = std::floor(a) - 1, high = std::ceil(b) + 2;
    if (low > *from) *from = low >= *to ? *to : int(low);
    if (high < *to) *to = high <= *from ? *from : int(high);
}

bool InsideTurned(const Command& c, double uRow, double vRow, int x) {
    const double centreX = x + 0.5;
    const double u = uRow + c.ux * centreX, v = vRow + c.vx * centreX;
    return u >= 0 && u < c.uCount && v >= 0 && v < c.vCount;
}

void RunTurned(const Kernels& k, const Command& c, const Rect& r, uint32_t* frame, Scratch& scratch) {
    const auto* image = static_cast<const uint32_t*>(c.pixels);
    const int64_t width = c.width;
    // Texel (column, line) of offsets (cu, cv): base + sign x offset.
    const int64_t columnBase = c.uMirrored ? c.uFirst + c.uCount - 1 : c.uFirst, columnSign = c.uMirrored ? -1 : 1;
    const int64_t lineBase = c.vMirrored ? c.vFirst + c.vCount - 1 : c.vFirst, lineSign = c.vMirrored ? -1 : 1;
    for (int y = r.y0; y < r.y1; ++y) {
        const double centreY = y + 0.5;
        const double uRow = c.uBase + c.uy * centreY, vRow = c.vBase + c.vy * centreY;
        int from = r.x0, to = r.x1;
        NarrowToBand(uRow, c.ux, c.uxInverse, c.uCount, &from, &to);
        NarrowToBand(vRow, c.vx, c.vxInverse, c.vCount, &from, &to);
        // The pixels inside a row of a parallelogram are one run.
        while (from < to && !InsideTurned(c, uRow, vRow, from)) ++from;
        while (to > from && !InsideTurned(c, uRow, vRow, to - 1)) --to;
        // Each pixel's texel from its own centre, by the same expression as
        // the test above: the same texel whichever tile or run it falls in,
        // even where a centre lies exactly on a texel boundary.
        for (int x = from; x < to; ++x) {
            const double centreX = x + 0.5;
            const int64_t cu = std::min<int64_t>(int64_t(uRow + c.ux * centreX), c.uCount - 1);
            const int64_t cv = std::min<int64_t>(int64_t(vRow + c.vx * centreX), c.vCount - 1);
            scratch.row[x - from] = image[(lineBase + lineSign * cv) * width + columnBase + columnSign * cu];
        }
        if (from < to) BlendSpan(k, frame + size_t(y) * kWidth + from, scratch.row, to - from, c);
    }
}

// The x range of row y's pixel centres inside a convex polygon: centres on
// a left edge are in, on a right edge out.
bool PolygonRow(const Point* p, int n, double centreY, double* left, double* right) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        if (a.y == b.y) continue;
        double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        if (centreY < top || centreY >= bottom) continue;
        double x = a.x + (centreY - a.y) * (b.x - a.x) / (b.y - a.y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    *left = lo;
    *right = hi;
    return lo < hi;
}

void RunPolygon(const Kernels& k, const Command& c, const Rect& r, uint32_t* frame) {
    const Point* points = gState.points.data() + c.firstPoint;
    for (int y = r.y0; y < r.y1; ++y) {
        double left, right;
        if (!PolygonRow(points, c.pointCount, y + 0.5, &left, &right)) continue;
        // Pixel x is in when left <= x + 1/2 < right.
        double first = std::ceil(left - 0.5), end = std::ceil(right - 0.5);
        int x0 = int(std::clamp(first, double(r.x0), double(r.x1)));
        int x1 = int(std::clamp(end, double(r.x0), double(r.x1)));
        if (x0 < x1) ColourSpan(k, frame + size_t(y) * kWidth + x0, x1 - x0, c);
    }
}

void RunTile(int tile, Scratch& scratch) {
    const Kernels& k = *gState.kernels;
    const Rect area = TileRect(tile);
    uint32_t* frame = gState.frame.get();
    for (uint32_t index : gState.tileLists[tile]) {
        const Command& c = gState.commands[index];
        const Rect r = Intersect(c.bounds, area);
        if (Empty(r)) continue;
        switch (c.kind) {
            case Kind::Fill: RunFill(k, c, r, frame); break;
            case Kind::Image: RunImage(k, c, r, frame, scratch); break;
            case Kind::Mask: RunMask(k, c, r, frame); break;
            case Kind::Turned: RunTurned(k, c, r, frame, scratch); break;
            case Kind::Polygon: RunPolygon(k, c, r, frame); break;
        }
    }
}

void RunTiles() {
    Scratch scratch;
    for (int tile = gState.nextTile.fetch_add(1); tile < kTileCount; tile = gState.nextTile.fetch_add(1)) {
        if (gState.tileChanged[tile]) RunTile(tile, scratch);
    }
}

// The same draw as one of the frame before: every field, and a polygon's
// points wherever they are kept.
bool SameDraw(const Command& now, const Command& before) {
    Command moved = before;
    moved.firstPoint = now.firstPoint;
    if (!(moved == now)) return false;
    if (now.kind != Kind::Polygon) return true;
    const Point* a = gState.points.data() + now.firstPoint;
    const Point* b = gState.previousPoints.data() + before.firstPoint;
    return std::equal(a, a + now.pointCount, b);
}

bool TileAsBefore(int tile) {
    const std::vector<uint32_t>& now = gState.tileLists[tile];
    const std::vector<uint32_t>& before = gState.previousLists[tile];
    if (!gState.previousValid || now.size() != before.size()) return false;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!SameDraw(gState.commands[now[i]], gState.previousCommands[before[i]])) return false;
    }
    return true;
}

// Marks the tiles to rasterise; returns the rows they cover, or false.
bool ChooseChangedTiles(int* top, int* bottom) {
    *top = kHeight;
    *bottom = 0;
    for (int tile = 0; tile < kTileCount; ++tile) {
        gState.tileChanged[tile] = !TileAsBefore(tile);
        if (!gState.tileChanged[tile]) continue;
        const Rect r = TileRect(tile);
        *top = std::min(*top, r.y0);
        *bottom = std::max(*bottom, r.y1);
    }
    return *top < *bottom;
}

// This frame becomes the one before; the lists keep their memory.
void KeepAsPrevious() {
    std::swap(gState.commands, gState.previousCommands);
    std::swap(gState.points, gState.previousPoints);
    for (int tile = 0; tile < kTileCount; ++tile) std::swap(gState.tileLists[tile], gState.previousLists[tile]);
    gState.previousValid = true;
    gState.commands.clear();
    gState.points.clear();
    for (std::vector<uint32_t>& list : gState.tileLists) list.clear();
}

// `seen` is the last job posted before the worker was made: only later
// ones are its to count down.
void Worker(unsigned seen) {
    std::unique_lock<std::mutex> lock(gState.mutex);
    for (;;) {
        gState.jobReady.wait(lock, [&] { return gState.stopping || gState.job != seen; });
        if (gState.stopping) return;
        seen = gState.job;
        lock.unlock();
        RunTiles();
        lock.lock();
        if (--gState.busyWorkers == 0) gState.jobDone.notify_one();
    }
}

void StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(gState.mutex);
        gState.stopping = true;
    }
    gState.jobReady.notify_all();
    for (std::thread& worker : gState.workers) worker.join();
    gState.workers.clear();
    gState.stopping = false;
}

State::~State() { StopWorkers(); }

void MarkChanged(int top, int bottom) {
    if (!gState.changed) {
        gState.changedTop = top;
        gState.changedBottom = bottom;
    } else {
        gState.changedTop = std::min(gState.changedTop, top);
        gState.changedBottom = std::max(gState.changedBottom, bottom);
    }
    gState.changed = true;
}

void ReleaseRetired() {
    for (const Retired& r : gState.retired) r.release(r.memory);
    gState.retired.clear();
}

}  // namespace

bool Start(int threads, const Kernels* kernels) {
    if (gState.started) return true;
    gState.frame.reset(new (std::nothrow) uint32_t[size_t(kWidth) * kHeight]);
    if (!gState.frame) return false;
    std::fill(gState.frame.get(), gState.frame.get() + size_t(kWidth) * kHeight, 0xFF000000u);
    gState.kernels = kernels != nullptr ? kernels : &ChooseKernels();
    gState.commands.reserve(16384);
    gState.previousCommands.reserve(16384);
    for (std::vector<uint32_t>& list : gState.tileLists) list.reserve(1024);
    for (std::vector<uint32_t>& list : gState.previousLists) list.reserve(1024);
    if (threads <= 0) threads = ChooseThreadCount();
    // Short of threads, the frame is done on fewer.
    try {
        for (int i = 1; i < threads; ++i) gState.workers.emplace_back(Worker, gState.job);
    } catch (const std::system_error&) {
    }
    gState.started = true;
    gState.previousValid = false;
    MarkChanged(0, kHeight);
    return true;
}

void Stop() {
    if (!gState.started) return;
    StopWorkers();
    gState.commands.clear();
    gState.points.clear();
    for (std::vector<uint32_t>& list : gState.tileLists) list.clear();
    gState.previousCommands.clear();
    gState.previousPoints.clear();
    for (std::vector<uint32_t>& list : gState.previousLists) list.clear();
    gState.previousValid = false;
    ReleaseRetired();
    gState.frame.reset();
    gState.started = false;
}

bool Started() { return gState.started; }

void Clear(uint32_t colour) { FillRect(kScreen, colour, Blend::Copy); }

void FillRect(const Rect& rect, uint32_t colour, Blend blend) {
    if (blend == Blend::Normal && (colour >> 24) == 255) blend = Blend::Copy;
    if ((colour >> 24) == 0 && blend != Blend::Copy) return;
    Record(Base(Kind::Fill, blend, 255, colour, rect));
}

namespace {

// The pixels a shape with these corners may touch, a pixel to spare, kept
// within a pixel of the screen (the corners are finite).
Rect BoundsOfCorners(const double* x, const double* y, int count) {
    double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
    for (int i = 0; i < count; ++i) {
        left = std::min(left, x[i]);
        right = std::max(right, x[i]);
        top = std::min(top, y[i]);
        bottom = std::max(bottom, y[i]);
    }
    auto clampToScreen = [](double v, int size) { return int(std::clamp(v, -1.0, double(size) + 1)); };
    return Rect{clampToScreen(std::floor(left), kWidth), clampToScreen(std::floor(top), kHeight),
                clampToScreen(std::ceil(right) + 1, kWidth), clampToScreen(std::ceil(bottom) + 1, kHeight)};
}

}  // namespace

void FillPolygon(const double* x, const double* y, int count, uint32_t colour, Blend blend) {
    if (count < 3 || ((colour >> 24) == 0 && blend != Blend::Copy)) return;
    if (blend == Blend::Normal && (colour >> 24) == 255) blend = Blend::Copy;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
    }
    Command c = Base(Kind::Polygon, blend, 255, colour, BoundsOfCorners(x, y, count));
    c.firstPoint = int(gState.points.size());
    c.pointCount = count;
    for (int i = 0; i < count; ++i) gState.points.push_back(Point{x[i], y[i]});
    Record(c);
}

void DrawImage(const Image& image, const Rect& visible, const AxisMap& x, const AxisMap& y, uint8_t opacity,
               Blend blend) {
    if (opacity == 0 || x.high <= x.low || y.high <= y.low || x.end <= x.start || y.end <= y.start) return;
    if (blend == Blend::Copy && opacity != 255) blend = Blend::Normal;
    Command c = Base(Kind::Image, blend, opacity, 0, Intersect(visible, Rect{x.low, y.low, x.high, y.high}));
    c.pixels = image.pixels;
    c.width = image.width;
    c.height = image.height;
    c.mx = x;
    c.my = y;
    Record(c);
}

void DrawTurnedImage(const Image& image, const double x[4], const double y[4], int u0, int v0, int u1, int v1,
                     uint8_t opacity, Blend blend) {
    if (opacity == 0 || u0 == u1 || v0 == v1) return;
    if (blend == Blend::Copy) blend = Blend::Normal;
    // Corner 0 is texel corner (u0, v0); corner 1 lies along u, corner 3 along v.
    const double ex = x[1] - x[0], ey = y[1] - y[0], fx = x[3] - x[0], fy = y[3] - y[0];
    const double det = ex * fy - ey * fx;
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) return;
    Command c = Base(Kind::Turned, blend, opacity, 0, BoundsOfCorners(x, y, 4));
    c.pixels = image.pixels;
    c.width = image.width;
    c.height = image.height;
    c.uCount = std::abs(u1 - u0);
    c.vCount = std::abs(v1 - v0);
    c.uFirst = std::min(u0, u1);
    c.vFirst = std::min(v0, v1);
    c.uMirrored = u1 < u0;
    c.vMirrored = v1 < v0;
    // s = ((px - x0) fy - (py - y0) fx) / det runs 0..1 along u, t likewise along v.
    const double su = c.uCount / det, sv = c.vCount / det;
    c.ux = fy * su;
    c.uy = -fx * su;
    c.uBase = -(x[0] * fy - y[0] * fx) * su;
    c.vx = -ey * sv;
    c.vy = ex * sv;
    c.vBase = -(ex * y[0] - ey * x[0]) * sv;
    c.uxInverse = c.ux != 0 ? 1 / c.ux : 0;
    c.vxInverse = c.vx != 0 ? 1 / c.vx : 0;
    Record(c);
}

void DrawMask(const Mask& mask, int x, int y, uint32_t colour, Blend blend) {
    if (mask.width <= 0 || mask.height <= 0 || (colour >> 24) == 0) return;
    if (blend == Blend::Copy) blend = Blend::Normal;
    int64_t right = int64_t(x) + mask.width, bottom = int64_t(y) + mask.height;
    if (x >= kWidth || y >= kHeight || right <= 0 || bottom <= 0) return;
    Command c = Base(Kind::Mask, blend, 255, colour, Rect{x, y, int(right), int(bottom)});
    c.pixels = mask.alpha;
    c.width = mask.width;
    c.height = mask.height;
    c.mx.low = x;
    c.my.low = y;
    Record(c);
}

void Retire(void* memory, void (*release)(void*)) {
    // The memory may come back holding other pixels at the same address.
    gState.previousValid = false;
    if (gState.commands.empty()) {
        release(memory);
        return;
    }
    gState.retired.push_back(Retired{memory, release});
}

void Finish() {
    if (!gState.started) return;
    if (gState.commands.empty()) {
        ReleaseRetired();
        return;
    }
    int top, bottom;
    if (!gState.discardDraws && ChooseChangedTiles(&top, &bottom)) {
        gState.nextTile = 0;
        if (!gState.workers.empty()) {
            std::lock_guard<std::mutex> lock(gState.mutex);
            gState.busyWorkers = int(gState.workers.size());
            ++gState.job;
        }
        gState.jobReady.notify_all();
        RunTiles();
        if (!gState.workers.empty()) {
            std::unique_lock<std::mutex> lock(gState.mutex);
            gState.jobDone.wait(lock, [] { return gState.busyWorkers == 0; });
        }
        MarkChanged(top, bottom);
    }
    // Memory retired this frame is freed now, and may come back at the same
    // address holding other pixels.
    const bool retired = !gState.retired.empty();
    KeepAsPrevious();
    if (retired || gState.discardDraws) gState.previousValid = false;
    ReleaseRetired();
}

void ForgetPreviousFrame() { gState.previousValid = false; }

const uint32_t* Pixels() { return gState.frame.get(); }

#ifdef SORA_KIT_TESTING
void DiscardDrawsForTesting(bool on) { gState.discardDraws = on; }
#endif

void MarkAllChanged() { MarkChanged(0, kHeight); }

bool TakeChangedRows(int* top, int* bottom) {
    if (!gState.changed) return false;
    *top = gState.changedTop;
    *bottom = gState.changedBottom;
    gState.changed = false;
    return true;
}

const char* KernelName() { return gState.kernels != nullptr ? gState.kernels->name : ChooseKernels().name; }

int ThreadCount() { return int(gState.workers.size()) + 1; }

}  // namespace kit::raster
