#pragma once
// The values that the command line, the settings file and key scripts share,
// read one way everywhere.
#include <cstdint>
#include <string_view>

// The last frame that a key script, a recording or the command line can name.
constexpr int64_t kMaxScriptFrame = 2147483647;

// A number as key scripts and the command line write them: digits only (no
// sign, no spaces), up to limit.
bool ParseUnsigned(std::string_view word, uint64_t limit, uint64_t& value);
