// The player's progress against faults of the disk, through the real
// program: build/sora plays stage 1 to its clear (which saves) and then ends
// (which saves again) on a save directory that cannot be written, a full
// disk, a save file that is a directory, and with the program killed in the
// middle of saving. The save on disk always keeps the old progress whole,
// and a save that failed is said, never passed off as written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/run_support.h"

namespace fs = std::filesystem;

namespace {

// Stage 1 cleared with 2 spare lives, stage 2 with 3.
constexpr SaveFileWords kOldProgress = {0, 1, 1, 1, 0, 0, 0, 2, 3, -1, -1, -1, 0};
// The same once stage 1 has been cleared again without a miss.
constexpr SaveFileWords kNewProgress = {0, 1, 1, 1, 0, 0, 0, 10, 3, -1, -1, -1, 0};

// The record as a state dump shows it.
std::string DumpText(const SaveFileWords& r) {
    auto list = [&](int from) {
        std::string text = "[";
        for (int i = from; i < from + 5; ++i) text += (i > from ? ", " : "") + std::to_string(r[i]);
        return text + "]";
    };
    return "\"SaveData\": {\"firstLaunch\": " + std::to_string(r[0]) + ", \"marker\": " +
           std::to_string(r[1]) + ", \"cleared\": " + list(2) + ", \"best\": " + list(7) +
           ", \"spare\": " + std::to_string(r[12]) + "}";
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// RunSora with the program's output caught in a pipe: a file would be cut
// short by the file-size limit that one of the faults sets.
Outcome RunCaptured(const fs::path& dir, const std::vector<std::string>& args,
                    const std::function<void()>& inChild) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return {};
    }
    // Room for far more than the program says, so it never waits on the pipe.
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    Outcome outcome;
    outcome.exitCode = RunSora(dir, args, [&] {
        dup2(ends[1], 1);
        dup2(ends[1], 2);
        if (inChild) inChild();
    });
    close(ends[1]);
    char chunk[4096];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) outcome.output.append(chunk, size_t(got));
    close(ends[0]);
    return outcome;
}

// The program ended by itself with this code: no signal, no sanitizer report.
void ExpectCleanEnd(const Outcome& outcome, int exitCode) {
    EXPECT_EQ(outcome.exitCode, exitCode) << outcome.output;
    EXPECT_EQ(outcome.output.find("Sanitizer"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("runtime error"), std::string::npos) << outcome.output;
}

// ---- Ways to a fault that root would walk through ----

// Exit code of a child that could not become the unprivileged user.
constexpr int kCannotDropPrivileges = 125;

// Root passes every permission check, so a run that must meet one is made
// as the user nobody (in the child, before the program starts).
std::function<void()> AsNobody() {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return [] { _exit(kCannotDropPrivileges); };
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    return [uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 ||
            access(SORA_BINARY, X_OK) != 0) {
            _exit(kCannotDropPrivileges);
        }
    };
}

// Mounts are made in a mount namespace of this test's own, so nothing
// outside it sees them; an ordinary user gets one inside a user namespace.
// Empty when mounting is possible, else why not.
std::string EnterOwnMountNamespace() {
    static const std::string reason = [] {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                return std::string("no user namespace for mounting: ") + std::strerror(errno);
            }
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            return std::string("no mount namespace: ") + std::strerror(errno);
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        }
        return std::string();
    }();
    return reason;
}

// ---- The fixture ----

// A scratch directory holding the key script, with the save directory
// "disk" inside it.
class DiskFaults : public ScratchDirectoryTest {
protected:
    DiskFaults() : ScratchDirectoryTest("sora-disk-faults"), disk_(dir_ / "disk") {}

    void SetUp() override {
        WritePlainStageOnePlay(dir_ / "play.keys");
        fs::create_directory(disk_);
        // Reachable for the unprivileged user of some runs.
        fs::permissions(dir_, fs::perms(0755));
    }

    void TearDown() override {
        if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(disk_, fs::perms(0755), ignored);  // so the scratch directory can go
    }

    void WriteSave(const std::string& bytes) const {
        std::ofstream(disk_ / "save.sav", std::ios::binary) << bytes;
    }
    std::string SaveBytes() const { return ReadFile(disk_ / "save.sav"); }

    // Stage 1 played from the title to its clear and back to the title, in
    // the save directory.
    Outcome Play(const std::function<void()>& inChild = nullptr, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"--headless", "--keys", (dir_ / "play.keys").string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunCaptured(disk_, args, inChild);
    }

