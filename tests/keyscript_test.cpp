// The key-script format: what scripts mean, every malformed form with its
// line number, and recordings that read back as the frames they recorded.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "host/keyscript.h"

namespace {

// Parses the names as a one-line script for frame 0 and returns that frame's keys. The text must
// name at least one key, because a frame without keys is a parse error; callers that want no keys
// use 0 instead.
KeySet Keys(const char* text) {
    KeyScript script;
    std::string error;
    std::string line = std::string("0 ") + text;
    EXPECT_TRUE(ParseKeyScript(line, "keys", script, error)) << error;
    return script.KeysAt(0);
}

// Parses text that must be valid. A failure is recorded with the parser's message but does not
// stop the test, since gtest's ASSERT macros cannot be used in a function that returns a value.
KeyScript Parse(const std::string& text) {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, "test.keys", script, error)) << error;
    return script;
}

TEST(KeyScript, ReadsSeedFramesRangesCommentsAndBlankLines) {
    KeyScript script = Parse(
        "# a replay\n"
        "\n"
        "seed 12345            # the seed\n"
        "0 Z\n"
        "10-59 RIGHT+LSHIFT\r\n"
        "\t120\tesc  \n");
    ASSERT_TRUE(script.seed.has_value());
    EXPECT_EQ(*script.seed, 12345u);
    EXPECT_EQ(KeySetText(script.KeysAt(0)), "Z");
    // Frames that no line mentions hold nothing, and a range includes both its ends: 10 and 59 are
    // held, 9 and 60 are not.
    EXPECT_EQ(script.KeysAt(1), 0);
    EXPECT_EQ(script.KeysAt(9), 0);
    EXPECT_EQ(KeySetText(script.KeysAt(10)), "LSHIFT+RIGHT");
    EXPECT_EQ(KeySetText(script.KeysAt(59)), "LSHIFT+RIGHT");
    EXPECT_EQ(script.KeysAt(60), 0);
    EXPECT_EQ(KeySetText(script.KeysAt(120)), "ESC");
    EXPECT_EQ(script.LastFrame(), 120);
    EXPECT_FALSE(script.HasSaveLine());
}

TEST(KeyScript, KeyNamesAreCaseInsensitiveAndMapToTheGamesCodes) {
    EXPECT_EQ(Keys("z"), Keys("Z"));
    EXPECT_EQ(Keys("LShift+right"), Keys("LSHIFT+RIGHT"));
    bool down[238] = {};
    KeySetToCodes(Keys("ESC+L+LSHIFT+Z+X+UP+DOWN+LEFT+RIGHT"), down);
    int expected[] = {1, 38, 42, 44, 45, 200, 208, 203, 205};
    int count = 0;
    for (int code = 0; code < 238; ++code) count += down[code];
    // Nine codes down in total, together with each expected one being down, means that no other
    // code was set.
    EXPECT_EQ(count, 9);
    for (int code : expected) EXPECT_TRUE(down[code]) << code;
}

TEST(KeyScript, OverlappingRangesHoldAKeyWhileAnyLineHoldsIt) {
    const char* text =
        "5-20 Z\n"
        "10-30 Z+X\n"
        "10 UP\n"
        "25-25 Z\n"
        "0-3 LEFT\n"
        "2-8 LEFT\n";
    KeyScript script = Parse(text);
    EXPECT_EQ(KeySetText(script.KeysAt(4)), "LEFT");
    EXPECT_EQ(KeySetText(script.KeysAt(8)), "Z+LEFT");
    EXPECT_EQ(KeySetText(script.KeysAt(9)), "Z");
    EXPECT_EQ(KeySetText(script.KeysAt(10)), "Z+X+UP");
    EXPECT_EQ(KeySetText(script.KeysAt(21)), "Z+X");
    EXPECT_EQ(KeySetText(script.KeysAt(31)), "");
    // The streaming player agrees with a full scan on every frame.
    KeyScriptPlayer player(script);
    // The player is asked for frames in rising order. Going on to 39 also covers the frames after
    // the last range ends at 30.
    for (int64_t frame = 0; frame < 40; ++frame) {
        EXPECT_EQ(player.KeysAt(frame), script.KeysAt(frame)) << "frame " << frame;
    }
}

