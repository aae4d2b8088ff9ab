#pragma once
// Gamepads through SDL's game controller API, hot-plugged. They press the
// game's keys through the same key counters as the keyboard, so the game sees
// no difference and recordings record them as keys.
#include <cstdint>
#include <string_view>

#include "host/game_keys.h"

// Buttons in the order of SDL_GameControllerButton, then the two triggers
// taken as buttons when pulled past half-way.
enum class PadInput : int {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder,
    RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3,
    Paddle4, Touchpad, LeftTrigger, RightTrigger, Count,
};
constexpr int kPadInputCount = int(PadInput::Count);
constexpr uint32_t PadBit(PadInput input) { return 1u << int(input); }

// SDL's names ("a", "leftshoulder", "dpup", "lefttrigger"), or the position
// names "south", "east", "west", "north"; -1 for an unknown name.
int PadInputFromName(std::string_view name);
const char* PadInputName(int input);

struct GamepadMapping {
    uint32_t buttons[kGameKeyCount];  // per game key (order of kGameKeys): inputs that press it
    bool leftStick = true;            // the left stick acts as the arrow keys
    double stickThreshold = 0.5;      // fraction of full tilt that presses an arrow
};

GamepadMapping DefaultGamepadMapping();

// What the connected pads hold, all pads together.
struct PadState {
    uint32_t pressed = 0;  // PadBit of each input held on any pad
    int leftX = 0;         // the stick tilted furthest, -32768..32767
    int leftY = 0;
};

// The game keys a pad state presses.
KeySet PadKeys(const PadState& state, const GamepadMapping& mapping);

// ---- The connected pads (SDL) ----
union SDL_Event;
// Starts SDL's game controller subsystem; false (with a note) when it cannot.
bool StartGamepads();
// Opens and closes pads as SDL reports them plugged in and out.
void HandleGamepadEvent(const SDL_Event& event);
PadState ReadGamepads();
void StopGamepads();
