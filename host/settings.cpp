/*
 * Turns the text of a settings file into a Settings value and writes out a commented default file.
 * LoadSettings begins with DefaultSettings, reads a bounded amount of text and passes it to
 * ParseSettings, which cuts it into lines and gives each 'name = value' pair to a SettingLine. A
 * refused line leaves the settings as they were and becomes a numbered problem, so loading ends
 * with usable settings whatever the file holds. An action is an index shared by the name, help and
 * default-key tables and by the bindings in Settings, so their orders must agree.
 */
#include "host/settings.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/quoted.h"
#include "host/values.h"

// Indexed by action number. The names follow "key." and "pad." in the file, and must be lower case
// because the setting's name is lowered before an exact comparison. The first kGameActionCount
// entries are those a gamepad button can be bound to, so a new action's place matters.
const char* const kActionNames[kActionCount] = {
    "pause", "extend", "slow", "shot", "bomb", "up", "down", "left", "right",
    "overlay", "fullscreen", "screenshot", "mute",
};

namespace {

// What each action does, for the written-out settings file.
const char* const kActionHelp[kActionCount] = {
    "pause menu (Esc)",
    "a row of extend items (L)",
    "slow, careful movement (left Shift)",
    "shoot, charge burst, confirm, next page (Z)",
    "bomb (X)",
    "move up (Up)",
    "move down (Down)",
    "move left (Left)",
    "move right (Right)",
    "frame-time overlay",
    "borderless fullscreen (Alt+Enter works too)",
    "screenshot into the screenshots folder",
    "music and sound off, and on again",
};

// Same order as kActionNames; DefaultSettings puts each code in the first slot of its action's
// binding.
constexpr SDL_Scancode kDefaultKeys[kActionCount] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_L, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Z,
    SDL_SCANCODE_X,      SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,
    SDL_SCANCODE_RIGHT,  SDL_SCANCODE_F3, SDL_SCANCODE_F11,   SDL_SCANCODE_F12,
    SDL_SCANCODE_M,
};

// Short names players tend to write, besides SDL's own ("Left Shift").
struct KeyAlias {
    // Lower case without spaces, since it is compared with a name that Squeezed has already
    // reduced to that form.
    const char* alias;
    SDL_Scancode scancode;
};
// Searched before SDL's names, so an alias wins if SDL has a key of the same name.
constexpr KeyAlias kKeyAliases[] = {
    {"esc", SDL_SCANCODE_ESCAPE},      {"lshift", SDL_SCANCODE_LSHIFT},
    {"rshift", SDL_SCANCODE_RSHIFT},   {"lctrl", SDL_SCANCODE_LCTRL},
    {"rctrl", SDL_SCANCODE_RCTRL},     {"lalt", SDL_SCANCODE_LALT},
    {"ralt", SDL_SCANCODE_RALT},       {"enter", SDL_SCANCODE_RETURN},
};

// Limits the parsed value and appears in the error message, so both change together.
constexpr int kMaxReplaysKept = 1000;

// Gives at least one item, and keeps empty ones: "Z,,X" gives "Z", "" and "X", and a trailing
// comma adds a last "". The key lookup refuses an empty name, so a stray comma in a key list
// rejects its line. The items are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (true) {
        size_t comma = text.find(',');
        items.push_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return items;
        text.remove_prefix(comma + 1);
    }
}

