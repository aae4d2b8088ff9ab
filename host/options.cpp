/*
 * Turns the command line into an Options value and builds the --help text from the same table, so
 * an option's parsing and its help stay together. ParseOptions splits each word into a name and a
 * value, finds the name's row and lets that row's read function store the value in Options. Once
 * all words are read, CheckTogether tests the combinations. The first failure ends the parse with
 * a one-line error and leaves Options filled only up to that point.
 */
#include "host/options.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/values.h"

namespace {

// One option of the command line: how the help shows it and how its value
// is read. The table below is both the parser and the help.
struct OptionRow {
    // Set only on the first row of a section: UsageText prints it just before that row, so a row
    // inserted ahead of it lands under the previous heading.
    const char* section;    // the heading of the help section this option opens, or nullptr
    const char* name;       // "--frames"
    const char* shortName;  // "-h", or nullptr
    // Also steers the parser: when set, ParseOptions demands a value, either after '=' or as the
    // next word.
    const char* valueName;  // "N", "FILE" in the help; nullptr: the option takes no value
    // HelpEntry indents every line after the first and adds the final newline, so the text carries
    // neither.
    const char* help;       // its lines in the help, joined by '\n'
    // Reads the value (empty for an option without one); false when it is
    // not what `expects` describes.
    bool (*read)(std::string_view value, Options& options);
    // Completes the messages "needs ..." and "expects ..., not ...". It may be nullptr only where
    // read cannot fail, because ParseOptions appends it without a test.
    const char* expects;
};

// Splits at the first colon, so the path may hold more of them: "120:a:b.png" gives frame 120 and
// path "a:b.png". Nothing is appended on failure.
bool ReadFrameOutput(std::string_view value, std::vector<FrameOutput>& outputs) {
    size_t colon = value.find(':');
    uint64_t frame = 0;
    // Refuses "120" (no colon), ":a.png" (no frame) and "120:" (no path) before the number is
    // looked at.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == value.size() ||
        !ParseUnsigned(value.substr(0, colon), uint64_t(kMaxScriptFrame), frame)) {
        return false;
    }
    // Repeated options add up in command-line order, where the single-valued ones keep the last
    // value given.
    outputs.push_back({int64_t(frame), std::string(value.substr(colon + 1))});
    return true;
}

// An empty name has to fail, because an empty path in Options means that the option was not given;
// CheckTogether reads keysPath that way.
bool ReadName(std::string_view value, std::string& name) {
    name = value;
    return !value.empty();
}

