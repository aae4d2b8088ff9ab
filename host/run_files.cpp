#include "host/run_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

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
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        error = std::string("cannot make a directory for the replay: ") + std::strerror(errno);
        return false;
    }
    directory_ = name.data();
    if (script.save) {
        std::ofstream file(fs::path(directory_) / kSaveFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(script.save->data()), std::streamsize(script.save->size()));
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

ReplaySandbox::~ReplaySandbox() {
    if (directory_.empty()) return;
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    fs::remove_all(directory_, ignored);
}
