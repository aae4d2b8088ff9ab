#pragma once
// One frame of play: the fixed update-and-draw order, the pause gate, the end
// of the scene and the fades that follow it.
void StageFrame();
int SceneEnded();
void ClearFade();
void GameOverFade();
