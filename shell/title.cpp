#include "shell/title.h"

#include <algorithm>
#include <cstdint>

#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game.h"
#include "shell/highlight.h"
#include "shell/reset.h"

namespace {

constexpr int kStageCount = 5;
constexpr int kBackToTitleEntry = 5;
constexpr int kLaunchTakesEffect = 60;

const char* const kStageNames[kStageCount] = {"白梅神社", "霧の門", "七色の滝", "大風の峰",
                                              "大風の峰2"};

constexpr int kTitleEntryCount = 2;
const char* const kTitleEntries[kTitleEntryCount] = {"あそぶ", "とじる"};

// The pulsing highlight of both menus (shell/highlight.h). The blink timer
// is the scene clock, which the title and the stage select both advance, so
// the pulse runs on without a jump between them.
void DrawHighlight(int x, int y) {
    const int pulse = HighlightPulse(StageClock);
    StageClock += 1;
    DrawHighlightBox(x, y, 300, 50, pulse, kFaintestOverBackdrop);
}

int Greeting() {
    if (SaveData.firstLaunch == 1) return RC_STARTUP_0;  // first launch
    if (SaveLoaded == 1) return RC_STARTUP_1;            // welcome back
    return RC_STARTUP_2;                                 // a fresh start
}

// Stage 1 and the way back are always open; stage k + 1 opens once stage k
// has been cleared.
bool EntryOpen(int entry) {
    if (entry == 0 || entry == kBackToTitleEntry) return true;
    if (entry < 1 || entry > kStageCount - 1) return false;
    return SaveData.cleared[entry - 1] == 1;
}

int StampFor(int best) {
    if (best == -1) return 0;
    if (best == 0 || best == 1) return RC_CLEAR_E;
    if (best == 2) return RC_CLEAR_N;
    return RC_CLEAR_H;
}

// Slot 5 (grey) less the previous stage's cleared flag: slot 4 (bright) once
// it is 1. The record is taken without range checks, so the difference is
// taken in 64 bits; a value that names no font slot draws with slot 0, as
// DrawText does for any such slot.
int EntryFont(int32_t previousCleared) {
    const int64_t slot = int64_t{kClosedEntryFont} - previousCleared;
    return slot >= 0 && slot <= 255 ? static_cast<int>(slot) : 0;
}

constexpr const char* kBackToTitleLabel = "タイトルへ";

void DrawStageEntries() {
    DrawText(kMenuFont, 90, 170, "%s", kStageNames[0]);
    for (int k = 1; k < kStageCount; ++k) {
        DrawText(EntryFont(SaveData.cleared[k - 1]), 90, 170 + 50 * k, "%s", kStageNames[k]);
    }
    DrawText(kMenuFont, 90, 420, "%s", kBackToTitleLabel);
    for (int i = 0; i < kStageCount; ++i) {
        int stamp = StampFor(SaveData.best[i]);
        if (stamp) DrawTextureScaled(stamp, 40, 173 + 50 * i, 0, 0, 128, 128, 0.35, 0);
    }
}

// An open entry under the cursor stands out on its box; a closed one keeps
// its grey, which already shows over the box.
void DrawSelectedStageEntry() {
    const int entry = MenuCursor;
    if (!EntryOpen(entry)) return;
    DrawSelectedLabel(90, 170 + 50 * entry, entry == kBackToTitleEntry ? kBackToTitleLabel : kStageNames[entry]);
}

void MoveStageCursor() {
    if (Pressed(kKeyUp) && LaunchFade == 0) {
        MenuCursor -= 1;
        if (MenuCursor == -1) MenuCursor = 5;
        PreviewDim = 30;
    }
    if (Pressed(kKeyDown) && LaunchFade == 0) {
        MenuCursor += 1;
        if (MenuCursor == 6) MenuCursor = 0;
        PreviewDim = 30;
    }
}

// From the confirming frame on, LaunchFade counts 2, 3, ... under a growing
// white flash; a second press does not restart it.
void RunLaunchFlash() {
    bool starts = Pressed(kKeyZ) && LaunchFade < 1 && EntryOpen(MenuCursor);
    if (starts) LaunchFade = 1;
    if (LaunchFade < 1) return;
    LaunchFade += 1;
    SetRenderMode(1);
    DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(std::min(10 * LaunchFade, 255), 255, 255, 255));
    SetRenderMode(0);
}

void LaunchChoice() {
    if (LaunchFade != kLaunchTakesEffect) return;
    int entry = MenuCursor;
    if (entry == kBackToTitleEntry) {
        ReturnToTitle();
    } else if (entry >= 0 && entry < kStageCount && EntryOpen(entry)) {
        ResetStage();
        SceneId = 2 * entry + 1;
    }
}

}  // namespace

void TitleScreen() {
    DrawTexture(RC_IMAGE_TITLE, 0, 0, 0, 0, kScreenWidth, kScreenHeight, 0);
    DrawTexture(Greeting(), 640, 672, 0, 0, 384, 96, 0);
    DrawTextureScaled(RC_TITLE_ROGO, 0, 0, 0, 0, 1024, 512, 0.7, 0);
    DrawHighlight(90, 470 + 50 * MenuCursor);
    for (int entry = 0; entry < kTitleEntryCount; ++entry) {
        DrawText(kMenuFont, 90, 470 + 50 * entry, "%s", kTitleEntries[entry]);
    }
    if (MenuCursor >= 0 && MenuCursor < kTitleEntryCount) {
        DrawSelectedLabel(90, 470 + 50 * MenuCursor, kTitleEntries[MenuCursor]);
    }

    // The entry under the cursor acts first; a cursor key in the same frame
    // still moves the cursor afterwards.
    if (Pressed(kKeyZ)) {
        if (MenuCursor == 0) {
            MenuCursor = 0;
            SceneId = kSceneStageSelect;
        } else if (MenuCursor == 1) {
            QuitFlag = 1;
        }
    }
    if (Pressed(kKeyDown)) {
        MenuCursor += 1;
        if (MenuCursor == 2) MenuCursor = 0;
    }
    if (Pressed(kKeyUp)) {
        MenuCursor -= 1;
        if (MenuCursor == -1) MenuCursor = 1;
    }
}

void StageSelectScreen() {
    // The screen's own backdrop, under everything else it draws.
    DrawTexture(RC_BG_SELECT, 0, 0, 0, 0, kScreenWidth, kScreenHeight, 0);
    if (MenuCursor >= 0 && MenuCursor < kStageCount) {
        DrawTextureScaled(RC_IMAGE_ST1 + MenuCursor, 400, 50, 0, 0, kScreenWidth, kScreenHeight, 0.6, 0);
    }
    DrawHighlight(90, 170 + 50 * MenuCursor);
    DrawStageEntries();
    DrawSelectedStageEntry();
    DrawText(kMenuFont, 16, 40, "ステージセレクト");

    DrawBox(400, 50, 614, 462, MakeColor(std::min(7 * PreviewDim, 255), 0, 0, 0));
    if (PreviewDim > 0) PreviewDim -= 1;

    MoveStageCursor();
    RunLaunchFlash();
    LaunchChoice();
}
