// Volleys: a loop that fires many bullets resumes its search for a free slot
// after the slot it last filled. Every bullet must still land in the first
// free slot, exactly as if the pool were scanned from slot 0 each time, in
// pools of every kind of fragmentation, and the patterns must fill a
// fragmented pool's free slots with the same bullets, in the same order, as
// an empty pool's first slots.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "boss_test_support.h"
#include "shell/game_state.h"
#include "stage/bullets.h"

using namespace boss_test;

namespace {

// A pool with every `busyInTen` slots out of ten taken, chosen by a fixed
// generator of its own (the game's Random is left alone). Taken slots hold
// live bullets; free ones keep stale values in every field but `active`,
// as a bullet that freed only its active word leaves them.
void FragmentPool(int busyInTen, bool staleFreeSlots) {
    uint32_t state = 2463534242u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int slot = 0; slot < kBulletPoolSize; ++slot) {
        Bullet& bullet = BulletPool[slot];
        bool busy = static_cast<int>(next() % 10) < busyInTen;
        if (busy || staleFreeSlots) {
            bullet = Bullet{busy ? 1 : 0, 200.5 + slot % 600, 100.25 + slot % 500, 1.5, 0.75,
                            60 + static_cast<int>(next() % 45), static_cast<int>(next() % 9),
                            static_cast<int>(next() % 300) - 50};
        } else {
            bullet = Bullet{};
        }
    }
}

void ExpectSamePool(const Bullet (&expected)[kBulletPoolSize]) {
    for (int slot = 0; slot < kBulletPoolSize; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const Bullet& a = BulletPool[slot];
        const Bullet& b = expected[slot];
        ASSERT_EQ(a.active, b.active);
        ASSERT_EQ(a.kind, b.kind);
        ASSERT_EQ(a.x, b.x);
        ASSERT_EQ(a.y, b.y);
        ASSERT_EQ(a.speed, b.speed);
        ASSERT_EQ(a.angle, b.angle);
        ASSERT_EQ(a.size, b.size);
        ASSERT_EQ(a.timer, b.timer);
    }
}

// One bullet of a test volley: kinds whose spawns write different fields
// (re-aimers, leaf storms, seeds and scatterers that set no size, brakes,
// frost bursts, plain ones).
struct VolleyShot {
    bool timed;
    int kind;
    int timer;
};

constexpr VolleyShot kMix[] = {
    {false, 60, 0}, {true, 61, 5},   {false, 64, 0}, {true, 85, 30}, {false, 86, 0},
    {true, 96, 12}, {false, 100, 0}, {true, 104, 400}, {false, 83, 0}, {true, 87, -1},
};

// Fires `count` bullets of the mix, one way or the other. With `mixed`, every
// seventh bullet of the volley goes through a plain spawn instead, as a
// pattern may do between the bullets of a volley.
void FireMix(int count, bool asVolley, bool mixed) {
    BulletVolley volley{};
    for (int i = 0; i < count; ++i) {
        const VolleyShot& shot = kMix[i % 10];
        int x = 200 + i % 640;
        int y = 50 + i % 700;
        double speed = 1 + i * 0.01;
        double angle = i * 0.1;
        bool plain = !asVolley || (mixed && i % 7 == 3);
        if (plain && shot.timed)
            SpawnTimedBullet(shot.kind, shot.timer, x, y, speed, angle);
        else if (plain)
            SpawnBullet(shot.kind, x, y, speed, angle);
        else if (shot.timed)
            SpawnVolleyTimedBullet(volley, shot.kind, shot.timer, x, y, speed, angle);
        else
            SpawnVolleyBullet(volley, shot.kind, x, y, speed, angle);
    }
}

struct Fragmentation {
    int busyInTen;
    int count;  // bullets fired; past the free slots they are dropped
};
void PrintTo(const Fragmentation& f, std::ostream* out) {
    *out << f.busyInTen << " in ten busy, " << f.count << " fired";
}

class VolleyAgainstFullScans : public testing::TestWithParam<Fragmentation> {};

