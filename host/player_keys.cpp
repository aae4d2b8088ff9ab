/*
 * Merges keyboard and gamepads into one KeySet, so a game key is down while any input bound to it
 * is.
 */
#include "host/player_keys.h"

#include <SDL.h>

#include "host/gamepad.h"

static_assert(int(kGameActionCount) == int(kGameKeyCount), "one binding per game key, in their order");

KeySet BoundKeys(const uint8_t* keyboard, int count, const KeyBinding bindings[kGameKeyCount]) {
    KeySet keys = 0;
    for (int key = 0; key < kGameKeyCount; ++key) {
        for (int scancode : bindings[key].scancodes) {
            // Scancodes of 0 or less are skipped, and the upper bound keeps a binding from reading
            // past the keyboard array.
            if (scancode > 0 && scancode < count && keyboard[scancode]) keys |= KeyBit(key);
        }
    }
    return keys;
}

KeySet ReadPlayerKeys(const Settings& settings) {
    int count = 0;
    const uint8_t* keyboard = SDL_GetKeyboardState(&count);
    KeySet keys = PadKeys(ReadGamepads(), settings.pad);
    if (keyboard) keys |= BoundKeys(keyboard, count, settings.keys);
    return keys;
}
