#pragma once
// Items (the 1UP and the mini-extend) and the short-lived effects.
void SpawnItem(int kind, double x, double y, double speed);
void SpawnEffect(int kind, double x, double y);
void CollectItem(int slot);
void UpdateItems();
void DrawItems();
void CheckItemPickup();
void UpdateEffects();
void DrawEffects();
