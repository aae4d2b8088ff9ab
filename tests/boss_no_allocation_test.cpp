// Boss frames allocate nothing: every heap allocation of this program goes
// through the counting operator new of tests/allocation_counter.h, and every
// boss is fought through every phase, bullets moving, the gauge and sprite
// drawn.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_control.h"
#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "tests/allocation_counter.h"
#include "tests/boss_test_support.h"

namespace {

struct Fight {
    int kind;
    int slot;
    int phases;
};

constexpr Fight kFights[] = {
    {7, 0, 3}, {11, 0, 2}, {12, 1, 3}, {10, 1, 4}, {15, 1, 5}, {16, 1, 2}, {17, 1, 7},
};

void PlaceFight(const Fight& fight) {
    boss_test::ResetGame(4242);
    PlayerState.Invulnerability = 1000000;
    const int trioKinds[] = {12, 13, 14};
    const int members = fight.kind == 12 ? 3 : 1;
    for (int i = 0; i < members; ++i) {
        Boss& boss = BossPool[fight.slot + i];
        boss.kind = fight.kind == 12 ? trioKinds[i] : fight.kind;
        boss.hitPoints = 600;
        boss.x = 362 + 150 * i;
        boss.y = -48;
        boss.speed = 5;
        boss.angle = 1.570796;
    }
}

// Ends every bar, as a player's shots would, so the next update revives.
void SpendBars(const Fight& fight) {
    const int members = fight.kind == 12 ? 3 : 1;
    for (int i = 0; i < members; ++i)
        BossPool[fight.slot + i].hitPoints = fight.kind == 12 ? 0 : 20;
}

TEST(BossNoAllocation, TheCounterSeesAllocations) {
    const long before = gAllocations;
    std::string text(100, 'x');
    EXPECT_GT(gAllocations - before, 0) << text;
}

TEST(BossNoAllocation, EveryPhaseOfEveryBossAllocatesNothing) {
    for (const Fight& fight : kFights) {
        SCOPED_TRACE(testing::Message() << "kind " << fight.kind);
        PlaceFight(fight);
        const long before = gAllocations;
        for (int phase = 0; phase < fight.phases; ++phase) {
            for (int frame = 0; frame < 1800; ++frame) {
                UpdateBosses();
                DrawBosses();
                UpdateBullets();
                UpdateItems();
                UpdateEffects();
                StageClock += 1;
            }
            EXPECT_EQ(BossPool[fight.slot].phase, phase);
            SpendBars(fight);
        }
        EXPECT_EQ(gAllocations - before, 0);
    }
}

}  // namespace
