// The window within the screen, through the real program on X servers of the
// test's own: kept at (200, 100) where it fits there, moved to the nearest
// place where it fits otherwise, and made smaller, in proportion, on a
// screen smaller than the window.
#include <gtest/gtest.h>
#include <signal.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/own_x_server.h"
#include "tests/run_support.h"

namespace {

struct Geometry {
    int x, y, width, height;
    bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& g, std::ostream* out) {
    *out << g.width << "x" << g.height << " at (" << g.x << ", " << g.y << ")";
}

// The one window shown on the server (there is no window manager: it is a
// child of the root, with no frame).
std::optional<Geometry> ShownWindow(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return std::nullopt;
    std::optional<Geometry> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable) {
                found = Geometry{a.x, a.y, a.width, a.height};
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

struct PlacementCase {
    const char* what;
    const char* screen;
    std::vector<std::string> options;
    Geometry expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.what; }

class WindowPlacement : public ScratchDirectoryTest, public testing::WithParamInterface<PlacementCase> {
protected:
    WindowPlacement() : ScratchDirectoryTest("sora-window-placement") {}
};

TEST_P(WindowPlacement, TheWholeWindowIsOnTheScreen) {
    OwnXServer server(GetParam().screen);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    std::vector<std::string> args = UntilStopped(dir_ / "started.json");
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const auto inWindow = server.ProgramEnvironment(dir_);
    const pid_t program = StartSora(dir_, args, [&] {
        SendOutputTo("run.log");
        inWindow();
    });
    // GameInit has placed the window before the first frame.
    const bool started = AppearsInTime(dir_ / "started.json");
    const std::optional<Geometry> shown = started ? ShownWindow(server.display()) : std::nullopt;
    kill(program, started ? SIGTERM : SIGKILL);
    EXPECT_EQ(WaitForSora(program), 0) << ReadFile(dir_ / "run.log");
    ASSERT_TRUE(shown.has_value()) << ReadFile(dir_ / "run.log");
    EXPECT_EQ(*shown, GetParam().expected);
}

const PlacementCase kPlacements[] = {
    {"RoomForItAt200And100", "1280x1024x24", {}, {200, 100, 1024, 768}},
    {"AScreenOfTheWindowsOwnSize", "1024x768x24", {}, {0, 0, 1024, 768}},
    {"AScreenSmallerThanTheWindow", "800x600x24", {}, {0, 0, 800, 600}},
    {"AWideScreenTooLowForIt", "1920x720x24", {}, {200, 0, 960, 720}},
    {"ABigWindowMovedOnlyAsFarAsItMust", "1280x1024x24", {"--window", "1200x900"}, {80, 100, 1200, 900}},
};
INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& test) { return test.param.what; });

}  // namespace
