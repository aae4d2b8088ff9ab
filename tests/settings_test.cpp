// The settings file: good files, malformed lines reported by number and
// ignored, the written-out defaults, and where the file lives.
#include <gtest/gtest.h>
#include <SDL_scancode.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/settings.h"

namespace {

// Parses on top of the defaults, so settings the text does not name keep their default values. A
// caller that passes problemsOut judges the problems itself; without it each problem fails the
// test, so texts meant to be good need no check of their own.
Settings Parse(const std::string& text, std::vector<SettingsProblem>* problemsOut = nullptr) {
    Settings settings = DefaultSettings();
    std::vector<SettingsProblem> problems;
    ParseSettings(text, settings, problems);
    if (problemsOut) {
        *problemsOut = problems;
    } else {
        // ADD_FAILURE does not stop the test, so all problems of a text are listed and the
        // settings are still returned.
        for (const SettingsProblem& problem : problems) ADD_FAILURE() << problem.line << ": " << problem.message;
    }
    return settings;
}

TEST(Settings, DefaultsAreTheGamesOwnKeysAndWindow) {
    Settings settings = DefaultSettings();
    EXPECT_EQ(settings.scale, ScaleMode::Fit);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(settings.vsync);
    EXPECT_EQ(settings.windowWidth, 1024);
    EXPECT_EQ(settings.windowHeight, 768);
    EXPECT_EQ(settings.keys[kActionShot].scancodes[0], SDL_SCANCODE_Z);
    // 0 is SDL_SCANCODE_UNKNOWN and marks a binding slot that is not in use.
    EXPECT_EQ(settings.keys[kActionShot].scancodes[1], 0);
    EXPECT_EQ(settings.keys[kActionSlow].scancodes[0], SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(settings.keys[kActionPause].scancodes[0], SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(settings.keys[kActionScreenshot].scancodes[0], SDL_SCANCODE_F12);
    EXPECT_EQ(settings.keys[kActionMute].scancodes[0], SDL_SCANCODE_M);
    EXPECT_EQ(settings.musicVolume, 80);
    EXPECT_EQ(settings.soundVolume, 80);
}

TEST(Settings, AGoodFileSetsEverything) {
    // The text mixes forms that must be accepted: a byte order mark before the first comment, a
    // name in other case, a comment after a value, missing blanks around the equals sign and a
    // CRLF ending. Music 0 and sound 100 are the two ends of the volume range.
    Settings settings = Parse(
        "\xEF\xBB\xBF# mine\n"
        "scale = integer\n"
        "fullscreen = on\n"
        "VSync=yes   # waits for the display\n"
        "overlay = true\n"
        "window = 2048x1536\n"
        "replays = 5\n"
        "music = 0\n"
        "sound = 100\n"
        "key.mute = F5\n"
        "key.shot = J, Space\n"
        "key.slow = lshift, Right Shift\n"
        "key.extend = none\n"
        "key.screenshot = Print Screen\n"
        "pad.bomb = x, righttrigger\n"
        "pad.pause = none\n"
        "pad.stick = off\n"
        "pad.threshold = 0.3\r\n");
    EXPECT_EQ(settings.scale, ScaleMode::Integer);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_TRUE(settings.vsync);
    EXPECT_TRUE(settings.overlay);
    EXPECT_EQ(settings.windowWidth, 2048);
    EXPECT_EQ(settings.windowHeight, 1536);
    EXPECT_EQ(settings.replaysKept, 5);
    EXPECT_EQ(settings.musicVolume, 0);
    EXPECT_EQ(settings.soundVolume, 100);
    EXPECT_EQ(settings.keys[kActionMute].scancodes[0], SDL_SCANCODE_F5);
    // A key line replaces the default list and does not add to it: J takes slot 0, where Z was.
    EXPECT_EQ(settings.keys[kActionShot].scancodes[0], SDL_SCANCODE_J);
    EXPECT_EQ(settings.keys[kActionShot].scancodes[1], SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings.keys[kActionSlow].scancodes[0], SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(settings.keys[kActionSlow].scancodes[1], SDL_SCANCODE_RSHIFT);
    // "none" clears the action, so even its first slot is 0.
    EXPECT_EQ(settings.keys[kActionExtend].scancodes[0], 0);
    EXPECT_EQ(settings.keys[kActionScreenshot].scancodes[0], SDL_SCANCODE_PRINTSCREEN);
    // Pad bindings are a bit mask, one bit per input, so two names are joined with OR and "none"
    // gives 0. The trigger counts as a button here.
    EXPECT_EQ(settings.pad.buttons[kActionBomb], PadBit(PadInput::West) | PadBit(PadInput::RightTrigger));
    EXPECT_EQ(settings.pad.buttons[kActionPause], 0u);
    EXPECT_FALSE(settings.pad.leftStick);
    EXPECT_DOUBLE_EQ(settings.pad.stickThreshold, 0.3);
    // Untouched lines keep their defaults.
    EXPECT_EQ(settings.keys[kActionBomb].scancodes[0], SDL_SCANCODE_X);
}

TEST(Settings, MalformedLinesAreReportedByNumberAndIgnored) {
    std::vector<SettingsProblem> problems;
    Settings settings = Parse(
        "scale = integer\n"         // 1 good
        "scale = huge\n"            // 2
        "fullscreen = maybe\n"      // 3
        "window = 100x100\n"        // 4
        "window = wide\n"           // 5
        "replays = -1\n"            // 6
        "key.shot = Z, Banana\n"    // 7: the whole line is ignored
        "key.jump = Space\n"        // 8
        "key.bomb = A, B, C, D, E\n"  // 9
        "pad.shot = triangle\n"     // 10
        "pad.overlay = a\n"         // 11: runner keys have no pad buttons
        "pad.threshold = 2\n"       // 12
        "colour = blue\n"           // 13
        "just words\n"              // 14
        " = on\n"                   // 15
        "music = 101\n"             // 16
        "sound = loud\n"            // 17
        "\n"
        "# fine\n"
        "vsync = on\n",             // 20 good
        &problems);
    std::vector<int> lines;
    for (const SettingsProblem& problem : problems) lines.push_back(problem.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    // Gives an empty string for a line without a problem, so the searches below fail cleanly
    // instead of reading a missing entry.
    auto message = [&](int line) {
        for (const SettingsProblem& problem : problems) {
            if (problem.line == line) return problem.message;
        }
        return std::string();
    };
    EXPECT_NE(message(2).find("not fit, integer, sharp or smooth"), std::string::npos) << message(2);
    EXPECT_NE(message(7).find("'Banana' is not a key name"), std::string::npos) << message(7);
    EXPECT_NE(message(8).find("unknown key action 'jump'"), std::string::npos) << message(8);
    EXPECT_NE(message(10).find("'triangle' is not a gamepad button"), std::string::npos) << message(10);
    EXPECT_NE(message(13).find("unknown setting 'colour'"), std::string::npos) << message(13);
    EXPECT_NE(message(14).find("expected 'name = value'"), std::string::npos) << message(14);
    EXPECT_NE(message(16).find("music '101' is not a volume from 0 to 100"), std::string::npos) << message(16);
    // The good lines still count; the bad ones changed nothing.
    EXPECT_EQ(settings.scale, ScaleMode::Integer);
    EXPECT_TRUE(settings.vsync);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_EQ(settings.windowWidth, 1024);
    EXPECT_EQ(settings.keys[kActionShot].scancodes[0], SDL_SCANCODE_Z);
    EXPECT_EQ(settings.keys[kActionBomb].scancodes[0], SDL_SCANCODE_X);
    EXPECT_EQ(settings.replaysKept, 20);
    EXPECT_EQ(settings.musicVolume, 80);
    EXPECT_EQ(settings.soundVolume, 80);
}

TEST(Settings, BinaryAndControlBytesAreReportedNotTaken) {
    std::vector<SettingsProblem> problems;
    // The literal is split after \x9b because f is a hex digit and would otherwise become part of
    // the escape.
    const char text[] = "pad.threshold = 0.3\0junk\nscale = \xc2\x9b" "fit\n";
    // The length is given so that the zero byte inside stays part of the text; the 1 taken off is
    // the terminator of the literal.
    Settings settings = Parse(std::string(text, sizeof text - 1), &problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 1);
    // A number parser that stops at the zero byte would see a valid 0.3. The line must be refused
    // whole, so the default stays.
    EXPECT_EQ(settings.pad.stickThreshold, DefaultSettings().pad.stickThreshold);
    // U+009B, which some terminals obey as ESC [, is shown as '?'.
    EXPECT_EQ(problems[1].line, 2);
    // The two bytes C2 9B are one character and give one question mark.
    EXPECT_NE(problems[1].message.find("scale '?fit'"), std::string::npos) << problems[1].message;
}

TEST(Settings, TheWrittenOutDefaultsReadBackAsTheDefaults) {
    // Parse gets no problem list here, so a line in the written defaults that the reader rejects
    // fails the test too.
    Settings read = Parse(DefaultSettingsText());
    Settings defaults = DefaultSettings();
    for (int action = 0; action < kActionCount; ++action) {
        // Goes over the unused slots as well, so an extra key picked up on the way would show.
        for (int i = 0; i < kMaxBindings; ++i) {
            EXPECT_EQ(read.keys[action].scancodes[i], defaults.keys[action].scancodes[i]) << kActionNames[action];
        }
    }
    // Runs to kGameKeyCount and not kActionCount, because the runner's own actions have no pad
    // buttons.
    for (int key = 0; key < kGameKeyCount; ++key) EXPECT_EQ(read.pad.buttons[key], defaults.pad.buttons[key]);
    EXPECT_EQ(read.scale, defaults.scale);
    EXPECT_EQ(read.windowWidth, defaults.windowWidth);
    EXPECT_EQ(read.replaysKept, defaults.replaysKept);
    EXPECT_EQ(read.musicVolume, defaults.musicVolume);
    EXPECT_EQ(read.soundVolume, defaults.soundVolume);
}

// setenv changes the whole test process, so the variables are put back after each test; otherwise
// later tests would see the made-up directories.
class SettingsPaths : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = getenv(name);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, apart from one set to an empty text.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            // A variable that was unset has to be removed again; setting it to an empty text would
            // not be the same state.
            if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsPaths, FollowTheXdgBaseDirectories) {
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // With the XDG variables unset, both paths are built from HOME. Once they are set, as below,
    // only the sora part is added to them.
    EXPECT_EQ(SettingsPath(), "/home/player/.config/sora/settings.conf");
    EXPECT_EQ(UserDataDirectory(), "/home/player/.local/share/sora");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(SettingsPath(), "/cfg/sora/settings.conf");
    EXPECT_EQ(UserDataDirectory(), "/data/sora");
    // Relative values are not valid XDG directories and are passed over.
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    // The fallback is the directory under HOME, not the /cfg that was set before.
    EXPECT_EQ(SettingsPath(), "/home/player/.config/sora/settings.conf");
}

TEST(Settings, GarbageIsShownAsOnePlainShortLine) {
    std::vector<SettingsProblem> problems;
    // Holds two bad lines: a known name with a terminal sequence and 5000 letters as its value,
    // and a name made of three bytes that are not valid UTF-8.
    Parse("scale = \x1b]0;pwned\x07" + std::string(5000, 'x') + "\n"
          "\xff\xfe\x9b = on\n",
          &problems);
    ASSERT_EQ(problems.size(), 2u);
    for (const SettingsProblem& problem : problems) {
        EXPECT_LT(problem.message.size(), 120u) << problem.message;
        for (unsigned char byte : problem.message) EXPECT_TRUE(byte >= 32 && byte < 127) << problem.message;
    }
    // ESC and BEL each become a question mark, and the overlong value is cut and ends in three
    // dots.
    EXPECT_EQ(problems[0].message, "scale '?]0;pwned?xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is not fit, integer, sharp or smooth");
    // The question marks are split over several literals because two of them before a quote form a
    // trigraph, which older C++ modes replace with another character.
    EXPECT_EQ(problems[1].message, "unknown setting '?" "?" "?'");
}

TEST(Settings, AHugeOrGarbledFileIsReportedInAFewLines) {
    // The process id keeps test programs running at the same time out of each other's files.
    std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                      ("settings_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    std::string garbled = (directory / "garbled.conf").string(), huge = (directory / "huge.conf").string();
    {
        // The block closes the stream, so the whole file is written before LoadSettings opens it.
        std::ofstream file(garbled, std::ios::binary);
        file << "scale = integer\n";
        for (int line = 0; line < 5000; ++line) file << "noise " << line << "\n";
    }
    {
        std::ofstream file(huge, std::ios::binary);
        // 2 << 20 is 2097152 bytes of '#'. As a comment this line would be harmless, so only its
        // size can be the reason for refusing the file.
        file << "scale = integer\n" << std::string(size_t(2) << 20, '#') << "\n";
    }
    testing::internal::CaptureStderr();
    Settings fromGarbled = LoadSettings(garbled);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fromGarbled.scale, ScaleMode::Integer) << "its good line still counts";
    // 20 problems are printed one by one and a last line sums up the rest: 5000 - 20 = 4980.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 21) << report;
    EXPECT_NE(report.find("4980 more lines ignored"), std::string::npos) << report;

    // The first capture has been fetched by now, as it must be: gtest allows one stderr capture at
    // a time.
    testing::internal::CaptureStderr();
    Settings fromHuge = LoadSettings(huge);
    report = testing::internal::GetCapturedStderr();
    // The file begins with "scale = integer", so Fit shows that nothing of an oversized file is
    // applied.
    EXPECT_EQ(fromHuge.scale, ScaleMode::Fit) << "the defaults";
    EXPECT_NE(report.find("too large to be settings; using the defaults"), std::string::npos) << report;
    // The checks above are EXPECT, which go on after a failure, so a failed one does not keep the
    // files from being removed.
    std::filesystem::remove_all(directory);
}

TEST(Settings, AMissingFileMeansTheDefaults) {
    // The directories are missing as well as the file, as on a first start; this must give usable
    // settings and not an error.
    Settings settings = LoadSettings("/nonexistent/sora/settings.conf");
    EXPECT_EQ(settings.scale, ScaleMode::Fit);
    EXPECT_EQ(settings.keys[kActionShot].scancodes[0], SDL_SCANCODE_Z);
}

}  // namespace
