#include "host/quoted.h"

namespace {

constexpr size_t kShownBytes = 40;

// The length of the UTF-8 character at the start of `text`, or 0 when the
// bytes there are not one (a stray continuation byte, a cut or overlong form).
size_t Utf8Length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = length > 1 ? static_cast<unsigned char>(text[1]) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;  // overlong, a surrogate, or beyond U+10FFFF
    }
    return length;
}

// C0 controls, DEL and the C1 controls U+0080 to U+009F: some terminals obey
// the C1 ones written as UTF-8 as escapes, just like ESC [.
bool IsControl(std::string_view character) {
    unsigned char lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 32 || lead == 127;
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += Shown(text);
    quoted += '\'';
    return quoted;
}

std::string Shown(std::string_view text) {
    std::string shown;
    size_t at = 0;
    while (at < text.size() && at < kShownBytes) {
        size_t length = Utf8Length(text.substr(at));
        if (length == 0 || IsControl(text.substr(at, length))) {
            shown += '?';
            at += length == 0 ? 1 : length;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    if (at < text.size()) shown += "...";
    return shown;
}
