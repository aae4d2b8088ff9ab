// The 16 numbered file slots.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace kit {
namespace {

constexpr int kFileSlots = 16;
constexpr size_t kNameBytes = 256;

struct FileSlot {
    std::FILE* file = nullptr;
    bool writable = false;
    char name[kNameBytes] = {};  // for the message of a failed write
};
FileSlot gFiles[kFileSlots];

// The first failure to store a file since the runner last asked, so a save
// that did not reach the disk is never passed off as written.
char gWriteFailure[512] = {};

void NoteWriteFailure(const char* what, const char* name, int error) {
    if (gWriteFailure[0] != 0) return;
    std::snprintf(gWriteFailure, sizeof gWriteFailure, "cannot %s %s: %s", what, name,
                  std::strerror(error));
}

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

// Why an open file cannot serve, as an errno value, or 0. Only a regular file
// is read: a directory would read as a file of no bytes, and a pipe or a
// device holds no save.
int Unusable(int fd, bool writing) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!writing && !S_ISREG(status.st_mode)) return EINVAL;
    return 0;
}

// Opens without waiting: a named pipe in the file's place would otherwise
// hold the program until some other program opened it too.
std::FILE* OpenFile(const char* fileName, bool writing) {
    int flags = (writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    int fd = open(fileName, flags, 0666);
    if (fd < 0) return nullptr;
    int error = Unusable(fd, writing);
    std::FILE* file = error == 0 ? fdopen(fd, writing ? "wb" : "rb") : nullptr;
    if (file == nullptr) {
        if (error == 0) error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

}  // namespace

void CloseAllFiles() {
    for (int slot = 0; slot < kFileSlots; ++slot) FileClose(slot);
}

}  // namespace kit

using namespace kit;

bool KitTakeFileFailure(std::string& message) {
    if (gWriteFailure[0] == 0) return false;
    message = gWriteFailure;
    gWriteFailure[0] = 0;
    return true;
}

int FileOpen(int slot, const char* fileName, const char* mode) {
    if (slot < 0 || slot >= kFileSlots) return 1;
    FileClose(slot);
    if (fileName == nullptr || mode == nullptr) return 1;
    // "rw" reads an existing file (and never creates one); "w" creates or
    // empties the file for writing.
    bool reading = std::strcmp(mode, "rw") == 0;
    bool writing = std::strcmp(mode, "w") == 0;
    if (!reading && !writing) return 1;
    std::FILE* file = OpenFile(fileName, writing);
    if (file == nullptr) {
        if (writing) NoteWriteFailure("create", fileName, errno);
        return 1;
    }
    gFiles[slot] = FileSlot{file, writing, {}};
    std::snprintf(gFiles[slot].name, kNameBytes, "%s", fileName);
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
    if (std::fwrite(buffer, 1, size_t(byteCount), s->file) == size_t(byteCount)) return 0;
    NoteWriteFailure("write", s->name, errno);
    return 1;
}

int FileClose(int slot) {
    if (slot < 0 || slot >= kFileSlots || gFiles[slot].file == nullptr) return 1;
    int result = std::fclose(gFiles[slot].file);
    if (result != 0 && gFiles[slot].writable) NoteWriteFailure("write", gFiles[slot].name, errno);
    gFiles[slot] = FileSlot{};
    return result == 0 ? 0 : 1;
}

int FileFlush(int slot) {
    FileSlot* s = OpenSlot(slot);
    if (s == nullptr) return 1;
    if (std::fflush(s->file) == 0 && fsync(fileno(s->file)) == 0) return 0;
    if (s->writable) NoteWriteFailure("write", s->name, errno);
    return 1;
}

int FileRename(const char* fromName, const char* toName) {
    if (fromName == nullptr || toName == nullptr) return 1;
    // The file in the way is replaced only where writing over it in place
    // would be allowed too: a save the player made read-only stays.
    if (access(toName, W_OK) != 0 && errno != ENOENT) {
        NoteWriteFailure("replace", toName, errno);
        return 1;
    }
    if (std::rename(fromName, toName) != 0) {
        NoteWriteFailure("replace", toName, errno);
        return 1;
    }
    SyncDirectoryOf(toName);
    return 0;
}
