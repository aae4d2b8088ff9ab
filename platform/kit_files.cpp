// The 16 numbered file slots.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int kFileSlots = 16;

struct FileSlot {
    std::FILE* file = nullptr;
    bool writable = false;
};
FileSlot gFiles[kFileSlots];

FileSlot* OpenSlot(int slot) {
    if (slot < 0 || slot >= kFileSlots || gFiles[slot].file == nullptr) return nullptr;
    return &gFiles[slot];
}

// Makes a rename survive a power cut: the directory entry itself is synced.
void SyncDirectoryOf(const char* path) {
    std::string directory(path);
    size_t slash = directory.rfind('/');
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : directory.substr(0, slash);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void CloseAllFiles() {
    for (int slot = 0; slot < kFileSlots; ++slot) FileClose(slot);
}

}  // namespace kit

using namespace kit;

int FileOpen(int slot, const char* fileName, const char* mode) {
    if (slot < 0 || slot >= kFileSlots) return 1;
    FileClose(slot);
    if (fileName == nullptr || mode == nullptr) return 1;
    // "rw" reads an existing file (and never creates one); "w" creates or
    // empties the file for writing.
    bool reading = std::strcmp(mode, "rw") == 0;
    bool writing = std::strcmp(mode, "w") == 0;
    if (!reading && !writing) return 1;
    std::FILE* file = std::fopen(fileName, reading ? "rb" : "wb");
    if (file == nullptr) return 1;
    // A directory opens for reading like a file of no bytes; it is no file.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return 1;
    }
    gFiles[slot] = FileSlot{file, writing};
    return 0;
}

int FileRead(int slot, void* buffer, int byteCount, int* bytesRead) {
    if (bytesRead != nullptr) *bytesRead = 0;
    FileSlot* s = OpenSlot(slot);
    if (s == nullptr || s->writable || buffer == nullptr || byteCount <= 0) return 0;
    int got = int(std::fread(buffer, 1, size_t(byteCount), s->file));
    if (bytesRead != nullptr) *bytesRead = got;
    return got;
}

int FileWrite(int slot, const void* buffer, int byteCount) {
    FileSlot* s = OpenSlot(slot);
    if (s == nullptr || !s->writable || byteCount < 0 || (buffer == nullptr && byteCount > 0)) return 1;
    if (byteCount == 0) return 0;
    return std::fwrite(buffer, 1, size_t(byteCount), s->file) == size_t(byteCount) ? 0 : 1;
}

int FileClose(int slot) {
    if (slot < 0 || slot >= kFileSlots || gFiles[slot].file == nullptr) return 1;
    int result = std::fclose(gFiles[slot].file);
    gFiles[slot] = FileSlot{};
    return result == 0 ? 0 : 1;
}

int FileFlush(int slot) {
    FileSlot* s = OpenSlot(slot);
    if (s == nullptr) return 1;
    if (std::fflush(s->file) != 0) return 1;
    return fsync(fileno(s->file)) == 0 ? 0 : 1;
}

int FileRename(const char* fromName, const char* toName) {
    if (fromName == nullptr || toName == nullptr) return 1;
    if (std::rename(fromName, toName) != 0) return 1;
    SyncDirectoryOf(toName);
    return 0;
}
