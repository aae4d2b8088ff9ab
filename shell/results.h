#pragma once
void StageClearScreen();  // scene 13
void GameOverScreen();    // scene 12
void EndingScreen();      // scene 14
void NarrationBox(const char* text);

// The ending's six texts, one per page, drawn in the narration box: spoken
// lines in corner brackets, then two pages of narration.
constexpr int kEndingTextCount = 6;
extern const char* const kEndingTexts[kEndingTextCount];
