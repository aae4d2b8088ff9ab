// Reads the family names and vertical metrics of a TrueType / OpenType file.
// FreeType (and so SDL_ttf) reports only ASCII names, so a Japanese family
// such as "あずきフォント" would come back as "????"; the name table holds it
// in UTF-16 and is read here directly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit_internal.h"

namespace kit {
namespace {

// A view of the font bytes, which it does not own. U16, S16 and U32 read big-endian values and
// check nothing, so a caller must first pass the whole range it will read to Has.
struct Reader {
    const unsigned char* data;
    size_t size;
    // Written as a subtraction because at + count could wrap around and let a huge offset through.
    bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    uint16_t U16(size_t at) const { return uint16_t((data[at] << 8) | data[at + 1]); }
    int16_t S16(size_t at) const { return int16_t(U16(at)); }
    uint32_t U32(size_t at) const { return (uint32_t(U16(at)) << 16) | U16(at + 2); }
};

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example あ, U+3042, becomes E3 81 82.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// An odd last byte is ignored. A surrogate without its partner is not dropped: it passes to
// AppendUtf8 as an ordinary three-byte value.
std::string Utf16BeToUtf8(const Reader& r, size_t at, size_t length) {
    std::string out;
    for (size_t i = 0; i + 1 < length; i += 2) {
        uint32_t c = r.U16(at + i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            uint32_t low = r.U16(at + i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i
                // skips the low half just used.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Offset of a table in the font, or 0 when it is missing.
size_t FindTable(const Reader& r, size_t fontStart, const char tag[4]) {
    if (!r.Has(fontStart, 12)) return 0;
    int tables = r.U16(fontStart + 4);
    for (int i = 0; i < tables; ++i) {
        size_t record = fontStart + 12 + size_t(i) * 16;
        // A directory cut short counts as the table being missing.
        if (!r.Has(record, 16)) return 0;
        if (r.data[record] == tag[0] && r.data[record + 1] == tag[1] &&
            r.data[record + 2] == tag[2] && r.data[record + 3] == tag[3]) {
            // Table offsets count from the start of the file, even inside a collection, so
            // fontStart is not added. The offset is unchecked here; callers test it with Has.
            return r.U32(record + 8);
        }
    }
    return 0;
}

// Keeps the first occurrence and the order of the table, since a font often repeats one family
// name for several platforms and languages.
void AddFamily(std::vector<std::string>& families, std::string name) {
    if (name.empty()) return;
    for (const std::string& known : families) {
        if (known == name) return;
    }
    families.push_back(std::move(name));
}

void ReadFamilies(const Reader& r, size_t table, std::vector<std::string>& families) {
    if (!r.Has(table, 6)) return;
    int count = r.U16(table + 2);
    size_t strings = table + r.U16(table + 4);
    for (int i = 0; i < count; ++i) {
        size_t record = table + 6 + size_t(i) * 12;
        if (!r.Has(record, 12)) return;
        int platform = r.U16(record), encoding = r.U16(record + 2);
        int nameId = r.U16(record + 6);
        // String offsets count from the string storage, not from the table. A string reaching past
        // the end skips only its own record.
        size_t length = r.U16(record + 8), at = strings + r.U16(record + 10);
        // Family (1) and typographic family (16).
        if ((nameId != 1 && nameId != 16) || !r.Has(at, length)) continue;
        // Unicode and these Windows encodings store big-endian UTF-16.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10 || encoding == 0))) {
            AddFamily(families, Utf16BeToUtf8(r, at, length));
        } else if (platform == 1 && encoding == 0) {
            // Macintosh Roman: taken only when it is plain ASCII.
            std::string ascii(reinterpret_cast<const char*>(r.data + at), length);
            bool plain = true;
            for (unsigned char c : ascii) plain = plain && c < 0x80;
            if (plain) AddFamily(families, ascii);
        }
    }
}

}  // namespace

// Fills *out only on success. A font without a name table still succeeds, with no families.
bool ReadFontFileInfo(const unsigned char* data, size_t size, FontFileInfo* out) {
    Reader r{data, size};
    if (!r.Has(0, 12)) return false;
    size_t fontStart = 0;
    if (r.U32(0) == 0x74746366) {  // 'ttcf': the first font of a collection
        if (!r.Has(12, 4)) return false;
        fontStart = r.U32(12);
    }
    size_t head = FindTable(r, fontStart, "head");
    size_t hhea = FindTable(r, fontStart, "hhea");
    size_t name = FindTable(r, fontStart, "name");
    // These sizes cover every fixed offset read below, the last being lineGap at bytes 8 and 9 of
    // hhea.
    if (head == 0 || hhea == 0 || !r.Has(head, 54) || !r.Has(hhea, 10)) return false;
    FontFileInfo info;
    info.unitsPerEm = r.U16(head + 18);
    info.ascender = r.S16(hhea + 4);
    info.descender = r.S16(hhea + 6);
    info.lineGap = r.S16(hhea + 8);
    if (name != 0) ReadFamilies(r, name, info.families);
    // The metrics are measured in fractions of the em, so zero units would leave them without a
    // scale.
    if (info.unitsPerEm == 0) return false;
    *out = std::move(info);
    return true;
}

}  // namespace kit
