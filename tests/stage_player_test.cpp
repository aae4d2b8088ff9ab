// The player's rules that need no keys: hits and the dying countdown, lives,
// extends, the automatic extend points, the bomb and the field clamp.
#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage_support.h"

namespace {

// Each test calls one or a few player rules directly on the shared globals (PlayerState,
// StageClock and the pools) and reads the changed fields back, with no key pressed. One
// UpdatePlayer call counts as one frame; it does not advance StageClock, so the clock stays at 1
// unless a test sets it. PlayerHit and FireBomb act at once, while the countdown, the automatic
// points, the clamp and the charge gauge are worked off by UpdatePlayer.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(1);
        StageClock = 1;  // off every rhythm of the automatic points
    }
};

// ---- Hits, the countdown and losing a life ----

TEST_F(PlayerTest, AHitStartsATwentyFrameCountdownThatFurtherHitsDoNotRestart) {
    PlayerState.PlayerX = 300;
    PlayerState.PlayerY = 500;
    PlayerHit();
    EXPECT_EQ(PlayerState.DeathTimer, 20);
    EXPECT_EQ(PlayerState.Dying, 1);
    const Effect* burst = FirstEffect(134);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->x, 300);
    for (int frame = 0; frame < 5; ++frame) UpdatePlayer();
    // Five updates have taken the timer from 20 to 15. The second hit leaves it there but still
    // spawns its own burst, hence two effects of kind 134.
    PlayerHit();
    EXPECT_EQ(PlayerState.DeathTimer, 15);
    EXPECT_EQ(CountEffects(134), 2);
}

TEST_F(PlayerTest, TheLifeIsLostOnTheTwentiethUpdateAfterTheHit) {
    PlayerState.PlayerX = 300;
    // A live bullet gives the pool something to clear, so the zero count at the end means
    // something.
    SpawnBullet(64, 500, 100, 1, 1);
    PlayerHit();
    // Nineteen updates bring 20 down to 1 with the life still there; the twentieth reaches 0 and
    // takes the life in that same call.
    for (int frame = 0; frame < 19; ++frame) UpdatePlayer();
    EXPECT_EQ(PlayerState.Lives, 2);
    EXPECT_EQ(PlayerState.DeathTimer, 1);
    UpdatePlayer();
    EXPECT_EQ(PlayerState.Lives, 1);
    EXPECT_EQ(PlayerState.Deaths, 1);
    EXPECT_EQ(PlayerState.Dying, 0);
    EXPECT_EQ(PlayerState.DeathTimer, 0);
    EXPECT_EQ(PlayerState.PlayerX, 512.0);
    EXPECT_EQ(PlayerState.PlayerY, 668.0);
    EXPECT_EQ(PlayerState.Invulnerability, 150);  // set after this frame's countdown
    EXPECT_EQ(BulletPool[0].size, 0);             // every bullet record emptied whole
    EXPECT_EQ(CountBullets(), 0);
}

TEST_F(PlayerTest, LosingALifeRestoresTheBomb) {
    PlayerState.Bombs = 0;
    LoseLife();
    EXPECT_EQ(PlayerState.Bombs, 1);
}

TEST_F(PlayerTest, LosingTheLastSpareLifeLeavesMinusOne) {
    // Lives counts the spares and is not held at 0, so -1 is a real state that other rules must
    // cope with, such as the automatic points below.
    PlayerState.Lives = 0;
    LoseLife();
    EXPECT_EQ(PlayerState.Lives, -1);
}

// ---- Extends ----

TEST_F(PlayerTest, GainExtendGivesALifeInvulnerabilityAndTheCaption) {
    GainExtend();
    EXPECT_EQ(PlayerState.Lives, 3);
    EXPECT_EQ(PlayerState.Extends, 1);
    EXPECT_EQ(PlayerState.Invulnerability, 240);
    ASSERT_NE(FirstEffect(133), nullptr);
    EXPECT_EQ(FirstEffect(133)->x, 462);
    EXPECT_EQ(FirstEffect(133)->y, 100);
}

