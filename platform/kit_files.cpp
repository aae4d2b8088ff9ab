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
constexpr size_t kNameBytes = 4096;  // a longer name is not opened

struct FileSlot {
    std::FILE* file = nullptr;
    bool writable = false;
    bool failed = false;         // a write or flush failed: the file is removed on close
    char name[kNameBytes] = {};  // for the message of a failed write, and the removal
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

// A file for writing is always a new one: whatever had the name before (a
// leftover, or a link planted there to another file) is unlinked, and the
// file is created exclusively, so no link is followed and no other file is
// written through. Reading opens without waiting: a named pipe in the
// file's place would otherwise hold the program until some other program
// opened it too.
int OpenDescriptor(const char* fileName, bool writing) {
    if (!writing) return open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (unlink(fileName) != 0 && errno != ENOENT) return -1;
    return open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

std::FILE* OpenFile(const char* fileName, bool writing) {
    int fd = OpenDescriptor(fileName, writing);
    if (fd < 0) return nullptr;
    int error = Unusable(fd, writing);
    std::FILE* file = error == 0 ? fdopen(fd, writing ? "wb" : "rb") : nullptr;
    if (file == nullptr) {
        if (error == 0) error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    if (!writing) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

// Whether the player lets the file be replaced, decided by its mode bits as
// well, since root passes every permission check: a save whose owner's write
// bit is off (or, of another owner, with no write bit at all) stays.
int ReplacementRefused(const char* path) {
    struct stat status {};
    if (stat(path, &status) != 0) return errno == ENOENT ? 0 : errno;
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    bool letsWrite = status.st_uid == geteuid() ? (status.st_mode & S_IWUSR) != 0
                                                : (status.st_mode & kAnyWrite) != 0 && access(path, W_OK) == 0;
    return letsWrite ? 0 : EACCES;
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
    if (std::strlen(fileName) >= kNameBytes) {
        if (writing) NoteWriteFailure("create", "a file", ENAMETOOLONG);
        return 1;
    }
    std::FILE* file = OpenFile(fileName, writing);
    if (file == nullptr) {
        if (writing) NoteWriteFailure("create", fileName, errno);
        return 1;
    }
    gFiles[slot].file = file;
    gFiles[slot].writable = writing;
    gFiles[slot].failed = false;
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
    s->failed = true;
    return 1;
}

int FileClose(int slot) {
    if (slot < 0 || slot >= kFileSlots || gFiles[slot].file == nullptr) return 1;
    FileSlot& s = gFiles[slot];
    int result = std::fclose(s.file);
    if (result != 0 && s.writable) NoteWriteFailure("write", s.name, errno);
    // A file whose writing failed holds nothing whole: it is not left behind.
    if (s.writable && (result != 0 || s.failed)) unlink(s.name);
    s = FileSlot{};
    return result == 0 ? 0 : 1;
}

int FileFlush(int slot) {
    FileSlot* s = OpenSlot(slot);
    if (s == nullptr) return 1;
    if (std::fflush(s->file) == 0 && fsync(fileno(s->file)) == 0) return 0;
    if (s->writable) {
        NoteWriteFailure("write", s->name, errno);
        s->failed = true;
    }
    return 1;
}

int FileRename(const char* fromName, const char* toName) {
    if (fromName == nullptr || toName == nullptr) return 1;
    // The file in the way is replaced only where writing over it in place
    // would be allowed too: a save the player made read-only stays.
    int error = ReplacementRefused(toName);
    if (error == 0 && std::rename(fromName, toName) != 0) error = errno;
    if (error != 0) {
        NoteWriteFailure("replace", toName, error);
        // The new file was written only to take the old one's place.
        unlink(fromName);
        return 1;
    }
    SyncDirectoryOf(toName);
    return 0;
}
