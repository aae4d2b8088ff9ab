// The pictures and the font as the program embeds them: every picture of the
// table at its size and colour type, the corners its colour key relies on,
// the half-transparent slots, and the game's own face at every cell height,
// with every character the game writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "platform/resources.h"
#include "shell/assets.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int kSpareSlot = 250;  // no picture of the table uses it

const EmbeddedResource* FindEmbedded(const char* name, const char* type) {
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (std::strcmp(r.name, name) == 0 && std::strcmp(r.type, type) == 0) return &r;
    }
    return nullptr;
}

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t BigEndian16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }

// The header of a PNG file: size, bit depth and colour type (6 RGBA, 2 RGB).
struct PngHeader {
    bool valid = false;
    int width = 0, height = 0, bitDepth = 0, colourType = -1;
};

PngHeader ReadPngHeader(const std::vector<unsigned char>& png) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngHeader header;
    if (png.size() < 33 || std::memcmp(png.data(), kSignature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return header;
    }
    header.valid = true;
    header.width = int(BigEndian32(png.data() + 16));
    header.height = int(BigEndian32(png.data() + 20));
    header.bitDepth = png[24];
    header.colourType = png[25];
    return header;
}

// The committed PNG a picture is made from.
std::vector<unsigned char> SourcePng(const char* name) {
    std::string path = std::string(SORA_SOURCE_DIR) + "/assets/images/" + name + ".png";
    return KitTestingReadFile(path.c_str());
}

// The characters a TrueType font maps (its Windows Unicode cmap, format 4).
std::set<uint32_t> MappedCharacters(const EmbeddedResource& font) {
    std::set<uint32_t> mapped;
    const unsigned char* data = font.begin;
    size_t size = size_t(font.end - font.begin);
    size_t cmap = 0;
    for (int i = 0, tables = BigEndian16(data + 4); i < tables; ++i) {
        const unsigned char* record = data + 12 + 16 * i;
        if (std::memcmp(record, "cmap", 4) == 0) cmap = BigEndian32(record + 8);
    }
    if (cmap == 0 || cmap + 4 > size) return mapped;
    for (int i = 0, count = BigEndian16(data + cmap + 2); i < count; ++i) {
        const unsigned char* entry = data + cmap + 4 + 8 * i;
        size_t sub = cmap + BigEndian32(entry + 4);
        if (BigEndian16(entry) != 3 || BigEndian16(entry + 2) != 1 || BigEndian16(data + sub) != 4) {
            continue;
        }
        int segments = BigEndian16(data + sub + 6) / 2;
        const unsigned char* ends = data + sub + 14;
        const unsigned char* starts = ends + 2 * segments + 2;
        const unsigned char* deltas = starts + 2 * segments;
        const unsigned char* offsets = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            uint32_t first = BigEndian16(starts + 2 * s), last = BigEndian16(ends + 2 * s);
            uint16_t delta = BigEndian16(deltas + 2 * s), offset = BigEndian16(offsets + 2 * s);
            for (uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
                uint16_t glyph;
                if (offset == 0) {
                    glyph = uint16_t(c + delta);
                } else {
                    const unsigned char* at = offsets + 2 * s + offset + 2 * (c - first);
                    glyph = BigEndian16(at);
                    if (glyph != 0) glyph = uint16_t(glyph + delta);
                }
                if (glyph != 0) mapped.insert(c);
            }
        }
    }
    return mapped;
}

// The contents of the string literals of a C++ source, comments skipped.
std::string StringLiterals(const std::string& source) {
    std::string literals;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (source[i] == '\'') {
            for (++i; i < source.size() && source[i] != '\''; ++i) {
                if (source[i] == '\\') ++i;
            }
        } else if (source[i] == '"') {
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\') {
                    ++i;  // an escape: a control character, never drawn as a glyph
                } else {
                    literals += source[i];
                }
            }
            literals += ' ';
        }
    }
    return literals;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
        out.push_back(code);
        i += size_t(length);
    }
    return out;
}

