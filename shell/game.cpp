#include "shell/game.h"

#include "enemies/stage_scripts.h"
#include "shell/assets.h"
#include "shell/reset.h"
#include "shell/results.h"
#include "shell/save.h"
#include "shell/title.h"

int Random() {
    Game.RandomState = Game.RandomState * 214013u + 2531011u;
    return static_cast<int>((Game.RandomState >> 16) & 32767u);
}

void SeedRandom(uint32_t seed) { Game.RandomState = seed; }

namespace {

// The program starts like a stage, with an empty charge gauge and the cursor
// on the title's first entry. ShotDamage, MiniCount, the bosses and the
// effects stay as the program started them, at zero, until the first reset.
void SetStartValues() {
    ResetPlayerAndPools();
    PlayerState.Charge = 0;
    MenuCursor = 0;
}

using SceneOperation = void (*)();

constexpr SceneOperation kScenes[] = {
    TitleScreen,       StageScene1,      StageScene2,    StageScene3, StageScene4,
    StageScene5,       StageScene6,      StageScene7,    StageScene8, StageScene9,
    StageScene10,      StageSelectScreen, GameOverScreen, StageClearScreen,
    EndingScreen,
};
static_assert(sizeof(kScenes) / sizeof(kScenes[0]) == 15, "scenes 0 to 14");

}  // namespace

void RunScene() {
    if (SceneId >= 0 && SceneId <= kSceneEnding) kScenes[SceneId]();
}

void GameInit() {
    SetWindowPosition(200, 100);
    SeedRandom(GetCalendarTime());
    LoadAssets();
    SetStartValues();
    LoadSave();
}

int GameFrame() {
    ClearScreen(0xFF000000u);
    RunScene();
    return QuitFlag == 1 ? 1 : 0;
}

void GameExit() { DrawSaveReport(WriteSave()); }
