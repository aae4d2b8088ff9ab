#pragma once
// The player's settings: key bindings, gamepad mapping, window and scaling,
// vsync, the overlay, the replays kept and the volumes. A small text file in the user's
// configuration directory (XDG); a missing file means the defaults, and a
// malformed line is reported with its line number and ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/gamepad.h"
#include "host/presenter.h"

// The game's keys, in the order of kGameKeys (game_keys.h), and the runner's
// own keys after them.
enum Action : int {
    kActionPause,   // Esc
    kActionExtend,  // L
    kActionSlow,    // left Shift
    kActionShot,    // Z: shoot, charge burst, confirm, turn pages
    kActionBomb,    // X
    kActionUp,
    kActionDown,
    kActionLeft,
    kActionRight,
    kGameActionCount,
    kActionOverlay = kGameActionCount,  // F3
    kActionFullscreen,                  // F11 (Alt+Enter always works too)
    kActionScreenshot,                  // F12
    kActionMute,                        // M: music and effects off, and on again
    kActionCount,
};

// The setting names of the actions ("shot", "bomb", ...).
extern const char* const kActionNames[kActionCount];

constexpr int kMaxBindings = 4;

struct KeyBinding {
    int scancodes[kMaxBindings];  // SDL scancodes; 0 ends the list
};

struct Settings {
    ScaleMode scale = ScaleMode::Fit;
    bool fullscreen = false;
    bool vsync = false;
    bool overlay = false;
    int windowWidth = 1024;
    int windowHeight = 768;
    int replaysKept = 20;
    int musicVolume = 80;  // 0 to 100
    int soundVolume = 80;  // the effects
    KeyBinding keys[kActionCount];
    GamepadMapping pad;
};

Settings DefaultSettings();

struct SettingsProblem {
    int line;
    std::string message;
};

// Applies every good line of the text over settings; the bad ones are listed.
void ParseSettings(std::string_view text, Settings& settings, std::vector<SettingsProblem>& problems);

// The settings file: $XDG_CONFIG_HOME/sora/settings.conf, by default
// ~/.config/sora/settings.conf.
std::string SettingsPath();
// The user's data directory for replays and screenshots: $XDG_DATA_HOME/sora,
// by default ~/.local/share/sora (created on demand by the caller).
std::string UserDataDirectory();

// Reads the file when it exists, reporting its problems on stderr as
// "FILE:LINE: message (line ignored)". A file that exists but cannot be read
// is reported too; either way the game starts.
Settings LoadSettings(const std::string& path);

// A settings file with every default written out and explained.
std::string DefaultSettingsText();
