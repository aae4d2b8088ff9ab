#pragma once
// The game state as the runner shows it: a JSON dump and a 64-bit hash, both
// computed field by field under the records' documented names.
#include <cstdint>
#include <string>

std::string DumpGameState(int frame);
uint64_t HashGameState();