    const fs::path disk_;
    bool mounted_ = false;
};

// ---- Saves that cannot be written ----

enum class Fault {
    DirectoryNotWritable,
    SaveFileReadOnly,
    SaveFileOfAnotherUser,
    SaveFileUnreadable,
    ReadOnlyFileSystem,
    FullDisk,
    FileSizeLimit,
    NewSaveIsADirectory,
};

struct FaultCase {
    const char* name;
    Fault fault;
    const char* failure;  // what the program says after "progress not saved: "
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SaveWriteFault : public DiskFaults, public testing::WithParamInterface<FaultCase> {
protected:
    // Sets the fault up over the old save; returns why it cannot be made
    // here, or nothing. `inChild_` is what the program's process must do.
    std::string Arrange(Fault fault) {
        const bool root = geteuid() == 0;
        switch (fault) {
            case Fault::DirectoryNotWritable:
                fs::permissions(disk_, fs::perms(0555));
                if (root) inChild_ = AsNobody();
                return "";
            case Fault::SaveFileReadOnly:
                // By its mode bits, also for root, whom no permission stops.
                fs::permissions(disk_ / "save.sav", fs::perms(0444));
                return "";
            case Fault::SaveFileOfAnotherUser:
                // Replacing the save would need only the directory's permission.
                fs::permissions(disk_, fs::perms(0777));
                if (root) {
                    inChild_ = AsNobody();  // the save stays root's own
                } else {
                    fs::permissions(disk_ / "save.sav", fs::perms(0444));  // the nearest a user can make
                }
                return "";
            case Fault::SaveFileUnreadable:
                // The game starts from a fresh record; the old one must not
                // be replaced by it.
                fs::permissions(disk_, fs::perms(0777));
                fs::permissions(disk_ / "save.sav", fs::perms(root ? 0600 : 0000));
                if (root) inChild_ = AsNobody();
                return "";
            case Fault::ReadOnlyFileSystem:
                if (std::string why = EnterOwnMountNamespace(); !why.empty()) return why;
                if (mount(disk_.c_str(), disk_.c_str(), nullptr, MS_BIND, nullptr) != 0) return "no bind mount";
                mounted_ = true;
                if (mount(nullptr, disk_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                    return std::string("no read-only remount: ") + std::strerror(errno);
                }
                return "";
            case Fault::FullDisk:
                // A file system of one page, which the old save fills.
                if (std::string why = EnterOwnMountNamespace(); !why.empty()) return why;
                if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=4k,mode=0755") != 0) {
                    return std::string("no tmpfs: ") + std::strerror(errno);
                }
                mounted_ = true;
                WriteSave(SaveFileBytes(kOldProgress));
                return "";
            case Fault::FileSizeLimit:
                // Too small for a whole record, as a disk that fills during the write.
                inChild_ = [] {
                    signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{16, 16};
                    setrlimit(RLIMIT_FSIZE, &limit);
                };
                return "";
            case Fault::NewSaveIsADirectory:
                fs::create_directory(disk_ / "save.sav.new");
                std::ofstream(disk_ / "save.sav.new" / "keep.txt") << "not the game's";
                return "";
        }
        return "unknown fault";
    }

    std::function<void()> inChild_;
};

TEST_P(SaveWriteFault, KeepsTheOldSaveAndSaysTheProgressWasNotSaved) {
    WriteSave(SaveFileBytes(kOldProgress));
    if (std::string why = Arrange(GetParam().fault); !why.empty()) GTEST_SKIP() << why;
    const Outcome outcome = Play(inChild_);
    if (outcome.exitCode == kCannotDropPrivileges) {
        GTEST_SKIP() << "the user nobody cannot run " << SORA_BINARY << " here";
    }
    // Exit code 1: a file could not be written.
    ExpectCleanEnd(outcome, 1);
    // Said twice: on leaving the stage clear screen and at exit.
    EXPECT_EQ(Count(outcome.output, std::string("sora: progress not saved: ") + GetParam().failure), 2)
        << outcome.output;
    if (GetParam().fault == Fault::SaveFileUnreadable) fs::permissions(disk_ / "save.sav", fs::perms(0644));
    EXPECT_EQ(SaveBytes(), SaveFileBytes(kOldProgress));
    if (GetParam().fault == Fault::NewSaveIsADirectory) {
        EXPECT_EQ(ReadFile(disk_ / "save.sav.new" / "keep.txt"), "not the game's");
    } else {
        EXPECT_FALSE(fs::exists(disk_ / "save.sav.new")) << "a failed save leaves nothing behind";
    }
}

const FaultCase kFaults[] = {
    {"ADirectoryWithoutWritePermission", Fault::DirectoryNotWritable,
     "cannot create save.sav.new: Permission denied"},
    {"ASaveFileMadeReadOnly", Fault::SaveFileReadOnly, "cannot replace save.sav: Permission denied"},
    {"ASaveFileOfAnotherUser", Fault::SaveFileOfAnotherUser, "cannot replace save.sav: Permission denied"},
    {"ASaveFileThatCannotBeRead", Fault::SaveFileUnreadable, "cannot replace save.sav: Permission denied"},
    {"AReadOnlyFileSystem", Fault::ReadOnlyFileSystem, "cannot create save.sav.new: Read-only file system"},
    {"AFullDisk", Fault::FullDisk, "cannot write save.sav.new: No space left on device"},
    {"AFileSizeLimit", Fault::FileSizeLimit, "cannot write save.sav.new: File too large"},
    {"ADirectoryWhereTheNewSaveGoes", Fault::NewSaveIsADirectory, "cannot create save.sav.new: Is a directory"},
};
INSTANTIATE_TEST_SUITE_P(Disk, SaveWriteFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& test) { return test.param.name; });

