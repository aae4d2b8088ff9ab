/*
 * Scales the kit's finished picture into a window of any size, draws a panel of timing figures
 * over it on request, and measures those figures. ShowKitFrame first offers a frame to the kit's
 * direct path and otherwise calls PresentPicture, which gets rectangle and sampling from
 * FitViewport, copies the texture, draws the overlay and presents. FrameStats is fed after a
 * present, so its figures can only appear on a later frame. The mode names at the top turn text
 * into a ScaleMode and back.
 */
#include "host/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit_backend.h"

// The match is exact, capitals included, and mode keeps its old value when nothing matches. The
// spellings come from ScaleModeName, so a new mode needs an entry in kModes here and a case there.
bool ParseScaleMode(std::string_view name, ScaleMode& mode) {
    constexpr ScaleMode kModes[] = {ScaleMode::Fit, ScaleMode::Integer, ScaleMode::Sharp, ScaleMode::Smooth};
    for (ScaleMode candidate : kModes) {
        if (name == ScaleModeName(candidate)) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

const char* ScaleModeName(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::Fit: return "fit";
        case ScaleMode::Integer: return "integer";
        case ScaleMode::Sharp: return "sharp";
        case ScaleMode::Smooth: return "smooth";
    }
    return "fit";
}

namespace {

// An odd leftover pixel goes to the right or bottom bar, since the halves round down: 1025 wide
// with a 1024 picture gives x = 0. Callers pass sizes no larger than the output, so the offsets
// are not negative.
Viewport Centred(int outputWidth, int outputHeight, int width, int height, bool nearest) {
    return Viewport{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height, nearest};
}

}  // namespace

// For 1920 x 1080, the full width would need 1440 rows, so the height limits: 1440 x 1080 at x =
// 240. In Fit mode the whole factor 1 leaves 416 columns unused, far beyond 2 %, so the picture is
// drawn smooth at 1440 x 1080.
Viewport FitViewport(int outputWidth, int outputHeight, ScaleMode mode) {
    if (outputWidth <= 0 || outputHeight <= 0) return Viewport{0, 0, 0, 0, true};
    // The largest 4:3 rectangle that fits; the other side gets the bars.
    int fitWidth = outputWidth;
    // The product is taken in 64 bits because width times height could overflow an int for huge
    // outputs.
    int fitHeight = int(int64_t(outputWidth) * kScreenHeight / kScreenWidth);
    if (fitHeight > outputHeight) {
        fitHeight = outputHeight;
        fitWidth = int(int64_t(outputHeight) * kScreenWidth / kScreenHeight);
    }
    // This is 0 when the fitted picture is narrower than the original. Integer mode then has no
    // factor to use and falls back to a smooth fit.
    int whole = fitWidth / kScreenWidth;
    int wholeWidth = whole * kScreenWidth;
    int wholeHeight = whole * kScreenHeight;
    switch (mode) {
        case ScaleMode::Integer:
            if (whole >= 1) return Centred(outputWidth, outputHeight, wholeWidth, wholeHeight, true);
            return Centred(outputWidth, outputHeight, fitWidth, fitHeight, false);
        case ScaleMode::Fit:
            // At a whole factor, or within 2 % of one, thin bars beat a blur.
            if (whole >= 1 && (fitWidth - wholeWidth) * 50 <= fitWidth) {
                // With a fitted width of 1044, 20 spare columns times 50 is 1000, within 1044, so
                // 1024 is used. At 1045 the product is 1050 and the picture is stretched instead.
                return Centred(outputWidth, outputHeight, wholeWidth, wholeHeight, true);
            }
            return Centred(outputWidth, outputHeight, fitWidth, fitHeight, false);
        case ScaleMode::Sharp:
            return Centred(outputWidth, outputHeight, fitWidth, fitHeight, true);
        case ScaleMode::Smooth:
            return Centred(outputWidth, outputHeight, fitWidth, fitHeight, false);
    }
    return Centred(outputWidth, outputHeight, fitWidth, fitHeight, false);
}

// ---------------------------------------------------------------------------
// The overlay: a few lines in a 5 x 7 pixel font, drawn as rectangles on the
// window (no texture, no font file, nothing the game's kit state sees).

namespace {

// Each row must hold five characters, since AddText reads columns 0 to 4 without checking the
// length; '#' marks a lit pixel.
struct Glyph {
    char character;
    const char* rows[7];
};

// Only these characters can be shown. Text with any other letter gets a gap in its place, so new
// overlay wording may need new glyphs.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == c) return &glyph;
    }
    return nullptr;  // a space
}

// Adds one square per lit pixel. The step to the next character, five columns and a blank one,
// sits in the loop header so that a character without a glyph still takes its width.
void AddText(std::vector<SDL_Rect>& pixels, const char* text, int x, int y, int scale) {
    for (; *text; ++text, x += 6 * scale) {
        const Glyph* glyph = FindGlyph(*text);
        if (!glyph) continue;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (glyph->rows[row][column] == '#') {
                    pixels.push_back(SDL_Rect{x + column * scale, y + row * scale, scale, scale});
                }
            }
        }
    }
}

