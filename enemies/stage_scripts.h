#pragma once
// The ten stage scenes: scrolling backgrounds, fade boxes, the spawn
// schedules keyed on StageClock, and the hand-off to StageFrame.
void StageScene1();
void StageScene2();
void StageScene3();
void StageScene4();
void StageScene5();
void StageScene6();
void StageScene7();
void StageScene8();
void StageScene9();
void StageScene10();

// The scrolling layers and the fade box of scene 1..10 for the current
// StageClock, as every frame of the scene begins.
void DrawStageBackdrop(int scene);

// Creates what scene 1..10's schedule names for the current StageClock,
// without looking at PauseFlag (the scene operations skip it while paused).
void RunSchedule(int scene);
