// The player's progress against ends that nobody chose, through the real
// program: the stop signals (a closed terminal among them), a second copy of
// the game playing on the same save, and the X display going away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/own_x_server.h"
#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

// Stage 1 cleared without a miss, as the recorded play of stage 1 does.
constexpr SaveFileWords kStageOneCleared = {0, 1, 1, 0, 0, 0, 0, 10, -1, -1, -1, -1, 0};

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
        EXPECT_EQ(Save(), SaveFileBytes(kFreshSaveFile));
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
    EXPECT_EQ(Save(), SaveFileBytes(kStageOneCleared)) << "copy A saved its clear";

    kill(copyB, SIGTERM);
    EXPECT_EQ(WaitForSora(copyB), 0) << ReadFile(dir_ / "b.log");
    EXPECT_EQ(Save(), SaveFileBytes(kStageOneCleared)) << "copy B kept it";
}

TEST_F(UncleanEnd, ALostDisplaySavesTheProgressAndSaysSo) {
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const auto inWindow = server.ProgramEnvironment(dir_);
    const pid_t program = StartSora(dir_, UntilStopped(dir_ / "started.json"), [&] {
        SendOutputTo("run.log");
        inWindow();
    });
    if (!AppearsInTime(dir_ / "started.json")) kill(program, SIGKILL);
    server.Stop();
    EXPECT_EQ(WaitForSora(program), 1) << Log();
    EXPECT_NE(Log().find("sora: the display was lost; progress saved"), std::string::npos) << Log();
    EXPECT_EQ(Save(), SaveFileBytes(kFreshSaveFile));
}

// Under a limit on its memory the program either runs, naming each picture
// it could not decode or upload, or ends by itself with a line that says
// why: exit code 4 when it ran out of memory, 1 when the renderer or the
// back buffer could not be made. No exception and no signal ends it.
// (Interleaved lines of the PNG library's threads are not looked at.)
// Not under AddressSanitizer, whose shadow memory needs no such limit.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(UncleanEnd, RunningOutOfMemorySaysSoAndEndsByItself) {
    int limitsThatRanTheProgram = 0;
    for (int megabytes : {60, 100, 140, 180, 220, 260, 320, 400, 500, 600, 800, 1000}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const rlim_t bytes = rlim_t(megabytes) << 20;
        const int exitCode = RunSora(dir_, {"--headless", "--render-all", "--frames", "60"}, [bytes] {
            SendOutputTo("run.log");
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        });
        const std::string log = Log();
        // Below some limit the dynamic loader cannot map the libraries, and
        // none of the program runs: nothing of ours to check there.
        if (exitCode == 127 && log.find("error while loading shared libraries") != std::string::npos) {
            continue;
        }
        ++limitsThatRanTheProgram;
        EXPECT_EQ(log.find("terminate called"), std::string::npos) << log;
        switch (exitCode) {
            case 0: break;
            case 1: EXPECT_NE(log.find("sora: cannot create"), std::string::npos) << log; break;
            case 4: EXPECT_NE(log.find("sora: out of memory"), std::string::npos) << log; break;
            default: ADD_FAILURE() << "exit code " << exitCode << "\n" << log;
        }
    }
    EXPECT_GE(limitsThatRanTheProgram, 8);
}
#endif

}  // namespace
