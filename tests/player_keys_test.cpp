// The player's keyboard through the key bindings: each bound key presses its
// game key, which reaches the game as the DirectInput code it reads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/player_keys.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"

namespace {

// Builds a whole SDL keyboard state, zero except at the held scancodes, and maps it through the
// bindings; the order of the list and repeats in it make no difference.
KeySet Holding(std::vector<SDL_Scancode> held, const Settings& settings = DefaultSettings()) {
    uint8_t keyboard[SDL_NUM_SCANCODES] = {};
    for (SDL_Scancode scancode : held) keyboard[scancode] = 1;
    return BoundKeys(keyboard, SDL_NUM_SCANCODES, settings.keys);
}

TEST(PlayerKeys, DefaultBindingsPressTheCodesTheGameReads) {
    struct Case {
        SDL_Scancode scancode;
        int directInput;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, kKeyEsc}, {SDL_SCANCODE_L, kKeyL},       {SDL_SCANCODE_LSHIFT, kKeyLeftShift},
        {SDL_SCANCODE_Z, kKeyZ},        {SDL_SCANCODE_X, kKeyX},       {SDL_SCANCODE_UP, kKeyUp},
        {SDL_SCANCODE_DOWN, kKeyDown},  {SDL_SCANCODE_LEFT, kKeyLeft}, {SDL_SCANCODE_RIGHT, kKeyRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        bool down[kKeyCodeCount] = {};
        // One key is held at a time and every code is compared, so a key that also pressed a
        // second code would fail here.
        KeySetToCodes(Holding({c.scancode}), down);
        for (int code = 0; code < kKeyCodeCount; ++code) EXPECT_EQ(down[code], code == c.directInput) << code;
    }
    // The text has an order of its own: Z, LEFT and LSHIFT held give LSHIFT first.
    EXPECT_EQ(KeySetText(Holding({SDL_SCANCODE_Z, SDL_SCANCODE_LEFT, SDL_SCANCODE_LSHIFT})), "LSHIFT+Z+LEFT");
}

// Keys bound to nothing, and the runner's own keys, never reach the game.
TEST(PlayerKeys, UnboundKeysPressNothing) {
    EXPECT_EQ(Holding({SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_RSHIFT}), 0);
    EXPECT_EQ(Holding({SDL_SCANCODE_F3, SDL_SCANCODE_F11, SDL_SCANCODE_F12}), 0);
}

TEST(PlayerKeys, EveryBindingOfAKeyPressesItAndScancodesBeyondTheStateAreNotRead) {
    Settings settings = DefaultSettings();
    // The assignment replaces all four entries of the key, defaults included; 0 marks an unused
    // entry.
    settings.keys[kGameKeyZ] = {{SDL_SCANCODE_Z, SDL_SCANCODE_SPACE, 0, 0}};
    settings.keys[kGameKeyX] = {{0, SDL_SCANCODE_C, 0, 0}};  // a gap in the list
    EXPECT_EQ(KeySetText(Holding({SDL_SCANCODE_SPACE}, settings)), "Z");
    EXPECT_EQ(KeySetText(Holding({SDL_SCANCODE_C}, settings)), "X");
    // X was bound by default, but the new list for that game key holds only C.
    EXPECT_EQ(Holding({SDL_SCANCODE_X}, settings), 0) << "the old binding is gone";

    uint8_t keyboard[SDL_NUM_SCANCODES] = {};
    keyboard[SDL_SCANCODE_SPACE] = 1;
    // The second argument is the length of the state, so the last index that may be read is
    // SDL_SCANCODE_SPACE - 1. Space is down and bound to Z, yet lies one past that end.
    EXPECT_EQ(BoundKeys(keyboard, SDL_SCANCODE_SPACE, settings.keys), 0);
}

}  // namespace
