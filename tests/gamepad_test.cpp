// Gamepad to key mapping: buttons, the d-pad and the left stick press the
// game's keys as the keyboard would.
#include <gtest/gtest.h>

#include "host/gamepad.h"

namespace {

// Sends one pad state through PadKeys and returns the keys as text, so a failed expectation prints
// key names instead of bits. KeySetText has its own fixed order: right, south and the left
// shoulder together read LSHIFT+Z+RIGHT.
std::string KeysOf(uint32_t pressed, int x = 0, int y = 0, const GamepadMapping& mapping = DefaultGamepadMapping()) {
    PadState state;
    state.pressed = pressed;
    state.leftX = x;
    state.leftY = y;
    return KeySetText(PadKeys(state, mapping));
}

// Both shoulders give LSHIFT, and the last row pins three buttons that have no key by default, so
// pressing them together must yield an empty set.
TEST(Gamepad, DefaultButtonsActAsTheGamesKeys) {
    struct Case {
        uint32_t pressed;
        const char* keys;
    } cases[] = {
        {0, ""},
        {PadBit(PadInput::South), "Z"},
        {PadBit(PadInput::East), "X"},
        {PadBit(PadInput::LeftShoulder), "LSHIFT"},
        {PadBit(PadInput::RightShoulder), "LSHIFT"},
        {PadBit(PadInput::Start), "ESC"},
        {PadBit(PadInput::DpadUp), "UP"},
        {PadBit(PadInput::DpadDown) | PadBit(PadInput::DpadLeft), "DOWN+LEFT"},
        {PadBit(PadInput::DpadRight) | PadBit(PadInput::South) | PadBit(PadInput::LeftShoulder), "LSHIFT+Z+RIGHT"},
        {PadBit(PadInput::West) | PadBit(PadInput::North) | PadBit(PadInput::Back), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeysOf(c.pressed), c.keys) << c.keys;
}

// Each axis is compared with the threshold on its own, as a share of the full travel: 16384 of
// 32768 is exactly one half and already counts, 16000 does not. Y grows downwards, so negative
// values are UP.
TEST(Gamepad, TheLeftStickPressesArrowsPastItsThreshold) {
    struct Case {
        int x, y;
        const char* keys;
    } cases[] = {
        {0, 0, ""},
        {16000, 0, ""},            // under half-way
        {16384, 0, "RIGHT"},       // half-way
        {-32768, 0, "LEFT"},
        {0, -20000, "UP"},
        {0, 32767, "DOWN"},
        {23170, -23170, "UP+RIGHT"},  // a diagonal presses two arrows
        {-30000, 30000, "DOWN+LEFT"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeysOf(0, c.x, c.y), c.keys) << c.x << ", " << c.y;
    GamepadMapping noStick = DefaultGamepadMapping();
    noStick.leftStick = false;
    EXPECT_EQ(KeysOf(0, 32767, 32767, noStick), "");
    GamepadMapping twitchy = DefaultGamepadMapping();
    // At 0.2 an arrow needs about 6554 of 32768, so 7000 now presses RIGHT although it is far
    // below the default half-way point.
    twitchy.stickThreshold = 0.2;
    EXPECT_EQ(KeysOf(0, 7000, 0, twitchy), "RIGHT");
}

TEST(Gamepad, AStickAndTheDpadTogetherPressEachArrowOnce) {
    EXPECT_EQ(KeysOf(PadBit(PadInput::DpadLeft), -32768, 0), "LEFT");
}

TEST(Gamepad, ButtonsAreNamedAsSdlNamesThemOrByPosition) {
    EXPECT_EQ(PadInputFromName("a"), int(PadInput::South));
    EXPECT_EQ(PadInputFromName("South"), int(PadInput::South));
    EXPECT_EQ(PadInputFromName("east"), int(PadInput::East));
    EXPECT_EQ(PadInputFromName("LeftShoulder"), int(PadInput::LeftShoulder));
    EXPECT_EQ(PadInputFromName("righttrigger"), int(PadInput::RightTrigger));
    EXPECT_EQ(PadInputFromName("dpleft"), int(PadInput::DpadLeft));
    EXPECT_EQ(PadInputFromName("triangle"), -1);
    EXPECT_EQ(PadInputFromName(""), -1);
    // Every input's own name must lead back to its index, so a new input needs a name the parser
    // also knows.
    for (int input = 0; input < kPadInputCount; ++input) EXPECT_EQ(PadInputFromName(PadInputName(input)), input);
}

TEST(Gamepad, ARemappedPadPressesWhatItIsToldTo) {
    GamepadMapping mapping = DefaultGamepadMapping();
    // The table is indexed by key, and each entry is a mask of inputs. Assigning replaces the
    // default, which is why South presses nothing below; with two bits set, either button alone is
    // enough.
    mapping.buttons[3] = PadBit(PadInput::RightTrigger);  // Z
    mapping.buttons[4] = PadBit(PadInput::North) | PadBit(PadInput::West);  // X
    EXPECT_EQ(KeysOf(PadBit(PadInput::South), 0, 0, mapping), "");
    EXPECT_EQ(KeysOf(PadBit(PadInput::RightTrigger), 0, 0, mapping), "Z");
    EXPECT_EQ(KeysOf(PadBit(PadInput::West), 0, 0, mapping), "X");
}

}  // namespace

// The SDL side: a virtual pad plugged in, pressed and pulled out again.
#include <SDL.h>

namespace {

// Values set on a virtual pad take effect only at SDL's next update, so this runs after each
// change to the pad and then drains the queue into HandleGamepadEvent.
void PumpGamepadEvents() {
    SDL_Event event;
    SDL_GameControllerUpdate();
    while (SDL_PollEvent(&event)) HandleGamepadEvent(event);
}

TEST(Gamepad, AVirtualPadIsOpenedReadAndClosedAsItComesAndGoes) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual pad
    ASSERT_TRUE(StartGamepads());
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    PumpGamepadEvents();
    // SDL finds a joystick by instance id only if it is already open, so a non-null result proves
    // that the event handler opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr) << "the pad was opened when it was plugged in";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PumpGamepadEvents();
    PadState state = ReadGamepads();
    EXPECT_EQ(KeySetText(PadKeys(state, DefaultGamepadMapping())), "LSHIFT+Z+LEFT");
    // The trigger is an axis in SDL but arrives as a pressed bit. It has no default key, so the
    // text above cannot show it.
    EXPECT_TRUE(state.pressed & PadBit(PadInput::RightTrigger));
    SDL_JoystickDetachVirtual(index);
    PumpGamepadEvents();
    EXPECT_EQ(ReadGamepads().pressed, 0u) << "a pad pulled out presses nothing";
    StopGamepads();
}

}  // namespace