std::string Utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | c >> 6);
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | c >> 12);
        s += char(0x80 | (c >> 6 & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

bool IsCornerKeyed(const TextureAsset& t) { return t.colourKey == kCornerKey; }
bool IsHollowBullet(int id) { return id >= 61 && id <= 63; }
bool IsSideCover(int id) { return id == 170 || id == 171; }

// ---------------------------------------------------------------- the files

TEST(AssetFiles, EveryPictureIsEmbeddedAtItsSizeAndColourType) {
    std::set<int> ids;
    for (const TextureAsset& t : kTextureAssets) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(ids.insert(t.id).second) << "id used twice";
        EXPECT_GE(t.id, 0);
        EXPECT_LE(t.id, 255);
        const EmbeddedResource* r = FindEmbedded(t.name, "IMAGE");
        ASSERT_NE(r, nullptr) << "not embedded";
        PngHeader png = ReadPngHeader(SourcePng(t.name));
        ASSERT_TRUE(png.valid) << "not a PNG file";
        EXPECT_EQ(png.width, t.width);
        EXPECT_EQ(png.height, t.height);
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, t.hasAlpha ? 6 : 2);
    }
    // the rules' 141, the stage select's backdrop and ten more expressions of the portraits
    EXPECT_EQ(ids.size(), 152u);
}

// The program embeds each picture packed at build time (its decoded pixels,
// compressed): they must be the PNG's pixels exactly.
TEST(AssetFiles, EveryEmbeddedPictureHoldsItsPngsPixels) {
    for (const TextureAsset& t : kTextureAssets) {
        SCOPED_TRACE(t.name);
        const EmbeddedResource* r = FindEmbedded(t.name, "IMAGE");
        ASSERT_NE(r, nullptr);
        std::vector<unsigned char> png = SourcePng(t.name);
        int packedWidth = 0, packedHeight = 0, pngWidth = 0, pngHeight = 0;
        std::vector<uint32_t> embedded = KitTestingDecodePicture(r->begin, size_t(r->end - r->begin), &packedWidth, &packedHeight);
        std::vector<uint32_t> source = KitTestingDecodePicture(png.data(), png.size(), &pngWidth, &pngHeight);
        ASSERT_FALSE(source.empty());
        EXPECT_EQ(packedWidth, pngWidth);
        EXPECT_EQ(packedHeight, pngHeight);
        EXPECT_TRUE(embedded == source) << "the embedded pixels differ from the PNG's";
    }
}

TEST(AssetFiles, TheFontAndTheIconAreEmbedded) {
    const EmbeddedResource* font = FindEmbedded("RC_AZUKI", "FONTFILE");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(BigEndian32(font->begin), 0x00010000u) << "not a TrueType file";
    const EmbeddedResource* icon = FindEmbedded("GAME_ICON", "ICON");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(ReadPngHeader(std::vector<unsigned char>(icon->begin, icon->end)).valid);
}

// Every character that the game's code can hand to DrawText is in the face,
// so no text ever shows a missing-glyph box.
TEST(AssetFiles, TheFaceHoldsEveryCharacterTheGameWrites) {
    const EmbeddedResource* font = FindEmbedded("RC_AZUKI", "FONTFILE");
    ASSERT_NE(font, nullptr);
    std::set<uint32_t> mapped = MappedCharacters(*font);
    ASSERT_GT(mapped.size(), 6000u) << "the face should carry all of JIS X 0208";
    namespace fs = std::filesystem;
    int checked = 0;
    for (const char* dir : {"shell", "stage", "enemies", "bosses"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SORA_SOURCE_DIR) / dir)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (uint32_t c : DecodeUtf8(StringLiterals(source))) {
                if (c < 0x20) continue;
                ++checked;
                EXPECT_TRUE(mapped.count(c)) << "U+" << std::hex << c << " '" << Utf8(c) << "' in "
                                             << entry.path().filename();
            }
        }
    }
    EXPECT_GT(checked, 1000) << "the game's texts were not found";
}

// ---------------------------------------------------------------- in the kit

class LoadedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        LoadAssets();
    }
    void TearDown() override { KitTestingStop(); }

    // Draws the top-left w x h of a texture at (0, 0) over a plain colour.
    static std::vector<uint32_t> DrawnOver(uint32_t background, int id, int w, int h) {
        ClearScreen(background);
        DrawTexture(id, 0, 0, 0, 0, w, h, 0);
        return KitTestingReadPixels();
    }

    static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
        return screen[size_t(y) * kW + x];
    }
};

TEST_F(LoadedAssets, EverySlotOfTheTableIsFilledAndTheRestStayEmpty) {
    std::set<int> listed;
    for (const TextureAsset& t : kTextureAssets) listed.insert(t.id);
    const std::set<int> half = {2, 132, 201, 203, 205, 207};
    for (int id = 0; id < 256; ++id) {
        int expected = !listed.count(id) ? -1 : half.count(id) ? 128 : 255;
        EXPECT_EQ(KitTestingTextureAlpha(id), expected) << "texture " << id;
    }
}

// For most corner-keyed pictures the corner is fully transparent, so the key
// changes nothing visible: the picture loaded with its key draws exactly like
// the same picture loaded with none.
TEST_F(LoadedAssets, TransparentCornersMakeTheKeyChangeNothingVisible) {
    for (const TextureAsset& t : kTextureAssets) {
        if (!IsCornerKeyed(t) || IsHollowBullet(t.id) || IsSideCover(t.id)) continue;
        SCOPED_TRACE(t.name);
        int w = std::min(t.width, kW), h = std::min(t.height, kH);
        if (CreateTexture(kSpareSlot, 0, t.name, 0, 0) != kTextureOk) {
            ADD_FAILURE() << "cannot be loaded";
            continue;
        }
        SetTextureAlpha(t.id, 255);
        std::vector<uint32_t> keyed = DrawnOver(kMagenta, t.id, w, h);
        std::vector<uint32_t> unkeyed = DrawnOver(kMagenta, kSpareSlot, w, h);
        EXPECT_EQ(At(keyed, 0, 0), kMagenta) << "the corner shows";
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) differing += At(keyed, x, y) != At(unkeyed, x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

// The hollow bullets: the key clears their white core, the background shows
// through it, and no near-white fringe is left around the hole.
TEST_F(LoadedAssets, HollowBulletsShowTheBackgroundThroughTheirCore) {
    for (int id : {61, 62, 63}) {
        SCOPED_TRACE(id);
        std::vector<uint32_t> over = DrawnOver(kMagenta, id, 32, 32);
        EXPECT_EQ(At(over, 0, 0), kMagenta);
        EXPECT_EQ(At(over, 16, 16), kMagenta) << "the core is not cleared";
        EXPECT_EQ(At(over, 15, 15), kMagenta);
        EXPECT_NE(At(over, 16 + 8, 16), kMagenta) << "the rim is missing";
        std::vector<uint32_t> onBlack = DrawnOver(kBlack, id, 32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                uint32_t c = At(onBlack, x, y);
                bool nearWhite = (c >> 16 & 255) > 235 && (c >> 8 & 255) > 235 && (c & 255) > 235;
                EXPECT_FALSE(nearWhite) << "near-white texel at " << x << "," << y;
            }
        }
    }
}

// The side covers are opaque; only their corner colour vanishes, and it is
// used nowhere else in the rows the game shows.
TEST_F(LoadedAssets, SideCoversAreOpaqueExceptTheirKeyedCorner) {
    for (int id : {170, 171}) {
        SCOPED_TRACE(id);
        std::vector<uint32_t> over = DrawnOver(kMagenta, id, 192, 768);
        int seeThrough = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 192; ++x) seeThrough += At(over, x, y) == kMagenta;
        }
        EXPECT_EQ(At(over, 0, 0), kMagenta);
        EXPECT_EQ(seeThrough, 1);
    }
}

