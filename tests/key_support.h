#pragma once
// Keyboard refreshes for tests that run the game's frames by hand.
#include <initializer_list>

#include "platform/kit_backend.h"

// One keyboard refresh with exactly these DirectInput codes down: a held key
// counts up, a key no longer named reads -1 once, then 0.
inline void Keys(std::initializer_list<int> codes) {
    bool down[kKeyCodeCount] = {};
    for (int code : codes) down[code] = true;
    KitRefreshKeys(down);
}

// Two empty refreshes: every counter back at 0, a released key's -1 included.
inline void ReleaseAllKeys() {
    Keys({});
    Keys({});
}