// ---- A link planted where the new save goes ----

// In a shared directory, a link at save.sav.new to another file of the
// player's would have the record written through it.
TEST_F(DiskFaults, ALinkAtTheNewSaveIsReplacedAndNeverWrittenThrough) {
    for (bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        std::ofstream(disk_ / "precious") << "the player's own file";
        if (symbolic) {
            fs::create_symlink("precious", disk_ / "save.sav.new");
        } else {
            fs::create_hard_link(disk_ / "precious", disk_ / "save.sav.new");
        }
        ExpectCleanEnd(RunCaptured(disk_, {"--headless", "--frames", "10"}, nullptr), 0);
        EXPECT_EQ(ReadFile(disk_ / "precious"), "the player's own file");
        EXPECT_EQ(SaveBytes(), SaveFileBytes(kFreshSaveFile));
        EXPECT_FALSE(fs::exists(fs::symlink_status(disk_ / "save.sav.new")));
        fs::remove(disk_ / "save.sav");
    }
}

// ---- Outputs that cannot be written ----

// A screenshot, a state dump or a recording that fails is said, ends the run
// with exit code 1 and leaves no file cut short where there was none.
TEST_F(DiskFaults, AnOutputThatCannotBeWrittenIsSaidAndLeavesNothingBehind) {
    // A file system of one page, filled.
    const fs::path full = dir_ / "full";
    fs::create_directory(full);
    ASSERT_EQ(EnterOwnMountNamespace(), "");
    ASSERT_EQ(mount("tmpfs", full.c_str(), "tmpfs", 0, "size=4k,mode=0777"), 0) << std::strerror(errno);
    std::ofstream(full / "filler") << std::string(4096, 'x');
    struct Output {
        const char* option;
        std::string value;
        std::string path;
    };
    const Output outputs[] = {
        {"--screenshot", "5:" + (full / "shot.png").string(), (full / "shot.png").string()},
        {"--screenshot", "5:/dev/full", "/dev/full"},
        {"--dump-state", "5:" + (full / "state.json").string(), (full / "state.json").string()},
        {"--record", (full / "run.keys").string(), (full / "run.keys").string()},
        {"--cues", (full / "run.cues").string(), (full / "run.cues").string()},
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(std::string(output.option) + " " + output.value);
        const Outcome outcome = RunCaptured(disk_, {"--headless", "--frames", "10", output.option, output.value}, nullptr);
        ExpectCleanEnd(outcome, 1);
        EXPECT_EQ(Count(outcome.output, "sora: cannot write " + output.path + ": No space left on device"), 1)
            << outcome.output;
        if (output.path != "/dev/full") {
            EXPECT_FALSE(fs::exists(output.path));
        }
    }
    // A stage replay that cannot be written is said once; the run goes on.
    const Outcome played = Play(nullptr, {"--replay-dir", full.string()});
    ExpectCleanEnd(played, 0);
    EXPECT_EQ(Count(played.output, "sora: cannot write replays into " + full.string()), 1) << played.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1) << "only the filler";
    umount2(full.c_str(), MNT_DETACH);
}

// ---- A save file that is a directory ----

