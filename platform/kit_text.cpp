// Fonts and text: registered font resources, the 256 font slots, face
// resolution (registered faces, then the system's through fontconfig, then the
// first registered face) and DrawText with its cache of rendered lines and the
// slots' optional one-pixel outline.
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_raster.h"
#include "platform/kit_testing.h"

namespace kit {
namespace {

constexpr int kFontSlots = 256;
constexpr int kTextBytes = 1023;

// A face the kit can open: from memory (a registered resource) or a file.
struct Face {
    std::vector<std::string> families;
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::string path;
    int index = 0;
    FontFileInfo info;
};

// One opened size and style of a face, plain or stroked for outlines.
struct FontInstance {
    const Face* face;
    int height;
    int style;
    int outline;     // stroke width in pixels: 0 plain, 1 for outlines
    TTF_Font* font;  // nullptr when the face could not be opened
    int id;
};

struct FontSlot {
    bool defined = false;
    std::string faceName;
    int height = 0;
    uint32_t colour = 0;
    int weight = 0;
    int italic = 0;
    uint32_t outline = 0;  // colour of the outline under the text; alpha 0: none
    FontInstance* resolved = nullptr;
    FontInstance* resolvedOutline = nullptr;  // opened with the first outline drawn
    unsigned resolvedGeneration = 0;
};

// A rendered line of text, white, tinted by the slot's colour when drawn: a
// texture drawn by SDL, or the coverage of each pixel for the kit's rasteriser.
struct CachedLine {
    std::string key;
    SDL_Texture* texture = nullptr;
    uint8_t* coverage = nullptr;
    int width = 0;
    int height = 0;
    bool rendered = false;  // false: known but not rasterised yet (no-raster mode)
};

constexpr size_t kCacheLines = 512;
constexpr size_t kCachePixels = 16u << 20;

struct TextState {
    bool started = false;
    std::vector<std::unique_ptr<Face>> registered;
    std::vector<std::unique_ptr<Face>> system;  // faces found through fontconfig
    std::unordered_map<std::string, const Face*> systemLookups;  // name -> face or nullptr
    std::vector<std::unique_ptr<FontInstance>> instances;
    unsigned generation = 1;  // bumped when a face is registered
    FontSlot slots[kFontSlots];
    std::list<CachedLine> lines;  // most recently used first
    std::unordered_map<std::string, std::list<CachedLine>::iterator> lineIndex;
    size_t cachedPixels = 0;
    std::string keyScratch;
    int renders = 0;
};
TextState gText;

bool SameFamily(const std::string& a, const char* b) { return SDL_strcasecmp(a.c_str(), b) == 0; }

const Face* RegisteredFace(const char* name) {
    for (const auto& face : gText.registered) {
        for (const std::string& family : face->families) {
            if (SameFamily(family, name)) return face.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Face> FaceFromFile(const char* path, int index) {
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (stream == nullptr) return nullptr;
    // The name table may lie anywhere in the file; a system face is read once.
    Sint64 size = SDL_RWsize(stream);
    std::vector<unsigned char> bytes(size_t(size > 0 ? size : 0));
    size_t got = bytes.empty() ? 0 : SDL_RWread(stream, bytes.data(), 1, bytes.size());
    SDL_RWclose(stream);
    auto face = std::make_unique<Face>();
    if (!ReadFontFileInfo(bytes.data(), got, &face->info)) return nullptr;
    face->families = face->info.families;
    face->path = path;
    face->index = index;
    return face;
}

// A system face through fontconfig. With `exact`, only a face whose family is
// the name itself counts; otherwise fontconfig's best substitute.
const Face* SystemFace(const char* name, bool exact) {
    std::string lookup = std::string(exact ? "=" : "~") + name;
    auto known = gText.systemLookups.find(lookup);
    if (known != gText.systemLookups.end()) return known->second;
    const Face* found = nullptr;
    // Short of memory, fontconfig hands back nothing (and given nothing,
    // crashes): each step is checked.
    FcPattern* pattern = FcInit() ? FcPatternCreate() : nullptr;
    if (pattern != nullptr) {
        bool named = name[0] == '\0' || FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
        FcResult result;
        FcPattern* match = named && FcConfigSubstitute(nullptr, pattern, FcMatchPattern)
                               ? (FcDefaultSubstitute(pattern), FcFontMatch(nullptr, pattern, &result))
                               : nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        named = !exact;
        if (match != nullptr) {
            FcChar8* family = nullptr;
            for (int i = 0; exact && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
                named = named || SDL_strcasecmp(reinterpret_cast<const char*>(family), name) == 0;
            }
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                std::unique_ptr<Face> face = FaceFromFile(reinterpret_cast<const char*>(file), index);
                if (face != nullptr) {
                    found = face.get();
                    gText.system.push_back(std::move(face));
                }
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    gText.systemLookups[lookup] = found;
    return found;
}

const Face* ResolveFace(const std::string& name) {
    if (const Face* face = RegisteredFace(name.c_str())) return face;
    if (const Face* face = SystemFace(name.c_str(), true)) return face;
    if (!gText.registered.empty()) return gText.registered.front().get();
    return SystemFace("", false);
}

TTF_Font* OpenFace(const Face& face, int pointSize, unsigned dpi) {
    SDL_RWops* stream = face.data != nullptr ? SDL_RWFromConstMem(face.data, int(face.size))
                                             : SDL_RWFromFile(face.path.c_str(), "rb");
    if (stream == nullptr) return nullptr;
    return TTF_OpenFontIndexDPIRW(stream, 1, pointSize, face.index, dpi, dpi);
}

// Opens the face so that its line skip is exactly `height` pixels: the pixel
// size is height x unitsPerEm / (ascender - descender + lineGap), reached as
// a small point size at the matching resolution, then nudged until SDL_ttf
// agrees.
TTF_Font* OpenAtCellHeight(const Face& face, int height) {
    constexpr int kPointSize = 8;
    const FontFileInfo& m = face.info;
    int extent = m.ascender - m.descender + m.lineGap;
    if (extent <= 0) extent = m.unitsPerEm;
    double ppem = double(height) * m.unitsPerEm / extent;
    unsigned dpi = unsigned(std::max(1.0, std::floor(ppem * 72.0 / kPointSize)));
    TTF_Font* font = OpenFace(face, kPointSize, dpi);
    if (font == nullptr) return nullptr;
    for (int tries = 0; tries < 64; ++tries) {
        int skip = TTF_FontLineSkip(font);
        if (skip == height) break;
        if (skip > height && dpi > 1) {
            --dpi;
        } else if (skip < height) {
            ++dpi;
        } else {
            break;
        }
        TTF_SetFontSizeDPI(font, kPointSize, dpi, dpi);
    }
    return font;
}

FontInstance* Instance(const Face* face, int height, int style, int outline) {
    for (const auto& instance : gText.instances) {
        if (instance->face == face && instance->height == height && instance->style == style &&
            instance->outline == outline) {
            return instance.get();
        }
    }
    TTF_Font* font = face != nullptr ? OpenAtCellHeight(*face, height) : nullptr;
    if (font != nullptr) {
        TTF_SetFontStyle(font, style);
        TTF_SetFontOutline(font, outline);
    }
    gText.instances.push_back(std::make_unique<FontInstance>(
        FontInstance{face, height, style, outline, font, int(gText.instances.size())}));
    return gText.instances.back().get();
}

// Faces resolve when first drawn (and again after a registration), so a slot
// defined before its font resource is loaded still finds it.
FontInstance* SlotInstance(FontSlot& slot) {
    if (slot.resolved == nullptr || slot.resolvedGeneration != gText.generation) {
        int style = (slot.weight >= 600 ? TTF_STYLE_BOLD : 0) | (slot.italic ? TTF_STYLE_ITALIC : 0);
        slot.resolved = Instance(ResolveFace(slot.faceName), slot.height, style, 0);
        slot.resolvedOutline = nullptr;
        slot.resolvedGeneration = gText.generation;
    }
    return slot.resolved;
}

// The slot's face stroked for its outline, opened when the slot first draws
// one, so a slot without an outline never opens it.
FontInstance* SlotOutlineInstance(FontSlot& slot) {
    const FontInstance* plain = SlotInstance(slot);
    if (slot.resolvedOutline == nullptr) {
        slot.resolvedOutline = Instance(plain->face, plain->height, plain->style, 1);
    }
    return slot.resolvedOutline;
}

void FreeCoverage(void* coverage) { delete[] static_cast<uint8_t*>(coverage); }

void FreeLine(CachedLine& line) {
    if (line.texture != nullptr) {
        ForgetTexture(line.texture);
        SDL_DestroyTexture(line.texture);
    }
    // Draws recorded this frame may still read it.
    if (line.coverage != nullptr) raster::Retire(line.coverage, FreeCoverage);
    gText.cachedPixels -= size_t(line.width) * size_t(line.height);
    line.texture = nullptr;
    line.coverage = nullptr;
}

// The alpha of each pixel of a rendered line (its colour is white).
uint8_t* CoverageOf(SDL_Surface* surface) {
    if (SDL_LockSurface(surface) != 0) return nullptr;
    auto* coverage = new (std::nothrow) uint8_t[size_t(surface->w) * size_t(surface->h)];
    if (coverage != nullptr) {
        const SDL_PixelFormat* format = surface->format;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                                                size_t(y) * size_t(surface->pitch));
            for (int x = 0; x < surface->w; ++x) {
                coverage[size_t(y) * size_t(surface->w) + size_t(x)] =
                    uint8_t((row[x] & format->Amask) >> format->Ashift);
            }
        }
    }
    SDL_UnlockSurface(surface);
    return coverage;
}

// Takes the rendered line into the cache, as the renderer draws it.
bool KeepLine(CachedLine& line, SDL_Surface* surface) {
    if (gRenderer.ownRaster) {
        if (surface->format->BytesPerPixel != 4) return false;
        line.coverage = CoverageOf(surface);
        return line.coverage != nullptr;
    }
    line.texture = SDL_CreateTextureFromSurface(gRenderer.renderer, surface);
    if (line.texture == nullptr) return false;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeNearest);
    return true;
}

void EvictLines() {
    while (!gText.lines.empty() &&
           (gText.lines.size() > kCacheLines || gText.cachedPixels > kCachePixels)) {
        CachedLine& oldest = gText.lines.back();
        FreeLine(oldest);
        gText.lineIndex.erase(oldest.key);
        gText.lines.pop_back();
    }
}

void RenderLine(CachedLine& line, const FontInstance& instance, const char* text) {
    line.rendered = true;
    if (instance.font == nullptr || text[0] == '\0' || gRenderer.renderer == nullptr) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(instance.font, text, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return;
    if (KeepLine(line, surface)) {
        line.width = surface->w;
        line.height = surface->h;
        gText.cachedPixels += size_t(line.width) * size_t(line.height);
        ++gText.renders;
    }
    SDL_FreeSurface(surface);
}

// The cache entry of a line in an instance, most recently used from now on.
CachedLine& LookUpLine(const FontInstance& instance, const char* text, size_t length) {
    std::string& key = gText.keyScratch;
    key.assign(reinterpret_cast<const char*>(&instance.id), sizeof(instance.id));
    key.append(text, length);
    auto found = gText.lineIndex.find(key);
    if (found != gText.lineIndex.end()) {
        gText.lines.splice(gText.lines.begin(), gText.lines, found->second);
        return gText.lines.front();
    }
    gText.lines.push_front(CachedLine{key});
    gText.lineIndex.emplace(key, gText.lines.begin());
    return gText.lines.front();
}

// Whether a line's rectangle meets the screen (positions far off it would
// overflow on their way to the renderer).
bool MeetsScreen(int64_t x, int64_t y, int width, int height) {
    return x < kScreenWidth && x + width > 0 && y < kScreenHeight && y + height > 0;
}

// One rendered line of an instance, white, tinted by the colour when drawn.
void DrawCachedLine(const FontInstance& instance, uint32_t colour, SDL_BlendMode blend, int64_t x,
                    int64_t y, const char* text, size_t length) {
    CachedLine& line = LookUpLine(instance, text, length);
    if (!Drawing()) return;
    if (!line.rendered) RenderLine(line, instance, text);  // text ends at length
    const bool drawn = line.texture != nullptr || line.coverage != nullptr;
    if (!drawn || !MeetsScreen(x, y, line.width, line.height)) return;
    if (gRenderer.ownRaster) {
        raster::Blend mode = blend == SDL_BLENDMODE_ADD ? raster::Blend::Additive : raster::Blend::Normal;
        raster::DrawMask(raster::Mask{line.coverage, line.width, line.height}, int(x), int(y), colour, mode);
    } else {
        SDL_Color tint{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 24)};
        QueueTexturedRect(line.texture, line.width, line.height,
                          SDL_Rect{int(x), int(y), line.width, line.height},
                          TexelArea{0, 0, float(line.width), float(line.height)}, tint, blend);
    }
}

// The outline is the same text stroked one pixel wide, which makes each line
// one pixel larger on every side; drawn first, one pixel up and left, it rings
// the text drawn over it. It is blended normally in either render mode: a
// dark ring added to the picture would show nothing.
void DrawLine(FontSlot& slot, int64_t x, int64_t y, const char* text, size_t length) {
    if (slot.outline >> 24 != 0) {
        DrawCachedLine(*SlotOutlineInstance(slot), slot.outline, SDL_BLENDMODE_BLEND, x - 1, y - 1, text,
                       length);
    }
    DrawCachedLine(*SlotInstance(slot), slot.colour, CurrentBlendMode(), x, y, text, length);
    EvictLines();
}

// printf into at most 1023 bytes; a cut never splits a UTF-8 character.
size_t FormatText(char (&out)[kTextBytes + 2], const char* format, va_list values) {
    int written = std::vsnprintf(out, sizeof out, format, values);
    if (written < 0) return 0;
    size_t length = size_t(written);
    if (length <= kTextBytes) return length;
    length = kTextBytes;
    // out[kTextBytes] is the first byte that does not fit: back up to the
    // start of the character it belongs to.
    while (length > 0 && (static_cast<unsigned char>(out[length]) & 0xC0) == 0x80) --length;
    out[length] = '\0';
    return length;
}

void DefineSlot(int slot, const char* faceName, int height, uint32_t colour, int weight,
                int italic) {
    FontSlot& s = gText.slots[slot];
    s.defined = true;
    s.faceName = faceName != nullptr ? faceName : "";
    s.height = height > 0 ? height : height < 0 ? -height : 16;
    s.colour = colour;
    s.weight = weight;
    s.italic = italic;
    s.outline = 0;
    s.resolved = nullptr;
    s.resolvedOutline = nullptr;
}

}  // namespace

bool StartText() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "sora: cannot start the font library: %s\n", TTF_GetError());
        return false;
    }
    gText.started = true;
    DefineSlot(0, "MS ゴシック", 10, 0xFFFFFFFFu, 0, 0);
    // The default face is looked up now, while memory is plentiful: it is
    // first drawn as late as the save report at exit, when a run may have
    // used up its memory, and fontconfig crashes when an allocation fails.
    SystemFace("MS ゴシック", true);
    return true;
}

