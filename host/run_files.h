#pragma once
// The runner's files: outputs, the save file a recording starts from, and
// the working directories that replays and the desktop entry run in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/keyscript.h"

constexpr const char* kSaveFileName = "save.sav";

// Writes a whole output file: a new one, or over the file (or device) found
// at the path. A write that fails says why and removes the file it created.
bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::string& error);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);
// Whether a file can be written at the path: its directory exists and takes
// new files, and the path names no directory. Checked before a run starts,
// so a recording of a long session is not lost at its end.
bool CanWriteFileAt(const std::string& path, std::string& error);
// The path made absolute, so it still names the same file after a change of
// working directory.
std::string AbsolutePath(const std::string& path);

// The bytes of save.sav in the working directory, or nothing when it cannot
// be read (the game then starts from a fresh record too).
std::optional<std::vector<uint8_t>> ReadSaveBytes();

// Enters a directory for the rest of the run, making it first.
bool EnterDirectory(const std::string& directory, std::string& error);

// A replay of a recording runs in a private working directory that holds the
// save file the recording began with: the replay sees the same progress, and
// the player's own save.sav is neither read nor overwritten.
class ReplaySandbox {
public:
    bool Enter(const KeyScript& script, std::string& error);
    ~ReplaySandbox();

private:
    std::filesystem::path previous_;
    std::string directory_;
};
