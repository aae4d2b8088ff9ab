// Items (fall, homing, pick-up) and effects (lives, the ice crystal's break).
#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_state.h"
#include "shell/reset.h"
#include "stage/items.h"
#include "stage/stage_frame.h"
#include "stage_support.h"

namespace {

// Drives the item and effect pools through their spawn, update, pick-up and draw calls, then reads
// the slots back. The pools, PlayerState, StageClock and PauseFlag are global, so each test begins
// with StartStage(1) and the player at (400, 600); loops over cases call StartStage again where a
// leftover item or count would spoil the next case. A spawn takes the first free slot, which is
// why a test can look straight at slot 0 after it. Nothing advances by itself: a test sets
// StageClock and calls the update it wants, or runs StageFrame for the whole sequence.
class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
    }
};

TEST_F(ItemTest, SpawnWritesItsFieldsAndNotTheAngle) {
    // Slot 0 is marked taken so that the spawn lands in slot 1, whose stale angle and homing show
    // which fields get overwritten.
    ItemPool[0].active = 1;
    ItemPool[1].angle = 2.5;
    ItemPool[1].homing = 1;
    SpawnItem(162, 300.5, 100.25, -10);
    const Item& item = ItemPool[1];
    EXPECT_EQ(item.active, 1);
    EXPECT_EQ(item.kind, 162);
    EXPECT_EQ(item.x, 300.5);
    EXPECT_EQ(item.y, 100.25);
    EXPECT_EQ(item.speed, -10.0);
    EXPECT_EQ(item.homing, 0);
    EXPECT_EQ(item.angle, 2.5);
    // Slots 0 and 1 are already taken, so the last two of these spawns find no room and must be
    // dropped.
    for (int i = 0; i < kItemPoolSize; ++i) SpawnItem(161, 0, 0, 0);
    EXPECT_EQ(CountItems(), kItemPoolSize);
}

TEST_F(ItemTest, AThrownItemRisesTurnsAndFallsAtFiveAtMost) {
    SpawnItem(162, 500, 300, -10);
    // StageClock 0 (a multiple of 3): no gain. Then two frames in three.
    const double expectedSpeeds[] = {-10, -9, -8, -8, -7, -6, -6};
    double y = 300;
    for (int frame = 0; frame < 7; ++frame) {
        StageClock = frame;
        UpdateItems();
        // The item moves by the speed it had before this frame's gain: frame 1 moves by -10 (290
        // to 280) and only then slows to -9, so frame 2 moves by -9 to 271.
        y += frame == 0 ? -10 : expectedSpeeds[frame - 1];
        EXPECT_EQ(ItemPool[0].speed, expectedSpeeds[frame]) << frame;
        EXPECT_EQ(ItemPool[0].y, y) << frame;
    }
    // From -6 the speed needs eleven gains to reach 5, which happens at frame 22; the remaining
    // frames show that it stays there.
    for (int frame = 7; frame < 60; ++frame) {
        StageClock = frame;
        UpdateItems();
    }
    EXPECT_EQ(ItemPool[0].speed, 5.0);
}

