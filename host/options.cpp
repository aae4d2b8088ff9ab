#include "host/options.h"

#include <cstring>
#include <string_view>

#include "host/values.h"

std::string UsageText() {
    return R"(usage: sora [OPTION]...
Plays ﾐｽﾞｲﾛﾉｿﾗ in a 1024 x 768 window at 60 frames per second.

Running and testing:
  --headless          no window and no display: draw off screen, as fast as
                      the machine goes (needs --frames or --keys to end)
  --render-all        headless: draw every frame's pixels, not only the
                      frames that a screenshot asks for
  --frames N          run N frames (frame 0 is the first), then end as the
                      window's close button would: the save file is written
  --keys FILE         take the keys from a key script instead of the keyboard
                      and gamepads; the run ends after the script's last frame
  --seed N            seed the random generator with N (0 to 4294967295);
                      given with --keys, it wins over the script's own seed
  --record FILE       write the seed and every frame's keys to FILE as a key
                      script, with state checks every 60 frames; --keys FILE
                      replays it, and stops with exit code 3 at the first
                      frame that differs
  --screenshot F:FILE write frame F, as presented, to FILE as PNG (repeatable)
  --dump-state F:FILE write the game state after frame F to FILE as JSON
                      (repeatable)
  --replay-dir DIR    write a replay of every stage played into DIR (in the
                      window, the default is ~/.local/share/sora/replays)
  --timing            print the start-up time and the frame pacing at exit

The window (each overrides the settings file):
  --settings FILE     read the settings from FILE instead of
                      ~/.config/sora/settings.conf ($XDG_CONFIG_HOME/sora)
  --default-settings  print a settings file with every default, and exit
  --fullscreen        start in borderless fullscreen (F11 or Alt+Enter toggle)
  --windowed          start in a window
  --window WxH        the window's client size at start (default 1024x768)
  --scale MODE        fit: as large as fits, sharp at whole-number factors and
                      smooth otherwise; integer: whole-number factors only;
                      sharp; smooth
  --vsync on|off      off (the default): the game's own 60 fps pacing; on:
                      presents also wait for the display
  --user-dir          keep save.sav in ~/.local/share/sora ($XDG_DATA_HOME/sora)
                      instead of the working directory (the menu entry does)
  -h, --help          show this help

In the window: F3 frame-time overlay, F11 or Alt+Enter fullscreen, F12
screenshot into ~/.local/share/sora/screenshots. Gamepads: d-pad and left
stick move, south button (A) shoots, east (B) bombs, shoulders slow, Start
pauses. Every key and button can be changed in the settings file.

Key scripts: one entry a line, '#' starts a comment.
  seed 12345            the seed of the random generator (optional)
  0 Z                   frame 0: Z is down
  10-59 RIGHT+LSHIFT    frames 10 to 59: Right and left Shift are down
  check 60 HASH         the state hash after frame 60 (written by --record)
Keys: ESC L LSHIFT Z X UP DOWN LEFT RIGHT (any case), joined with '+'.
Recordings also carry 'save' (the save data the run began with: a replay
starts from it and leaves save.sav untouched) and 'watch FRAME' (a replay in
the window runs the frames before FRAME unseen).

Exit codes: 0 done; 1 no display, or a file could not be written; 2 a bad
command line or key script; 3 a replay that desynchronised.
)";
}

namespace {

bool ParseFrameOutput(const std::string& option, std::string_view value, FrameOutput& output,
                      std::string& error) {
    size_t colon = value.find(':');
    uint64_t frame = 0;
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == value.size() ||
        !ParseUnsigned(value.substr(0, colon), uint64_t(kMaxScriptFrame), frame)) {
        error = option + " expects FRAME:FILE (as in 120:shot.png), not '" + std::string(value) + "'";
        return false;
    }
    output.frame = int64_t(frame);
    output.path = std::string(value.substr(colon + 1));
    return true;
}

