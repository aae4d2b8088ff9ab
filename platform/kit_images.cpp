// Resources and pictures: finding a resource by name, decoding PNGs into 32-bit
// ARGB surfaces, colour keys, and the start-up preload that decodes every
// embedded picture on worker threads while the window is being made.
#include <SDL2/SDL_image.h>
#include <lz4.h>

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_picture_pack.h"
#include "platform/kit_testing.h"
#include "platform/resources.h"

namespace kit {
namespace {

// Resources registered by tests, looked up before the embedded ones.
struct TestResource {
    std::string name;
    std::string type;
    std::vector<unsigned char> bytes;
};
std::vector<TestResource>& TestResources() {
    static std::vector<TestResource> resources;
    return resources;
}

void InitImageLibrary() {
    static bool done = false;
    if (!done) IMG_Init(IMG_INIT_PNG);
    done = true;
}

// A packed picture (platform/kit_picture_pack.h), or nullptr when the
// bytes are not one or do not hold what their header says.
bool ReadPackedHeader(const ResourceBytes& bytes, PackedPictureHeader* header) {
    if (bytes.size < sizeof *header) return false;
    std::memcpy(header, bytes.data, sizeof *header);
    const uint64_t pixels = uint64_t(header->width) * header->height;
    return std::memcmp(header->magic, kPackedPictureMagic, sizeof header->magic) == 0 && header->width > 0 &&
           header->height > 0 && pixels <= (uint64_t(1) << 28) && header->packedSize <= bytes.size - sizeof *header;
}

// Whether bytes lie in the executable's own embedded resources (mapped from
// its file, read-only), rather than in memory of the process's.
bool InExecutable(const ResourceBytes& bytes) {
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (bytes.data >= r.begin && bytes.data + bytes.size <= r.end) return true;
    }
    return false;
}

// Once decoded, a picture's packed bytes are not needed until it is decoded
// again: their pages of the executable leave the resident memory (they are
// read back from the file, or the page cache, when next touched).
void ForgetPackedPages(const ResourceBytes& bytes) {
    if (!InExecutable(bytes)) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t first = (uintptr_t(bytes.data) + page - 1) / page * page;
    uintptr_t end = (uintptr_t(bytes.data) + bytes.size) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

SDL_Surface* UnpackPicture(const ResourceBytes& bytes, const PackedPictureHeader& header) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(header.width), int(header.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    const int size = int(header.width * header.height * 4);
    int got = surface->pitch == int(header.width) * 4
                  ? LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data + sizeof header),
                                        static_cast<char*>(surface->pixels), int(header.packedSize), size)
                  : -1;
    if (got != size) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    ForgetPackedPages(bytes);
    return surface;
}

SDL_Surface* DecodeSurface(const ResourceBytes& bytes) {
    PackedPictureHeader header;
    if (ReadPackedHeader(bytes, &header)) return UnpackPicture(bytes, header);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data, int(bytes.size));
    if (stream == nullptr) return nullptr;
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (decoded == nullptr) return nullptr;
    if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return argb;
}

// Running out of memory leaves the picture unreadable, as broken bytes do.
DecodedPicture DecodeImage(const ResourceBytes& bytes, bool measure) {
    DecodedPicture picture;
    picture.surface = DecodeSurface(bytes);
    if (picture.surface == nullptr) {
        std::snprintf(picture.failure, sizeof picture.failure, "%s", IMG_GetError());
        return picture;
    }
    if (!measure) return picture;
    try {
        MeasureCoverage(picture.surface, &picture.coverage);
        picture.measured = true;
    } catch (const std::bad_alloc&) {
        SDL_FreeSurface(picture.surface);
        picture = DecodedPicture{};
        std::snprintf(picture.failure, sizeof picture.failure, "out of memory");
    }
    return picture;
}

// Width x height x 4 read from a PNG header, for budgeting decoded pixels
// before they exist.
size_t DecodedSizeEstimate(const ResourceBytes& bytes) {
    PackedPictureHeader header;
    if (ReadPackedHeader(bytes, &header)) return size_t(header.width) * header.height * 4;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size < 24 || std::memcmp(bytes.data, kSignature, 8) != 0) return 0;
    auto be32 = [&](size_t at) {
        const unsigned char* p = bytes.data + at;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    return size_t(be32(16)) * size_t(be32(20)) * 4;
}