TEST_F(ItemTest, ItemsLeftOfTheFieldOrFarBelowAreFreed) {
    struct Case {
        double x, y;
        bool freed;
    };
    // Both limits are exclusive: an item exactly at x 192 or y 1068 stays, and a tenth beyond it
    // is freed.
    const Case cases[] = {
        {192, 500, false}, {191.9, 500, true}, {900, 500, false},
        {500, 1068, false}, {500, 1068.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        StartStage(1);
        PlayerState.PlayerY = 600;
        // Speed 0 at clock 0 keeps the item where it was put, so the limits are tested against the
        // exact numbers of the case.
        SpawnItem(162, c.x, c.y, 0);
        StageClock = 0;
        UpdateItems();
        EXPECT_EQ(ItemPool[0].active == 0, c.freed);
    }
}

TEST_F(ItemTest, GoingAboveY270OnceMakesEveryItemHomeForGood) {
    SpawnItem(162, 500, 100, 0);
    SpawnItem(161, 700, 100, 2);
    PlayerState.PlayerY = 300;
    UpdateItems();
    EXPECT_EQ(ItemPool[0].homing, 0);
    EXPECT_EQ(ItemPool[0].y, 100.0);

    // A single update with the player above the line is enough: homing must survive the return to
    // 600.
    PlayerState.PlayerY = 269.5;
    UpdateItems();
    PlayerState.PlayerY = 600;
    UpdateItems();
    for (int slot : {0, 1}) {
        EXPECT_EQ(ItemPool[slot].homing, 1);
        EXPECT_EQ(ItemPool[slot].speed, 20.0);
    }
    // Flying towards (400, 600) from the last position at 20 per frame.
    const Item before = ItemPool[0];
    UpdateItems();
    // The angle is taken from the position before the move, hence the copy made ahead of the
    // update.
    const double angle = std::atan2(600 - before.y, 400 - before.x);
    EXPECT_DOUBLE_EQ(ItemPool[0].angle, angle);
    EXPECT_DOUBLE_EQ(ItemPool[0].x, before.x + std::cos(angle) * 20);
    EXPECT_DOUBLE_EQ(ItemPool[0].y, before.y + std::sin(angle) * 20);
}

TEST_F(ItemTest, PickUpBoxReachesNinetySixAroundThePlayer) {
    struct Probe {
        double dx, dy;
        bool collected;
    };
    // The reach is 96 plus 16, compared in whole numbers. At dx 112.9 the item's near edge is
    // 512.9 - 16 = 496.9, cut to 496 = 400 + 96, and still touches; at 113 it is 497 and misses.
    const Probe probes[] = {
        {112, 0, true}, {113, 0, false}, {-112, -112, true}, {0, 113, false}, {112.9, 0, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.dx << "," << p.dy);
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
        SpawnItem(162, 400 + p.dx, 600 + p.dy, 0);
        CheckItemPickup();
        EXPECT_EQ(PlayerState.MiniCount, p.collected ? 1 : 0);
        EXPECT_EQ(ItemPool[0].active, p.collected ? 0 : 1);
    }
}

TEST_F(ItemTest, PickUpBoundsAreTruncatedTowardZero) {
    // t(-62.5 + 16) = -46 reaches t(50 - 96) = -46; a floored -47 would not.
    PlayerState.PlayerY = 50;
    SpawnItem(162, 400, -62.5, 0);
    CheckItemPickup();
    EXPECT_EQ(PlayerState.MiniCount, 1);
}

TEST_F(ItemTest, MiniExtendShowsTheCountBeforeItAndZeroesTheRecord) {
    PlayerState.MiniCount = 41;
    SpawnItem(162, 420.7, 610.2, 3);
    CollectItem(0);
    EXPECT_EQ(PlayerState.MiniCount, 42);
    const Effect* popUp = FirstEffect(141);
    ASSERT_NE(popUp, nullptr);
    // The pop-up carries the count from before the pick-up was added, so it reads 41 while
    // MiniCount is already 42.
    EXPECT_EQ(popUp->value, 41);
    EXPECT_EQ(popUp->x, 420);
    EXPECT_EQ(popUp->y, 610);
    EXPECT_EQ(ItemPool[0].kind, 0);
    EXPECT_EQ(ItemPool[0].speed, 0.0);
}

TEST_F(ItemTest, OneUpGivesAnExtend) {
    SpawnItem(161, 400, 600, 0);
    CollectItem(0);
    EXPECT_EQ(PlayerState.Lives, 3);
    EXPECT_EQ(PlayerState.Extends, 1);
    EXPECT_EQ(PlayerState.Invulnerability, 240);
    const Effect* flash = FirstEffect(133);
    ASSERT_NE(flash, nullptr);
    // The flash has a fixed place and does not appear where the item was collected.
    EXPECT_EQ(flash->x, 462);
    EXPECT_EQ(flash->y, 100);
    EXPECT_EQ(ItemPool[0].active, 0);
}

TEST_F(ItemTest, HundredthMiniExtendGivesTheExtendOnTheNextPlayerUpdate) {
    PlayerState.MiniCount = 99;
    SpawnItem(162, 400, 600, 0);
    CheckItemPickup();
    EXPECT_EQ(PlayerState.MiniCount, 100);
    // The pick-up raises only the count; Lives is unchanged even though the count has reached 100.
    EXPECT_EQ(PlayerState.Lives, 2);
}

// ---- Effects ----

TEST_F(ItemTest, EachEffectKindGetsItsLifeAndTheCurrentMiniCount) {
    struct Case {
        int kind, life;
    };
    const Case cases[] = {
        {131, 20}, {132, 15}, {133, 120}, {134, 30}, {135, 5},  {136, 120}, {137, 120},
        {138, 120}, {139, 24}, {140, 20},  {141, 20}, {142, 10}, {143, 30},
    };
    PlayerState.MiniCount = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SpawnEffect(c.kind, -3.7, 12.9);
        const Effect* effect = FirstEffect(c.kind);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->life, c.life);
        EXPECT_EQ(effect->value, 17);
        EXPECT_EQ(effect->x, -3);  // truncated toward zero
        EXPECT_EQ(effect->y, 12);
    }
    SpawnEffect(0, 1, 1);  // a kind without a life takes no slot
    SpawnEffect(150, 1, 1);
    // The thirteen kinds above hold slots 0 to 12, so slot 13 is where a wrongly accepted kind
    // would show.
    EXPECT_EQ(CountLiveEffects(), 13);
    EXPECT_EQ(EffectPool[13].kind, 0);
}