// Rows appear in the help in this order. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer in read.
const OptionRow kOptionTable[] = {
    {"Running and testing:", "--headless", nullptr, nullptr,
     "no window and no display: draw off screen, as fast as\n"
     "the machine goes (needs --frames or --keys to end)",
     [](std::string_view, Options& o) { o.headless = true; return true; }, nullptr},
    {nullptr, "--render-all", nullptr, nullptr,
     "headless: draw every frame's pixels, not only the\n"
     "frames that a screenshot asks for",
     [](std::string_view, Options& o) { o.renderAll = true; return true; }, nullptr},
    {nullptr, "--frames", nullptr, "N",
     "run N frames (frame 0 is the first), then end as the\n"
     "window's close button would: the save file is written",
     [](std::string_view value, Options& o) {
         uint64_t frames = 0;
         // The limit is one above the highest frame number because N is a count: N frames are
         // numbered 0 to N - 1, so the last one still fits kMaxScriptFrame.
         if (!ParseUnsigned(value, uint64_t(kMaxScriptFrame) + 1, frames)) return false;
         o.frames = int64_t(frames);
         return true;
     },
     "a number of frames"},
    {nullptr, "--keys", nullptr, "FILE",
     "take the keys from a key script instead of the keyboard\n"
     "and gamepads; the run ends after the script's last frame",
     [](std::string_view value, Options& o) { return ReadName(value, o.keysPath); }, "a file name"},
    {nullptr, "--seed", nullptr, "N",
     "seed the random generator with N (0 to 4294967295);\n"
     "given with --keys, it wins over the script's own seed",
     [](std::string_view value, Options& o) {
         uint64_t seed = 0;
         // Read into 64 bits and bounded before the cast, so 4294967296 is refused instead of
         // wrapping to seed 0.
         if (!ParseUnsigned(value, UINT32_MAX, seed)) return false;
         o.seed = uint32_t(seed);
         return true;
     },
     "a number from 0 to 4294967295"},
    {nullptr, "--record", nullptr, "FILE",
     "write the seed and every frame's keys to FILE as a key\n"
     "script, with state checks every 60 frames; --keys FILE\n"
     "replays it, and stops with exit code 3 at the first\n"
     "frame that differs",
     [](std::string_view value, Options& o) { return ReadName(value, o.recordPath); }, "a file name"},
    {nullptr, "--screenshot", nullptr, "F:FILE", "write frame F, as presented, to FILE as PNG (repeatable)",
     [](std::string_view value, Options& o) { return ReadFrameOutput(value, o.screenshots); },
     "FRAME:FILE (as in 120:shot.png)"},
    {nullptr, "--dump-state", nullptr, "F:FILE",
     "write the game state after frame F to FILE as JSON\n"
     "(repeatable)",
     [](std::string_view value, Options& o) { return ReadFrameOutput(value, o.stateDumps); },
     "FRAME:FILE (as in 120:state.json)"},
    {nullptr, "--replay-dir", nullptr, "DIR",
     "write a replay of every stage played into DIR (in the\n"
     "window, the default is ~/.local/share/sora/replays)",
     [](std::string_view value, Options& o) { return ReadName(value, o.replayDirectory); }, "a directory name"},
    {nullptr, "--cues", nullptr, "FILE",
     "write each frame's sound cues to FILE, one line a frame\n"
     "that has any (headless too: no audio device is opened)",
     [](std::string_view value, Options& o) { return ReadName(value, o.cuesPath); }, "a file name"},
    {nullptr, "--timing", nullptr, nullptr, "print the start-up time and the frame pacing at exit",
     [](std::string_view, Options& o) { o.timing = true; return true; }, nullptr},

    {"The window (each overrides the settings file):", "--settings", nullptr, "FILE",
     "read the settings from FILE instead of\n"
     "~/.config/sora/settings.conf ($XDG_CONFIG_HOME/sora)",
     [](std::string_view value, Options& o) { return ReadName(value, o.settingsPath); }, "a file name"},
    {nullptr, "--default-settings", nullptr, nullptr, "print a settings file with every default, and exit",
     [](std::string_view, Options& o) { o.printDefaultSettings = true; return true; }, nullptr},
    {nullptr, "--fullscreen", nullptr, nullptr, "start in borderless fullscreen (F11 or Alt+Enter toggle)",
     [](std::string_view, Options& o) { o.fullscreen = true; return true; }, nullptr},
    {nullptr, "--windowed", nullptr, nullptr, "start in a window",
     [](std::string_view, Options& o) { o.fullscreen = false; return true; }, nullptr},
    {nullptr, "--window", nullptr, "WxH", "the window's client size at start (default 1024x768)",
     [](std::string_view value, Options& o) { return ParseWindowSize(value, o.windowWidth, o.windowHeight); },
     "WIDTHxHEIGHT with sides from 320 to 16384 (as in 2048x1536)"},
    {nullptr, "--scale", nullptr, "MODE",
     "fit: as large as fits, sharp at whole-number factors and\n"
     "smooth otherwise; integer: whole-number factors only;\n"
     "sharp; smooth",
     [](std::string_view value, Options& o) {
         ScaleMode mode;
         if (!ParseScaleName(value, mode)) return false;
         // Stored only after a successful parse; an empty optional keeps meaning that the settings
         // file decides.
         o.scale = mode;
         return true;
     },
     "fit, integer, sharp or smooth"},
    {nullptr, "--vsync", nullptr, "on|off",
     "off (the default): the game's own 60 fps pacing; on:\n"
     "presents also wait for the display",
     [](std::string_view value, Options& o) {
         bool on = false;
         if (!ParseSwitch(value, on)) return false;
         // The optional tells "--vsync off", which overrides the settings file, from no --vsync at
         // all.
         o.vsync = on;
         return true;
     },
     "on or off"},
    {nullptr, "--mute", nullptr, nullptr, "start with music and sound off (M turns them on)",
     [](std::string_view, Options& o) { o.mute = true; return true; }, nullptr},
    {nullptr, "--user-dir", nullptr, nullptr,
     "keep save.sav in ~/.local/share/sora ($XDG_DATA_HOME/sora)\n"
     "instead of the working directory (the menu entry does)",
     [](std::string_view, Options& o) { o.userDirectory = true; return true; }, nullptr},
    {nullptr, "--version", nullptr, nullptr, "print the version, and exit",
     [](std::string_view, Options& o) { o.version = true; return true; }, nullptr},
    {nullptr, "--help", "-h", nullptr, "show this help",
     [](std::string_view, Options& o) { o.help = true; return true; }, nullptr},
};

// The width of the name column, and the indent of each further help line.
constexpr size_t kHelpColumn = 22;

// Matches whole names only, so "--frame" does not find "--frames". Returns nullptr for an unknown
// name.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptionTable) {
        if (name == row.name || (row.shortName && name == row.shortName)) return &row;
    }
    return nullptr;
}

std::string HelpEntry(const OptionRow& row) {
    std::string entry = "  ";
    if (row.shortName) entry += std::string(row.shortName) + ", ";
    entry += row.name;
    if (row.valueName) entry += std::string(" ") + row.valueName;
    // Pads to the help column but keeps at least one space. "  --screenshot F:FILE" has 21
    // characters and just fits in 22; a longer entry would push its first help line to the right,
    // where a plain resize to 22 would cut it off.
    entry.resize(std::max(entry.size() + 1, kHelpColumn), ' ');
    for (const char* c = row.help; *c; ++c) {
        entry += *c;
        if (*c == '\n') entry.append(kHelpColumn, ' ');
    }
    return entry + "\n";
}