// ---- The picture decoders ----
//
// Workers decode pictures in the background: the ones wanted soon first
// (KitWantPictures), then, where every picture is uploaded at start-up
// (SDL's renderer), all of them in table order. Whoever needs a picture
// takes it: CreateTexture on SDL's renderer, the first draw with the kit's
// own rasteriser. The decoded but not yet taken pixels are bounded, so a
// burst of big pictures cannot raise the peak memory; a picture nobody has
// started yet is decoded by the caller itself, so an unexpected order never
// waits on a full queue.

enum class PreloadState { Waiting, Decoding, Ready, Taken };

struct PreloadEntry {
    const char* name;
    ResourceBytes bytes;
    size_t estimate;
    PreloadState state;
    DecodedPicture picture;
    bool wanted = false;
};

constexpr size_t kPendingBudget = 64u << 20;
// LZ4 decompresses a 640 x 1536 layer in about a millisecond: a few threads
// keep ahead of any scene.
constexpr int kMostDecoders = 4;

struct Preload {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PreloadEntry> entries;
    std::vector<std::thread> workers;
    size_t pendingBytes = 0;
    // Set when the kit starts on SDL's renderer, which uploads every
    // picture at start-up.
    bool decodeEverything = false;
    bool stopping = false;

    // A program that ends without shutting the kit down still waits for its
    // workers here: a thread left running when it is destroyed ends the
    // program with an abort.
    ~Preload();
};
Preload gPreload;

// Index of the next picture a worker may start, or -1 to wait: the first
// wanted one, else (decoding everything) the first in table order.
int NextToDecode() {
    int chosen = -1;
    for (size_t i = 0; i < gPreload.entries.size(); ++i) {
        const PreloadEntry& entry = gPreload.entries[i];
        if (entry.state != PreloadState::Waiting) continue;
        if (entry.wanted) {
            chosen = int(i);
            break;
        }
        if (gPreload.decodeEverything && chosen < 0) chosen = int(i);
    }
    if (chosen < 0) return -1;
    const PreloadEntry& entry = gPreload.entries[size_t(chosen)];
    bool fits = gPreload.pendingBytes == 0 ||
                gPreload.pendingBytes + entry.estimate <= kPendingBudget;
    return fits ? chosen : -1;
}

void DecodeWhileWorkLeft() {
    std::unique_lock<std::mutex> lock(gPreload.mutex);
    while (!gPreload.stopping) {
        int index = NextToDecode();
        if (index < 0) {
            gPreload.changed.wait(lock);
            continue;
        }
        PreloadEntry& entry = gPreload.entries[size_t(index)];
        entry.state = PreloadState::Decoding;
        gPreload.pendingBytes += entry.estimate;
        ResourceBytes bytes = entry.bytes;
        lock.unlock();
        DecodedPicture picture = DecodeImage(bytes, true);
        lock.lock();
        PreloadEntry& done = gPreload.entries[size_t(index)];
        done.picture = std::move(picture);
        done.state = PreloadState::Ready;
        gPreload.changed.notify_all();
    }
}

void PreloadWorker() {
    // SDL makes a thread's error message buffer on the thread's first
    // error; when memory has run out by then, SDL 2.26 recurses making it
    // until the stack ends. Made now, before the pictures take the memory.
    SDL_ClearError();
    DecodeWhileWorkLeft();
    // A picture that failed to decode left its message in SDL's storage for
    // this thread, which SDL frees by itself only for threads it started.
    SDL_TLSCleanup();
}