std::string Squeezed(std::string_view name) {
    std::string squeezed;
    for (char c : name) {
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (c != ' ') squeezed += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return squeezed;
}

// SDL's names, any case, spaces optional ("Left Shift", "leftshift"), or an alias.
SDL_Scancode ScancodeFromName(std::string_view name) {
    std::string wanted = Squeezed(name);
    if (wanted.empty()) return SDL_SCANCODE_UNKNOWN;
    for (const KeyAlias& alias : kKeyAliases) {
        if (wanted == alias.alias) return alias.scancode;
    }
    // Starts at 1 because 0 is SDL_SCANCODE_UNKNOWN, the failure result. SDL returns an empty name
    // for codes it has none for, and these are skipped. If two codes share a name, the lower one
    // is taken.
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
        const char* sdlName = SDL_GetScancodeName(SDL_Scancode(code));
        if (sdlName[0] && Squeezed(sdlName) == wanted) return SDL_Scancode(code);
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Searches the first count names, so the caller decides which actions are allowed: kActionCount
// for keys, kGameActionCount for gamepad buttons. Returns -1 when none matches.
int ActionFromName(std::string_view name, int count) {
    for (int i = 0; i < count; ++i) {
        if (name == kActionNames[i]) return i;
    }
    return -1;
}

// One line's parser; each failure is a message for the line's report.
class SettingLine {
public:
    // Keeps references to both arguments, so they must outlive the parser.
    SettingLine(Settings& settings, std::string& problem) : settings_(settings), problem_(problem) {}

    // Returns true once the value is stored, or false with the problem text set. The name is
    // matched in any case, while messages quote it or the value as needed.
    bool Apply(std::string_view name, std::string_view value) {
        std::string key = Lower(name);
        if (key == "scale") return Scale(value);
        if (key == "fullscreen") return Switch(value, settings_.fullscreen);
        if (key == "vsync") return Switch(value, settings_.vsync);
        if (key == "overlay") return Switch(value, settings_.overlay);
        if (key == "window") return Window(value);
        if (key == "replays") return Replays(value);
        if (key == "music") return Volume("music", value, settings_.musicVolume);
        if (key == "sound") return Volume("sound", value, settings_.soundVolume);
        if (key == "pad.stick") return Switch(value, settings_.pad.leftStick);
        if (key == "pad.threshold") return Threshold(value);
        // rfind with position 0 tests for a prefix. These two tests come after the full names:
        // otherwise "pad.stick" and "pad.threshold" would be looked up as actions called "stick"
        // and "threshold" and refused.
        if (key.rfind("key.", 0) == 0) return Keys(key.substr(4), value);
        if (key.rfind("pad.", 0) == 0) return PadButtons(key.substr(4), value);
        return Fail(std::string("unknown setting ") + Quoted(name));
    }

private:
    // Returns false so that a parser can store its message and give up in one return statement.
    bool Fail(const std::string& message) {
        problem_ = message;
        return false;
    }

    bool Switch(std::string_view value, bool& target) {
        if (ParseSwitch(value, target)) return true;
        return Fail(Quoted(value) + " is neither on nor off");
    }

    bool Scale(std::string_view value) {
        if (ParseScaleName(value, settings_.scale)) return true;
        return Fail(std::string("scale ") + Quoted(value) + " is not fit, integer, sharp or smooth");
    }

    bool Window(std::string_view value) {
        if (ParseWindowSize(value, settings_.windowWidth, settings_.windowHeight)) return true;
        return Fail(std::string("window ") + Quoted(value) + " is not WIDTHxHEIGHT with sides from " +
                    std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide));
    }

    bool Replays(std::string_view value) {
        if (ParseInt(value, 0, kMaxReplaysKept, settings_.replaysKept)) return true;
        return Fail(std::string("replays ") + Quoted(value) + " is not a number from 0 to " +
                    std::to_string(kMaxReplaysKept));
    }

    // Shared by music and sound; name is used for the message alone.
    bool Volume(const char* name, std::string_view value, int& volume) {
        if (ParseInt(value, 0, 100, volume)) return true;
        return Fail(std::string(name) + " " + Quoted(value) + " is not a volume from 0 to 100");
    }

    bool Threshold(std::string_view value) {
        // strtod needs a terminating NUL, which a string_view does not promise, hence the copy.
        std::string text(value);
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would make a good number look bad.
        errno = 0;
        double threshold = std::strtod(text.c_str(), &end);
        // The whole value must be the number: a NUL byte ends strtod's reading early.
        bool whole = end == text.c_str() + text.size();
        // The range test is negated so that "nan", which strtod accepts, fails too: comparisons
        // with it are false. Both limits are allowed. For "0.5x", end stops at the x, so whole is
        // false.
        if (text.empty() || !whole || errno != 0 || !(threshold >= 0.1 && threshold <= 0.95)) {
            return Fail(std::string("pad.threshold ") + Quoted(text) + " is not a number from 0.1 to 0.95");
        }
        settings_.pad.stickThreshold = threshold;
        return true;
    }

    // The line replaces the action's whole binding, defaults included, rather than adding to it.
    // "none" counts when it is the entire value; inside a list it is looked up as a key name.
    bool Keys(std::string_view actionName, std::string_view value) {
        int action = ActionFromName(actionName, kActionCount);
        if (action < 0) return Fail(std::string("unknown key action ") + Quoted(actionName) + ActionList(kActionCount));
        KeyBinding binding{};
        if (Lower(value) != "none") {
            std::vector<std::string_view> names = SplitList(value);
            // Checked before the loop, which uses the item's position as the index into scancodes
            // and would otherwise run past its kMaxBindings slots. Repeated names are not merged,
            // so "Z, Z" takes two slots.
            if (names.size() > size_t(kMaxBindings)) {
                return Fail("at most " + std::to_string(kMaxBindings) + " keys per action");
            }
            for (size_t i = 0; i < names.size(); ++i) {
                SDL_Scancode scancode = ScancodeFromName(names[i]);
                if (scancode == SDL_SCANCODE_UNKNOWN) {
                    return Fail(Quoted(names[i]) +
                                " is not a key name (names as SDL writes them: Z, Left Shift, Escape, Up, F12)");
                }
                binding.scancodes[i] = int(scancode);
            }
        }
        settings_.keys[action] = binding;
        return true;
    }

    // Like Keys, this replaces the action's earlier buttons, and "none" leaves an empty mask. An
    // action past the first kGameActionCount is reported as an unknown setting, even if it can
    // have a key.
    bool PadButtons(std::string_view actionName, std::string_view value) {
        int action = ActionFromName(actionName, kGameActionCount);
        if (action < 0) {
            return Fail(std::string("unknown setting ") + Quoted(std::string("pad.").append(actionName)) +
                        ActionList(kGameActionCount) +
                        ", or pad.stick, pad.threshold");
        }
        uint32_t buttons = 0;
        if (Lower(value) != "none") {
            for (std::string_view name : SplitList(value)) {
                int input = PadInputFromName(name);
                if (input < 0) {
                    return Fail(Quoted(name) +
                                " is not a gamepad button (a, b, x, y, start, back, leftshoulder, "
                                "rightshoulder, lefttrigger, righttrigger, dpup, dpdown, dpleft, dpright, ...)");
                }
                // One bit per input number: inputs 0 and 3 give 1 | 8 = 9. Naming a button twice
                // changes nothing, so no count limit is needed, but input numbers must stay below
                // 32 to fit the mask.
                buttons |= 1u << input;
            }
        }
        settings_.pad.buttons[action] = buttons;
        return true;
    }

    static std::string ActionList(int count) {
        std::string list = " (actions:";
        for (int i = 0; i < count; ++i) list += std::string(" ") + kActionNames[i];
        return list + ")";
    }

    // The copy made for this line by ParseSettings, so the parsers may write straight into it.
    Settings& settings_;
    std::string& problem_;
};

// HOME is used if it is an absolute path, then the user's entry in the password database, then
// /tmp, so the result is never a path relative to the working directory through HOME.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* user = getpwuid(getuid());
    if (user && user->pw_dir) return user->pw_dir;
    return "/tmp";
}

