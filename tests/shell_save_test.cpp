// The save file: its 52 bytes after a write, what a load accepts, and that a
// save that cannot be written never loses the record already on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/game_state.h"
#include "shell/save.h"
#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<int32_t>;

// Each test runs in its own empty working directory, where the game keeps
// "save.sav".
class SaveFileTest : public ScratchDirectoryTest {
protected:
    SaveFileTest() : ScratchDirectoryTest("sora-save-test") {}
    void SetUp() override {
        scratch_.Enter();
        Game = GameState{};
    }

    static void WriteFile(const Words& words, size_t byteCount) {
        std::vector<unsigned char> bytes(byteCount, 0);
        for (size_t i = 0; i < words.size() && 4 * i < byteCount; ++i) {
            auto v = static_cast<uint32_t>(words[i]);
            for (size_t b = 0; b < 4 && 4 * i + b < byteCount; ++b) bytes[4 * i + b] = static_cast<unsigned char>(v >> (8 * b));
        }
        std::ofstream("save.sav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void WriteFile(const Words& words) { WriteFile(words, 4 * words.size()); }

    static Words ReadFile() {
        std::ifstream file("save.sav", std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        Words words;
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            words.push_back(int32_t(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 |
                                    uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24));
        }
        EXPECT_EQ(bytes.size(), 52u);
        return words;
    }

    static Words Progress() {
        Words words(SaveData.cleared, SaveData.cleared + 5);
        words.insert(words.end(), SaveData.best, SaveData.best + 5);
        words.push_back(SaveData.spare);
        return words;
    }
};

const Words kFreshProgress = {0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0};

TEST_F(SaveFileTest, AFirstStartWritesTheFreshRecord) {
    LoadSave();
    EXPECT_EQ(SaveLoaded, 0);
    EXPECT_EQ(Progress(), kFreshProgress);
    EXPECT_FALSE(fs::exists("save.sav"));
    EXPECT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile(), (Words{0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}));
}

TEST_F(SaveFileTest, ProgressSurvivesAWriteAndALoad) {
    LoadSave();
    SaveData.cleared[0] = 1;
    SaveData.best[0] = 2;
    SaveData.spare = 77;  // reserved, carried through unchanged
    ASSERT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile(), (Words{0, 1, 1, 0, 0, 0, 0, 2, -1, -1, -1, -1, 77}));

    Game = GameState{};
    LoadSave();
    EXPECT_EQ(SaveLoaded, 1);
    EXPECT_EQ(SaveData.firstLaunch, 0);
    EXPECT_EQ(Progress(), (Words{1, 0, 0, 0, 0, 2, -1, -1, -1, -1, 77}));
}

TEST_F(SaveFileTest, TheFirstLaunchWordIsReadButAlwaysWrittenAsZero) {
    WriteFile({1, 1, 1, 1, 0, 0, 0, 10, 3, -1, -1, -1, 0});
    LoadSave();
    EXPECT_EQ(SaveLoaded, 1);
    EXPECT_EQ(SaveData.firstLaunch, 1);
    ASSERT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile(), (Words{0, 1, 1, 1, 0, 0, 0, 10, 3, -1, -1, -1, 0}));
}

// What a load makes of files of every shape: the marker word decides, and the
// bytes a short file lacks count as zero.
TEST_F(SaveFileTest, LoadAcceptsARecordOnlyByItsMarker) {
    struct Case {
        const char* what;
        Words words;
        size_t bytes;
        int loaded;
        Words progress;
    } cases[] = {
        {"empty file", {}, 0, 0, kFreshProgress},
        {"marker not 1", {0, 7, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}, 52, 0, kFreshProgress},
        {"garbage", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 52, 0, kFreshProgress},
        {"short: stops after stage 1's flag", {0, 1, 1}, 12, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"short: cut inside a word", {0, 1, 0x01010101}, 9, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"long: only the first 52 bytes count",
         {0, 1, 1, 1, 0, 0, 0, 10, 2, -1, -1, -1, 5, 99, 99},
         60,
         1,
         {1, 1, 0, 0, 0, 10, 2, -1, -1, -1, 5}},
        {"no range checks", {0, 1, 2, -3, 1, 1, 1, 77, 0, 0, 0, 0, 0}, 52, 1,
         {2, -3, 1, 1, 1, 77, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.words, c.bytes);
        Game = GameState{};
        LoadSave();
        EXPECT_EQ(SaveLoaded, c.loaded);
        EXPECT_EQ(Progress(), c.progress);
        EXPECT_EQ(fs::file_size("save.sav"), c.bytes) << "a load never changes the file";
    }
}

// Whatever stops a save, the record already on disk stays whole and the
// report says what went wrong.
TEST_F(SaveFileTest, AFailedSaveKeepsTheOldRecord) {
    const Words old = {0, 1, 1, 1, 1, 0, 0, 3, 2, 10, -1, -1, 0};
    LoadSave();
    SaveData.cleared[4] = 1;

    WriteFile(old);
    fs::create_directory("save.sav.new");  // the new record cannot be created
    EXPECT_EQ(WriteSave(), SaveReport::NotOpened);
    EXPECT_EQ(ReadFile(), old);
    fs::remove("save.sav.new");

    // Made read-only by the player: by its mode bits, for root as well.
    fs::permissions("save.sav", fs::perms(0444));
    EXPECT_EQ(WriteSave(), SaveReport::NotWritten);
    EXPECT_EQ(ReadFile(), old);
    EXPECT_FALSE(fs::exists("save.sav.new")) << "the new record is not left behind";
    fs::permissions("save.sav", fs::perms(0644));

    EXPECT_EQ(SaveData.cleared[4], 1) << "the progress in memory is kept";
    EXPECT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile()[6], 1);
}