PreloadEntry* FindPreloaded(const char* name, const ResourceBytes& bytes) {
    for (PreloadEntry& entry : gPreload.entries) {
        if (entry.bytes.data == bytes.data && std::strcmp(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

void StopPreloadWorkers() {
    {
        std::lock_guard<std::mutex> lock(gPreload.mutex);
        gPreload.stopping = true;
    }
    gPreload.changed.notify_all();
    for (std::thread& worker : gPreload.workers) worker.join();
    gPreload.workers.clear();
}

Preload::~Preload() { StopPreloadWorkers(); }

}  // namespace

bool FindResource(const char* name, const char* type, ResourceBytes* out) {
    if (name == nullptr) return false;
    for (const TestResource& r : TestResources()) {
        if (r.name == name && r.type == type) {
            *out = ResourceBytes{r.bytes.data(), r.bytes.size()};
            return true;
        }
    }
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (std::strcmp(r.name, name) == 0 && std::strcmp(r.type, type) == 0) {
            *out = ResourceBytes{r.begin, size_t(r.end - r.begin)};
            return true;
        }
    }
    return false;
}

DecodedPicture TakeDecodedImage(const char* name, const ResourceBytes& bytes) {
    InitImageLibrary();
    std::unique_lock<std::mutex> lock(gPreload.mutex);
    PreloadEntry* entry = FindPreloaded(name, bytes);
    if (entry == nullptr || entry->state == PreloadState::Taken) {
        lock.unlock();
        return DecodeImage(bytes, false);
    }
    if (entry->state == PreloadState::Waiting) {
        // Nobody has started it: decode it here rather than wait for a worker.
        entry->state = PreloadState::Taken;
        lock.unlock();
        return DecodeImage(bytes, false);
    }
    gPreload.changed.wait(lock, [&] { return entry->state == PreloadState::Ready; });
    DecodedPicture picture = std::move(entry->picture);
    entry->picture = DecodedPicture{};
    entry->state = PreloadState::Taken;
    gPreload.pendingBytes -= entry->estimate;
    gPreload.changed.notify_all();
    return picture;
}

bool ApplyColourKey(SDL_Surface* surface, uint32_t colourKey) {
    if (colourKey == 0 || surface->w == 0 || surface->h == 0) return false;
    SDL_LockSurface(surface);
    auto* rows = static_cast<unsigned char*>(surface->pixels);
    uint32_t key = colourKey;
    if (colourKey == kCornerKey) key = *reinterpret_cast<uint32_t*>(rows);
    bool keyed = false;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(rows + size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] == key) {
                row[x] = 0;
                keyed = true;
            }
        }
    }
    SDL_UnlockSurface(surface);
    // A transparent key only clears colour bits that were never drawn.
    return keyed && (key >> 24) != 0;
}

bool PreloadActive() { return !gPreload.entries.empty(); }

void ReleasePreloadedImages() {
    StopPreloadWorkers();
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    for (PreloadEntry& entry : gPreload.entries) {
        if (entry.picture.surface != nullptr) SDL_FreeSurface(entry.picture.surface);
    }
    gPreload.entries.clear();
    gPreload.pendingBytes = 0;
    gPreload.decodeEverything = false;
    gPreload.stopping = false;
}

bool PackedPictureSize(const ResourceBytes& bytes, int* width, int* height) {
    PackedPictureHeader header;
    if (!ReadPackedHeader(bytes, &header)) return false;
    *width = int(header.width);
    *height = int(header.height);
    return true;
}

void DecodeEverything() {
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    gPreload.decodeEverything = true;
    gPreload.changed.notify_all();
}

void WantDecoded(const char* name, const ResourceBytes& bytes, bool wanted) {
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    PreloadEntry* entry = FindPreloaded(name, bytes);
    if (entry == nullptr || entry->wanted == wanted) return;
    entry->wanted = wanted;
    if (wanted) gPreload.changed.notify_all();
}

bool DecodedReady(const char* name, const ResourceBytes& bytes) {
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    PreloadEntry* entry = FindPreloaded(name, bytes);
    return entry != nullptr && entry->state == PreloadState::Ready;
}

void ReturnDecodable(const char* name, const ResourceBytes& bytes) {
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    PreloadEntry* entry = FindPreloaded(name, bytes);
    if (entry != nullptr && entry->state == PreloadState::Taken) entry->state = PreloadState::Waiting;
    gPreload.changed.notify_all();
}

}  // namespace kit

using namespace kit;