void StopText() {
    for (CachedLine& line : gText.lines) FreeLine(line);
    gText.lines.clear();
    gText.lineIndex.clear();
    gText.cachedPixels = 0;
    for (const auto& instance : gText.instances) {
        if (instance->font != nullptr) TTF_CloseFont(instance->font);
    }
    gText.instances.clear();
    for (FontSlot& slot : gText.slots) slot = FontSlot{};
    gText.registered.clear();
    gText.system.clear();
    gText.systemLookups.clear();
    ++gText.generation;
    gText.renders = 0;
    if (gText.started && TTF_WasInit()) TTF_Quit();
    gText.started = false;
}

}  // namespace kit

using namespace kit;

int LoadFontResource(int module, const char* resourceName) {
    ResourceBytes bytes;
    if (module != 0 || !FindResource(resourceName, "FONTFILE", &bytes)) return 1;
    for (const auto& face : gText.registered) {
        if (face->data == bytes.data) return 0;
    }
    auto face = std::make_unique<Face>();
    if (!ReadFontFileInfo(bytes.data, bytes.size, &face->info)) return 1;
    face->families = face->info.families;
    // The resource name also finds the face, for fonts whose name table is bare.
    face->families.push_back(resourceName);
    face->data = bytes.data;
    face->size = bytes.size;
    gText.registered.push_back(std::move(face));
    ++gText.generation;
    return 0;
}