// What a command line asks that no single option can check.
bool CheckTogether(const Options& options, std::string& error) {
    // These options print something and exit, so no run follows whose limits would matter:
    // "--headless --help" is accepted.
    if (options.help || options.version || options.printDefaultSettings) return true;
    if (options.headless && !options.frames && options.keysPath.empty()) {
        error = "--headless needs --frames N or --keys FILE, or it would never end";
        return false;
    }
    // Without --frames there is no known end to compare with; the length of a key script is not
    // read here.
    if (!options.frames) return true;
    for (const auto* outputs : {&options.screenshots, &options.stateDumps}) {
        for (const FrameOutput& output : *outputs) {
            // With --frames 120 the last frame is 119, so "120:a.png" is refused. Testing this
            // after the whole parse lets --frames stand before or after the outputs.
            if (output.frame >= *options.frames) {
                error = "frame " + std::to_string(output.frame) + " of " + output.path + " lies beyond --frames " +
                        std::to_string(*options.frames) + " (frames are 0 to " +
                        std::to_string(*options.frames - 1) + ")";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Joins a fixed introduction, the table's entries with their headings, and a fixed ending.
std::string UsageText() {
    std::string text =
        "usage: sora [OPTION]...\n"
        "Plays ﾐｽﾞｲﾛﾉｿﾗ in a 1024 x 768 window at 60 frames per second.\n";
    for (const OptionRow& row : kOptionTable) {
        if (row.section) text += std::string("\n") + row.section + "\n";
        text += HelpEntry(row);
    }
    // The ending is written by hand: changes to default keys, script syntax or exit codes must be
    // carried over here. The line break right after the opening parenthesis belongs to the string
    // and gives the blank line after the table.
    return text + R"(
In the window: F3 frame-time overlay, F11 or Alt+Enter fullscreen, F12
screenshot into ~/.local/share/sora/screenshots, M music and sound off and
on. Gamepads: d-pad and left stick move, south button (A) shoots, east (B)
bombs, shoulders slow, Start pauses. Every key and button can be changed in
the settings file.

Key scripts: one entry a line, '#' starts a comment.
  seed 12345            the seed of the random generator (optional)
  0 Z                   frame 0: Z is down
  10-59 RIGHT+LSHIFT    frames 10 to 59: Right and left Shift are down
  check 60 HASH         the state hash after frame 60 (written by --record)
Keys: ESC L LSHIFT Z X UP DOWN LEFT RIGHT (any case), joined with '+'.
Recordings also carry 'save' (the save data the run began with: a replay
starts from it and leaves save.sav untouched) and 'watch FRAME' (a replay in
the window runs the frames before FRAME unseen).

Exit codes: 0 done; 1 no display or the display lost, or a file could not
be written; 2 a bad command line or key script; 3 a replay that
desynchronised; 4 out of memory, or another failure that stops the program.
)";
}

// A const array at namespace scope is private to its source file by default; the extern
// declaration in the header is what makes this one visible to others.
const char kHelpPointer[] = "Try 'sora --help' for the options.";

// SORA_VERSION must expand to a string literal, since it is joined to "sora " at compile time.
const char* VersionText() { return "sora " SORA_VERSION; }

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    // Starts from the defaults, so nothing from an earlier call survives.
    options = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        // Kept apart from an empty string so that "--keys=" (an empty value) differs from "--keys"
        // (value in the next word).
        std::optional<std::string_view> inlineValue;
        size_t equals = word.find('=');
        // Only words that begin with two dashes are split, and at the first '=' only: "--keys=a=b"
        // names the file "a=b", while "-h=1" stays whole and is unknown.
        if (word.rfind("--", 0) == 0 && equals != std::string_view::npos) {
            // The value has to be taken before word is cut down to the name.
            inlineValue = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const OptionRow* row = FindOption(word);
        if (!row) {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
        const std::string option(word);
        std::string_view value;
        if (!row->valueName) {
            // "--mute=on" is an error rather than a flag whose value is silently dropped.
            if (inlineValue) {
                error = option + " takes no value";
                return false;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            // Takes the next word whatever it looks like, even one with leading dashes, and moves
            // i past it so that the loop does not read it again as an option.
            value = argv[++i];
        } else {
            error = option + " needs a value";
            return false;
        }
        if (!row->read(value, options)) {
            // An empty value has nothing to quote: "--keys=" gives "--keys needs a file name",
            // while "--vsync=maybe" gives "--vsync expects on or off, not 'maybe'".
            error = value.empty() ? option + " needs " + row->expects
                                  : option + " expects " + row->expects + ", not '" + std::string(value) + "'";
            return false;
        }
    }
    return CheckTogether(options, error);
}
