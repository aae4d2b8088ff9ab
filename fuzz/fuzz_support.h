#pragma once
// What the fuzz targets check besides crashes. A broken promise aborts like a
// crash, so libFuzzer keeps the input that shows it as a finding.
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void FuzzFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_REQUIRE(condition) ((condition) ? (void)0 : FuzzFailure(#condition, __FILE__, __LINE__))

// A message a terminal shows as one plain line: valid UTF-8 (no overlong
// forms, no surrogates) without control characters, the C1 ones (U+0080 to
// U+009F, which some terminals obey as escapes) included.
inline bool IsPlainLine(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            if (lead < 32 || lead == 127) return false;
            ++at;
            continue;
        }
        size_t length = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                      : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        unsigned char second = static_cast<unsigned char>(text[at + 1]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return false;
        }
        if (lead == 0xC2 && second < 0xA0) return false;
        at += length;
    }
    return true;
}