// An XDG base directory: the variable when it holds an absolute path, else
// the fallback under the home directory.
std::string XdgDirectory(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // With the variable set to /cfg the result is /cfg/sora; unset, with the home directory
    // /home/me and the fallback .config, it is /home/me/.config/sora.
    if (value && value[0] == '/') return std::string(value) + "/sora";
    return HomeDirectory() + "/" + fallback + "/sora";
}

}  // namespace

// Sets the bindings and the gamepad mapping; the other fields keep the values Settings itself
// gives them.
Settings DefaultSettings() {
    Settings settings;
    for (int i = 0; i < kActionCount; ++i) {
        settings.keys[i] = KeyBinding{};
        settings.keys[i].scancodes[0] = int(kDefaultKeys[i]);
    }
    settings.pad = DefaultGamepadMapping();
    return settings;
}

// Changes the settings passed in, so names absent from the text keep their values, and a later
// line for the same name overrides an earlier one. Problems are appended without clearing the
// vector.
void ParseSettings(std::string_view text, Settings& settings, std::vector<SettingsProblem>& problems) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        size_t hash = line.find('#');
        line = Trim(line.substr(0, hash));
        if (line.empty()) continue;
        // The first '=' splits the line, and later ones belong to the value. "scale = sharp #
        // crisp" loses its comment above, then gives "scale" and "sharp". A missing name is
        // refused here; an empty value is left to the setting's own parser.
        size_t equals = line.find('=');
        std::string problem;
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            problem = "expected 'name = value'";
        } else {
            // Applied to a copy, so a half-parsed line changes nothing.
            Settings changed = settings;
            SettingLine parser(changed, problem);
            if (parser.Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)))) settings = changed;
        }
        // An empty problem means success, so a failing parser must always set a message.
        if (!problem.empty()) problems.push_back({lineNumber, problem});
    }
}

std::string SettingsPath() { return XdgDirectory("XDG_CONFIG_HOME", ".config") + "/settings.conf"; }

std::string UserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", ".local/share"); }