TEST_F(PlayerTest, AutomaticPointsComeWithOneOrNoSpareLife) {
    struct Case {
        int lives, clock;
        bool point;
        int popUp;
    };
    // With no spare a point comes on multiples of 15, with one spare on multiples of 30, and with
    // two or with -1 not at all. Clock 0 is a multiple of both, so the last two rows show that the
    // life count alone refuses the point.
    const Case cases[] = {
        {0, 15, true, 141}, {0, 30, true, 141}, {0, 16, false, 0}, {1, 30, true, 142},
        {1, 15, false, 0},  {2, 30, false, 0},  {2, 0, false, 0},  {-1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << " clock " << c.clock);
        StartStage(1);
        PlayerState.Lives = c.lives;
        PlayerState.MiniCount = 7;
        StageClock = c.clock;
        UpdatePlayer();
        EXPECT_EQ(PlayerState.MiniCount, c.point ? 8 : 7);
        EXPECT_EQ(CountLiveEffects(), c.point ? 1 : 0);
        if (c.point) {
            const Effect* popUp = FirstEffect(c.popUp);
            ASSERT_NE(popUp, nullptr);
            EXPECT_EQ(popUp->value, 8);  // the new count
            EXPECT_EQ(popUp->x, 512 + 70);
            EXPECT_EQ(popUp->y, 668 - 70);
        }
    }
}

TEST_F(PlayerTest, TheHundredthPointExtendsInTheSameUpdateAfterTheCountdown) {
    PlayerState.Lives = 0;
    PlayerState.MiniCount = 99;
    PlayerState.Invulnerability = 50;
    StageClock = 15;
    UpdatePlayer();
    EXPECT_EQ(PlayerState.Lives, 1);
    EXPECT_EQ(PlayerState.MiniCount, 0);
    // Exactly 240 proves the order: had the extend come before the countdown, this would read 239.
    EXPECT_EQ(PlayerState.Invulnerability, 240);
}

TEST_F(PlayerTest, WithNoSpareLifeANewOneComesWithinFifteenHundredFrames) {
    PlayerState.Lives = 0;
    // The hundredth point falls at 15 * 100 = 1500, and the increment then leaves 1501. Running
    // out of frames would also leave 1501, so the life count shows that the extend came, and the
    // clock that it came no earlier.
    for (StageClock = 1; StageClock <= 1500 && PlayerState.Lives == 0; ++StageClock) {
        UpdatePlayer();
    }
    EXPECT_EQ(PlayerState.Lives, 1);
    EXPECT_EQ(StageClock, 1501);  // the hundredth multiple of 15 was 1500
}

// ---- The bomb ----

class BombTest : public PlayerTest {};

TEST_F(BombTest, CounterBombForgivesTheHitButKeepsTheCountdown) {
    PlayerState.PlayerX = 300;
    PlayerState.PlayerY = 500;
    PlayerHit();
    // Eight updates leave 12 of the 20 frames, the value the bomb must not touch.
    for (int frame = 0; frame < 8; ++frame) UpdatePlayer();
    FireBomb();
    EXPECT_EQ(PlayerState.Dying, 0);
    EXPECT_EQ(PlayerState.DeathTimer, 12);
    EXPECT_EQ(PlayerState.Invulnerability, 120);
    EXPECT_EQ(PlayerState.Bombs, 0);
    const Effect* caption = FirstEffect(143);
    ASSERT_NE(caption, nullptr);
    // 70 above the player's y of 500.
    EXPECT_EQ(caption->y, 430);
    ASSERT_NE(FirstEffect(131), nullptr);
    for (int frame = 0; frame < 50; ++frame) UpdatePlayer();
    EXPECT_EQ(PlayerState.Lives, 2);  // no countdown while not dying
    EXPECT_EQ(PlayerState.DeathTimer, 12);
    // A later hit resumes the countdown from where the bomb left it.
    PlayerHit();
    // A timer above 0 is what stops PlayerHit from setting 20 again, even though Dying was already
    // cleared. The hit also counts with about 70 frames of invulnerability left, so PlayerHit
    // itself does not check for that; its callers must, as CheckEnemyContact does.
    EXPECT_EQ(PlayerState.DeathTimer, 12);
    for (int frame = 0; frame < 12; ++frame) UpdatePlayer();
    EXPECT_EQ(PlayerState.Lives, 1);
}

TEST_F(BombTest, NoCaptionWithoutAHit) {
    FireBomb();
    EXPECT_EQ(CountEffects(143), 0);
}

TEST_F(BombTest, ItemsEverywhereFlyToThePlayer) {
    SpawnItem(162, 500, 100, -10);
    FireBomb();
    EXPECT_EQ(ItemPool[0].homing, 1);
    EXPECT_EQ(ItemPool[0].speed, 15.0);
    EXPECT_EQ(ItemPool[999].homing, 1);  // free records too
}

