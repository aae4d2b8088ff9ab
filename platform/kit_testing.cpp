// Starting and inspecting the kit outside the runner, for tests and benchmarks.
#include "platform/kit_testing.h"

#include <cstdio>

#include "platform/kit_backend.h"
#include "platform/kit_internal.h"
#include "platform/kit_raster.h"
#include "platform/whole_file.h"

namespace {

// Starts the kit on an offscreen software renderer or a real window and lets tests drive and read
// what it draws. These pointers own what the current start made: a start with gRendererMade set
// stops that kit first, and gWindow is set only by a windowed start. A start that fails after
// making something calls KitTestingStop, which releases whatever exists so far.
SDL_Surface* gOffscreen = nullptr;
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRendererMade = nullptr;

}  // namespace

bool KitTestingStartHeadless() {
    // Only a kit started here is stopped: pictures preloaded before this call
    // must survive into KitStart, as in the runner.
    if (gRendererMade != nullptr) KitTestingStop();
    gOffscreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
    if (gOffscreen == nullptr) return false;
    gRendererMade = SDL_CreateSoftwareRenderer(gOffscreen);
    if (gRendererMade == nullptr) {
        std::fprintf(stderr, "kit testing: no software renderer: %s\n", SDL_GetError());
        KitTestingStop();
        return false;
    }
    if (!KitStart(gRendererMade)) {
        KitTestingStop();
        return false;
    }
    KitBeginFrame();
    return true;
}

// The preference is held only around this one start. It ends up false even if
// KitTestingPreferSdlDrawing had turned it on before, so later starts are back to the default.
bool KitTestingStartHeadlessWithSdlDrawing() {
    kit::gPreferSdlDrawing = true;
    bool started = KitTestingStartHeadless();
    kit::gPreferSdlDrawing = false;
    return started;
}

void KitTestingDiscardDraws(bool on) { kit::raster::DiscardDrawsForTesting(on); }

void KitTestingRedrawEverything() { kit::raster::ForgetPreviousFrame(); }

void KitTestingPreferSdlDrawing(bool on) { kit::gPreferSdlDrawing = on; }

bool KitTestingOwnRasteriser() { return kit::gRenderer.ownRaster; }

bool KitTestingStartWindowed() {
    if (gRendererMade != nullptr) KitTestingStop();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    gWindow = SDL_CreateWindow("kit", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               kScreenWidth, kScreenHeight, 0);
    if (gWindow == nullptr) {
        KitTestingStop();
        return false;
    }
    gRendererMade = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (gRendererMade == nullptr || !KitStart(gRendererMade)) {
        KitTestingStop();
        return false;
    }
    KitSetWindow(gWindow);
    KitBeginFrame();
    return true;
}

// The order matters: the kit goes first, while its renderer still exists, then the renderer, and
// only then the surface or window it draws on. Each pointer is tested and reset, so a
// half-finished start can be undone too.
void KitTestingStop() {
    KitShutdown();
    if (gRendererMade != nullptr) SDL_DestroyRenderer(gRendererMade);
    gRendererMade = nullptr;
    if (gOffscreen != nullptr) SDL_FreeSurface(gOffscreen);
    gOffscreen = nullptr;
    if (gWindow != nullptr) {
        SDL_DestroyWindow(gWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    gWindow = nullptr;
}

std::string KitTestingRendererName() {
    SDL_RendererInfo info;
    if (kit::gRenderer.renderer == nullptr || SDL_GetRendererInfo(kit::gRenderer.renderer, &info) != 0) {
        return "";
    }
    return info.name;
}

std::vector<unsigned char> KitTestingReadFile(const char* path) { return kit::ReadWholeFile(path); }

void KitTestingPresent() {
    if (gWindow == nullptr || gRendererMade == nullptr) return;
    SDL_Texture* backBuffer = KitBackBuffer();
    // A null target is the window itself; without this the copy would go to whatever texture was
    // the target.
    SDL_SetRenderTarget(gRendererMade, nullptr);
    SDL_RenderCopy(gRendererMade, backBuffer, nullptr, nullptr);
    SDL_RenderPresent(gRendererMade);
    KitBeginFrame();
}

void KitTestingFinish() {
    if (gRendererMade == nullptr) return;
    // Queued draws must be handed over first, or neither path below would include them.
    kit::FlushDrawQueue();
    if (kit::gRenderer.ownRaster) {
        kit::raster::Finish();
        return;
    }
    // Reading back a single pixel (row pitch 4 bytes) makes SDL carry out its batched commands and
    // wait for the result; the value itself is dropped.
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(gRendererMade, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

std::vector<uint32_t> KitTestingReadPixels() {
    std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
    // A failed read gives an empty vector, not a black picture, so callers can tell them apart by
    // size.
    if (!KitReadBackBuffer(pixels.data())) pixels.clear();
    return pixels;
}

int KitTestingRenderMode() { return kit::gRenderer.renderMode; }
