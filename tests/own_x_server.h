#pragma once
// An X server of the test's own (Xvfb, from the test packages) for runs of
// the real program in a window, and what such a run needs besides.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

class OwnXServer {
public:
    // `screen` as Xvfb takes it: WIDTHxHEIGHTxDEPTH.
    explicit OwnXServer(const std::string& screen = "1280x1024x24") {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // The display number and a line break, once the server takes clients.
        std::string text;
        char part[32];
        for (ssize_t got; text.find('\n') == std::string::npos && (got = read(ends[0], part, sizeof part)) > 0;) {
            text.append(part, size_t(got));
        }
        close(ends[0]);
        if (!text.empty() && text[0] >= '0' && text[0] <= '9') display_ = std::string(":").append(text, 0, text.find('\n'));
    }
    ~OwnXServer() { Stop(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server did not start.
    const std::string& display() const { return display_; }

    // Gone at once, as a crashed server or a cut connection.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // In the program's process: its window on this server, and the stage
    // replays and screenshots of a window run in `home`, not the user's.
    std::function<void()> ProgramEnvironment(const std::filesystem::path& home) const {
        const std::string display = display_;
        const std::string homeText = home.string();
        return [display, homeText] {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("WAYLAND_DISPLAY");
            setenv("HOME", homeText.c_str(), 1);
            setenv("XDG_DATA_HOME", (homeText + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (homeText + "/config").c_str(), 1);
            // No session bus to start: without one, SDL's D-Bus library
            // forks to launch it as the window opens, and in a sanitizer
            // build the forked copy can hang on an allocator lock that one of
            // the picture workers held at the fork, and the program with it.
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + homeText + "/no-session-bus").c_str(), 1);
            // The system's GL, D-Bus and sound libraries that a window loads
            // keep some memory to the end of the process, some of it from
            // modules already unloaded, which no suppression can name: in a
            // sanitizer build the leak check is left to the headless runs.
            const char* options = getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
        };
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};
