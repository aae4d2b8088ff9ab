/*
 * Turns what the connected gamepads hold into the game's key set. SDL plug events fill and empty a
 * fixed table of open pads, ReadGamepads merges those pads into one PadState, and PadKeys applies
 * a mapping to that state without touching SDL. The name lookups translate between text and the
 * input numbers behind both. StartGamepads has to succeed before events are acted on, and
 * StopGamepads closes what is still open.
 */
#include "host/gamepad.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

// ReadGamepads shifts by SDL's button number and PadKeys tests those bits against PadBit masks, so
// the two numberings must agree.
static_assert(int(PadInput::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD, "SDL's button order");
static_assert(int(PadInput::LeftTrigger) == SDL_CONTROLLER_BUTTON_MAX, "triggers follow the buttons");

namespace {

const char* const kPadInputNames[kPadInputCount] = {
    "a",          "b",          "x",      "y",          "back",          "guide",
    "start",      "leftstick",  "rightstick", "leftshoulder", "rightshoulder", "dpup",
    "dpdown",     "dpleft",     "dpright", "misc1",     "paddle1",       "paddle2",
    "paddle3",    "paddle4",    "touchpad", "lefttrigger", "righttrigger",
};

struct PositionName {
    const char* name;
    PadInput input;
};
// Face buttons by where they sit, whatever the pad prints on them.
constexpr PositionName kPositionNames[] = {
    {"south", PadInput::South},
    {"east", PadInput::East},
    {"west", PadInput::West},
    {"north", PadInput::North},
};

// Folds only `a`, so `b` must be lower case already. Both must end together: "dp" and "dpupx" each
// fail against "dpup".
bool SameName(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

int PadInputFromName(std::string_view name) {
    for (int i = 0; i < kPadInputCount; ++i) {
        if (SameName(name, kPadInputNames[i])) return i;
    }
    // Second names for four of the inputs above: "a" and "south" both give 0.
    for (const PositionName& position : kPositionNames) {
        if (SameName(name, position.name)) return int(position.input);
    }
    return -1;
}

const char* PadInputName(int input) {
    return input >= 0 && input < kPadInputCount ? kPadInputNames[input] : "?";
}

GamepadMapping DefaultGamepadMapping() {
    GamepadMapping mapping{};
    mapping.buttons[kGameKeyEsc] = PadBit(PadInput::Start);
    mapping.buttons[kGameKeyL] = 0;  // a row of extend items stays on the keyboard
    mapping.buttons[kGameKeyLeftShift] = PadBit(PadInput::LeftShoulder) | PadBit(PadInput::RightShoulder);
    mapping.buttons[kGameKeyZ] = PadBit(PadInput::South);
    mapping.buttons[kGameKeyX] = PadBit(PadInput::East);
    mapping.buttons[kGameKeyUp] = PadBit(PadInput::DpadUp);
    mapping.buttons[kGameKeyDown] = PadBit(PadInput::DpadDown);
    mapping.buttons[kGameKeyLeft] = PadBit(PadInput::DpadLeft);
    mapping.buttons[kGameKeyRight] = PadBit(PadInput::DpadRight);
    mapping.leftStick = true;
    mapping.stickThreshold = 0.5;
    return mapping;
}

KeySet PadKeys(const PadState& state, const GamepadMapping& mapping) {
    KeySet keys = 0;
    for (int i = 0; i < kGameKeyCount; ++i) {
        if (state.pressed & mapping.buttons[i]) keys |= KeyBit(i);
    }
    if (mapping.leftStick) {
        // Each axis on its own, so a diagonal tilt presses two arrows.
        double threshold = mapping.stickThreshold * 32767.0;
        // SDL's y axis grows downward, so up is negative. At 0.5 the threshold is 16383.5: a
        // reading of 16384 presses, 16383 does not.
        if (state.leftY <= -threshold) keys |= KeyBit(kGameKeyUp);
        if (state.leftY >= threshold) keys |= KeyBit(kGameKeyDown);
        if (state.leftX <= -threshold) keys |= KeyBit(kGameKeyLeft);
        if (state.leftX >= threshold) keys |= KeyBit(kGameKeyRight);
    }
    return keys;
}

// ---------------------------------------------------------------------------

namespace {

constexpr int kMaxPads = 8;
// Null where free; a filled slot holds one SDL reference, given back on removal or in
// StopGamepads.
SDL_GameController* gPads[kMaxPads] = {};
bool gStarted = false;

}  // namespace

bool StartGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "sora: gamepads are not available: %s\n", SDL_GetError());
        return false;
    }
    gStarted = true;
    return true;
}

void HandleGamepadEvent(const SDL_Event& event) {
    if (!gStarted) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index; in the removal event it is an instance id, hence the
        // lookup through the joystick below.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) return;
        // The whole table is searched before a free slot is taken, because the pad may sit behind
        // a gap left by an unplugged one.
        for (SDL_GameController*& slot : gPads) {
            if (slot == pad) {  // already open: SDL counted a second reference
                SDL_GameControllerClose(pad);
                return;
            }
        }
        for (SDL_GameController*& slot : gPads) {
            if (!slot) {
                slot = pad;
                std::fprintf(stderr, "sora: gamepad connected: %s\n", SDL_GameControllerName(pad));
                return;
            }
        }
        // No slot is free: the pad stays unread until a later added event finds room.
        SDL_GameControllerClose(pad);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (SDL_GameController*& slot : gPads) {
            if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == event.cdevice.which) {
                std::fprintf(stderr, "sora: gamepad disconnected: %s\n", SDL_GameControllerName(slot));
                SDL_GameControllerClose(slot);
                slot = nullptr;
            }
        }
    }
}

// Held buttons add up across pads, but each stick axis keeps the single reading furthest from
// zero: 8000 and -20000 give -20000. So x and y may come from different pads. With no pad open,
// nothing is held.
PadState ReadGamepads() {
    PadState state;
    constexpr int kTriggerHalfway = 16384;
    for (SDL_GameController* pad : gPads) {
        if (!pad) continue;
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            if (SDL_GameControllerGetButton(pad, SDL_GameControllerButton(button))) state.pressed |= 1u << button;
        }
        if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerHalfway) {
            state.pressed |= PadBit(PadInput::LeftTrigger);
        }
        if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerHalfway) {
            state.pressed |= PadBit(PadInput::RightTrigger);
        }
        int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::abs(x) > std::abs(state.leftX)) state.leftX = x;
        if (std::abs(y) > std::abs(state.leftY)) state.leftY = y;
    }
    return state;
}

// Pads are closed before their subsystem shuts down. Clearing the slots and the flag makes a
// second call do nothing.
void StopGamepads() {
    for (SDL_GameController*& slot : gPads) {
        if (slot) SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    if (gStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gStarted = false;
}
