/*
 * Turns the command line into an Options record and supplies the help text. ParseOptions walks the
 * arguments once, splits --name=value forms, and hands plain numbers to ParseCount and FRAME:FILE
 * pairs to ParseFrameOutput. Rules that involve several options are checked after the walk, so the
 * order of options does not matter to them. Nothing is printed here: a failure returns false with
 * a message in error, and the caller decides where it goes.
 */
#include "platform/options.h"

#include <cstring>
#include <string_view>

#include "platform/keyscript.h"

// The raw literal is printed exactly as laid out here, line breaks and indentation included. The
// exit codes it lists are set in RunSora and Runner, so both places have to change together.
std::string UsageText() {
    return R"(usage: sora [OPTION]...
Plays ﾐｽﾞｲﾛﾉｿﾗ in a 1024 x 768 window at 60 frames per second.

  --headless          no window and no display: draw off screen, as fast as
                      the machine goes (needs --frames or --keys to end)
  --render-all        headless: draw every frame's pixels, not only the
                      frames that a screenshot asks for
  --frames N          run N frames (frame 0 is the first), then end as the
                      window's close button would: the save file is written
  --keys FILE         take the keys from a key script instead of the keyboard;
                      headless, the run ends after the script's last frame
  --seed N            seed the random generator with N (0 to 4294967295);
                      given with --keys, it wins over the script's own seed
  --record FILE       write the seed and every frame's keys to FILE as a key
                      script, with state checks every 60 frames; --keys FILE
                      replays it, and stops with exit code 3 at the first
                      frame that differs
  --screenshot F:FILE write frame F, as presented, to FILE as PNG (repeatable)
  --dump-state F:FILE write the game state after frame F to FILE as JSON
                      (repeatable)
  --timing            print the start-up time and the frame pacing at exit
  -h, --help          show this help

Key scripts: one entry a line, '#' starts a comment.
  seed 12345            the seed of the random generator (optional)
  0 Z                   frame 0: Z is down
  10-59 RIGHT+LSHIFT    frames 10 to 59: Right and left Shift are down
  check 60 HASH         the state hash after frame 60 (written by --record)
Keys: ESC L LSHIFT Z X UP DOWN LEFT RIGHT (any case), joined with '+'.
A replay of a recording starts from the save data the recording began with
and leaves save.sav in the working directory untouched.

Exit codes: 0 done; 1 no display or a file could not be written; 2 a bad
command line or key script; 3 a replay that desynchronised.
)";
}

namespace {

// Strict decimal parser: no sign, space or empty text. On failure value may hold the digits read
// so far, so callers use it only after true.
bool ParseCount(std::string_view text, uint64_t limit, uint64_t& value) {
    // Twenty digits are enough for the largest uint64_t; longer text is refused even when it is
    // only padded with zeros.
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        uint64_t digit = uint64_t(c - '0');
        // Tests before multiplying, so value can neither wrap nor pass limit. With limit
        // 4294967295 and value 429496729, digit 5 gives (limit - 5) / 10 = 429496729 and passes;
        // digit 6 gives 429496728 and is refused.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Fills output only when the whole value is valid; option serves just to name the culprit in the
// message.
bool ParseFrameOutput(const std::string& option, std::string_view value, FrameOutput& output,
                      std::string& error) {
    // Splits at the first colon, so the file name may contain more: 120:a:b.png means frame 120
    // and path a:b.png. An empty frame or an empty path is refused.
    size_t colon = value.find(':');
    uint64_t frame = 0;
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == value.size() ||
        !ParseCount(value.substr(0, colon), uint64_t(kMaxScriptFrame), frame)) {
        error = option + " expects FRAME:FILE (as in 120:shot.png), not '" + std::string(value) + "'";
        return false;
    }
    output.frame = int64_t(frame);
    output.path = std::string(value.substr(colon + 1));
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse survives. A repeated single-value
    // option overwrites the earlier one, while screenshots and state dumps accumulate.
    options = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::optional<std::string> inlineValue;
        if (option.rfind("--", 0) == 0) {
            // Only the first '=' splits, so --record=a=b.txt records to a=b.txt. The optional
            // keeps "--keys=" (an empty value) apart from "--keys" (no inline value).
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
        // Takes the inline value if there is one, otherwise consumes the next argument by
        // advancing the loop's own i, so that argument is not parsed as an option afterwards.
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
            // The limit is one above the highest frame number because this is a count: frames 0 to
            // N - 1 need N.
            if (!ParseCount(text, uint64_t(kMaxScriptFrame) + 1, frames)) {
                error = "--frames expects a number of frames, not '" + text + "'";
                return false;
            }
            options.frames = int64_t(frames);
        } else if (option == "--seed") {
            uint64_t seed = 0;
            if (!value(text)) return false;
            if (!ParseCount(text, UINT32_MAX, seed)) {
                error = "--seed expects a number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            options.seed = uint32_t(seed);
        } else if (option == "--keys" || option == "--record") {
            if (!value(text)) return false;
            // An empty path stands for "option not given" in the checks below and in the runner,
            // so an explicit empty name has to be refused here.
            if (text.empty()) {
                error = option + " needs a file name";
                return false;
            }
            (option == "--keys" ? options.keysPath : options.recordPath) = text;
        } else if (option == "--screenshot" || option == "--dump-state") {
            FrameOutput output;
            if (!value(text) || !ParseFrameOutput(option, text, output, error)) return false;
            (option == "--screenshot" ? options.screenshots : options.stateDumps).push_back(output);
        } else {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    // Help skips the cross-option checks, but a malformed option anywhere on the line has already
    // failed in the loop.
    if (options.help) return true;
    if (options.headless && !options.frames && options.keysPath.empty()) {
        error = "--headless needs --frames N or --keys FILE, or it would never end";
        return false;
    }
    // Catches outputs that could not be reached: with --frames 100, frame 99 is accepted and frame
    // 100 refused. Without --frames the end is not known here, and the runner reports unreached
    // outputs when it finishes.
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
