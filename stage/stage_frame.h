#pragma once
// One frame of play: the fixed update-and-draw order, the pause gate, the end
// of the scene and the fades that follow it.
void StageFrame();
// The updates of a frame alone, in the frame's order, without its draws (and
// so without the Random values the hit-box marker takes): what the update
// benchmarks measure.
void UpdatePools();
int SceneEnded();
void ClearFade();
void GameOverFade();