void DrawOverlay(SDL_Renderer* renderer, const OverlayFigures& figures, int scale) {
    // snprintf cuts a line at 31 characters, which also bounds the width of the panel.
    char lines[4][32];
    std::snprintf(lines[0], sizeof lines[0], "%.1f FPS", figures.framesPerSecond);
    std::snprintf(lines[1], sizeof lines[1], "WORST %.1f MS", figures.worstFrameMillis);
    std::snprintf(lines[2], sizeof lines[2], "WORK %.1f MS", figures.worstWorkMillis);
    std::snprintf(lines[3], sizeof lines[3], "%s", figures.sound ? figures.sound : "");
    const int count = figures.sound ? 4 : 3;
    static std::vector<SDL_Rect> pixels;  // kept, so a frame allocates nothing
    pixels.clear();
    // The panel starts one margin from the corner and the text two, which leaves one margin of
    // padding inside. A line is 7 pixels of glyph and 2 of gap, times the scale.
    int margin = 4 * scale;
    int lineHeight = 9 * scale;
    size_t widest = 0;
    for (int i = 0; i < count; ++i) {
        AddText(pixels, lines[i], 2 * margin, 2 * margin + i * lineHeight, scale);
        widest = std::max(widest, std::strlen(lines[i]));
    }
    // At scale 2, "WORST 16.7 MS" has 13 characters: 13 * 12 + 16 = 172 pixels wide, and three
    // lines make 3 * 18 + 16 = 70 high.
    SDL_Rect panel{margin, margin, int(widest) * 6 * scale + 2 * margin, count * lineHeight + 2 * margin};
    // Without blending, the alpha of 160 would be ignored and the panel would hide the picture
    // behind it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer, &panel);
    // The text turns from white to amber for a worst interval above 17.5 ms, and stays so until
    // FrameStats publishes its next figures.
    bool slow = figures.worstFrameMillis > 17.5;
    SDL_SetRenderDrawColor(renderer, 255, slow ? 200 : 255, slow ? 80 : 255, 255);
    SDL_RenderFillRects(renderer, pixels.data(), int(pixels.size()));
}

}  // namespace

void PresentPicture(SDL_Renderer* renderer, SDL_Texture* picture, ScaleMode mode,
                    const OverlayFigures* overlay) {
    // The kit draws with its own colours and blend modes; leave them as found.
    Uint8 red, green, blue, alpha;
    SDL_BlendMode blend;
    SDL_GetRenderDrawColor(renderer, &red, &green, &blue, &alpha);
    SDL_GetRenderDrawBlendMode(renderer, &blend);

    // The window must be the target before the clear and the copy, or both would land in whatever
    // texture was drawn to last.
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // SDL does not keep the back buffer's contents after a present, so the bars have to be painted
    // again for every frame.
    SDL_RenderClear(renderer);
    Viewport viewport = FitViewport(width, height, mode);
    // The sampling is a property of the texture, and the window may have been resized since the
    // last frame, so it is set each time.
    SDL_SetTextureScaleMode(picture, viewport.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderCopy(renderer, picture, nullptr, &target);
    // The font scale is twice the whole factor of the window: 2 at 1920 x 1080, 4 at 2048 x 1536,
    // and still 2 in a window smaller than the picture.
    if (overlay) DrawOverlay(renderer, *overlay, std::max(1, std::min(width / kScreenWidth, height / kScreenHeight)) * 2);
    SDL_RenderPresent(renderer);

    // This has to follow DrawOverlay, which changes both the colour and the blend mode.
    SDL_SetRenderDrawColor(renderer, red, green, blue, alpha);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

void ShowKitFrame(SDL_Window* window, SDL_Renderer* renderer, ScaleMode mode, const OverlayFigures* overlay) {
    // The overlay is drawn by the renderer, over the picture: the kit is
    // told that this frame goes through the renderer.
    if (KitShowOnWindowSurface(overlay == nullptr ? window : nullptr)) return;
    PresentPicture(renderer, KitBackBuffer(), mode, overlay);
}

// The first call only starts the clock, with a zero lastPresent_ as the mark of that state. From
// then on frames_ counts intervals: 60 of them in 1.002 s give 59.9 frames per second. A pause
// between calls counts as one long interval.
void FrameStats::Frame(int64_t presentNanos, int64_t workNanos) {
    constexpr int64_t kSecond = 1000000000;
    if (lastPresent_ == 0) {
        secondStart_ = lastPresent_ = presentNanos;
        return;
    }
    worstInterval_ = std::max(worstInterval_, presentNanos - lastPresent_);
    worstWork_ = std::max(worstWork_, workNanos);
    lastPresent_ = presentNanos;
    ++frames_;
    int64_t elapsed = presentNanos - secondStart_;
    // Until a full second has passed, Figures() goes on returning the previous values, zeros at
    // the start.
    if (elapsed < kSecond) return;
    figures_.framesPerSecond = double(frames_) * 1e9 / double(elapsed);
    figures_.worstFrameMillis = double(worstInterval_) / 1e6;
    figures_.worstWorkMillis = double(worstWork_) / 1e6;
    // The new second starts at this same present and lastPresent_ is kept, so no interval is lost
    // between two measurements.
    secondStart_ = presentNanos;
    frames_ = 0;
    worstInterval_ = 0;
    worstWork_ = 0;
}