TEST_P(VolleyAgainstFullScans, FillsTheSameSlotsWithTheSameBullets) {
    const Fragmentation f = GetParam();
    for (bool mixed : {false, true}) {
        SCOPED_TRACE(testing::Message() << f.busyInTen << " in ten busy, " << f.count
                                        << " fired" << (mixed ? ", mixed" : ""));
        ResetGame();
        FragmentPool(f.busyInTen, true);
        FireMix(f.count, false, false);
        static Bullet byFullScans[kBulletPoolSize];
        for (int slot = 0; slot < kBulletPoolSize; ++slot) byFullScans[slot] = BulletPool[slot];

        ResetGame();
        FragmentPool(f.busyInTen, true);
        FireMix(f.count, true, mixed);
        ExpectSamePool(byFullScans);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, VolleyAgainstFullScans,
                         testing::Values(Fragmentation{0, 580}, Fragmentation{3, 580},
                                         Fragmentation{5, 200}, Fragmentation{9, 150},
                                         Fragmentation{9, 40},
                                         // more bullets than free slots
                                         Fragmentation{5, 900}, Fragmentation{10, 20}));

TEST(Volley, AFullPoolTakesNothingAndTheVolleyStaysAtTheEnd) {
    ResetGame();
    FragmentPool(10, false);
    BulletVolley volley{};
    SpawnVolleyBullet(volley, 60, 512, 100, 3, 0);
    EXPECT_EQ(volley.nextSlot, kBulletPoolSize);
    // A slot freed afterwards is found by a fresh volley, never by a spent one.
    BulletPool[17].active = 0;
    SpawnVolleyBullet(volley, 60, 512, 100, 3, 0);
    EXPECT_EQ(BulletPool[17].active, 0);
    BulletVolley fresh{};
    SpawnVolleyBullet(fresh, 60, 512, 100, 3, 0);
    EXPECT_EQ(BulletPool[17].active, 1);
    EXPECT_EQ(BulletPool[17].kind, 60);
    EXPECT_EQ(fresh.nextSlot, 18);
}

// ---- The patterns' volleys in a fragmented pool ----

struct PatternFrame {
    const char* what;
    int kind;
    int slot;
    int phase;
    int t;
    int hitPoints;
    int memo;
};
void PrintTo(const PatternFrame& f, std::ostream* out) { *out << f.what; }

const PatternFrame kHeavyFrames[] = {
    {"stage 1 boss spread and ring", 7, 0, 0, 3660, 1800, 0},
    {"stage 1 boss twin rings", 7, 0, 1, 100, 1800, 0},
    {"stage 1 boss curtain", 7, 0, 1, 320, 1800, 0},
    {"stage 1 boss volley and aimed ring", 7, 0, 2, 120, 1800, 0},
    {"stage 2 mid-boss ring", 11, 0, 0, 120, 1400, 0},
    {"trio right stream", 13, 2, 2, 100, 600, 0},
    {"trio left ring", 14, 3, 0, 200, 600, 0},
    {"trio left seed ring", 14, 3, 2, 100, 600, 0},
    {"stage 3 boss fan", 10, 1, 0, 100, 2000, 0},
    {"stage 3 boss paired ring", 10, 1, 0, 400, 2000, 0},
    {"stage 3 boss row", 10, 1, 2, 70, 2000, 0},
    {"stage 3 boss four-speed ring", 10, 1, 2, 245, 2000, 0},
    {"stage 3 boss dash ring", 10, 1, 3, 62, 2000, 0},
    {"stage 4 boss fan", 15, 1, 1, 125, 2000, 0},
    {"stage 4 boss spirals", 15, 1, 2, 48, 2000, 0},
    {"stage 5 mid-boss fans", 16, 1, 0, 4, 1200, 0},
    {"stage 5 mid-boss ring", 16, 1, 0, 50, 1200, 0},
    {"final boss leaves", 17, 1, 0, 30, 2500, 0},
    {"final boss arms", 17, 1, 1, 0, 2500, 0},
    {"final boss arms and ring", 17, 1, 1, 75, 2500, 5},
    {"final boss inward ring", 17, 1, 2, 45, 2500, 0},
    {"final boss dashers", 17, 1, 2, 300, 2500, 0},
    {"final boss aimed fan", 17, 1, 4, 70, 2500, 0},
    {"final boss volley of 60", 17, 1, 5, 40, 2500, 60},
    {"final boss spinners", 17, 1, 6, 264, 5999, 0},
    {"final boss doubled rings", 17, 1, 6, 300, 1799, 0},
    {"final boss doubled half rings", 17, 1, 6, 340, 1799, 0},
};

// Runs the frame's pattern once from the game's fixed start.
void RunPatternFrame(const PatternFrame& frame) {
    Game.RandomState = 4242u;
    Boss& boss = PlaceBoss(frame.slot, frame.kind, frame.phase, 480.5, 210.75, frame.hitPoints);
    boss.memo = frame.memo;
    boss.phaseClock = frame.t;
    RunBossPattern(frame.slot);
}

class PatternVolleys : public testing::TestWithParam<PatternFrame> {};

TEST_P(PatternVolleys, FillTheFirstFreeSlotsInFiringOrder) {
    const PatternFrame frame = GetParam();
    ResetGame();
    RunPatternFrame(frame);
    std::vector<Bullet> fired = LiveBullets();
    ASSERT_FALSE(fired.empty());

    for (int busyInTen : {3, 7, 9}) {
        SCOPED_TRACE(testing::Message() << busyInTen << " in ten busy");
        ResetGame();
        FragmentPool(busyInTen, false);
        static Bullet before[kBulletPoolSize];
        for (int slot = 0; slot < kBulletPoolSize; ++slot) before[slot] = BulletPool[slot];
        RunPatternFrame(frame);
        size_t next = 0;  // the next fired bullet to be found
        for (int slot = 0; slot < kBulletPoolSize; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            const Bullet& now = BulletPool[slot];
            if (before[slot].active == 1 || next == fired.size()) {
                // Taken slots, and free ones after the last bullet, are untouched.
                ASSERT_EQ(now.active, before[slot].active);
                ASSERT_EQ(now.x, before[slot].x);
                ASSERT_EQ(now.kind, before[slot].kind);
                continue;
            }
            const Bullet& expected = fired[next];
            SCOPED_TRACE(testing::Message() << frame.what << " bullet " << next);
            ASSERT_EQ(now.active, 1);
            ASSERT_EQ(now.kind, expected.kind);
            ASSERT_EQ(now.x, expected.x);
            ASSERT_EQ(now.y, expected.y);
            ASSERT_EQ(now.speed, expected.speed);
            ASSERT_EQ(now.angle, expected.angle);
            ASSERT_EQ(now.timer, expected.timer);
            ASSERT_EQ(now.size, expected.size);
            ++next;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeavyFrames, PatternVolleys, testing::ValuesIn(kHeavyFrames),
                         [](const testing::TestParamInfo<PatternFrame>& test) {
                             std::string name;
                             for (const char* c = test.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