TEST(KeyScript, ChecksAreSortedAndFoundByFrame) {
    KeyScript script = Parse(
        "check 120 00000000000000FF\n"
        "check 0 0123456789abcdef\n"
        "check 60 FEDCBA9876543210\n");
    ASSERT_EQ(script.checks.size(), 3u);
    // The lines were given as 120, 0, 60 and must come out by rising frame, so the hash from the
    // first line ends up last.
    EXPECT_EQ(script.checks[0].frame, 0);
    EXPECT_EQ(script.checks[0].hash, 0x0123456789abcdefull);
    EXPECT_EQ(script.checks[2].hash, 0xffull);
    EXPECT_EQ(script.LastFrame(), 120);
    KeyScriptPlayer player(script);
    // A frame without a check gives null. Asking for 59 must not use up the check at 60, and
    // asking for 60 twice must find the same one both times.
    EXPECT_NE(player.CheckAt(0), nullptr);
    EXPECT_EQ(player.CheckAt(59), nullptr);
    ASSERT_NE(player.CheckAt(60), nullptr);
    EXPECT_EQ(player.CheckAt(60)->hash, 0xfedcba9876543210ull);
    EXPECT_EQ(player.CheckAt(119), nullptr);
    EXPECT_NE(player.CheckAt(120), nullptr);
}

TEST(KeyScript, SaveAndWatchLines) {
    KeyScript none = Parse("save none\n");
    EXPECT_TRUE(none.HasSaveLine());
    EXPECT_TRUE(none.saveAbsent);
    KeyScript bytes = Parse("save 00ff10\nwatch 300\n");
    ASSERT_TRUE(bytes.save.has_value());
    // Two hex digits make one byte, in the order written, and a leading zero byte is kept.
    EXPECT_EQ(*bytes.save, (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_EQ(bytes.watchFrame, 300);
}

struct Malformed {
    const char* text;
    int line;
    const char* message;  // a part of the message
};

// gtest finds this overload by argument lookup and uses it to show the parameter. Without it, a
// failure would show the struct's raw bytes, and the script text would not be readable.
void PrintTo(const Malformed& bad, std::ostream* out) { *out << testing::PrintToString(bad.text); }

class MalformedKeyScript : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedKeyScript, IsRejectedWithTheFileAndLine) {
    const Malformed& bad = GetParam();
    KeyScript script;
    std::string error;
    ASSERT_FALSE(ParseKeyScript(bad.text, "run.keys", script, error));
    // The error has to begin with the file name and line. Searching backwards from position 0 can
    // match only at the very start, so a result of 0 means the prefix is there.
    std::string where = "run.keys:" + std::to_string(bad.line) + ": ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, MalformedKeyScript,
    testing::Values(
        Malformed{"seed", 1, "expected 'seed NUMBER'"},
        Malformed{"seed 1 2", 1, "expected 'seed NUMBER'"},
        Malformed{"seed -1", 1, "not a number from 0 to 4294967295"},
        Malformed{"seed 4294967296", 1, "not a number from 0 to 4294967295"},
        Malformed{"seed 12abc", 1, "not a number"},
        Malformed{"# c\nseed 1\n\nseed 2", 4, "a second seed (the first is on line 2)"},
        Malformed{"0 Z\n10", 2, "frame 10 names no keys"},
        Malformed{"10 Z X", 1, "join keys with '+'"},
        Malformed{"10 SPACE", 1, "unknown key 'SPACE'"},
        Malformed{"10 Z+", 1, "an empty key name"},
        Malformed{"10 +Z", 1, "an empty key name"},
        Malformed{"10 Z++X", 1, "an empty key name"},
        Malformed{"10-5 Z", 1, "ends before it begins"},
        Malformed{"10- Z", 1, "'' is not a frame number"},
        Malformed{"-5 Z", 1, "is not a frame number"},
        Malformed{"1.5 Z", 1, "'1.5' is not a frame number"},
        Malformed{"5-6-7 Z", 1, "'6-7' is not a frame number"},
        Malformed{"99999999999 Z", 1, "beyond the last frame 2147483647"},
        Malformed{"jump 5", 1, "unknown entry 'jump'"},
        Malformed{"check 60", 1, "expected 'check FRAME HASH'"},
        Malformed{"check x 0123456789abcdef", 1, "'x' is not a frame number"},
        Malformed{"check 60 12345", 1, "not 16 hex digits"},
        Malformed{"check 60 0123456789abcdeg", 1, "not 16 hex digits"},
        Malformed{"check 60 0123456789abcdef\ncheck 60 0123456789abcdef", 2,
                  "a second check for frame 60"},
        Malformed{"check 5 0123456789abcdef\ncheck 60 0123456789abcdef\n0 Z\ncheck 60 0123456789abcdef", 4,
                  "a second check for frame 60 (the first is on line 2)"},
        Malformed{"save", 1, "expected 'save none' or 'save HEXBYTES'"},
        Malformed{"save 0", 1, "pairs of hex digits"},
        Malformed{"save zz", 1, "not hex digits"},
        Malformed{"save none\nsave none", 2, "a second save line"},
        Malformed{"watch", 1, "expected 'watch FRAME'"},
        Malformed{"watch 1\nwatch 2", 2, "a second watch line"},
        Malformed{"0 Z\n\x01\x02\x03 Z", 2, "unknown entry '"},
        // Bytes that are not text show as '?', long words are cut at a whole
        // character, so the message stays one readable line.
        Malformed{"\xff\xfe\x1b[2J 5", 1, "unknown entry '?" "?" "?[2J'"},
        // C1 controls too: some terminals take U+009B as ESC [.
        Malformed{"\xc2\x9b" "2J\xc2\x85 5", 1, "unknown entry '?2J?'"},
        Malformed{"0 \xe3\x81\x82\xe3\x81", 1, "unknown key '\xe3\x81\x82?" "?'"},
        Malformed{"0 ああああああああああああああああああああ", 1, "unknown key 'ああああああああああああああ...'"},
        Malformed{"00000000000000000000000000000000000000000000000000000000000000000000000000000000", 1,
                  "frame 0000000000000000000000000000000000000000... names no keys"}));

TEST(KeyScript, BinaryDataIsNotAScript) {
    std::string text("0 Z\n\0\0\0", 7);
    KeyScript script;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(text, "blob", script, error));
    EXPECT_EQ(error, "blob:2: not a text line (binary data)");
}

