#pragma once
void TitleScreen();        // scene 0
void StageSelectScreen();  // scene 11