// A nearly empty gauge gives its lower rows negative widths, which draw the
// wrapped right end of the bar left of the gauge's start; the bars end early
// enough that this sliver is always transparent.
TEST_F(LoadedAssets, ANearlyEmptyGaugeDrawsNothingLeftOfItsStart) {
    for (int id = 163; id <= 167; ++id) {
        SCOPED_TRACE(id);
        ClearScreen(kMagenta);
        for (int row = 0; row < 48; ++row) DrawTexture(id, 208, 16 + row, 0, row, -row, 1, 0);
        std::vector<uint32_t> screen = KitTestingReadPixels();
        int shown = 0;
        for (int y = 16; y < 64; ++y) {
            for (int x = 150; x < 208; ++x) shown += At(screen, x, y) != kMagenta;
        }
        EXPECT_EQ(shown, 0);
    }
}

// The gauge is drawn at the top of the field, where the bosses spend most of
// their phases: the bars are slim (at most 14 rows, outline included) in the
// top rows of the picture, and the boss shows through them a little.
TEST_F(LoadedAssets, TheGaugeBarsAreSlimTranslucentStripsAtTheTop) {
    for (int id = 163; id <= 167; ++id) {
        SCOPED_TRACE(id);
        const std::vector<uint32_t> over = DrawnOver(kMagenta, id, 600, 48);
        const std::vector<uint32_t> onBlack = DrawnOver(kBlack, id, 600, 48);
        int firstRow = -1, lastRow = -1, translucent = 0, covered = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 600; ++x) {
                if (At(over, x, y) == kMagenta) continue;
                if (firstRow < 0) firstRow = y;
                lastRow = y;
                ++covered;
                // Magenta still shows in the texel: its red and blue outweigh green.
                const uint32_t c = At(over, x, y), b = At(onBlack, x, y);
                translucent += (c >> 16 & 255) > (b >> 16 & 255) + 8 && (c & 255) > (b & 255) + 8;
            }
        }
        ASSERT_GE(firstRow, 0) << "nothing drawn";
        EXPECT_LE(lastRow, 15);
        EXPECT_LE(lastRow - firstRow + 1, 14);
        EXPECT_GT(translucent, covered * 9 / 10);
    }
}

// ---------------------------------------------------------------- the face

TEST_F(LoadedAssets, TheGameFaceAnswersToItsNameAtEveryCellHeight) {
    for (const FontAsset& font : kFontAssets) {
        SCOPED_TRACE(font.slot);
        EXPECT_EQ(KitTestingResolvedFamily(font.slot), "あずきフォント");
        EXPECT_EQ(KitTestingLineSkip(font.slot), font.height);
    }
    EXPECT_EQ(KitTestingLineSkip(0), 16);
}

// Japanese text lands inside its cell, reaches most of its height, and
// different characters draw differently (no missing-glyph boxes).
TEST_F(LoadedAssets, JapaneseTextDrawsInsideItsCell) {
    const int x = 20, y = 40;
    for (const FontAsset& font : kFontAssets) {
        SCOPED_TRACE(font.slot);
        ClearScreen(kBlack);
        DrawText(font.slot, x, y, "喰らいボム！ﾐｽﾞｲﾛﾉｿﾗ");
        std::vector<uint32_t> screen = KitTestingReadPixels();
        int top = kH, bottom = -1;
        for (int row = 0; row < kH; ++row) {
            for (int col = 0; col < kW; ++col) {
                if (At(screen, col, row) != kBlack) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
            }
        }
        ASSERT_GE(bottom, 0) << "nothing drawn";
        EXPECT_GE(top, y);
        EXPECT_LT(bottom, y + font.height);
        EXPECT_GE(bottom - top + 1, font.height / 2);
    }
    std::vector<std::vector<uint32_t>> glyphs;
    for (const char* text : {"喰", "霧", "峰", "滝", "ﾐ", "ソ"}) {
        ClearScreen(kBlack);
        DrawText(3, 0, 0, "%s", text);
        std::vector<uint32_t> screen = KitTestingReadPixels();
        std::vector<uint32_t> cell;
        for (int row = 0; row < 24; ++row) {
            for (int col = 0; col < 24; ++col) cell.push_back(At(screen, col, row));
        }
        for (const std::vector<uint32_t>& other : glyphs) EXPECT_NE(cell, other) << text;
        glyphs.push_back(cell);
    }
}

}  // namespace
