/*
 * Does the runner's file work: writing whole outputs, checking their paths early, reading the save
 * file and changing the working directory. The writers and directory changers return false with a
 * message ready to print. Relative paths follow the working directory, so AbsolutePath has to be
 * called before EnterDirectory or ReplaySandbox::Enter.
 */
#include "host/run_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of 0 sets no errno, and the caller takes its reason from there.
            if (written == 0) errno = EIO;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

}  // namespace

bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& error) {
    bool created = true;
    // O_EXCL makes the open fail on an existing file, which tells whether this call created it and
    // may remove it after a failure.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (!WriteAll(fd, static_cast<const unsigned char*>(data), size)) failure = errno;
        // Some write errors only show up at close; an earlier failure keeps its place as the
        // reason.
        if (close(fd) != 0 && failure == 0) failure = errno;
    }
    if (failure == 0) return true;
    // Nothing cut short is left behind where there was no file before.
    if (created && fd >= 0) unlink(path.c_str());
    error = "cannot write " + path + ": " + std::strerror(failure);
    return false;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    return WriteOutputFile(path, text.data(), text.size(), error);
}

// Tests the directory's permissions and creates nothing. A bare name such as "out.png" has no
// parent path, so "." is tested for it.
bool CanWriteFileAt(const std::string& path, std::string& error) {
    std::error_code failure;
    fs::path file(path);
    fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (fs::is_directory(file, failure)) {
        error = "cannot write " + path + ": it is a directory";
    } else if (!fs::is_directory(directory, failure)) {
        error = "cannot write " + path + ": there is no directory " + directory.string();
    } else if (access(directory.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
    } else {
        return true;
    }
    return false;
}

std::string AbsolutePath(const std::string& path) {
    // The runner reads an empty path as an output not asked for, so it must stay empty.
    if (path.empty()) return path;
    std::error_code failure;
    fs::path absolute = fs::absolute(path, failure);
    return failure ? path : absolute.string();
}

std::optional<std::vector<uint8_t>> ReadSaveBytes() {
    std::ifstream file(kSaveFileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes(kMaxSaveBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Reaching the end of a short file sets the fail bit but not the bad bit, so only bad() counts
    // as an error. A file of 100 bytes comes back as 100 bytes; one above kMaxSaveBytes is cut
    // there.
    if (file.bad()) return std::nullopt;
    bytes.resize(size_t(file.gcount()));
    return bytes;
}

bool EnterDirectory(const std::string& directory, std::string& error) {
    std::error_code failure;
    fs::create_directories(directory, failure);
    if (!failure) fs::current_path(directory, failure);
    if (failure) {
        error = "cannot use the directory " + directory + ": " + failure.message();
        return false;
    }
    return true;
}

bool ReplaySandbox::Enter(const KeyScript& script, std::string& error) {
    std::error_code failure;
    previous_ = fs::current_path(failure);
    fs::path temporary = fs::temp_directory_path(failure);
    if (failure) temporary = "/tmp";
    std::string pattern = (temporary / "sora-replay-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
    // a zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        error = std::string("cannot make a directory for the replay: ") + std::strerror(errno);
        return false;
    }
    // Set before the steps that can still fail, so the destructor removes the directory after
    // those failures too.
    directory_ = name.data();
    if (script.save) {
        std::ofstream file(fs::path(directory_) / kSaveFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(script.save->data()), std::streamsize(script.save->size()));
        // Closing flushes the stream, so the test after it also catches a write that fails only
        // then.
        file.close();
        if (!file) {
            error = "cannot write the replay's save file in " + directory_;
            return false;
        }
    }
    fs::current_path(directory_, failure);
    if (failure) {
        error = "cannot enter " + directory_ + ": " + failure.message();
        return false;
    }
    return true;
}

// Goes back to the earlier directory before deleting the one it stood in. Errors are dropped, and
// an empty directory_ means there is nothing to undo.
ReplaySandbox::~ReplaySandbox() {
    if (directory_.empty()) return;
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    fs::remove_all(directory_, ignored);
}
