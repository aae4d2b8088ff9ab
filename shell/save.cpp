#include "shell/save.h"

#include <algorithm>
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
constexpr int kFirstProgressWord = 2;
constexpr int kFirstBestWord = 7;
constexpr int kSpareWord = 12;

int32_t ReadWord(const unsigned char* bytes, int word) {
    const unsigned char* b = bytes + 4 * word;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

void WriteWord(unsigned char* bytes, int word, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char* b = bytes + 4 * word;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Words 2 to 12 in file order: cleared[0..4], best[0..4], spare.
int32_t* ProgressWord(int word) {
    if (word < kFirstBestWord) return &SaveData.cleared[word - kFirstProgressWord];
    if (word < kSpareWord) return &SaveData.best[word - kFirstBestWord];
    return &SaveData.spare;
}

void UseFreshRecord() {
    for (int32_t& cleared : SaveData.cleared) cleared = 0;
    for (int32_t& best : SaveData.best) best = -1;
    SaveData.spare = 0;
}

// Words 2 to 12 of a record (0 and 1 are never stored from memory).
struct Progress {
    int32_t word[kWordCount];
};

Progress ProgressInMemory() {
    Progress progress{};
    for (int word = kFirstProgressWord; word < kWordCount; ++word) progress.word[word] = *ProgressWord(word);
    return progress;
}

// What this program last knew of the disk: the progress it loaded or last
// wrote there, and its own progress in memory at that moment. Another copy
// of the game playing on the same save shows as a record on disk that
// differs from `disk`; the fields this copy has not changed since are that
// copy's to keep.
struct KnownDisk {
    Progress disk;
    Progress memory;
};
KnownDisk gKnown;

void KnowDisk(const Progress& onDisk) { gKnown = KnownDisk{onDisk, ProgressInMemory()}; }

// The first 52 bytes of the save; a shorter file leaves the rest zero. True
// when they hold a record (its marker word is 1).
bool ReadRecord(unsigned char (&bytes)[kRecordBytes]) {
    if (FileOpen(kSaveSlot, kSaveName, "rw") == 0) FileRead(kSaveSlot, bytes, kRecordBytes);
    FileClose(kSaveSlot);
    return ReadWord(bytes, 1) == 1;
}

// Of two copies that both changed a field, the further progress: a stage
// cleared in either stays cleared, and the better best record stays.
int32_t FurtherProgress(int word, int32_t mine, int32_t theirs) {
    if (word >= kSpareWord) return mine;
    if (word >= kFirstBestWord) return std::max(mine, theirs);
    return mine == 1 || theirs == 1 ? 1 : mine;
}

// The progress to write: this copy's, field by field merged with what
// another copy has put on disk since this one last read or wrote it. Alone
// on its save, the program writes its own progress exactly.
Progress ProgressToWrite() {
    const Progress mine = ProgressInMemory();
    Progress onDisk = gKnown.disk;
    unsigned char bytes[kRecordBytes] = {};
    if (ReadRecord(bytes)) {
        for (int word = kFirstProgressWord; word < kWordCount; ++word) onDisk.word[word] = ReadWord(bytes, word);
    }
    Progress merged{};
    for (int word = kFirstProgressWord; word < kWordCount; ++word) {
        const int32_t ours = mine.word[word], theirs = onDisk.word[word];
        if (ours == gKnown.memory.word[word]) {
            merged.word[word] = theirs;
        } else if (theirs == gKnown.disk.word[word]) {
            merged.word[word] = ours;
        } else {
            merged.word[word] = FurtherProgress(word, ours, theirs);
        }
    }
    return merged;
}

}  // namespace

void LoadSave() {
    // A longer file is read only as far as its first 52 bytes.
    unsigned char bytes[kRecordBytes] = {};
    if (ReadRecord(bytes)) {
        for (int word = kFirstProgressWord; word < kWordCount; ++word) *ProgressWord(word) = ReadWord(bytes, word);
        SaveData.firstLaunch = ReadWord(bytes, 0);
        SaveLoaded = 1;
    } else {
        UseFreshRecord();
        SaveLoaded = 0;
    }
    SaveData.marker = 1;
    KnowDisk(ProgressInMemory());
}

SaveReport WriteSave() {
    const Progress progress = ProgressToWrite();
    unsigned char bytes[kRecordBytes];
    WriteWord(bytes, 0, 0);
    WriteWord(bytes, 1, 1);
    for (int word = kFirstProgressWord; word < kWordCount; ++word) WriteWord(bytes, word, progress.word[word]);

    if (FileOpen(kSaveSlot, kSaveTemporaryName, "w") != 0) return SaveReport::NotOpened;
    bool written = FileWrite(kSaveSlot, bytes, kRecordBytes) == 0 && FileFlush(kSaveSlot) == 0;
    FileClose(kSaveSlot);
    if (!written || FileRename(kSaveTemporaryName, kSaveName) != 0) return SaveReport::NotWritten;
    KnowDisk(progress);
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