TEST(KeyScript, AFileThatCannotBeReadIsNamed) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(LoadKeyScript("/nonexistent/dir/run.keys", script, error));
    EXPECT_NE(error.find("/nonexistent/dir/run.keys"), std::string::npos) << error;
}

TEST(KeyScript, DirectoriesAndHugeFilesAreNoScripts) {
    // The process id keeps test processes running at the same time out of each other's directory.
    std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                      ("keyscript_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    KeyScript script;
    std::string error;
    // A directory reads like an empty file, which would run as an empty script.
    EXPECT_FALSE(LoadKeyScript(directory.string(), script, error));
    EXPECT_NE(error.find(directory.string() + ": it is a directory"), std::string::npos) << error;
    std::filesystem::path huge = directory / "huge.keys";
    {
        // The inner block closes the stream, which flushes the file to disk before it is loaded.
        std::ofstream file(huge, std::ios::binary);
        std::string lines;
        for (int frame = 0; lines.size() < (size_t(1) << 20); ++frame) lines += std::to_string(frame) + " Z\n";
        // Repeats a block of at least 1 MiB until more than kMaxScriptBytes is written. Each line
        // is well formed by itself, so the expected refusal is about size and not about syntax.
        for (size_t written = 0; written <= kMaxScriptBytes; written += lines.size()) file << lines;
    }
    EXPECT_FALSE(LoadKeyScript(huge.string(), script, error));
    EXPECT_NE(error.find("too large for a key script"), std::string::npos) << error;
    std::filesystem::remove_all(directory);
}

TEST(KeyScript, ALineOfMillionsOfWordsIsRefusedInLittleMemory) {
    // 24 MB of "Z Z Z ...": a list of every word would take hundreds of MB.
    std::string line = "0";
    line.reserve(size_t(24) << 20);
    while (line.size() < (size_t(24) << 20)) line += " Z";
    long pages = 0;
    // The first number in statm is the process's whole address space in pages. It is read after
    // the long line is built, so the line's own memory is already counted.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
    rlimit ceiling = previous;
    // Allows 64 MiB on top of what is mapped now. Only the soft limit is lowered, because an
    // unprivileged process may raise it again up to the hard one.
    ceiling.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &ceiling), 0);
    KeyScript script;
    std::string error;
    // Starts as true so that running out of memory, which skips the assignment, still fails the
    // expectation below.
    bool parsed = true;
    try {
        parsed = ParseKeyScript(line, "wide.keys", script, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    // Restored before the expectations, so that gtest has memory to report a failure.
    setrlimit(RLIMIT_AS, &previous);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, "wide.keys:1: unexpected 'Z' (join keys with '+', as in Z+LSHIFT)");
}

