// The side panels with the player's counters, the pause veil and the pause
// menu.
#include "stage/panel.h"

#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"

namespace {

constexpr double kLabelScale = 0.75;  // labels are 64 x 32
constexpr double kIconScale = 0.85;   // icons are 32 x 32

void DrawLabel(int texture, int x, int y) {
    DrawTextureScaled(texture, x, y, 0, 0, 64, 32, kLabelScale, 0);
}

// One label and a row of icons, one per unit of count; none at 0 or less.
void DrawIconRow(int label, int labelY, int icon, int iconY, int count) {
    DrawLabel(label, 832, labelY);
    for (int i = 0; i < count; ++i) {
        DrawTextureScaled(icon, 888 + 28 * i, iconY, 0, 0, 32, 32, kIconScale, 0);
    }
}

// One pixel per charge point, from pure blue on the left towards white; a
// full gauge flashes white on one frame in five.
void DrawChargeGauge() {
    DrawLabel(175, 832, 300);
    const int charge = PlayerState.Charge;
    for (int i = 0; i < charge; ++i) {
        const int v = 255 * i / 100;
        DrawBox(884 + i, 311, 1, 5, MakeColor(255, v, v, 255));
    }
    if (charge == 100 && StageClock % 5 == 0) {
        DrawBox(884, 311, 100, 5, MakeColor(255, 255, 255, 255));
    }
}

// The play field darkens by 7 per paused frame, to half at most (reached on
// the 19th frame; the count is held there so a long pause cannot overflow).
void DrawPauseVeil() {
    const int alpha = std::min(7 * std::min(PauseFlag, 19), 128);
    DrawBox(192, 0, 640, 768, MakeColor(alpha, 0, 0, 0));
}

enum PauseEntry : int {
    kResume = 0,
    kRestartStage = 1,
    kToStageSelect = 2,
    kPauseEntryCount = 3,
};

void MovePauseCursor() {
    if (Pressed(kKeyDown)) {
        MenuCursor += 1;
        if (MenuCursor >= kPauseEntryCount) MenuCursor = 0;
    }
    if (Pressed(kKeyUp)) {
        MenuCursor -= 1;
        if (MenuCursor < 0) MenuCursor = kPauseEntryCount - 1;
    }
}

// The entries in cursor order, one row of 50 pixels each under the title.
constexpr const char* kPauseEntryTexts[kPauseEntryCount] = {
    "ゲームにもどる",        // back to the game
    "ステージのはじめから",  // restart the stage
    "メニューへ",            // to the stage select
};
constexpr int kMenuX = 242;
constexpr int kFirstEntryY = 190;
constexpr int kEntryHeight = 50;

void DrawPauseMenu() {
    DrawText(4, kMenuX, 140, "ポーズ");
    for (int entry = 0; entry < kPauseEntryCount; ++entry) {
        DrawText(4, kMenuX, kFirstEntryY + kEntryHeight * entry, "%s", kPauseEntryTexts[entry]);
    }
    // The highlight, drawn over the texts, pulses between clear and white
    // every 60 frames.
    const int alpha = static_cast<int>(std::fabs(std::cos(PauseFlag * kPi / 60) * 255));
    DrawBox(kMenuX, kFirstEntryY + kEntryHeight * MenuCursor, 500, kEntryHeight,
            MakeColor(alpha, 255, 255, 255));
}

void ConfirmPauseEntry() {
    switch (MenuCursor) {
        case kResume:
            PauseFlag = 0;
            break;
        case kRestartStage: {
            // The reset also closes the menu: the scene starts over at once.
            const int scene = SceneId;
            ResetStage();
            SceneId = scene;
            MenuCursor = 0;
            break;
        }
        case kToStageSelect:
            ResetStage();
            MenuCursor = 0;
            SceneId = kSceneStageSelect;
            PauseFlag = 0;
            break;
        default:
            break;
    }
}

}  // namespace

void DrawSidePanel() {
    DrawBox(0, 0, 192, 768, MakeColor(255, 0, 0, 0));
    DrawBox(832, 0, 192, 768, MakeColor(255, 0, 0, 0));
    DrawTexture(171, 832, 0, 0, 0, 192, 768, 0);
    DrawTexture(170, 0, 0, 0, 0, 192, 768, 0);
    DrawIconRow(177, 204, 168, 200, PlayerState.Lives);
    DrawIconRow(176, 252, 169, 248, PlayerState.Bombs);
    DrawChargeGauge();
    DrawLabel(178, 832, 350);
    DrawText(3, 870, 350, "%3d/100", PlayerState.MiniCount);
    DrawPauseVeil();
}

void RunPauseMenu() {
    MovePauseCursor();
    DrawPauseMenu();
    PauseFlag += 1;
    if (Pressed(kKeyZ)) ConfirmPauseEntry();
}
