#include "host/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "host/run_files.h"
#include "platform/kit_backend.h"
#include "platform/resources.h"

namespace {

constexpr const char* kWindowTitle = "ﾐｽﾞｲﾛﾉｿﾗ";
// Where GameInit's SetWindowPosition puts the window anyway; creating it
// there spares a visible jump.
constexpr int kWindowX = 200;
constexpr int kWindowY = 100;

void SetWindowIcon(SDL_Window* window) {
    for (const EmbeddedResource* resource = kEmbeddedResources; resource->name; ++resource) {
        if (std::strcmp(resource->type, "ICON") != 0 || std::strcmp(resource->name, "GAME_ICON") != 0) {
            continue;
        }
        SDL_RWops* data = SDL_RWFromConstMem(resource->begin, int(resource->end - resource->begin));
        SDL_Surface* icon = data ? IMG_Load_RW(data, 1) : nullptr;
        if (!icon) {
            std::fprintf(stderr, "sora: the window icon cannot be read: %s\n", IMG_GetError());
            return;
        }
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
        return;
    }
}

// With no display SDL falls back to drivers that draw nowhere; a window there
// would run unseen, so only a driver asked for by name may be one of those.
bool DrawsNowhereUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool nowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return nowhere && !(requested && std::strstr(requested, driver));
}

// With no Wayland display named, SDL's Wayland driver would only fail after
// printing a complaint of its own; leave it out of the search so that a
// machine without any display gets the one line of our own.
void SkipWaylandWithoutItsDisplay() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
}

// Whether the machine has a GPU device at all; without one, OpenGL is Mesa
// drawing on the CPU.
bool HasGpuDevice() {
    namespace fs = std::filesystem;
    std::error_code failed;
    if (fs::exists("/dev/dri", failed)) return true;
    for (const auto& entry : fs::directory_iterator("/dev", failed)) {
        if (entry.path().filename().string().rfind("nvidia", 0) == 0) return true;
    }
    return false;
}

// SDL's software renderer into the window's own shared-memory image (not
// one that SDL would draw again through OpenGL).
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Where OpenGL would draw on the CPU (no GPU, or Mesa's llvmpipe behind it),
// the kit draws with its own rasteriser and the window needs only to show
// its frame: SDL's software renderer does that in a fraction of a
// millisecond where llvmpipe takes about 5 ms of CPU a frame, and it starts
// in no time where OpenGL takes about 90 ms. A renderer named in
// SDL_RENDER_DRIVER is left as asked.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
    const bool chooseSoftware = KitOwnRasteriserWanted() && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr;
    if (chooseSoftware && !HasGpuDevice()) {
        if (SDL_Renderer* renderer = CreateSoftwareRenderer(window)) return renderer;
    }
    // Without vsync presenting never waits for the display: the frame rate
    // comes from the pacing alone.
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (renderer != nullptr && chooseSoftware && KitRendererDrawsOnCpu(renderer)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) {
            SDL_DestroyRenderer(renderer);
            renderer = CreateSoftwareRenderer(window);
        }
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "sora: no accelerated renderer (%s); drawing in software\n", SDL_GetError());
        renderer = CreateSoftwareRenderer(window);
    }
    return renderer;
}

}  // namespace

bool OpenHeadless(Target& target, std::string& error) {
    target.surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target.surface) target.renderer = SDL_CreateSoftwareRenderer(target.surface);
    if (!target.renderer) {
        error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool OpenWindow(Target& target, const WindowRequest& request, std::string& error) {
    const std::string runHeadless = "; to run without a window, use --headless (see --help)";
    SkipWaylandWithoutItsDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() + ")" + runHeadless;
        return false;
    }
    target.videoStarted = true;
    if (DrawsNowhereUnasked()) {
        error = "cannot open a display (no X11 or Wayland display was found)" + runHeadless;
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    target.window = SDL_CreateWindow(kWindowTitle, kWindowX, kWindowY, request.width, request.height, flags);
    if (!target.window) {
        error = std::string("cannot create the window: ") + SDL_GetError() + runHeadless;
        return false;
    }
    SDL_SetWindowMinimumSize(target.window, 320, 240);
    // Within the screen from the start: a window taller than the screen
    // would hide the bottom of the field, where the player flies.
    KitPlaceWindow(target.window, kWindowX, kWindowY);
    SetWindowIcon(target.window);
    target.renderer = CreateRenderer(target.window, request.vsync);
    if (!target.renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RaiseWindow(target.window);
    return true;
}

void CloseTarget(Target& target) {
    if (target.renderer) SDL_DestroyRenderer(target.renderer);
    if (target.window) SDL_DestroyWindow(target.window);
    if (target.surface) SDL_FreeSurface(target.surface);
    if (target.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    target = Target{};
}

void SetFullscreen(const Target& target, bool on) {
    if (!target.window) return;
    if (SDL_SetWindowFullscreen(target.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "sora: cannot switch fullscreen: %s\n", SDL_GetError());
    }
}

bool IsFullscreen(const Target& target) {
    return target.window && (SDL_GetWindowFlags(target.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool WriteBackBufferPng(const std::string& path, std::string& error) {
    std::vector<unsigned char> png;
    try {
        std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
        if (!KitReadBackBuffer(pixels.data())) {
            error = "cannot read the frame for " + path;
            return false;
        }
        // Opaque: the back buffer's alpha means nothing once presented.
        for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
        png = KitEncodePng(pixels.data(), kScreenWidth, kScreenHeight, true);
    } catch (const std::bad_alloc&) {
        png.clear();
    }
    if (png.empty()) {
        error = "cannot write " + path + ": the frame cannot be encoded as a PNG";
        return false;
    }
    // Written by the runner itself, so a failure at any point (a full disk
    // at the end of the file included) is seen.
    return WriteOutputFile(path, png.data(), png.size(), error);
}
