#pragma once
void SpawnBullet(int kind, int x, int y, double speed, double angle);
void SpawnTimedBullet(int kind, int timer, int x, int y, double speed, double angle);
// A volley's place in the pool. A loop that fires many bullets with nothing
// freed in between resumes the search for a free slot after the slot it last
// filled: each bullet still takes the first free slot, without scanning the
// filled ones again. Start each volley at {} (slot 0).
struct BulletVolley {
    int nextSlot;  // no slot before this one is free
};
void SpawnVolleyBullet(BulletVolley& volley, int kind, int x, int y, double speed, double angle);
void SpawnVolleyTimedBullet(BulletVolley& volley, int kind, int timer, int x, int y, double speed,
                            double angle);
void ClearBullet(int slot);
void UpdateBullets();
void DrawBullets();
void CheckBulletsVsPlayer();