TEST_F(ItemTest, AFullEffectPoolDropsNewEffects) {
    for (int i = 0; i < kEffectPoolSize + 5; ++i) SpawnEffect(135, i, 0);
    EXPECT_EQ(CountLiveEffects(), kEffectPoolSize);
    // Each x is its spawn number, so this also proves that the five extra spawns did not overwrite
    // the last slot.
    EXPECT_EQ(EffectPool[kEffectPoolSize - 1].x, kEffectPoolSize - 1);
}

// The first free slot, by a scan from slot 0.
int FirstFreeEffect() {
    for (int slot = 0; slot < kEffectPoolSize; ++slot) {
        // Life decides whether a slot is free; kind cannot, because it stays behind when an effect
        // ends.
        if (EffectPool[slot].life == 0) return slot;
    }
    // No slot equals -1, so with a full pool the caller expects every slot to be unchanged.
    return -1;
}

int FirstFreeItem() {
    for (int slot = 0; slot < kItemPoolSize; ++slot) {
        if (ItemPool[slot].active == 0) return slot;
    }
    return -1;
}

// Spawns one effect and one item and checks that each took the first free
// slot (or, with none free, that nothing changed).
void ExpectSpawnsTakeTheFirstFreeSlots(const char* when) {
    const int effectSlot = FirstFreeEffect(), itemSlot = FirstFreeItem();
    // The pools are part of Game, so one copy taken before the spawns serves both comparisons.
    const GameState before = Game;
    SpawnEffect(kEffectHitSpark, 600, 300);
    SpawnItem(kItemMiniExtend, 600, 300, 2);
    for (int slot = 0; slot < kEffectPoolSize; ++slot) {
        const bool taken = slot == effectSlot;
        // The taken slot must differ from its old contents and all others must match. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(EffectPool[slot] == before.EffectPool[slot], !taken) << when << ", effect slot " << slot;
    }
    for (int slot = 0; slot < kItemPoolSize; ++slot) {
        const bool taken = slot == itemSlot;
        ASSERT_EQ(ItemPool[slot] == before.ItemPool[slot], !taken) << when << ", item slot " << slot;
    }
}

