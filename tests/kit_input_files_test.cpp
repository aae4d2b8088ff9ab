// Key counters, file slots and the calendar time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"

namespace {

// ---- Keys ----

class KitKeys : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body but still run TearDown, so no key test
    // goes on with a kit that did not start.
    void SetUp() override { ASSERT_TRUE(KitTestingStartHeadless()); }
    void TearDown() override { KitTestingStop(); }

    // One keyboard refresh with only `code` down (or nothing when negative).
    static void Refresh(int code) {
        // The empty initialiser clears every entry, so a negative code hands over a keyboard with
        // no key down.
        bool down[kKeyCodeCount] = {};
        if (code >= 0) down[code] = true;
        KitRefreshKeys(down);
    }
};

TEST_F(KitKeys, PressHeldThreeFramesCountsThenShowsTheRelease) {
    // Three refreshes with the key down count 1, 2, 3; the first refresh with it up gives -1 for
    // that frame alone, then the count rests at 0.
    const int expected[] = {1, 2, 3, -1, 0, 0};
    const bool held[] = {true, true, true, false, false, false};
    for (int frame = 0; frame < 6; ++frame) {
        Refresh(held[frame] ? kKeyZ : -1);
        EXPECT_EQ(GetKeyCount(kKeyZ), expected[frame]) << "frame " << frame;
        EXPECT_EQ(GetKeyCount(kKeyX), 0);
    }
}

TEST_F(KitKeys, PressRightAfterAReleaseStartsAtOne) {
    Refresh(kKeyZ);
    Refresh(-1);
    EXPECT_EQ(GetKeyCount(kKeyZ), -1);
    // Only one refresh lies between the two presses, so the count has to go from -1 straight to 1
    // without a frame at 0.
    Refresh(kKeyZ);
    EXPECT_EQ(GetKeyCount(kKeyZ), 1);
}

TEST_F(KitKeys, CounterStopsAtTheLargestValue) {
    // Seeding the counter one below the limit reaches INT_MAX in a single refresh; the next must
    // hold it there, as one more step would overflow the int.
    KitTestingSetKeyCounter(kKeyZ, INT_MAX - 1);
    Refresh(kKeyZ);
    EXPECT_EQ(GetKeyCount(kKeyZ), INT_MAX);
    Refresh(kKeyZ);
    EXPECT_EQ(GetKeyCount(kKeyZ), INT_MAX);
    Refresh(-1);
    EXPECT_EQ(GetKeyCount(kKeyZ), -1);
}

TEST_F(KitKeys, CodesOutsideTheKeyboardReadZero) {
    bool down[kKeyCodeCount];
    // With every entry down, a zero below cannot come from a key that is up: 237 still counts, 238
    // already reads 0.
    for (bool& d : down) d = true;
    KitRefreshKeys(down);
    EXPECT_EQ(GetKeyCount(237), 1);
    for (int code : {238, 255, 100000, -1, INT_MIN}) EXPECT_EQ(GetKeyCount(code), 0) << code;
}

// ---- Files ----

class KitFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("kit_files_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        // Closing all sixteen slots keeps an open file from carrying over into the next test; the
        // nonzero result for an empty slot is ignored.
        for (int slot = 0; slot < 16; ++slot) FileClose(slot);
        // Step out before the removal, so the process is not left in a directory that no longer
        // exists.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }
    static void WriteBytes(const char* name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the kit opens it.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    std::filesystem::path directory_, previous_;
};

TEST_F(KitFiles, ReadModeNeverCreatesAFile) {
    EXPECT_NE(FileOpen(0, "missing.sav", "rw"), 0);
    EXPECT_FALSE(std::filesystem::exists("missing.sav"));
    // Nor does it take a directory for a file of no bytes.
    std::filesystem::create_directory("folder.sav");
    EXPECT_NE(FileOpen(0, "folder.sav", "rw"), 0);
    EXPECT_NE(FileOpen(0, "folder.sav", "w"), 0);
    // Both failed opens must leave the slot empty: closing it fails, and a read returns 0 without
    // touching the buffer.
    EXPECT_NE(FileClose(0), 0);
    char buffer[4] = {1, 2, 3, 4};
    EXPECT_EQ(FileRead(0, buffer, 4), 0);
    EXPECT_EQ(buffer[0], 1);
}

TEST_F(KitFiles, WriteModeCreatesOrEmptiesTheFile) {
    ASSERT_EQ(FileOpen(1, "new.sav", "w"), 0);
    ASSERT_EQ(FileClose(1), 0);
    ASSERT_TRUE(std::filesystem::exists("new.sav"));
    EXPECT_EQ(std::filesystem::file_size("new.sav"), 0u);

    // These 17 bytes are longer than the 3 written next, so a final size of 3 proves that opening
    // emptied the file.
    WriteBytes("old.sav", "previous contents");
    ASSERT_EQ(FileOpen(1, "old.sav", "w"), 0);
    EXPECT_EQ(FileWrite(1, "abc", 3), 0);
    ASSERT_EQ(FileClose(1), 0);
    EXPECT_EQ(std::filesystem::file_size("old.sav"), 3u);
}

TEST_F(KitFiles, ShortReadLeavesTheRestOfTheBuffer) {
    WriteBytes("short.sav", "12345");
    ASSERT_EQ(FileOpen(2, "short.sav", "rw"), 0);
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // Starts at a value no read returns, which shows that the count is really stored, also when it
    // is 0 at the end of the file.
    int count = -1;
    EXPECT_EQ(FileRead(2, buffer, 8, &count), 5);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(buffer, 8), "12345###");
    EXPECT_EQ(FileRead(2, buffer, 8, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FileRead(2, buffer, 8), 0);  // the count pointer is optional
}

TEST_F(KitFiles, SlotRulesAndFailures) {
    WriteBytes("a.sav", "AAAA");
    WriteBytes("b.sav", "BBBB");
    EXPECT_NE(FileOpen(16, "a.sav", "rw"), 0);
    EXPECT_NE(FileOpen(-1, "a.sav", "rw"), 0);
    EXPECT_NE(FileOpen(3, "a.sav", "r+"), 0);
    EXPECT_NE(FileClose(3), 0);  // nothing open
    ASSERT_EQ(FileOpen(3, "a.sav", "rw"), 0);
    EXPECT_NE(FileWrite(3, "x", 1), 0);  // open for reading only
    // Opening again in the same slot closes the first file.
    ASSERT_EQ(FileOpen(3, "b.sav", "rw"), 0);
    char buffer[4];
    EXPECT_EQ(FileRead(3, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "BBBB");
    EXPECT_EQ(FileClose(3), 0);
    EXPECT_NE(FileClose(3), 0);
    EXPECT_NE(FileWrite(3, "x", 1), 0);
    // Slot 15 is within range but was not opened, so these two calls fail for want of a file,
    // unlike slot 16 above.
    EXPECT_NE(FileWrite(15, "x", 1), 0);
    EXPECT_NE(FileFlush(15), 0);
}

TEST_F(KitFiles, FlushAndRenameReplaceAFileInOneStep) {
    WriteBytes("save.sav", "old");
    ASSERT_EQ(FileOpen(4, "save.sav.tmp", "w"), 0);
    ASSERT_EQ(FileWrite(4, "new bytes", 9), 0);
    EXPECT_EQ(FileFlush(4), 0);
    ASSERT_EQ(FileClose(4), 0);
    // The target already exists and must be replaced; the new bytes were flushed and closed under
    // the temporary name first.
    EXPECT_EQ(FileRename("save.sav.tmp", "save.sav"), 0);
    EXPECT_FALSE(std::filesystem::exists("save.sav.tmp"));
    std::ifstream file("save.sav", std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "new bytes");
    EXPECT_NE(FileRename("no-such-file", "save.sav"), 0);
}

TEST(KitCalendar, ReplacedTimeIsReported) {
    uint32_t now = GetCalendarTime();
    EXPECT_GT(now, 1600000000u);
    KitSetCalendarTime(12345);
    EXPECT_EQ(GetCalendarTime(), 12345u);
}

}  // namespace
