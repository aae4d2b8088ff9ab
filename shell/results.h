#pragma once
void StageClearScreen();  // scene 13
void GameOverScreen();    // scene 12
void EndingScreen();      // scene 14
void NarrationBox(const char* text);
