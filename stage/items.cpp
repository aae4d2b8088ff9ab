// Items (the 1UP and the mini-extend) and the short-lived effects: spawning,
// falling and homing, pick-up, the effect countdown and the effect pictures.
#include "stage/items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/pixels.h"
#include "stage/play_field.h"
#include "stage/player.h"

namespace {

// ---- Effect kinds ----

constexpr int kFirstEffectKind = kEffectBombFlash;
constexpr int kLastEffectKind = kEffectCounterBomb;

// Frames each effect kind lives, from kind 131 on.
constexpr int kEffectLife[] = {
    20,   // 131 bomb flash
    15,   // 132 nova burst
    120,  // 133 extend flash and caption
    30,   // 134 hit burst
    5,    // 135 hit spark
    120,  // 136 ice crystal
    120,  // 137 ice crystal
    120,  // 138 ice crystal
    24,   // 139 ice break
    20,   // 140 small ice break
    20,   // 141 number pop-up
    10,   // 142 number pop-up
    30,   // 143 counter-bomb caption
};
static_assert(sizeof(kEffectLife) / sizeof(kEffectLife[0]) ==
              kLastEffectKind - kFirstEffectKind + 1);

bool IsEffectKind(int kind) { return kind >= kFirstEffectKind && kind <= kLastEffectKind; }

constexpr int kStripFrame = 128;  // the effect strips hold 128 x 128 frames

void DrawStripFrame(int texture, const Effect& e, int frame, double scale) {
    DrawTextureScaledCentered(texture, e.x, e.y, frame * kStripFrame, 0, 128, 128, scale, 0);
}

void DrawFullScreenTint(int alpha, int red, int green, int blue) {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(alpha, red, green, blue));
}

// The pop-up rises while the count is low and grows once an extend is near.
void DrawNumberPopUp(const Effect& e) {
    const int miniCount = PlayerState.MiniCount;
    if (miniCount < 90) {
        DrawText(kSmallNumberFont, e.x + 8, e.y + e.life - 20, "%d", e.value);
    } else {
        DrawText(miniCount < 96 ? kNumberFont : kNearExtendNumberFont, e.x + 8, e.y - 8, "%d", e.value);
    }
}

void DrawEffect(const Effect& e) {
    const int life = e.life;
    switch (e.kind) {
        case kEffectBombFlash:
            DrawFullScreenTint(std::min(life * 255 / 40, 32), 255, 255, 255);
            break;
        case kEffectNova:
            DrawStripFrame(RC_EFFECT_NW, e, 8 - life / 4, 0.4);
            break;
        case kEffectExtend:
            DrawFullScreenTint(std::min(6 * life, 40), 255, 255, 100);
            DrawText(kMenuFont, e.x - 120, e.y, "エクステンド!");
            break;
        case kEffectHitBurst:
            DrawStripFrame(RC_EFFECT_HIDAN, e, 8 - life / 4, std::abs(8 - std::abs(4 - life / 4)) / 3);
            break;
        case kEffectHitSpark:
            // Scale 0 for the first two frames: the spark shows from the third.
            DrawTextureScaledCentered(RC_EFFECT_HIT, e.x, e.y, 0, 0, 32, 32, (8 - life) / 5, 0);
            break;
        case kEffectIceCrystal:
        case kEffectIceCrystal + 1:
        case kEffectIceCrystal + 2:
            DrawTextureScaledCentered(e.kind, e.x, e.y, 0, 0, 128, 128, 1 + life / 1000.0, 0);
            // A crystal breaks when it ends. Lives stand still during a pause,
            // so a paused last frame breaks it once per paused frame.
            if (life == 1) SpawnEffect(kEffectIceBreak, e.x, e.y);
            break;
        case kEffectIceBreak:
            DrawStripFrame(RC_EFFECT_ICEBREAK, e, 9 - life / 3, 1.0);
            break;
        case kEffectSmallIceBreak:
            // Frames below 0 wrap around the strip.
            DrawStripFrame(RC_EFFECT_ICEBREAK, e, 20 - 20 * life / 8, 0.25);
            break;
        case kEffectCountPopUp:
        case kEffectShortCountPopUp:
            DrawNumberPopUp(e);
            break;
        case kEffectCounterBomb:
            DrawText(kCounterBombFont, e.x - 80, e.y, "喰らいボム！");
            break;
        default:
            break;
    }
}

