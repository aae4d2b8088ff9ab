#pragma once
void SpawnBullet(int kind, int x, int y, double speed, double angle);
void SpawnTimedBullet(int kind, int timer, int x, int y, double speed, double angle);
void ClearBullet(int slot);
void UpdateBullets();
void DrawBullets();
void CheckBulletsVsPlayer();
