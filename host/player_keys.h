#pragma once
// The game's keys as a player holds them in the window: the keyboard through
// the key bindings of the settings, and the gamepads through their mapping.
#include <cstdint>

#include "host/game_keys.h"
#include "host/settings.h"

// The game keys that a keyboard state presses through the bindings;
// keyboard[scancode] is non-zero for a key held, for scancodes below count.
KeySet BoundKeys(const uint8_t* keyboard, int count, const KeyBinding bindings[kGameKeyCount]);

// This frame's keys from SDL's keyboard state and the connected gamepads.
KeySet ReadPlayerKeys(const Settings& settings);