Settings LoadSettings(const std::string& path) {
    // A settings file is a few dozen short lines; anything this large is not one.
    constexpr size_t kMaxBytes = size_t(1) << 20;
    // A garbled file is reported in a screenful, not a line per line of it.
    constexpr size_t kMaxReported = 20;
    Settings settings = DefaultSettings();
    std::error_code failure;
    // Silent just when the file is known not to exist. If the check itself fails, for example for
    // lack of permission, the code goes on to try opening the file.
    if (!std::filesystem::exists(path, failure) && !failure) return settings;  // none: the defaults
    std::ifstream file(path, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux and fail only at reading, so it is
    // tested separately.
    if (!file || std::filesystem::is_directory(path, failure)) {
        std::fprintf(stderr, "sora: cannot read the settings %s; using the defaults\n", path.c_str());
        return settings;
    }
    // One byte above the limit tells a file of exactly 1048576 bytes, which is accepted, from a
    // larger one without reading the rest. A shorter file ends the read early, and gcount gives
    // the true length.
    std::string text(kMaxBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(file.gcount()));
    if (text.size() > kMaxBytes) {
        std::fprintf(stderr, "sora: the settings %s are larger than %zu KB, too large to be settings; using the defaults\n",
                     path.c_str(), kMaxBytes >> 10);
        return settings;
    }
    std::vector<SettingsProblem> problems;
    ParseSettings(text, settings, problems);
    for (size_t i = 0; i < problems.size() && i < kMaxReported; ++i) {
        std::fprintf(stderr, "sora: %s:%d: %s (line ignored)\n", path.c_str(), problems[i].line,
                     problems[i].message.c_str());
    }
    // With 25 problems, 20 are printed above and this line reports the other 5.
    if (problems.size() > kMaxReported) {
        std::fprintf(stderr, "sora: %s: %zu more lines ignored\n", path.c_str(), problems.size() - kMaxReported);
    }
    return settings;
}

// Key and button lines are built from DefaultSettings, but the values written in the literal text,
// from scale to sound and the two stick settings, are not: a changed default must be changed here
// too.
std::string DefaultSettingsText() {
    Settings defaults = DefaultSettings();
    std::string text =
        "# sora settings: ~/.config/sora/settings.conf (or $XDG_CONFIG_HOME/sora/settings.conf)\n"
        "# One 'name = value' a line; '#' starts a comment. A missing line keeps its default;\n"
        "# a line that cannot be read is reported with its number and ignored.\n"
        "\n"
        "# Picture: fit (as large as fits: sharp at whole-number factors, smooth otherwise),\n"
        "# integer (whole-number factors only, always sharp), sharp, or smooth.\n"
        "scale = fit\n"
        "fullscreen = off       # borderless fullscreen on the current display (F11, Alt+Enter)\n"
        "window = 1024x768      # the window's size at start; resize it freely while playing\n"
        "vsync = off            # off: the game's own 60 frames per second pacing; on: wait for the display\n"
        "overlay = off          # the frame-time overlay at start (F3)\n"
        "replays = 20           # stage replays kept in ~/.local/share/sora/replays (0: none)\n"
        "music = 80             # the music's volume, 0 to 100\n"
        "sound = 80             # the sound effects' volume, 0 to 100 (key.mute silences both)\n"
        "\n"
        "# Keys: up to four per action, comma-separated, named as SDL names them\n"
        "# (Z, X, Left Shift, Escape, Up, Return, Space, F12, Keypad 8, ...); 'none' for no key.\n";
    for (int i = 0; i < kActionCount; ++i) {
        // Writing the first slot is enough, because DefaultSettings fills no other.
        std::string line = std::string("key.") + kActionNames[i] + " = " +
                           SDL_GetScancodeName(SDL_Scancode(defaults.keys[i].scancodes[0]));
        // Pads to 32 characters so the help texts line up, with at least one space before '#'.
        // "key.pause = Escape" has 18 characters and gets 14 spaces; a line of 32 or more gets
        // one.
        line.resize(std::max<size_t>(line.size() + 1, 32), ' ');
        text += line + "# " + kActionHelp[i] + "\n";
    }
    text +=
        "\n"
        "# Gamepad buttons, comma-separated: a b x y (or south east west north), back, start,\n"
        "# leftshoulder, rightshoulder, lefttrigger, righttrigger, leftstick, rightstick,\n"
        "# dpup, dpdown, dpleft, dpright, guide, misc1, paddle1-4, touchpad; 'none' for none.\n";
    for (int i = 0; i < kGameActionCount; ++i) {
        std::string buttons;
        // Walks the mask bit by bit, so names come out in input order. An empty mask is written as
        // "none", which PadButtons reads back as no buttons.
        for (int input = 0; input < kPadInputCount; ++input) {
            if (!(defaults.pad.buttons[i] & (1u << input))) continue;
            if (!buttons.empty()) buttons += ", ";
            buttons += PadInputName(input);
        }
        text += std::string("pad.") + kActionNames[i] + " = " + (buttons.empty() ? "none" : buttons) + "\n";
    }
    text +=
        "pad.stick = on         # the left stick moves like the arrow keys\n"
        "pad.threshold = 0.5    # how far the stick must tilt to press an arrow (0.1 to 0.95)\n";
    return text;
}
