/*
 * Turns a blink clock into a pulse, then maps the pulse onto the alpha of a white box.
 */
#include "shell/highlight.h"

#include <cmath>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"

namespace {

constexpr int kStrongest = 192;  // three quarters opaque at the pulse's peak

}  // namespace

int HighlightPulse(int clock) { return static_cast<int>(std::fabs(std::cos(clock * kPi / 60)) * 255); }

void DrawHighlightBox(int x, int y, int width, int height, int pulse, int faintest) {
    // With faintest 64, pulse 255 gives 192, pulse 0 gives 64 and pulse 127 gives 127.
    const int shown = faintest + (kStrongest - faintest) * pulse / 255;
    DrawBox(x, y, width, height, MakeColor(shown, 255, 255, 255));
}

void DrawSelectedLabel(int x, int y, const char* label) { DrawText(kSelectedEntryFont, x, y, "%s", label); }