TEST_F(BombTest, EnemiesLoseTenAndFreezeWithAnIceCrystalEach) {
    PlaceEnemy(0, 300, 200, 25);
    PlaceEnemy(1, 350, 250, 4);
    PlaceEnemy(2, 400, 300, -3);  // dead record: untouched
    // Both values are read before FireBomb uses them up. The bomb takes one per living enemy in
    // slot order, and the remainder by 3 picks crystal 136, 137 or 138.
    const int first = PeekRandom(0) % 3;
    const int second = PeekRandom(1) % 3;
    FireBomb();
    EXPECT_EQ(EnemyPool[0].hitPoints, 15);
    EXPECT_EQ(EnemyPool[0].freezeTime, 120);
    // 4 - 10 is stored as it is, without a stop at 0. The enemy still gets its crystal, which is
    // why two are counted below.
    EXPECT_EQ(EnemyPool[1].hitPoints, -6);  // gone, without DamageEnemy's burst
    EXPECT_EQ(EnemyPool[2].hitPoints, -3);
    EXPECT_EQ(EnemyPool[2].freezeTime, 0);
    EXPECT_EQ(CountEffects(136) + CountEffects(137) + CountEffects(138), 2);
    EXPECT_EQ(CountEffects(132), 0);
    EXPECT_EQ(EffectPool[1].kind, 136 + first);  // slot 0 holds the flash
    EXPECT_EQ(EffectPool[1].x, 300);
    EXPECT_EQ(EffectPool[2].kind, 136 + second);
    EXPECT_EQ(CountItems(), 0);
}

TEST_F(BombTest, EveryLiveBulletShattersAndThePoolIsEmptied) {
    SpawnBullet(60, 300, 200, 1, 1);
    SpawnBullet(64, 310, 210, 1, 1);
    BulletPool[5].size = 9;  // a free slot's leftovers go too
    FireBomb();
    // Only the two live bullets leave a shatter effect; the leftover size in slot 5 is wiped
    // without one.
    EXPECT_EQ(CountEffects(140), 2);
    EXPECT_EQ(CountBullets(), 0);
    EXPECT_EQ(BulletPool[1].size, 0);
    EXPECT_EQ(BulletPool[5].size, 0);
}

TEST_F(BombTest, BossesLoseAHundredOrEverythingAtTwoHundredFiftyOrLess) {
    // 251 is the lowest value that takes the plain loss, 251 - 100 = 151. At 250 the boss drops
    // straight to 0 instead of 150, and a boss already at 0 counts as absent and gets neither
    // freeze nor crystal.
    BossPool[0].hitPoints = 251;
    BossPool[0].x = 512;
    BossPool[1].hitPoints = 250;
    BossPool[2].hitPoints = 0;
    FireBomb();
    EXPECT_EQ(BossPool[0].hitPoints, 151);
    EXPECT_EQ(BossPool[0].freezeTime, 120);
    EXPECT_EQ(BossPool[1].hitPoints, 0);
    EXPECT_EQ(BossPool[1].freezeTime, 120);
    EXPECT_EQ(BossPool[2].freezeTime, 0);
    EXPECT_EQ(CountEffects(136) + CountEffects(137) + CountEffects(138), 2);
}

// ---- The field ----

TEST_F(PlayerTest, ThePositionIsClampedToTheField) {
    struct Case {
        double x, y, clampedX, clampedY;
    };
    // The field runs from 192 to 832 across and from 0 to 772 down, edges included. The clamp
    // works in every update, even when no key moves the player.
    const Case cases[] = {
        {150, 300, 192, 300}, {900, 300, 832, 300}, {500, -5, 500, 0},
        {500, 772, 500, 772}, {500, 772.5, 500, 772}, {192, 0, 192, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PlayerState.PlayerX = c.x;
        PlayerState.PlayerY = c.y;
        UpdatePlayer();
        EXPECT_EQ(PlayerState.PlayerX, c.clampedX);
        EXPECT_EQ(PlayerState.PlayerY, c.clampedY);
    }
}

TEST_F(PlayerTest, TheGaugeFillsByOneWhileZIsUpAndStopsAtAHundred) {
    PlayerState.Charge = 0;
    // This needs the Z counter at rest on 0: a release frame reads -1 and gives no point, which
    // would leave 98 here.
    for (int frame = 0; frame < 99; ++frame) UpdatePlayer();
    EXPECT_EQ(PlayerState.Charge, 99);
    UpdatePlayer();
    UpdatePlayer();
    EXPECT_EQ(PlayerState.Charge, 100);
}

TEST_F(PlayerTest, DrawingWithoutShiftTakesNoRandomValue) {
    // Random draws from this same state, so a value taken while drawing would shift later picks
    // such as the bomb's crystals. Invulnerability is set to show that its drawing takes none
    // either.
    const uint32_t before = Game.RandomState;
    PlayerState.Invulnerability = 30;
    DrawPlayer();
    EXPECT_EQ(Game.RandomState, before);
}

}  // namespace
