// "save.sav" is whatever lies on disk: any bytes must load as the record they
// hold (second word 1) or as the fresh record, and the title and the stage
// select must show either without a fault. Each input becomes save.sav in a
// private working directory; the kit runs headless with the game's own
// pictures and fonts, and the game draws every frame. The record written back
// must be 52 bytes that load as the same record.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game.h"
#include "shell/save.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecordBytes = 52;
constexpr int kStageEntries = 6;  // five stages and the way back to the title
constexpr uint32_t kSeed = 12345;

std::string gScratch;
GameState gStarted;  // the game as GameInit left it, with no save.sav

int32_t Word(const unsigned char* bytes, int word) {
    const unsigned char* b = bytes + 4 * word;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// The record a load must give: the first 52 bytes, missing ones taken as 0.
SaveRecord ExpectedRecord(const uint8_t* data, size_t size, bool& accepted) {
    unsigned char bytes[kRecordBytes] = {};
    if (size > 0) std::memcpy(bytes, data, size < kRecordBytes ? size : kRecordBytes);
    SaveRecord record{};
    record.marker = 1;
    accepted = Word(bytes, 1) == 1;
    if (!accepted) {
        for (int32_t& best : record.best) best = -1;
        return record;
    }
    record.firstLaunch = Word(bytes, 0);
    for (int i = 0; i < 5; ++i) record.cleared[i] = Word(bytes, 2 + i);
    for (int i = 0; i < 5; ++i) record.best[i] = Word(bytes, 7 + i);
    record.spare = Word(bytes, 12);
    return record;
}

void WriteSaveFile(const uint8_t* data, size_t size) {
    std::ofstream file("save.sav", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    FUZZ_REQUIRE(file.good());
}

std::vector<unsigned char> ReadSaveFile() {
    std::ifstream file("save.sav", std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One frame as the runner plays it: a keyboard refresh, then the game's frame.
void Frame(std::initializer_list<int> codes = {}) {
    bool down[kKeyCodeCount] = {};
    for (int code : codes) down[code] = true;
    KitRefreshKeys(down);
    GameFrame();
}

// Two refreshes with every key up: no press carries over from the last input.
void ReleaseKeys() {
    bool down[kKeyCodeCount] = {};
    KitRefreshKeys(down);
    KitRefreshKeys(down);
}

// Stage 1 and the way back are always open; stage k + 1 once stage k's
// cleared word is exactly 1.
bool EntryOpen(const SaveRecord& record, int entry) {
    return entry == 0 || entry == kStageEntries - 1 || record.cleared[entry - 1] == 1;
}

// The title with its greeting, then the stage select with its entries and
// clear stamps, drawn into the pixels; then every entry in turn under the
// cursor and Z on each, which starts the launch flash on the open entries
// only. All but that one frame run the game's drawing without touching the
// pixels: software-rendering a frame of these full-screen pictures costs
// milliseconds, and each input must stay fast.
void VisitScreens(const SaveRecord& record) {
    KitSetRasterise(false);
    Frame();
    Frame({kKeyZ});
    FUZZ_REQUIRE(SceneId == kSceneStageSelect);
    KitSetRasterise(true);
    Frame();  // Z let go, so that the next press counts
    KitSetRasterise(false);
    for (int entry = 0; entry < kStageEntries; ++entry) {
        FUZZ_REQUIRE(MenuCursor == entry);
        Frame({kKeyZ});
        FUZZ_REQUIRE((LaunchFade != 0) == EntryOpen(record, entry));
        LaunchFade = 0;  // back to choosing, as if the flash had never begun
        Frame({kKeyDown});
    }
    FUZZ_REQUIRE(MenuCursor == 0 && SceneId == kSceneStageSelect);
}

void RemoveScratch() {
    std::error_code ignored;
    if (!gScratch.empty()) fs::remove_all(gScratch, ignored);
}

// A private directory on a RAM disk where there is one, as each input is
// written and saved there with an fsync. It is the working directory only
// while the game runs, so libFuzzer's own relative paths (the corpus, the
// crash files) keep meaning what they meant on the command line.
int gHome = -1;
int gScratchDirectory = -1;

void MakeScratch() {
    const char* base = std::getenv("TMPDIR");
    std::string root = base && base[0] == '/' ? base : fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = root + "/sora-save-fuzz-XXXXXX";
    FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
    gScratch = pattern;
    std::atexit(RemoveScratch);
    gHome = open(".", O_RDONLY | O_DIRECTORY);
    gScratchDirectory = open(gScratch.c_str(), O_RDONLY | O_DIRECTORY);
    FUZZ_REQUIRE(gHome >= 0 && gScratchDirectory >= 0);
}

void EnterScratch() { FUZZ_REQUIRE(fchdir(gScratchDirectory) == 0); }
void LeaveScratch() { FUZZ_REQUIRE(fchdir(gHome) == 0); }

// A finding aborts while the scratch directory is the working directory, so
// crash files go where the run began unless the command line says otherwise.
void NameArtifactDirectory(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        std::string_view arg = (*argv)[i];
        if (arg.rfind("-artifact_prefix=", 0) == 0 || arg.rfind("-exact_artifact_path=", 0) == 0) return;
    }
    static std::string prefix = "-artifact_prefix=" + fs::current_path().string() + "/";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(prefix.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

void LoadShowAndSave(const uint8_t* data, size_t size) {
    WriteSaveFile(data, size);
    ReleaseKeys();
    Game = gStarted;
    SaveData = SaveRecord{};
    SeedRandom(kSeed);
    LoadSave();

    bool accepted = false;
    SaveRecord expected = ExpectedRecord(data, size, accepted);
    FUZZ_REQUIRE(SaveData == expected);
    FUZZ_REQUIRE(SaveLoaded == (accepted ? 1 : 0));

    VisitScreens(expected);
    FUZZ_REQUIRE(SaveData == expected);  // the menus never change the record

    FUZZ_REQUIRE(WriteSave() == SaveReport::Written);
    std::vector<unsigned char> written = ReadSaveFile();
    FUZZ_REQUIRE(written.size() == size_t(kRecordBytes));
    FUZZ_REQUIRE(Word(written.data(), 0) == 0 && Word(written.data(), 1) == 1);

    // The written record loads back whole; the greeting word is always
    // written as 0.
    SaveRecord reloaded = expected;
    reloaded.firstLaunch = 0;
    SaveData = SaveRecord{};
    LoadSave();
    FUZZ_REQUIRE(SaveData == reloaded);
    FUZZ_REQUIRE(SaveLoaded == 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    NameArtifactDirectory(argc, argv);
    MakeScratch();
    EnterScratch();
    // The one drawn frame of each input goes through SDL's renderer: the
    // kit's own rasteriser, built here with the fuzzer's instrumentation,
    // takes some 25 times as long, and the inputs are what is fuzzed, not
    // the drawing (the kit's pixel tests hold the rasteriser).
    setenv("SORA_KIT_RASTERISER", "sdl", 0);
    KitPreloadImages();
    if (!KitTestingStartHeadless()) {
        std::fprintf(stderr, "save_fuzz: the headless kit did not start\n");
        std::exit(1);
    }
    GameInit();
    gStarted = Game;
    // The kit's picture workers are joined before the process's globals go.
    std::atexit(KitTestingStop);
    LeaveScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratch();
    LoadShowAndSave(data, size);
    LeaveScratch();
    return 0;
}
