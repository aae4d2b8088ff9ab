#pragma once
// The values that the command line, the settings file and key scripts share,
// read one way everywhere.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/presenter.h"

// The last frame that a key script, a recording or the command line can name.
constexpr int64_t kMaxScriptFrame = 2147483647;

// The window's sides at start, in pixels.
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 16384;

std::string Lower(std::string_view text);
// Without the spaces, tabs and line ends around it.
std::string_view Trim(std::string_view text);

// A number as key scripts and the command line write them: digits only (no
// sign, no spaces), up to limit.
bool ParseUnsigned(std::string_view word, uint64_t limit, uint64_t& value);
// The same, from low to high.
bool ParseInt(std::string_view text, int low, int high, int& value);
// on, yes, true, 1 or off, no, false, 0, in any case.
bool ParseSwitch(std::string_view text, bool& on);
// WIDTHxHEIGHT (any case, spaces allowed around the numbers), each side from
// kMinWindowSide to kMaxWindowSide.
bool ParseWindowSize(std::string_view text, int& width, int& height);
// fit, integer, sharp or smooth, in any case.
bool ParseScaleName(std::string_view text, ScaleMode& mode);
