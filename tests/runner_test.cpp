// The runner end to end: build/sora run headless in a temporary working
// directory with key scripts, recordings, state dumps and screenshots.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/settings.h"
#include "shell/game_state.h"
#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

TEST(Random, FollowsTheLinearCongruentialSequence) {
    // state = state * 214013 + 2531011 (mod 2^32), result = (state >> 16) & 32767
    struct Case {
        // For seed 0 the first state is 2531011, and 2531011 >> 16 gives 38. Seed 0xFFFFFFFF acts
        // as -1 modulo 2^32, so its first state is 2531011 - 214013 = 2316998, which gives 35.
        uint32_t seed;
        int values[4];
    } cases[] = {
        {0, {38, 7719, 21238, 2437}},
        {12345, {7584, 19164, 25795, 22125}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141}},  // the multiplication wraps
    };
    for (const Case& c : cases) {
        // Reseeding restarts the sequence for this case. The values after the first depend on the
        // state left by the call before, so their order in the table matters.
        SeedRandom(c.seed);
        for (int value : c.values) EXPECT_EQ(Random(), value) << "seed " << c.seed;
    }
}

struct Result {
    // Stays -1 until RunSora has returned. The tests here expect 0, 1, 2 or 3, so an unset code
    // cannot pass for a real one.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs build/sora in its own temporary working directory (the game writes
// save.sav there at exit).
class SoraRun : public ScratchDirectoryTest {
protected:
    SoraRun() : ScratchDirectoryTest("sora-runner-test") {}

    // Arguments handed to the runner use bare names, which resolve against its working directory;
    // the test reaches the same files through dir_. The name has to be relative, since operator/
    // drops dir_ when its right side is absolute.
    fs::path Path(const std::string& name) const { return dir_ / name; }
    // Replaces an existing file. Binary mode and the string's own length let zero bytes through,
    // which the save images need. The temporary stream closes at the end of the statement, so the
    // bytes are written out before a following Run starts.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const { return ReadFile(Path(name)); }

    // A run that starts without a save file, as the first run in a fresh
    // directory does (the previous run's exit wrote one).
    Result RunFresh(const std::vector<std::string>& args) const {
        // Removing a file that does not exist is no error for fs::remove, so this also works
        // before the first run.
        fs::remove(Path("save.sav"));
        return Run(args);
    }

