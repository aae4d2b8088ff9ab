// What a window shows is the kit's frame, pixel for pixel, on an X server of
// the test's own (no GPU: the kit draws with its own rasteriser and its rows
// go straight into the window's image): frame after frame, after a frame
// drawn with the overlay through the renderer, and after the window was
// another size for a while.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/presenter.h"
#include "host/window.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "tests/in_process_support.h"
#include "tests/own_x_server.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class WindowFrame : public testing::Test {
protected:
    void SetUp() override {
        if (!server_.display().empty()) {
            setenv("DISPLAY", server_.display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            unsetenv("WAYLAND_DISPLAY");
            // No session bus for SDL to start as the window opens.
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 1);
        }
        ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
        std::string error;
        ASSERT_TRUE(OpenWindow(target_, WindowRequest{}, error)) << error;
        ASSERT_TRUE(KitStart(target_.renderer));
        ASSERT_TRUE(KitTestingOwnRasteriser()) << "a machine without a GPU draws with the kit's own rasteriser";
        KitSetWindow(target_.window);
        StartGameInProcess(7);
        viewer_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(viewer_, nullptr);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(target_.window, &info));
        window_ = info.info.x11.window;
    }
    void TearDown() override {
        if (viewer_ != nullptr) XCloseDisplay(viewer_);
        KitShutdown();
        CloseTarget(target_);
    }

    void RunAndShow(const OverlayFigures* overlay = nullptr) {
        KitSetRasterise(true);
        KitBeginFrame();
        GameFrame();
        KitEndFrame();
        ShowKitFrame(target_.window, target_.renderer, ScaleMode::Fit, overlay);
    }

    // The rows of the window that differ from the kit's frame (colours only).
    std::vector<int> RowsUnlikeTheFrame() {
        std::vector<uint32_t> frame(size_t(kWidth) * kHeight);
        EXPECT_TRUE(KitReadBackBuffer(frame.data()));
        XImage* image = XGetImage(viewer_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<int> rows;
        if (image == nullptr) {
            ADD_FAILURE() << "the window's image cannot be read";
            return rows;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if ((XGetPixel(image, x, y) & 0xFFFFFFu) != (frame[size_t(y) * kWidth + x] & 0xFFFFFFu)) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        XDestroyImage(image);
        return rows;
    }

    OwnXServer server_;
    Target target_;
    Display* viewer_ = nullptr;
    Window window_ = 0;
};

TEST_F(WindowFrame, TheWindowShowsTheKitsFrameWhicheverWayItWasShownBefore) {
    for (int i = 0; i < 30; ++i) RunAndShow();
    EXPECT_EQ(RowsUnlikeTheFrame(), std::vector<int>{}) << "after 30 frames";

    OverlayFigures figures{60, 16.7, 5.0, "SOUND OFF"};
    RunAndShow(&figures);
    RunAndShow();
    EXPECT_EQ(RowsUnlikeTheFrame(), std::vector<int>{}) << "the first frame after one with the overlay";

    SDL_SetWindowSize(target_.window, 800, 600);
    SDL_PumpEvents();
    for (int i = 0; i < 3; ++i) RunAndShow();
    SDL_SetWindowSize(target_.window, kWidth, kHeight);
    SDL_PumpEvents();
    RunAndShow();
    EXPECT_EQ(RowsUnlikeTheFrame(), std::vector<int>{}) << "back at 1024 x 768 after 800 x 600";
}

}  // namespace
