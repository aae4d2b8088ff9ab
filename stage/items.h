#pragma once
// Items (the 1UP and the mini-extend) and the short-lived effects.
#include "generated/asset_ids.h"

// Item kinds; each draws the picture of its own number.
constexpr int kItemOneUp = RC_ITEM_1UP;           // 161, a spare life
constexpr int kItemMiniExtend = RC_ITEM_MINI1UP;  // 162, one extend point

// Effect kinds.
enum EffectKind : int {
    kEffectBombFlash = 131,
    kEffectNova = 132,
    kEffectExtend = 133,  // flash and caption
    kEffectHitBurst = 134,
    kEffectHitSpark = 135,
    kEffectIceCrystal = 136,  // 136 to 138, three crystals
    kEffectIceBreak = 139,
    kEffectSmallIceBreak = 140,
    kEffectCountPopUp = 141,       // the extend count over the player
    kEffectShortCountPopUp = 142,  // the same, shown half as long
    kEffectCounterBomb = 143,      // caption
};
void SpawnItem(int kind, double x, double y, double speed);
void SpawnEffect(int kind, double x, double y);
void CollectItem(int slot);
void UpdateItems();
void DrawItems();
void CheckItemPickup();
void UpdateEffects();
void DrawEffects();
