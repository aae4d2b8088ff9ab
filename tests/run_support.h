#pragma once
// Runs of the real program, build/sora, from the tests: a scratch directory
// to run it in (the game keeps save.sav in its working directory), the run
// itself and its files read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// A fresh directory /tmp/<name>-XXXXXX, removed with all it holds when the
// object ends (unless kept). Entered, it is the working directory until then.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* name) {
        std::string pattern = "/tmp/";
        pattern += name;
        pattern += "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a scratch directory";
            return;
        }
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        if (!kept_ && !path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    void Enter() {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    void Keep() { kept_ = true; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool kept_ = false;
};

// A fixture whose every test has its own scratch directory, dir_.
class ScratchDirectoryTest : public testing::Test {
protected:
    explicit ScratchDirectoryTest(const char* name) : scratch_(name), dir_(scratch_.path()) {}

    ScratchDirectory scratch_;
    const std::filesystem::path dir_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// In the program's process, before it starts: its standard output and error
// both into the file at `path`.
inline void SendOutputTo(const char* path) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 1);
    dup2(file, 2);
}

// Starts build/sora with these arguments in `dir`. `inChild`, when given,
// runs in the program's process first, in `dir` (to send its output
// elsewhere or change its environment). Returns the process id.
inline pid_t StartSora(const std::filesystem::path& dir, std::vector<std::string> args,
                       const std::function<void()>& inChild = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (inChild) inChild();
        std::string binary = SORA_BINARY;
        std::vector<char*> argv{binary.data()};
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// Waits for a started program to end: its exit code, or 128 + the signal
// that ended it.
inline int WaitForSora(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits for a file to appear (a started program's first output); false
// after three minutes (a sanitizer build on a busy machine starts slowly).
inline bool AppearsInTime(const std::filesystem::path& path) {
    for (int tries = 0; tries < 18000; ++tries) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The arguments of a run that goes on until it is stopped: far more frames
// than any test waits for. The state dump after frame 5, at `started`, shows
// that the game has started (and read its save, and placed its window).
inline std::vector<std::string> UntilStopped(const std::filesystem::path& started) {
    return {"--frames", "2000000000", "--dump-state", "5:" + started.string()};
}

// Runs build/sora as StartSora does and waits for it to end.
inline int RunSora(const std::filesystem::path& dir, std::vector<std::string> args,
                   const std::function<void()>& inChild = nullptr) {
    return WaitForSora(StartSora(dir, std::move(args), inChild));
}

// The recording of a stage 1 clear (tests/fixtures/stage1_play.keys) written
// as a plain key script at `path`: without its save line it plays on the save
// in the working directory, and without its checks on any progress. It plays
// from the title to the clear (which saves) and back to the title.
inline void WritePlainStageOnePlay(const std::filesystem::path& path) {
    std::ifstream recording(std::filesystem::path(SORA_SOURCE_DIR) / "tests/fixtures/stage1_play.keys");
    std::ofstream script(path);
    for (std::string line; std::getline(recording, line);) {
        if (line.rfind("save ", 0) != 0 && line.rfind("check ", 0) != 0) script << line << "\n";
    }
}

// save.sav as thirteen words: firstLaunch, marker, cleared[5], best[5], spare.
using SaveFileWords = std::array<int32_t, 13>;

// What the game writes when it found no save.
constexpr SaveFileWords kFreshSaveFile = {0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0};

// The file's 52 bytes, each word little-endian.
inline std::string SaveFileBytes(const SaveFileWords& words) {
    std::string bytes;
    for (int32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) bytes += char((uint32_t(word) >> shift) & 255);
    }
    return bytes;
}
