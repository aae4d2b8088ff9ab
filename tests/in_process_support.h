#pragma once
// The program's start-up and end as the headless runner does them, for tests
// that run the game's frames in their own process (the kit already started).
#include <cstdint>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "shell/game_state.h"

// Start-up over whatever save.sav the working directory holds.
inline void StartGameInProcess(uint32_t seed) {
    Game = GameState{};
    KitSetCalendarTime(seed);
    KitSetRasterise(false);
    KitBeginFrame();
    GameInit();
    KitEndFrame();
}

// The program's end: GameExit writes the save.
inline void EndGameInProcess() {
    KitSetRasterise(false);
    KitBeginFrame();
    GameExit();
    KitEndFrame();
}
