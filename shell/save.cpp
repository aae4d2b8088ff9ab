#include "shell/save.h"

#include <cstdint>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"

namespace {

constexpr int kSaveSlot = 0;
constexpr const char* kSaveName = "save.sav";
// The new record is written here first and then renamed over the save, so
// the save on disk always holds either the old or the new record whole.
constexpr const char* kSaveTemporaryName = "save.sav.new";
constexpr int kRecordBytes = 52;
constexpr int kWordCount = kRecordBytes / 4;

int32_t ReadWord(const unsigned char* bytes, int word) {
    const unsigned char* b = bytes + 4 * word;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

void WriteWord(unsigned char* bytes, int word, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char* b = bytes + 4 * word;
    b[0] = v & 255;
    b[1] = (v >> 8) & 255;
    b[2] = (v >> 16) & 255;
    b[3] = (v >> 24) & 255;
}

// Words 2 to 12 in file order: cleared[0..4], best[0..4], spare.
int32_t* ProgressWord(int word) {
    if (word < 7) return &SaveData.cleared[word - 2];
    if (word < 12) return &SaveData.best[word - 7];
    return &SaveData.spare;
}

void UseFreshRecord() {
    for (int32_t& cleared : SaveData.cleared) cleared = 0;
    for (int32_t& best : SaveData.best) best = -1;
    SaveData.spare = 0;
}

}  // namespace

void LoadSave() {
    // A shorter file leaves the rest zero; a longer one is read only as far
    // as its first 52 bytes.
    unsigned char bytes[kRecordBytes] = {};
    if (FileOpen(kSaveSlot, kSaveName, "rw") == 0) FileRead(kSaveSlot, bytes, kRecordBytes);
    if (ReadWord(bytes, 1) == 1) {
        for (int word = 2; word < kWordCount; ++word) *ProgressWord(word) = ReadWord(bytes, word);
        SaveData.firstLaunch = ReadWord(bytes, 0);
        SaveLoaded = 1;
    } else {
        UseFreshRecord();
        SaveLoaded = 0;
    }
    SaveData.marker = 1;
    FileClose(kSaveSlot);
}

SaveReport WriteSave() {
    unsigned char bytes[kRecordBytes];
    WriteWord(bytes, 0, 0);
    WriteWord(bytes, 1, 1);
    for (int word = 2; word < kWordCount; ++word) WriteWord(bytes, word, *ProgressWord(word));

    if (FileOpen(kSaveSlot, kSaveTemporaryName, "w") != 0) return SaveReport::NotOpened;
    bool written = FileWrite(kSaveSlot, bytes, kRecordBytes) == 0 && FileFlush(kSaveSlot) == 0;
    FileClose(kSaveSlot);
    if (!written || FileRename(kSaveTemporaryName, kSaveName) != 0) return SaveReport::NotWritten;
    return SaveReport::Written;
}

void DrawSaveReport(SaveReport report) {
    switch (report) {
        case SaveReport::NotOpened:
            DrawText(kSystemFont, 0, 0, "Failed to Open");
            break;
        case SaveReport::Written:
            DrawText(kSystemFont, 0, 16, "write succeed!");
            break;
        case SaveReport::NotWritten:
            DrawText(kSystemFont, 0, 16, "write failed");
            break;
    }
}
