// The settings file is the player's to edit, by hand or by accident. Any bytes
// give settings plus a list of problems: every value the runner receives lies
// within its range, every problem is one plain message on a line of the file,
// a bad line changes nothing, and the written-out defaults read back as the
// defaults over whatever was read before.
#include <SDL_scancode.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/settings.h"

namespace {

constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxReplaysKept = 1000;
constexpr uint32_t kAllPadInputs = (1u << kPadInputCount) - 1;

bool SameSettings(const Settings& a, const Settings& b) {
    if (a.scale != b.scale || a.fullscreen != b.fullscreen || a.vsync != b.vsync ||
        a.overlay != b.overlay || a.windowWidth != b.windowWidth || a.windowHeight != b.windowHeight ||
        a.replaysKept != b.replaysKept) {
        return false;
    }
    for (int action = 0; action < kActionCount; ++action) {
        for (int i = 0; i < kMaxBindings; ++i) {
            if (a.keys[action].scancodes[i] != b.keys[action].scancodes[i]) return false;
        }
    }
    for (int key = 0; key < kGameKeyCount; ++key) {
        if (a.pad.buttons[key] != b.pad.buttons[key]) return false;
    }
    return a.pad.leftStick == b.pad.leftStick && a.pad.stickThreshold == b.pad.stickThreshold;
}

// What the runner relies on when it opens the window and maps the keys.
void CheckRanges(const Settings& settings) {
    int scale = int(settings.scale);
    FUZZ_REQUIRE(scale >= int(ScaleMode::Fit) && scale <= int(ScaleMode::Smooth));
    FUZZ_REQUIRE(settings.windowWidth >= kMinWindowSide && settings.windowWidth <= kMaxWindowSide);
    FUZZ_REQUIRE(settings.windowHeight >= kMinWindowSide && settings.windowHeight <= kMaxWindowSide);
    FUZZ_REQUIRE(settings.replaysKept >= 0 && settings.replaysKept <= kMaxReplaysKept);
    for (const KeyBinding& binding : settings.keys) {
        bool ended = false;
        for (int scancode : binding.scancodes) {
            FUZZ_REQUIRE(scancode >= 0 && scancode < SDL_NUM_SCANCODES);
            // After the 0 that ends the list, nothing more.
            if (ended) FUZZ_REQUIRE(scancode == 0);
            if (scancode == 0) ended = true;
        }
    }
    for (uint32_t buttons : settings.pad.buttons) FUZZ_REQUIRE((buttons & ~kAllPadInputs) == 0);
    double threshold = settings.pad.stickThreshold;
    FUZZ_REQUIRE(std::isfinite(threshold) && threshold >= 0.1 && threshold <= 0.95);
}

// Lines are counted as the parser counts them: from 1, split at '\n'.
int CountLines(std::string_view text) {
    int lines = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        ++lines;
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return lines;
}

void CheckProblems(const std::vector<SettingsProblem>& problems, int lineCount) {
    int previous = 0;
    for (const SettingsProblem& problem : problems) {
        FUZZ_REQUIRE(problem.line > previous && problem.line <= lineCount);
        previous = problem.line;
        FUZZ_REQUIRE(!problem.message.empty() && problem.message.size() < 512);
        FUZZ_REQUIRE(IsPlainLine(problem.message));
    }
}

// A NUL byte is never part of a name or a value the player wrote: a line
// holding one (outside its comment) is binary garbage and must be reported.
void CheckBinaryLinesReported(std::string_view text, const std::vector<SettingsProblem>& problems) {
    size_t next = 0;
    int line = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        std::string_view content = text.substr(at, end - at);
        content = content.substr(0, content.find('#'));
        while (next < problems.size() && problems[next].line < line) ++next;
        if (content.find('\0') != std::string_view::npos) {
            FUZZ_REQUIRE(next < problems.size() && problems[next].line == line);
        }
        at = end + 1;
    }
}

bool SameProblems(const std::vector<SettingsProblem>& a, const std::vector<SettingsProblem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].line != b[i].line || a[i].message != b[i].message) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The written-out defaults are a settings file with no problem in it.
    std::vector<SettingsProblem> problems;
    Settings settings = DefaultSettings();
    ParseSettings(DefaultSettingsText(), settings, problems);
    FUZZ_REQUIRE(problems.empty());
    FUZZ_REQUIRE(SameSettings(settings, DefaultSettings()));
    CheckRanges(settings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string defaultsText = DefaultSettingsText();
    static const Settings defaults = DefaultSettings();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    Settings settings = defaults;
    std::vector<SettingsProblem> problems;
    ParseSettings(text, settings, problems);
    CheckRanges(settings);
    CheckProblems(problems, CountLines(text));
    CheckBinaryLinesReported(text, problems);

    // Each line sets its values whatever came before it, so reading the file
    // a second time over its own result changes nothing and finds the same
    // problems.
    Settings again = settings;
    std::vector<SettingsProblem> problemsAgain;
    ParseSettings(text, again, problemsAgain);
    FUZZ_REQUIRE(SameSettings(again, settings));
    FUZZ_REQUIRE(SameProblems(problemsAgain, problems));

    // The defaults file sets every setting there is.
    std::vector<SettingsProblem> defaultProblems;
    ParseSettings(defaultsText, again, defaultProblems);
    FUZZ_REQUIRE(defaultProblems.empty());
    FUZZ_REQUIRE(SameSettings(again, defaults));
    return 0;
}