    // Collects the exit code and both output streams of one run. An existing save.sav stays in
    // place, so a second Run in the same test starts from what the first one left; use RunFresh
    // where that would matter.
    Result Run(const std::vector<std::string>& args, bool withoutDisplay = false,
               const char* dataHome = nullptr) const {
        fs::path out = dir_ / ".stdout";
        fs::path err = dir_ / ".stderr";
        Result result;
        // The callback changes descriptors 1 and 2 and the environment of the process that
        // executes it. The captures are files, so long output cannot block on a full pipe, and
        // they are read only after RunSora has returned the exit code.
        result.exitCode = RunSora(dir_, args, [&] {
            // O_TRUNC drops what an earlier capture may have left, so a short output never ends in
            // the tail of a longer one.
            int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(outFd, 1);
            dup2(errFd, 2);
            // The final 1 overwrites an inherited value; with 0 a developer's own XDG_DATA_HOME
            // would win and the save would land there.
            if (dataHome) setenv("XDG_DATA_HOME", dataHome, 1);
            if (withoutDisplay) {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
                // An inherited SDL_VIDEODRIVER such as dummy would let SDL open a window with no
                // display at all, so it has to go together with the display variables.
                unsetenv("SDL_VIDEODRIVER");
            }
        });
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return result;
    }
};

// Title "あそぶ" on frame 0, stage 1 confirmed on frame 2 (it starts 58
// frames later), then moving, shooting, slowing and a bomb.
const char* kPlayStageOne =
    "0 Z\n"
    "2 Z\n"
    "70-400 Z\n"
    "90-150 LEFT\n"
    "140-200 UP+LSHIFT\n"
    "230-300 RIGHT\n"
    "260 X\n"
    "320-380 DOWN+LEFT\n";

TEST_F(SoraRun, HelpListsTheOptions) {
    Result result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"--headless", "--render-all", "--frames N", "--keys FILE", "--seed N",
                               "--record FILE", "--screenshot F:FILE", "--dump-state F:FILE", "--version"}) {
        // Substring matches leave the wording around the options free, but the placeholder is part
        // of the match: renaming N in "--frames N" fails here.
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

TEST_F(SoraRun, VersionPrintsTheProjectVersion) {
    Result result = Run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // The pieces are joined at compile time, so SORA_VERSION must be a string literal. The exact
    // comparison also rejects extra output.
    EXPECT_EQ(result.out, "sora " SORA_VERSION "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(Path("save.sav"))) << "nothing ran";
}

// The error and one line pointing at --help, not the whole help.
TEST_F(SoraRun, MalformedCommandLinesSayWhatIsWrongAndExitCode2) {
    // Several values sit right on a limit. 4294967296 is 2^32, one more than a 32-bit seed can
    // hold. With --frames 10 the frames are 0 to 9, so a dump on frame 10 is already too late.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames", "abc"}, "--frames expects a number"},
        {{"--headless", "--frames", "-1"}, "--frames expects a number"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames=10", "--seed", "4294967296"}, "--seed expects a number"},
        {{"--headless", "--frames", "10", "--screenshot", "5"}, "--screenshot expects FRAME:FILE"},
        {{"--headless", "--frames", "10", "--dump-state", "x:a.json"}, "--dump-state expects FRAME:FILE"},
        {{"--headless", "--frames", "10", "--dump-state", "10:a.json"}, "lies beyond --frames 10"},
        {{"--headless", "--render-all=yes", "--frames", "1"}, "--render-all takes no value"},
        {{"--headless"}, "--headless needs --frames N or --keys FILE"},
        {{"--scale", "stretch"}, "--scale expects fit, integer, sharp or smooth"},
        {{"--vsync", "maybe"}, "--vsync expects on or off"},
        {{"--window", "100x100"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "1024"}, "--window expects WIDTHxHEIGHT"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--settings"}, "--settings needs a value"},
    };
    for (const Case& c : cases) {
        Result result = Run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        EXPECT_EQ(result.err.rfind("sora: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        const std::string pointer = "\nTry 'sora --help' for the options.\n";
        // Must stop the test on failure: with a shorter text the subtraction below would wrap
        // around and substr would throw.
        ASSERT_GE(result.err.size(), pointer.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - pointer.size()), pointer);
        // The line break that opens the pointer text ends the error line, and the second one ends
        // the pointer itself. A third would mean that more than these two lines were printed.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// The command line reads on/off words, scale modes and window sizes as the
// settings file does: the same words pass or fail in both.
TEST_F(SoraRun, OptionValuesReadAsTheSettingsFileReadsThem) {
    // One flag serves both readers: good means exit code 0 from the command line and no problem
    // from ParseSettings. The words vary in case, and "800 x 600" is a single argument with blanks
    // inside.
    struct Case {
        const char* option;
        const char* setting;
        const char* value;
        bool good;
    } cases[] = {
        {"--vsync", "vsync", "on", true},         {"--vsync", "vsync", "Yes", true},
        {"--vsync", "vsync", "0", true},          {"--vsync", "vsync", "maybe", false},
        {"--scale", "scale", "Sharp", true},      {"--scale", "scale", "stretch", false},
        {"--window", "window", "2048X1536", true}, {"--window", "window", "800 x 600", true},
        {"--window", "window", "319x600", false}, {"--window", "window", "16385x768", false},
        {"--window", "window", "1024x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // Headless with one frame, so an accepted value leads to a short run that ends with 0,
        // while a refused one ends with 2 as other malformed options do.
        Result result = Run({"--headless", "--frames", "1", c.option, c.value});
        EXPECT_EQ(result.exitCode, c.good ? 0 : 2) << result.err;
        Settings settings = DefaultSettings();
        std::vector<SettingsProblem> problems;
        ParseSettings(std::string(c.setting) + " = " + c.value + "\n", settings, problems);
        EXPECT_EQ(problems.empty(), c.good);
    }
}

TEST_F(SoraRun, BadKeyScriptsNameTheFileAndLine) {
    Write("bad.keys", "# fine\n0 Z\n5 JUMP\n");
    Result bad = Run({"--headless", "--keys", "bad.keys"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("bad.keys:3: unknown key 'JUMP'"), std::string::npos) << bad.err;
    Result missing = Run({"--headless", "--keys", "missing.keys"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("missing.keys"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(Path("save.sav"))) << "nothing ran";
}

TEST_F(SoraRun, WithoutADisplayTheWindowSaysToRunHeadless) {
    Result result = Run({"--frames", "1"}, /*withoutDisplay=*/true);
    // The command line itself is well formed, hence 1 and not the 2 of a malformed one.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
    // One line of ours (the display libraries may add their own).
    size_t ours = 0;
    // Each search resumes one character after the last hit, so a hit is counted once and the loop
    // ends at npos.
    for (size_t at = result.err.find("sora:"); at != std::string::npos; at = result.err.find("sora:", at + 1)) ++ours;
    EXPECT_EQ(ours, 1u) << result.err;
}

TEST_F(SoraRun, FramesEndTheRunAsTheCloseButtonWould) {
    // Three frames are numbered 0 to 2, so the dump on frame 2 shows the last one.
    Result result = Run({"--headless", "--frames", "3", "--dump-state", "2:last.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(Read("last.json").find("\"frame\": 2"), std::string::npos);
    // GameExit ran and wrote the save file: 0, 1, five zeros, five -1, 0.
    std::string save = Read("save.sav");
    // 13 words of 4 bytes make 52. The test has to stop here on a shorter file, or memcpy would
    // read past the end of the string.
    ASSERT_EQ(save.size(), 52u);
    int32_t words[13];
    std::memcpy(words, save.data(), 52);
    // Word 1 is the lone 1, word 2 the first of the five zeros (2 to 6) and word 7 the first of
    // the five -1 (7 to 11).
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(words[7], -1);
}

TEST_F(SoraRun, AQuitFrameIsNotPresentedButTheSaveIsWritten) {
    // Title: cursor down to "とじる" on frame 0, Z on frame 2.
    Write("quit.keys", "0 DOWN\n2 Z\n");
    // Quitting on frame 2 ends the run long before --frames 100. The exit code is 1 because a
    // requested picture is missing, not because the game quit.
    Result result = Run({"--headless", "--keys", "quit.keys", "--frames", "100", "--dump-state",
                         "2:quit.json", "--screenshot", "1:one.png", "--screenshot", "2:two.png"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no screenshot"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("two.png"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(Path("one.png")));
    EXPECT_FALSE(fs::exists(Path("two.png")));
    // The quit frame still has a state to dump although it has no picture, so quit.json exists
    // while two.png does not.
    EXPECT_NE(Read("quit.json").find("\"QuitFlag\": 1"), std::string::npos);
    EXPECT_EQ(Read("save.sav").size(), 52u);
}

TEST_F(SoraRun, ScreenshotsArePngsOfTheWholeScreen) {
    Result result = Run({"--headless", "--frames", "2", "--screenshot", "1:frame.png"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string png = Read("frame.png");
    // Height, the last field read below, occupies bytes 20 to 23. A shorter file must stop the
    // test before those bytes are indexed.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of the PNG signature is a non-ASCII marker, so the letters start at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first. After the 8-byte signature come the length and
    // type of the IHDR chunk, 4 bytes each, which puts the width at 16 and the height at 20. A
    // width of 1024 reads as 0, 0, 4, 0.
    auto bigEndian = [&](size_t at) {
        // Where char is signed, a byte from 0x80 up would turn negative and spoil the combined
        // number without this cast.
        auto byte = [&](size_t i) { return static_cast<unsigned char>(png[i]); };
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    };
    EXPECT_EQ(bigEndian(16), 1024);
    EXPECT_EQ(bigEndian(20), 768);
}

TEST_F(SoraRun, ScriptsAndSeedsGiveTheSameFramesEveryTime) {
    Write("play.keys", kPlayStageOne);
    std::vector<std::string> args = {"--headless", "--keys", "play.keys", "--seed", "77",
                                     "--dump-state", "350:a.json", "--screenshot", "350:a.png"};
    // The first run writes a save at exit. Both runs go through RunFresh so that the second does
    // not start from that file, which would be a difference other than --render-all.
    ASSERT_EQ(RunFresh(args).exitCode, 0);
    args = {"--headless", "--keys", "play.keys", "--seed", "77", "--render-all",
            "--dump-state", "350:b.json", "--screenshot", "350:b.png"};
    ASSERT_EQ(RunFresh(args).exitCode, 0);
    // Rasterising every frame or only the captured one keeps the same state
    // and the same picture.
    EXPECT_EQ(Read("a.json"), Read("b.json"));
    EXPECT_EQ(Read("a.png"), Read("b.png"));
    // Also guards the comparisons above: two empty files or two dumps of the title screen would be
    // equal as well. Stage 1 starts on frame 60, so frame 350 lies 290 frames into it.
    EXPECT_NE(Read("a.json").find("\"SceneId\": 1"), std::string::npos) << "stage 1 is running";
}

TEST_F(SoraRun, TheCommandLineSeedWinsOverTheScripts) {
    Write("seeded.keys", "seed 5\n");
    // One frame is enough, because the seed already shows in the state dumped on frame 0.
    ASSERT_EQ(RunFresh({"--headless", "--keys", "seeded.keys", "--frames", "1", "--dump-state", "0:script.json"}).exitCode, 0);
    ASSERT_EQ(RunFresh({"--headless", "--frames", "1", "--seed", "5", "--dump-state", "0:five.json"}).exitCode, 0);
    ASSERT_EQ(RunFresh({"--headless", "--keys", "seeded.keys", "--seed", "6", "--frames", "1",
                   "--dump-state", "0:six.json"}).exitCode, 0);
    EXPECT_EQ(Read("script.json"), Read("five.json"));
    // If the script's seed won over --seed 6, these two would be equal. It also proves that the
    // dump depends on the seed, without which the match above would mean nothing.
    EXPECT_NE(Read("script.json"), Read("six.json"));
}

TEST_F(SoraRun, ARecordingReplaysBitForBit) {
    Write("play.keys", kPlayStageOne);
    // 420 frames end with frame 419, which is dumped and checked as the last one. The directory is
    // still new, so the recording notes "save none".
    Result recorded = Run({"--headless", "--keys", "play.keys", "--frames", "420", "--seed", "31",
                           "--record", "run.keys", "--dump-state", "200:rec200.json",
                           "--dump-state", "419:rec419.json"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::string recording = Read("run.keys");
    EXPECT_NE(recording.find("seed 31\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("save none\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("check 0 "), std::string::npos) << recording;
    EXPECT_NE(recording.find("check 360 "), std::string::npos) << recording;
    EXPECT_NE(recording.find("check 419 "), std::string::npos) << "the last frame is checked";
    // The script holds Z from 70 to 400 and adds LEFT at 90. The recording writes spans of
    // unchanged keys, so the span with Z alone ends at 89.
    EXPECT_NE(recording.find("70-89 Z\n"), std::string::npos) << recording;

    // Without --frames the replay runs to the recording's last frame.
    Result replayed = RunFresh({"--headless", "--keys", "run.keys", "--dump-state", "200:rep200.json",
                           "--dump-state", "419:rep419.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(Read("rec200.json"), Read("rep200.json"));
    // A dump of frame 419 can exist only if the replay got that far on its own, so this also
    // covers the run length taken from the recording.
    EXPECT_EQ(Read("rec419.json"), Read("rep419.json"));
}

TEST_F(SoraRun, ADriftingReplayStopsAtTheFirstFrameThatDiffers) {
    Write("play.keys", kPlayStageOne);
    ASSERT_EQ(Run({"--headless", "--keys", "play.keys", "--frames", "300", "--record", "run.keys"}).exitCode, 0);
    std::string recording = Read("run.keys");
    size_t at = recording.find("check 120 ");
    // Without this stop, a missing check line would make the index below npos + 10, far outside
    // the text.
    ASSERT_NE(at, std::string::npos);
    std::string tampered = recording;
    // "check 120 " is 10 characters long, so this is the first digit of the hash. The replacement
    // is another hex digit: the script still parses and the fault shows only when frame 120 is
    // compared.
    char& digit = tampered[at + 10];
    digit = digit == '0' ? '1' : '0';
    Write("tampered.keys", tampered);
    Result result = Run({"--headless", "--keys", "tampered.keys"});
    // 3 is kept for a replay that drifts, apart from 2 for a script that cannot be read.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("replay desynchronised at frame 120"), std::string::npos) << result.err;

    // Another seed drifts at once.
    Result reseeded = Run({"--headless", "--keys", "run.keys", "--seed", "1"});
    EXPECT_EQ(reseeded.exitCode, 3);
    EXPECT_NE(reseeded.err.find("replay desynchronised at frame 0"), std::string::npos) << reseeded.err;
}

TEST_F(SoraRun, AReplayStartsFromItsOwnSaveAndLeavesThePlayersAlone) {
    // Recorded on a save where stage 1 is cleared: the stage select opens
    // with stage 2 available, and the run goes down to it.
    int32_t cleared[13] = {0, 1, 1, 0, 0, 0, 0, 3, -1, -1, -1, -1, 0};
    // The length has to be given: the first word is 0, so a string built from the pointer alone
    // would end at once and be empty.
    Write("save.sav", std::string(reinterpret_cast<const char*>(cleared), 52));
    Write("play.keys", "0 Z\n2 DOWN\n4 Z\n70-200 Z\n");
    ASSERT_EQ(Run({"--headless", "--keys", "play.keys", "--record", "run.keys",
                   "--dump-state", "150:rec.json"}).exitCode, 0);
    // The dumped SceneId is 3 for stage 2, against 1 for stage 1.
    EXPECT_NE(Read("rec.json").find("\"SceneId\": 3"), std::string::npos) << "stage 2 runs";

    // The player's save is now a fresh one; the replay still matches and
    // does not touch it.
    int32_t fresh[13] = {0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0};
    std::string freshBytes(reinterpret_cast<const char*>(fresh), 52);
    Write("save.sav", freshBytes);
    // Run and not RunFresh, because the player's save has to be there during the replay for the
    // last check to mean anything.
    Result replayed = Run({"--headless", "--keys", "run.keys", "--dump-state", "150:rep.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    // On the fresh save stage 2 is not available, so equal dumps show that the replay took its
    // start from the recording.
    EXPECT_EQ(Read("rec.json"), Read("rep.json"));
    EXPECT_EQ(Read("save.sav"), freshBytes);
}

TEST_F(SoraRun, HostileKeyScriptsEndWithAClearLineAndTheirExitCode) {
    fs::create_directories(Path("scripts.d"));
    std::string garbage;
    // Escape sequences and stray UTF-8 continuation bytes, none of them text.
    for (int i = 0; i < 4096; ++i) garbage += i % 3 == 0 ? '\x1b' : char(0x80 | (i * 7919 + 13) % 64);
    Write("garbage.keys", garbage);
    // Sixteen characters, but not hex digits: refused while reading, with exit code 2. The hash in
    // the next script is well formed and merely wrong, so that one runs and ends with 3.
    Write("badhash.keys", "0 Z\ncheck 0 zzzzzzzzzzzzzzzz\n");
    Write("wronghash.keys", "0 Z\ncheck 0 0123456789abcdef\n");
    // 2147483647 is the largest 32-bit int. Such ranges must be accepted without stepping through
    // them or overflowing past their end; --frames 3 then ends the run.
    Write("far.keys", "0-2147483647 Z\n1000-2147483647 X+LEFT\n");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--headless", "--keys", "scripts.d"}, 2, "cannot read the key script scripts.d: it is a directory"},
        {{"--headless", "--keys", "garbage.keys"}, 2, "garbage.keys:1: unknown entry '?"},
        {{"--headless", "--keys", "badhash.keys"}, 2, "badhash.keys:2: the hash 'zzzzzzzzzzzzzzzz' is not 16 hex digits"},
        {{"--headless", "--keys", "wronghash.keys"}, 3, "replay desynchronised at frame 0"},
        {{"--headless", "--keys", "far.keys", "--frames", "3"}, 0, ""},
    };
    for (const Case& c : cases) {
        Result result = RunFresh(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[2] << ": " << result.err;
        // The empty message of the last case is found in any text, so that case rests on its exit
        // code and the byte check below.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // One plain line: no control characters, no bytes that are not UTF-8.
        for (unsigned char byte : result.err) EXPECT_TRUE(byte == '\n' || (byte >= 32 && byte < 127)) << result.err;
    }
}

TEST_F(SoraRun, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    fs::create_directories(Path("taken.d"));
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--record", "missing/run.keys"}, "there is no directory"},
        {{"--record", "taken.d"}, "it is a directory"},
        {{"--screenshot", "1:missing/one.png"}, "one.png: there is no directory"},
        {{"--dump-state", "1:taken.d"}, "taken.d: it is a directory"},
    };
    for (const Case& c : cases) {
        // Two frames make frame 1 a valid target, so the refusal can come only from the path.
        std::vector<std::string> args = {"--headless", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result result = RunFresh(args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // RunFresh removed the save beforehand, so a save found here would come from this very
        // run.
        EXPECT_FALSE(fs::exists(Path("save.sav"))) << "the game did not start: " << c.message;
    }
}

TEST_F(SoraRun, ARecordingOverAnEmptySaveFileReplays) {
    Write("save.sav", "");
    Write("play.keys", kPlayStageOne);
    ASSERT_EQ(Run({"--headless", "--keys", "play.keys", "--frames", "200", "--record", "run.keys",
                   "--dump-state", "199:rec.json"}).exitCode, 0);
    // A save file without content is recorded differently from a missing one, which gives "save
    // none".
    EXPECT_NE(Read("run.keys").find("save empty\n"), std::string::npos) << Read("run.keys");
    // The save lying here now is the one the recording run left at its exit; the replay must still
    // start as if from the empty file.
    Result replayed = Run({"--headless", "--keys", "run.keys", "--dump-state", "199:rep.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(Read("rec.json"), Read("rep.json"));
}

TEST_F(SoraRun, AScreenshotOfTheQuitFrameSaysWhyItIsMissing) {
    Write("quit.keys", "0 DOWN\n2 Z\n");
    Result result = Run({"--headless", "--keys", "quit.keys", "--screenshot", "2:two.png"});
    EXPECT_EQ(result.exitCode, 1);
    // The script quits with Z on frame 2, the same frame the picture is asked for, so the report
    // can name the cause.
    EXPECT_NE(result.err.find("the game quit on frame 2, which is not presented"), std::string::npos) << result.err;
}

TEST_F(SoraRun, OutputsForFramesNeverReachedAreReported) {
    Write("short.keys", "0-9 UP\n");
    // The script ends on frame 9. Without --frames nothing is refused up front, as it is for a
    // dump beyond --frames; the missing output is reported after the run, with 1 instead of 2.
    Result result = Run({"--headless", "--keys", "short.keys", "--dump-state", "50:late.json"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("late.json"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("before frame 50"), std::string::npos) << result.err;
}

TEST_F(SoraRun, TheUserDirectoryKeepsTheSaveOutOfTheWorkingDirectory) {
    std::string data = Path("data").string();
    // The false only fills the place of withoutDisplay. The test does not create the data
    // directory, so the runner has to make data/sora before it can save.
    Result result = Run({"--headless", "--frames", "2", "--user-dir"}, false, data.c_str());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(Path("data") / "sora" / "save.sav").size(), 52u);
    EXPECT_FALSE(fs::exists(Path("save.sav")));
}

TEST_F(SoraRun, DefaultSettingsCanBeWrittenOut) {
    Result result = Run({"--default-settings"});
    EXPECT_EQ(result.exitCode, 0);
    // Two lines stand for the whole text here; the settings tests read the complete defaults back.
    EXPECT_NE(result.out.find("key.shot = Z"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("scale = fit"), std::string::npos) << result.out;
}

}  // namespace