bool ParseWindowSize(const std::string& text, Options& options, std::string& error) {
    constexpr uint64_t kMinSide = 320;
    constexpr uint64_t kMaxSide = 16384;
    size_t x = text.find('x');
    uint64_t width = 0, height = 0;
    if (x == std::string::npos || !ParseUnsigned(std::string_view(text).substr(0, x), kMaxSide, width) ||
        !ParseUnsigned(std::string_view(text).substr(x + 1), kMaxSide, height) || width < kMinSide ||
        height < kMinSide) {
        error = "--window expects WIDTHxHEIGHT with sides from 320 to 16384 (as in 2048x1536), not '" + text + "'";
        return false;
    }
    options.windowWidth = int(width);
    options.windowHeight = int(height);
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    options = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::optional<std::string> inlineValue;
        if (option.rfind("--", 0) == 0) {
            size_t equals = option.find('=');
            if (equals != std::string::npos) {
                inlineValue = option.substr(equals + 1);
                option.resize(equals);
            }
        }
        auto flag = [&]() {
            if (!inlineValue) return true;
            error = option + " takes no value";
            return false;
        };
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < argc) {
                out = argv[++i];
            } else {
                error = option + " needs a value";
                return false;
            }
            return true;
        };
        std::string text;
        if (option == "-h" || option == "--help") {
            if (!flag()) return false;
            options.help = true;
        } else if (option == "--headless") {
            if (!flag()) return false;
            options.headless = true;
        } else if (option == "--render-all") {
            if (!flag()) return false;
            options.renderAll = true;
        } else if (option == "--timing") {
            if (!flag()) return false;
            options.timing = true;
        } else if (option == "--frames") {
            uint64_t frames = 0;
            if (!value(text)) return false;
            if (!ParseUnsigned(text, uint64_t(kMaxScriptFrame) + 1, frames)) {
                error = "--frames expects a number of frames, not '" + text + "'";
                return false;
            }
            options.frames = int64_t(frames);
        } else if (option == "--seed") {
            uint64_t seed = 0;
            if (!value(text)) return false;
            if (!ParseUnsigned(text, UINT32_MAX, seed)) {
                error = "--seed expects a number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            options.seed = uint32_t(seed);
        } else if (option == "--keys" || option == "--record") {
            if (!value(text)) return false;
            if (text.empty()) {
                error = option + " needs a file name";
                return false;
            }
            (option == "--keys" ? options.keysPath : options.recordPath) = text;
        } else if (option == "--screenshot" || option == "--dump-state") {
            FrameOutput output;
            if (!value(text) || !ParseFrameOutput(option, text, output, error)) return false;
            (option == "--screenshot" ? options.screenshots : options.stateDumps).push_back(output);
        } else if (option == "--settings" || option == "--replay-dir") {
            if (!value(text)) return false;
            if (text.empty()) {
                error = option + " needs a " + (option == "--settings" ? "file" : "directory") + " name";
                return false;
            }
            (option == "--settings" ? options.settingsPath : options.replayDirectory) = text;
        } else if (option == "--default-settings") {
            if (!flag()) return false;
            options.printDefaultSettings = true;
        } else if (option == "--fullscreen" || option == "--windowed") {
            if (!flag()) return false;
            options.fullscreen = option == "--fullscreen";
        } else if (option == "--user-dir") {
            if (!flag()) return false;
            options.userDirectory = true;
        } else if (option == "--window") {
            if (!value(text) || !ParseWindowSize(text, options, error)) return false;
        } else if (option == "--scale") {
            ScaleMode mode;
            if (!value(text)) return false;
            if (!ParseScaleMode(text, mode)) {
                error = "--scale expects fit, integer, sharp or smooth, not '" + text + "'";
                return false;
            }
            options.scale = mode;
        } else if (option == "--vsync") {
            if (!value(text)) return false;
            if (text != "on" && text != "off") {
                error = "--vsync expects on or off, not '" + text + "'";
                return false;
            }
            options.vsync = text == "on";
        } else {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    if (options.help || options.printDefaultSettings) return true;
    if (options.headless && !options.frames && options.keysPath.empty()) {
        error = "--headless needs --frames N or --keys FILE, or it would never end";
        return false;
    }
    if (options.frames) {
        for (const auto* outputs : {&options.screenshots, &options.stateDumps}) {
            for (const FrameOutput& output : *outputs) {
                if (output.frame >= *options.frames) {
                    error = "frame " + std::to_string(output.frame) + " of " + output.path +
                            " lies beyond --frames " + std::to_string(*options.frames) +
                            " (frames are 0 to " + std::to_string(*options.frames - 1) + ")";
                    return false;
                }
            }
        }
    }
    return true;
}