void KitPreloadImages() {
    // Decoded pictures are big and short-lived: hand their memory back to the
    // system when freed instead of keeping it in each worker's heap. With
    // the big blocks outside them, two heaps serve every thread: each heap
    // of its own would reserve 64 MB of address space per worker, which a
    // limit on it (ulimit -v) meets long before the memory runs out.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    InitImageLibrary();
    ReleasePreloadedImages();
    for (const TestResource& r : TestResources()) {
        if (r.type != "IMAGE") continue;
        ResourceBytes bytes{r.bytes.data(), r.bytes.size()};
        gPreload.entries.push_back(PreloadEntry{r.name.c_str(), bytes, DecodedSizeEstimate(bytes),
                                                PreloadState::Waiting, {}});
    }
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (std::strcmp(r.type, "IMAGE") != 0) continue;
        ResourceBytes bytes{r.begin, size_t(r.end - r.begin)};
        gPreload.entries.push_back(
            PreloadEntry{r.name, bytes, DecodedSizeEstimate(bytes), PreloadState::Waiting, {}});
    }
    if (gPreload.entries.empty()) return;
    // SDL 2.26 detects the processor's features on first use, and not safely
    // from several threads at once: workers converting their first pictures
    // together can leave the features incomplete, and every later blit then
    // takes routines whose blending differs by a few units, so the same run
    // draws different pixels. Detected here, once, before any worker starts.
    SDL_HasSSE();
    // One processor stays with the thread that opens the window.
    cpu_set_t processors;
    int cores = sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : 2;
    size_t workers = std::min<size_t>({size_t(std::max(cores - 1, 1)), size_t(kMostDecoders), gPreload.entries.size()});
    try {
        for (size_t i = 0; i < workers; ++i) gPreload.workers.emplace_back(PreloadWorker);
    } catch (const std::system_error&) {
        // Short of memory or threads: the workers that started decode
        // ahead, and CreateTexture decodes the rest itself.
    }
}

std::vector<unsigned char> KitEncodePng(const uint32_t* argb, int width, int height, bool withAlpha) {
    std::vector<unsigned char> png;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return png;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + size_t(y) * surface->pitch,
                    argb + size_t(y) * size_t(width), size_t(width) * 4);
    }
    size_t capacity = size_t(width) * size_t(height) * 5 + size_t(height) * 8 + 65536;
    png.resize(capacity);
    SDL_RWops* stream = SDL_RWFromMem(png.data(), int(capacity));
    if (stream != nullptr && IMG_SavePNG_RW(surface, stream, 0) == 0) {
        png.resize(size_t(SDL_RWtell(stream)));
    } else {
        png.clear();
    }
    if (stream != nullptr) SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return png;
}

#ifdef SORA_KIT_TESTING  // the hooks of kit_testing.h, in the tests' build of the kit only
// ---- Testing hooks ----

void KitTestingAddResource(const char* name, const char* type, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (TestResource& r : TestResources()) {
        if (r.name == name && r.type == type) {
            r.bytes.assign(bytes, bytes + size);
            return;
        }
    }
    TestResources().push_back(TestResource{name, type, std::vector<unsigned char>(bytes, bytes + size)});
}

void KitTestingClearResources() {
    ReleasePreloadedImages();
    TestResources().clear();
}

std::vector<unsigned char> KitTestingEncodePng(const uint32_t* argb, int width, int height,
                                               bool withAlpha) {
    return KitEncodePng(argb, width, height, withAlpha);
}

std::vector<uint32_t> KitTestingDecodePicture(const void* data, size_t size, int* width, int* height) {
    InitImageLibrary();
    std::vector<uint32_t> pixels;
    SDL_Surface* surface = DecodeSurface(ResourceBytes{static_cast<const unsigned char*>(data), size});
    if (surface == nullptr) return pixels;
    *width = surface->w;
    *height = surface->h;
    pixels.resize(size_t(surface->w) * size_t(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(pixels.data() + size_t(y) * size_t(surface->w),
                    static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                    size_t(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

void KitTestingAwaitWantedPictures() {
    std::unique_lock<std::mutex> lock(gPreload.mutex);
    gPreload.changed.wait(lock, [] {
        for (const PreloadEntry& entry : gPreload.entries) {
            if (!entry.wanted) continue;
            if (entry.state == PreloadState::Decoding) return false;
            bool fits = gPreload.pendingBytes == 0 || gPreload.pendingBytes + entry.estimate <= kPendingBudget;
            if (entry.state == PreloadState::Waiting && fits && !gPreload.workers.empty()) return false;
        }
        return true;
    });
}

size_t KitTestingPreloadedBytes() {
    std::lock_guard<std::mutex> lock(gPreload.mutex);
    size_t bytes = 0;
    for (const PreloadEntry& entry : gPreload.entries) {
        const SDL_Surface* surface = entry.picture.surface;
        if (surface != nullptr) bytes += size_t(surface->pitch) * size_t(surface->h);
    }
    return bytes;
}
#endif