int CreateFont(int slot, const char* faceName, int height, uint32_t colour, int weight,
               int italic) {
    if (slot < 0 || slot >= kFontSlots) return 1;
    DefineSlot(slot, faceName, height, colour, weight, italic);
    return 0;
}

int SetFontOutline(int slot, uint32_t colour) {
    if (slot < 0 || slot >= kFontSlots) return 1;
    gText.slots[slot].outline = colour;
    return 0;
}

int CreateDefaultFont(int slot, int height, uint32_t colour) {
    return CreateFont(slot, "MS ゴシック", height, colour, 0, 0);
}

int DrawText(int slot, int x, int y, const char* format, ...) {
    if (slot < 0 || slot >= kFontSlots || !gText.slots[slot].defined) slot = 0;
    if (format == nullptr || !gText.started) return slot;
    char text[kTextBytes + 2];
    va_list values;
    va_start(values, format);
    size_t length = FormatText(text, format, values);
    va_end(values);
    FontSlot& s = gText.slots[slot];
    // Each line starts one cell height below the last, at the same x.
    size_t start = 0;
    for (int line = 0; start <= length; ++line) {
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        size_t stop = end != nullptr ? size_t(end - text) : length;
        size_t visible = stop;
        if (visible > start && text[visible - 1] == '\r') --visible;
        text[visible] = '\0';
        if (visible > start) DrawLine(s, x, int64_t(y) + int64_t(line) * s.height, text + start, visible - start);
        start = stop + 1;
    }
    return slot;
}

#ifdef SORA_KIT_TESTING  // the hooks of kit_testing.h, in the tests' build of the kit only
// ---- Testing hooks ----

int KitTestingTextRenders() { return gText.renders; }

std::vector<std::string> KitTestingTextCacheKeys() {
    std::vector<std::string> keys;
    for (const CachedLine& line : gText.lines) keys.push_back(line.key);
    return keys;
}

std::string KitTestingResolvedFamily(int slot) {
    if (slot < 0 || slot >= kFontSlots || !gText.slots[slot].defined) return "";
    FontInstance* instance = SlotInstance(gText.slots[slot]);
    if (instance->face == nullptr || instance->face->families.empty()) return "";
    return instance->face->families.front();
}

int KitTestingLineSkip(int slot) {
    if (slot < 0 || slot >= kFontSlots || !gText.slots[slot].defined) return 0;
    FontInstance* instance = SlotInstance(gText.slots[slot]);
    return instance->font != nullptr ? TTF_FontLineSkip(instance->font) : 0;
}
#endif