// One frame of an active item's flight.
void MoveItem(Item& item) {
    // A freed item still takes this frame's steps; the next spawn in the
    // slot writes everything that matters.
    if (item.x < kPlayFieldLeft || item.y > 1068) item.active = 0;
    // Going into the top of the field pulls in every item for good.
    if (PlayerState.PlayerY < 270) {
        item.homing = 1;
        item.speed = 20;
    }
    if (item.homing == 1) {
        item.angle = std::atan2(PlayerState.PlayerY - item.y, PlayerState.PlayerX - item.x);
        item.x += std::cos(item.angle) * item.speed;
        item.y += std::sin(item.angle) * item.speed;
    } else {
        // Thrown up at -10, an item rises, turns and falls, gaining 1 on
        // two frames out of three up to 5.
        item.y += item.speed;
        if (StageClock % 3 != 0 && item.speed < 5) item.speed += 1;
    }
}

}  // namespace

// Both searches take the first free slot, as a scan from slot 0 would; the
// hint only skips the slots known to be taken, so a volley of hits into a
// full pool costs one step per hit instead of a scan of the whole pool.
void SpawnItem(int kind, double x, double y, double speed) {
    int& slot = FreeSlots.item;
    while (slot < kItemPoolSize && ItemPool[slot].active != 0) ++slot;
    if (slot >= kItemPoolSize) return;
    Item& item = ItemPool[slot];
    item.active = 1;
    item.x = x;
    item.y = y;
    item.kind = kind;
    item.speed = speed;
    item.homing = 0;
    ++slot;
}

void SpawnEffect(int kind, double x, double y) {
    // A kind without a life would take a slot it can never hold.
    if (!IsEffectKind(kind)) return;
    int& slot = FreeSlots.effect;
    while (slot < kEffectPoolSize && EffectPool[slot].life != 0) ++slot;
    if (slot >= kEffectPoolSize) return;
    Effect& effect = EffectPool[slot];
    effect.x = ToPixel(x);
    effect.y = ToPixel(y);
    effect.kind = kind;
    effect.value = PlayerState.MiniCount;
    effect.life = kEffectLife[kind - kFirstEffectKind];
    ++slot;
}

void CollectItem(int slot) {
    if (slot < 0 || slot >= kItemPoolSize) return;
    Item& item = ItemPool[slot];
    if (item.kind == kItemOneUp) {
        GainExtend();
    } else if (item.kind == kItemMiniExtend) {
        // The pop-up shows the count before this item.
        SpawnEffect(kEffectCountPopUp, item.x, item.y);
        PlayerState.MiniCount += 1;
    }
    item = Item{};
    FreeSlots.item = std::min(FreeSlots.item, slot);
}

void UpdateItems() {
    FreeSlots.item = kItemPoolSize;
    for (int slot = 0; slot < kItemPoolSize; ++slot) {
        Item& item = ItemPool[slot];
        if (item.active == 1) MoveItem(item);
        if (item.active == 0) FreeSlots.item = std::min(FreeSlots.item, slot);
    }
}

void DrawItems() {
    for (const Item& item : ItemPool) {
        if (item.active != 1) continue;
        const int x = ToPixel(item.x);
        const int y = ToPixel(item.y);
        if (item.kind == kItemOneUp) {
            DrawTextureCentered(kItemOneUp, x, y, 0, 0, 128, 128, 0);
        } else if (item.kind == kItemMiniExtend) {
            DrawTextureScaledCentered(kItemMiniExtend, x, y, 0, 0, 64, 64, 0.6, 0);
        }
    }
}

void CheckItemPickup() {
    // The pick-up box reaches 96 pixels around the player's centre.
    // Collecting never moves the player, so the box holds for the whole scan.
    const ContactBox pickUp = BoxAround(PlayerState.PlayerX, PlayerState.PlayerY, 96);
    for (int slot = 0; slot < kItemPoolSize; ++slot) {
        const Item& item = ItemPool[slot];
        if (item.active <= 0) continue;
        if (Touch(BoxAround(item.x, item.y, 16), pickUp)) CollectItem(slot);
    }
}

void UpdateEffects() {
    // Every free slot gives the texture named by its kind full opacity back
    // (so the half-transparent nova is only half-transparent until the first
    // one ends). The call is the same for every slot of a kind, so it is made
    // once per kind and frame.
    bool restored[256] = {};
    FreeSlots.effect = kEffectPoolSize;
    for (int slot = 0; slot < kEffectPoolSize; ++slot) {
        Effect& effect = EffectPool[slot];
        if (effect.life > 0) effect.life -= 1;
        if (effect.life != 0) continue;
        FreeSlots.effect = std::min(FreeSlots.effect, slot);
        const int kind = effect.kind;
        if (kind < 0 || kind > 255 || restored[kind]) continue;
        restored[kind] = true;
        SetTextureAlpha(kind, 255);
    }
}

void DrawEffects() {
    SetRenderMode(1);
    for (const Effect& effect : EffectPool) {
        if (effect.life >= 1) DrawEffect(effect);
    }
    SetRenderMode(0);
}
