#pragma once
// The nine keys the game reads, and the set of them held in one frame: what
// the keyboard and the gamepads (through their bindings) or a key script give
// each frame, and what recordings keep.
#include <cstdint>
#include <string>

// The game's keys, in the order of their bits in a KeySet; key scripts,
// settings and gamepad mappings list them in this order too.
enum GameKey : int {
    kGameKeyEsc,
    kGameKeyL,
    kGameKeyLeftShift,
    kGameKeyZ,
    kGameKeyX,
    kGameKeyUp,
    kGameKeyDown,
    kGameKeyLeft,
    kGameKeyRight,
    kGameKeyCount,
};

using KeySet = uint16_t;
constexpr KeySet KeyBit(int key) { return KeySet(1u << key); }

struct GameKeyName {
    const char* name;  // as key scripts write it
    int directInputCode;
};
extern const GameKeyName kGameKeys[kGameKeyCount];

// "UP+LSHIFT" for a key set, in the order of kGameKeys.
std::string KeySetText(KeySet keys);
// Sets down[code] for every key of the set (the array covers codes 0..237).
void KeySetToCodes(KeySet keys, bool* down);