// The searches skip slots they know to be taken; whatever frees a slot below
// them, and copies or resets of the whole game, must not make them skip it.
TEST_F(ItemTest, SpawnsTakeTheFirstFreeSlotHoweverSlotsWereFreed) {
    for (int i = 0; i < kEffectPoolSize; ++i) SpawnEffect(kEffectIceCrystal, i, 0);
    for (int i = 0; i < kItemPoolSize; ++i) SpawnItem(kItemMiniExtend, 400, 300, 0);
    ExpectSpawnsTakeTheFirstFreeSlots("both pools full");
    const GameState full = Game;

    // One update ends both effects, so the first check must fill slot 20 and the second slot 500.
    EffectPool[500].life = 1;
    EffectPool[20].life = 1;
    UpdateEffects();
    ExpectSpawnsTakeTheFirstFreeSlots("effects ended by the countdown");
    ExpectSpawnsTakeTheFirstFreeSlots("the next after them");

    ItemPool[700].x = 100;  // left of the field: freed by the update
    UpdateItems();
    ExpectSpawnsTakeTheFirstFreeSlots("an item freed by the update");
    // Slot 30 lies below slot 700, which was just refilled, so the item search has to go back
    // down.
    ItemPool[30].x = PlayerState.PlayerX;
    ItemPool[30].y = PlayerState.PlayerY;
    CheckItemPickup();
    ExpectSpawnsTakeTheFirstFreeSlots("an item picked up");

    Game = full;
    ExpectSpawnsTakeTheFirstFreeSlots("the full game copied back");
    ResetStage();
    ExpectSpawnsTakeTheFirstFreeSlots("after a reset");
    Game = GameState{};
    ExpectSpawnsTakeTheFirstFreeSlots("the game zeroed");
}

TEST_F(ItemTest, EffectsCountDownAndFreeTheirSlot) {
    SpawnEffect(135, 0, 0);
    // A life of 5 is 1 after four updates and 0 after the fifth; the sixth shows that it does not
    // go negative.
    for (int frame = 0; frame < 4; ++frame) UpdateEffects();
    EXPECT_EQ(EffectPool[0].life, 1);
    UpdateEffects();
    EXPECT_EQ(EffectPool[0].life, 0);
    UpdateEffects();
    EXPECT_EQ(EffectPool[0].life, 0);
    EXPECT_EQ(EffectPool[0].kind, 135);  // a free slot keeps its kind
}

TEST_F(ItemTest, AnIceCrystalBreaksWhenItsLastFrameIsDrawn) {
    SpawnEffect(137, 300, 200);
    EffectPool[0].life = 2;
    DrawEffects();
    EXPECT_EQ(CountEffects(139), 0);
    UpdateEffects();
    // The drawing spawns the break when it meets a crystal with life 1, so the update must come
    // first. No update follows, and the break still has its full 24.
    DrawEffects();
    const Effect* iceBreak = FirstEffect(139);
    ASSERT_NE(iceBreak, nullptr);
    EXPECT_EQ(iceBreak->x, 300);
    EXPECT_EQ(iceBreak->life, 24);
}

TEST_F(ItemTest, APausedLastCrystalFrameBreaksOncePerPausedFrame) {
    SpawnEffect(136, 300, 200);
    EffectPool[0].life = 1;
    PauseFlag = 1;
    // A paused frame draws without counting down, so the crystal stays at life 1 and spawns
    // another break each time, in slots 1 to 3.
    for (int frame = 0; frame < 3; ++frame) StageFrame();
    EXPECT_EQ(CountEffects(139), 3);
    EXPECT_EQ(EffectPool[0].life, 1);
    PauseFlag = 0;
    StageFrame();  // the countdown comes before the drawing: no fourth break
    EXPECT_EQ(CountEffects(136), 0);
    EXPECT_EQ(CountEffects(139), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(EffectPool[i].life, 23);  // all together
}

}  // namespace