TEST(KeyScript, ThousandsOfChecksAndAByteOrderMark) {
    std::string text = "\xEF\xBB\xBFseed 5\n";
    // Writes 100000 checks in falling order, the reverse of how they must be stored. Comparing
    // each new check with all earlier ones would take about five billion steps, so the search for
    // duplicates and the sorting both have to scale.
    for (int frame = 200000; frame > 0; frame -= 2) text += "check " + std::to_string(frame) + " 0123456789abcdef\n";
    KeyScript script = Parse(text);
    // The seed is on the same line as the byte order mark, so it is read only if the mark is
    // skipped.
    EXPECT_EQ(script.seed, 5u);
    ASSERT_EQ(script.checks.size(), 100000u);
    EXPECT_EQ(script.checks.front().frame, 2);
    EXPECT_EQ(script.checks.back().frame, 200000);
}

TEST(KeyRecorder, WritesRunsOfKeySetsThatReadBackFrameForFrame) {
    // Keys per frame, with gaps, repeats and changes between non-empty sets.
    const char* frames[] = {"Z", "Z", "Z", "", "", "Z+X", "X", "X", "", "UP", "UP+LSHIFT", "UP"};
    KeyRecorder recorder;
    // This seed is above the largest signed 32-bit number, so it survives only if it is written
    // and read as unsigned.
    recorder.SetSeed(4000000000u);
    recorder.SetSave(std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0});
    for (int frame = 0; frame < 12; ++frame) {
        KeySet keys = frames[frame][0] ? Keys(frames[frame]) : 0;
        recorder.Frame(frame, keys);
        // Checks fall on frames 0, 5 and 10, with hashes built from the frame: frame 5 gives
        // 0x1005.
        if (frame % 5 == 0) recorder.Check(frame, 0x1000u + uint64_t(frame));
    }
    // Frame 11 is the last to be written, and 7 must come back as the watch frame.
    std::string text = recorder.Text(11, 7, "12 frames");
    KeyScript script = Parse(text);
    ASSERT_TRUE(script.seed.has_value());
    EXPECT_EQ(*script.seed, 4000000000u);
    ASSERT_TRUE(script.save.has_value());
    EXPECT_EQ(script.save->size(), 8u);
    EXPECT_EQ(script.watchFrame, 7);
    for (int frame = 0; frame < 12; ++frame) {
        // Compares every frame, the empty ones included, so a run that is one frame too long or
        // too short shows up even when the number of lines is right.
        EXPECT_EQ(KeySetText(script.KeysAt(frame)), KeySetText(frames[frame][0] ? Keys(frames[frame]) : 0))
            << "frame " << frame << "\n" << text;
    }
    ASSERT_EQ(script.checks.size(), 3u);
    EXPECT_EQ(script.checks[1].frame, 5);
    EXPECT_EQ(script.checks[1].hash, 0x1005u);
    // One line per run: Z (0-2), Z+X, X (6-7), UP, UP+LSHIFT, UP.
    EXPECT_EQ(script.ranges.size(), 6u) << text;
    EXPECT_NE(text.find("0-2 Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("6-7 X\n"), std::string::npos) << text;
}

TEST(KeyRecorder, AnEmptySaveFileIsRecordedAsOne) {
    // A save.sav of no bytes is not "none": the replay must start from an
    // empty file too, and the recording must read back at all.
    KeyRecorder recorder;
    recorder.SetSave(std::vector<uint8_t>{});
    recorder.Frame(0, Keys("Z"));
    std::string text = recorder.Text(0);
    EXPECT_NE(text.find("save empty\n"), std::string::npos) << text;
    KeyScript script = Parse(text);
    ASSERT_TRUE(script.save.has_value());
    EXPECT_TRUE(script.save->empty());
    // An empty save and no save are separate states: here the optional holds a vector of no bytes,
    // and the absent flag stays off.
    EXPECT_FALSE(script.saveAbsent);
}

TEST(KeyRecorder, CutsTheRecordingAtTheLastFrameAsked) {
    KeyRecorder recorder;
    // All 100 frames hold the same key and so form a single run, which has to be shortened to end
    // at 49 instead of being kept whole or dropped.
    for (int frame = 0; frame < 100; ++frame) recorder.Frame(frame, Keys("Z"));
    recorder.Check(60, 1);
    KeyScript script = Parse(recorder.Text(49));
    EXPECT_EQ(script.LastFrame(), 49);
    // The check at frame 60 lies after the cut and must go as well; otherwise it would make the
    // last frame 60.
    EXPECT_TRUE(script.checks.empty());
    // SetSave was never called, and the recording says so outright, as a script that starts with
    // no save.
    EXPECT_TRUE(script.saveAbsent);
}

}  // namespace
