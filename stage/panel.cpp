// The side panels with the player's counters, the pause veil and the pause
// menu.
#include "stage/panel.h"

#include <algorithm>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/highlight.h"
#include "shell/reset.h"
#include "stage/play_field.h"

namespace {

constexpr double kLabelScale = 0.75;  // labels are 64 x 32
constexpr double kIconScale = 0.85;   // icons are 32 x 32

void DrawLabel(int texture, int x, int y) {
    DrawTextureScaled(texture, x, y, 0, 0, 64, 32, kLabelScale, 0);
}

void DrawIcon(int icon, int x, int y) {
    DrawTextureScaled(icon, x, y, 0, 0, 32, 32, kIconScale, 0);
}

// One label and a row of icons, one per unit of count; none at 0 or less.
// Five or more would run off the panel: then four icons, drawn closer, and
// the count after them.
constexpr int kMostIcons = 4;
void DrawIconRow(int label, int labelY, int icon, int iconY, int count) {
    DrawLabel(label, kPlayFieldRight, labelY);
    if (count <= kMostIcons) {
        for (int i = 0; i < count; ++i) DrawIcon(icon, 888 + 28 * i, iconY);
        return;
    }
    for (int i = 0; i < kMostIcons; ++i) DrawIcon(icon, 888 + 22 * i, iconY);
    DrawText(kTextFont, 983, iconY + 2, "×%d", count);
}

// One pixel per charge point, from pure blue on the left towards white; a
// full gauge flashes white on one frame in five.
void DrawChargeGauge() {
    DrawLabel(RC_UI_CHG, kPlayFieldRight, 300);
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
    DrawBox(kPlayFieldLeft, 0, kPlayFieldWidth, kScreenHeight, MakeColor(alpha, 0, 0, 0));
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
    DrawText(kMenuFont, kMenuX, 140, "ポーズ");
    for (int entry = 0; entry < kPauseEntryCount; ++entry) {
        DrawText(kMenuFont, kMenuX, kFirstEntryY + kEntryHeight * entry, "%s", kPauseEntryTexts[entry]);
    }
    // The highlight (shell/highlight.h) is drawn over the texts, and the
    // selected label over it.
    const int selectedY = kFirstEntryY + kEntryHeight * MenuCursor;
    DrawHighlightBox(kMenuX, selectedY, 500, kEntryHeight, HighlightPulse(PauseFlag), kFaintestOverPlayField);
    if (MenuCursor >= 0 && MenuCursor < kPauseEntryCount) {
        DrawSelectedLabel(kMenuX, selectedY, kPauseEntryTexts[MenuCursor]);
    }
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
    DrawBox(0, 0, kSidePanelWidth, kScreenHeight, MakeColor(255, 0, 0, 0));
    DrawBox(kPlayFieldRight, 0, kSidePanelWidth, kScreenHeight, MakeColor(255, 0, 0, 0));
    DrawTexture(RC_WCOVER_R, kPlayFieldRight, 0, 0, 0, kSidePanelWidth, kScreenHeight, 0);
    DrawTexture(RC_WCOVER_L, 0, 0, 0, 0, kSidePanelWidth, kScreenHeight, 0);
    DrawIconRow(RC_UI_LIFE, 204, RC_PLAYERLIFE, 200, PlayerState.Lives);
    DrawIconRow(RC_UI_BOMB, 252, RC_PLAYERBOMB, 248, PlayerState.Bombs);
    DrawChargeGauge();
    DrawLabel(RC_UI_EXTEND, kPlayFieldRight, 350);
    DrawText(kTextFont, 870, 350, "%3d/100", PlayerState.MiniCount);
    DrawPauseVeil();
}

void RunPauseMenu() {
    MovePauseCursor();
    DrawPauseMenu();
    PauseFlag += 1;
    if (Pressed(kKeyZ)) ConfirmPauseEntry();
}