// Whatever is found at the new record's name is unlinked, never written
// through: a link to another file, or a second name of one.
TEST_F(SaveFileTest, ALinkAtTheNewRecordsNameIsReplacedNotFollowed) {
    for (bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        std::ofstream("precious") << "the player's own file";
        if (symbolic) {
            fs::create_symlink("precious", "save.sav.new");
        } else {
            fs::create_hard_link("precious", "save.sav.new");
        }
        LoadSave();
        ASSERT_EQ(WriteSave(), SaveReport::Written);
        EXPECT_EQ(ReadFile(), (Words{0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}));
        EXPECT_EQ(::ReadFile("precious"), "the player's own file");
        EXPECT_FALSE(fs::exists(fs::symlink_status("save.sav.new")));
        fs::remove("save.sav");
    }
}

// Another copy of the game on the same save: what it has put on disk since
// this copy loaded (or last wrote) is kept field by field, while a copy alone
// on its save writes exactly its own record.
TEST_F(SaveFileTest, TwoCopiesOnOneSaveNeverTakeAwayEachOthersProgress) {
    struct Case {
        const char* what;
        Words loaded;  // on disk when this copy started
        Words other;   // written by another copy meanwhile; empty: nobody did
        Words mine;    // this copy's progress when it saves
        Words saved;
    } cases[] = {
        {"alone: a clear without a miss stores 10 over a larger record",
         {0, 1, 1, 0, 0, 0, 0, 12, -1, -1, -1, -1, 0}, {},
         {1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0}, {0, 1, 1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0}},
        {"the other cleared three stages, this copy nothing",
         {0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}, {0, 1, 1, 1, 1, 0, 0, 2, 10, 1, -1, -1, 0},
         {0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}, {0, 1, 1, 1, 1, 0, 0, 2, 10, 1, -1, -1, 0}},
        {"each cleared other stages",
         {0, 1, 1, 0, 0, 0, 0, 3, -1, -1, -1, -1, 0}, {0, 1, 1, 1, 0, 0, 0, 3, 2, -1, -1, -1, 0},
         {1, 0, 1, 0, 0, 3, -1, 4, -1, -1, 0}, {0, 1, 1, 1, 1, 0, 0, 3, 2, 4, -1, -1, 0}},
        {"both cleared the same stage: the better record stays",
         {0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0}, {0, 1, 1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0},
         {1, 0, 0, 0, 0, 2, -1, -1, -1, -1, 0}, {0, 1, 1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0}},
        {"the other started from no save at all",
         {}, {0, 1, 0, 0, 0, 1, 0, -1, -1, -1, -1, 3, 0},
         {1, 0, 0, 0, 0, 1, -1, -1, -1, -1, 0}, {0, 1, 1, 0, 0, 1, 0, 1, -1, -1, -1, 3, 0}},
        {"the save made unreadable meanwhile: this copy's record",
         {0, 1, 1, 0, 0, 0, 0, 3, -1, -1, -1, -1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 0, 0, 0, 3, 5, -1, -1, -1, 0}, {0, 1, 1, 1, 0, 0, 0, 3, 5, -1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("save.sav");
        if (!c.loaded.empty()) WriteFile(c.loaded);
        Game = GameState{};
        LoadSave();
        if (!c.other.empty()) WriteFile(c.other);
        for (int i = 0; i < 5; ++i) {
            SaveData.cleared[i] = c.mine[size_t(i)];
            SaveData.best[i] = c.mine[size_t(5 + i)];
        }
        SaveData.spare = c.mine[10];
        ASSERT_EQ(WriteSave(), SaveReport::Written);
        EXPECT_EQ(ReadFile(), c.saved);
        EXPECT_EQ(Progress(), c.mine) << "the progress in memory is this copy's own";
    }
}

// After a merge the other copy's progress stays on disk through every later
// save of this one, and this copy's later clears are added to it.
TEST_F(SaveFileTest, AMergedRecordKeepsTheOtherCopysProgressInLaterSaves) {
    LoadSave();
    WriteFile({0, 1, 1, 1, 0, 0, 0, 2, 3, -1, -1, -1, 0});  // the other copy
    ASSERT_EQ(WriteSave(), SaveReport::Written);
    ASSERT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile(), (Words{0, 1, 1, 1, 0, 0, 0, 2, 3, -1, -1, -1, 0}));
    SaveData.cleared[2] = 1;
    SaveData.best[2] = 10;
    ASSERT_EQ(WriteSave(), SaveReport::Written);
    EXPECT_EQ(ReadFile(), (Words{0, 1, 1, 1, 1, 0, 0, 2, 3, 10, -1, -1, 0}));
}

}  // namespace
