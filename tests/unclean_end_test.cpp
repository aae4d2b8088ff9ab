// The player's progress against ends that nobody chose, through the real
// program: the stop signals (a closed terminal among them), a second copy of
// the game playing on the same save, and the X display going away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

using Record = std::array<int32_t, 13>;

constexpr Record kFreshRecord = {0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0};
// Stage 1 cleared without a miss, as the recorded play of stage 1 does.
constexpr Record kStageOneCleared = {0, 1, 1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0};

std::string Bytes(const Record& record) {
    std::string bytes;
    for (int32_t word : record) {
        for (int shift = 0; shift < 32; shift += 8) bytes += char((uint32_t(word) >> shift) & 255);
    }
    return bytes;
}

// Runs until it is stopped: far more frames than any test waits for. The
// state dump after frame 5 shows that the game has started (and read its
// save).
std::vector<std::string> UntilStopped(const fs::path& started) {
    return {"--frames", "2000000000", "--dump-state", "5:" + started.string()};
}

// Waits for a file to appear; false after a minute.
bool AppearsInTime(const fs::path& path) {
    for (int tries = 0; tries < 6000; ++tries) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class UncleanEnd : public ScratchDirectoryTest {
protected:
    UncleanEnd() : ScratchDirectoryTest("sora-unclean-end") {}
    std::string Save() const { return ReadFile(dir_ / "save.sav"); }
    std::string Log() const { return ReadFile(dir_ / "run.log"); }
};

// Each stop signal ends the run as the close button does: the save is written
// and the program exits by itself.
TEST_F(UncleanEnd, EveryStopSignalSavesTheProgressBeforeTheEnd) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(dir_ / "save.sav");
        fs::remove(dir_ / "started.json");
        std::vector<std::string> args = UntilStopped(dir_ / "started.json");
        args.insert(args.begin(), "--headless");
        const pid_t program = StartSora(dir_, args, [] { SendOutputTo("run.log"); });
        if (!AppearsInTime(dir_ / "started.json")) kill(program, SIGKILL);
        kill(program, signal);
        EXPECT_EQ(WaitForSora(program), 0) << Log();
        EXPECT_EQ(Save(), Bytes(kFreshRecord));
    }
}

// Copy B starts, copy A clears stage 1 and quits, then B quits: B's save must
// not take A's clear away.
TEST_F(UncleanEnd, TwoCopiesOnOneSaveKeepEachOthersProgress) {
    WritePlainStageOnePlay(dir_ / "play.keys");
    std::vector<std::string> args = UntilStopped(dir_ / "started.json");
    args.insert(args.begin(), "--headless");
    const pid_t copyB = StartSora(dir_, args, [] { SendOutputTo("b.log"); });
    if (!AppearsInTime(dir_ / "started.json")) kill(copyB, SIGKILL);

    EXPECT_EQ(RunSora(dir_, {"--headless", "--keys", "play.keys"}, [] { SendOutputTo("a.log"); }), 0)
        << ReadFile(dir_ / "a.log");
    EXPECT_EQ(Save(), Bytes(kStageOneCleared)) << "copy A saved its clear";

    kill(copyB, SIGTERM);
    EXPECT_EQ(WaitForSora(copyB), 0) << ReadFile(dir_ / "b.log");
    EXPECT_EQ(Save(), Bytes(kStageOneCleared)) << "copy B kept it";
}

// An X server of the test's own (Xvfb, from the test packages), with the
// display number it took.
class OwnXServer {
public:
    OwnXServer() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // The display number and a line break, once the server takes clients.
        char text[32] = {};
        for (size_t got = 0; got + 1 < sizeof text;) {
            const ssize_t part = read(ends[0], text + got, sizeof text - 1 - got);
            if (part <= 0) break;
            got += size_t(part);
            if (std::string(text).find('\n') != std::string::npos) break;
        }
        close(ends[0]);
        if (text[0] >= '0' && text[0] <= '9') display_ = ":" + std::string(text, std::string(text).find('\n'));
    }
    ~OwnXServer() { Stop(); }

    const std::string& display() const { return display_; }
    // Gone at once, as a crashed server or a cut connection.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST_F(UncleanEnd, ALostDisplaySavesTheProgressAndSaysSo) {
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    std::ofstream(dir_ / "empty.conf");
    std::vector<std::string> args = UntilStopped(dir_ / "started.json");
    args.insert(args.end(), {"--settings", (dir_ / "empty.conf").string()});
    const std::string display = server.display();
    const std::string home = dir_.string();
    const pid_t program = StartSora(dir_, args, [&] {
        SendOutputTo("run.log");
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        // Stage replays and screenshots go here, not to the user's own.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    });
    if (!AppearsInTime(dir_ / "started.json")) kill(program, SIGKILL);
    server.Stop();
    EXPECT_EQ(WaitForSora(program), 1) << Log();
    EXPECT_NE(Log().find("sora: the display was lost; progress saved"), std::string::npos) << Log();
    EXPECT_EQ(Save(), Bytes(kFreshRecord));
}

// Under a limit on its memory the program either runs, naming each picture
// it could not decode or upload, or ends by itself with one line that says
// why: exit code 4 when it ran out of memory, 1 when the renderer or the
// back buffer could not be made. No exception and no signal ends it.
// (Not under AddressSanitizer, whose shadow memory needs no such limit.)
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(UncleanEnd, RunningOutOfMemorySaysSoAndEndsByItself) {
    for (int megabytes : {60, 100, 140, 180, 220, 260, 320, 400, 500, 600, 800, 1000}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const rlim_t bytes = rlim_t(megabytes) << 20;
        const int exitCode = RunSora(dir_, {"--headless", "--render-all", "--frames", "60"}, [bytes] {
            SendOutputTo("run.log");
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        });
        const std::string log = Log();
        EXPECT_TRUE(exitCode == 0 || exitCode == 1 || exitCode == 4) << exitCode << "\n" << log;
        EXPECT_EQ(log.find("terminate called"), std::string::npos) << log;
        if (exitCode == 4) { EXPECT_NE(log.find("sora: out of memory"), std::string::npos) << log; }
        if (exitCode == 1) { EXPECT_NE(log.find("sora: cannot create"), std::string::npos) << log; }
        // Every line is the program's own, or the PNG library's about a picture.
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(line.rfind("sora: ", 0) == 0 || line.rfind("libpng ", 0) == 0) << line;
        }
    }
}
#endif

}  // namespace
