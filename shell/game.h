#pragma once
// The frame callbacks (declared in the kit header) and the scene switch.
#include "platform/kit.h"
#include "shell/game_state.h"

// Scene numbers of SceneId.
enum : int {
    kSceneTitle = 0,
    kSceneStageSelect = 11,
    kSceneGameOver = 12,
    kSceneStageClear = 13,
    kSceneEnding = 14,
};

// Runs the operation of the current SceneId (nothing outside 0..14).
void RunScene();

// A key that went down on this frame: its counter reads 1 on that frame only,
// so a held key acts once.
inline bool Pressed(int key) { return GetKeyCount(key) == 1; }