TEST_F(DiskFaults, ASaveThatIsADirectoryStartsFreshAndIsLeftAlone) {
    fs::create_directory(disk_ / "save.sav");
    std::ofstream(disk_ / "save.sav" / "keep.txt") << "not the game's";
    const Outcome outcome = Play(nullptr, {"--dump-state", "30:" + (dir_ / "title.json").string()});
    ExpectCleanEnd(outcome, 1);
    EXPECT_EQ(Count(outcome.output, "sora: progress not saved: cannot replace save.sav: Is a directory"), 2)
        << outcome.output;
    // The title greets as on a first start: no save could be read.
    const std::string title = ReadFile(dir_ / "title.json");
    EXPECT_NE(title.find("\"SaveLoaded\": 0"), std::string::npos) << title;
    EXPECT_NE(title.find(DumpText(kFreshSaveFile)), std::string::npos) << title;
    ASSERT_TRUE(fs::is_directory(disk_ / "save.sav"));
    EXPECT_EQ(std::distance(fs::directory_iterator(disk_ / "save.sav"), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadFile(disk_ / "save.sav" / "keep.txt"), "not the game's");
}

// A named pipe opened for reading would wait for a writer that never comes.
TEST_F(DiskFaults, ASaveThatIsANamedPipeStartsFreshWithoutWaiting) {
    ASSERT_EQ(mkfifo((disk_ / "save.sav").c_str(), 0644), 0) << std::strerror(errno);
    const Outcome outcome = Play([] { alarm(60); }, {"--dump-state", "30:" + (dir_ / "title.json").string()});
    ExpectCleanEnd(outcome, 0);
    EXPECT_NE(ReadFile(dir_ / "title.json").find("\"SaveLoaded\": 0"), std::string::npos);
    // The pipe held no progress: the clear is saved in its place.
    SaveFileWords cleared = kFreshSaveFile;
    cleared[2] = 1;
    cleared[7] = 10;
    EXPECT_EQ(SaveBytes(), SaveFileBytes(cleared));
}

// ---- The program killed in the middle of saving ----

struct CrashCase {
    const char* point;     // SORA_CRASH_AT, see save_crash_shim.c
    size_t leftoverBytes;  // of save.sav.new after the crash
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.point; }

class SaveCrash : public DiskFaults, public testing::WithParamInterface<CrashCase> {};

TEST_P(SaveCrash, LeavesTheOldSaveWholeAndTheNextRunSavesAgain) {
    WriteSave(SaveFileBytes(kOldProgress));
    const std::string point = GetParam().point;
    const Outcome killed = Play([&] {
        setenv("LD_PRELOAD", SORA_CRASH_SHIM, 1);
        setenv("SORA_CRASH_AT", point.c_str(), 1);
        // The sanitizers' runtime would insist on coming first.
        const char* options = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":verify_asan_link_order=0").c_str(), 1);
    });
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << "the shim did not strike: " << killed.output;
    EXPECT_EQ(SaveBytes(), SaveFileBytes(kOldProgress));
    ASSERT_TRUE(fs::is_regular_file(disk_ / "save.sav.new"));
    EXPECT_EQ(fs::file_size(disk_ / "save.sav.new"), GetParam().leftoverBytes);

    // The next run reads the old progress, writes over the leftover and
    // saves the new clear.
    const Outcome next = Play(nullptr, {"--dump-state", "30:" + (dir_ / "title.json").string()});
    ExpectCleanEnd(next, 0);
    EXPECT_EQ(next.output.find("progress not saved"), std::string::npos) << next.output;
    const std::string title = ReadFile(dir_ / "title.json");
    EXPECT_NE(title.find("\"SaveLoaded\": 1"), std::string::npos) << title;
    EXPECT_NE(title.find(DumpText(kOldProgress)), std::string::npos) << title;
    EXPECT_EQ(SaveBytes(), SaveFileBytes(kNewProgress));
    EXPECT_FALSE(fs::exists(disk_ / "save.sav.new"));
}

const CrashCase kCrashes[] = {
    {"flush", 0},   // the new file made, none of its bytes written
    {"sync", 52},   // the new file whole on the disk
    {"rename", 52}, // just before it takes the old one's place
};
INSTANTIATE_TEST_SUITE_P(Disk, SaveCrash, testing::ValuesIn(kCrashes),
                         [](const testing::TestParamInfo<CrashCase>& test) { return std::string("At_") + test.param.point; });

}  // namespace
