// Boss control: what every boss shares. A boss fights in phases, each on a
// full life bar; when a bar is spent the next update sweeps the bullets,
// showers items and revives the boss for its next phase behind a short
// shield. The patterns themselves are in the boss_patterns_* modules.
#include "bosses/boss_control.h"

#include <cmath>

#include "bosses/boss_patterns.h"
#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/items.h"

namespace {

constexpr int kMaxPhases = 7;
constexpr int kShieldFrames = 120;

// Life gauge textures, from the dark back of the last bar upwards.
constexpr int kGaugeDark = RC_LIFEGAUGE_BK;
constexpr int kGauge0 = RC_LIFEGAUGE_0;
constexpr int kGauge1 = RC_LIFEGAUGE_1;
constexpr int kGauge2 = RC_LIFEGAUGE_2;
constexpr int kGauge3 = RC_LIFEGAUGE_3;

// Where the gauge reads its life from.
enum class GaugeLife { OwnSlot, Slot1, TrioSum };

struct GaugeTextures {
    int back;
    int fill;
};

// The mini-extends thrown out when a phase ends: a fresh bound is drawn
// before each drop, and each drop lands at a random offset.
struct ItemShower {
    int boundRange;   // bound = Random % boundRange + boundBase
    int boundBase;
    int spreadRange;  // offset = Random % spreadRange - spreadShift
    int spreadShift;
};

struct BossKind {
    int kind;
    int lastPhase;
    int texture;
    int spriteSlot;  // the slot whose position the sprite takes; -1: its own
    GaugeLife gaugeLife;
    int phaseLife[kMaxPhases];  // hitPoints given on entering each phase
    int gaugeFull[kMaxPhases];  // the life that fills the gauge, by phase
    GaugeTextures gauge[kMaxPhases];
    ItemShower shower;  // boundRange 0: this kind throws none
};

constexpr BossKind kBossKinds[] = {
    {7, 2, RC_B1, -1, GaugeLife::OwnSlot,
     {1800, 1800, 1800},
     {1800, 1800, 1800},
     {{kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {30, 10, 100, 0}},
    {11, 1, RC_B2_MID, -1, GaugeLife::OwnSlot,
     {1400, 1400},
     {1400, 1400},
     {{kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {30, 20, 100, 0}},
    {12, 2, RC_B3_1, 1, GaugeLife::TrioSum,
     {600, 600, 600},
     {1800, 1800, 1800},
     {{kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {0, 0, 0, 0}},
    {13, 2, RC_B3_2, 2, GaugeLife::TrioSum,
     {600, 600, 600},
     {1800, 1800, 1800},
     {{kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {0, 0, 0, 0}},
    {14, 2, RC_B3_3, 3, GaugeLife::TrioSum,
     {600, 600, 600},
     {1800, 1800, 1800},
     {{kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {0, 0, 0, 0}},
    {10, 3, RC_B2, -1, GaugeLife::Slot1,
     {2000, 2000, 2000, 2000},
     {2000, 2000, 2000, 2000},
     {{kGauge2, kGauge3}, {kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {30, 10, 100, 0}},
    {15, 4, RC_B4, 1, GaugeLife::OwnSlot,
     {2000, 2000, 2000, 2000, 2000},
     {2000, 2000, 2000, 2000, 2000},
     {{kGauge3, kGauge2}, {kGauge2, kGauge3}, {kGauge1, kGauge2}, {kGauge0, kGauge1},
      {kGaugeDark, kGauge0}},
     {70, 20, 100, 0}},
    {16, 1, RC_B4, 1, GaugeLife::OwnSlot,
     {1200, 1200},
     {1200, 1200},
     {{kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {30, 60, 200, 100}},
    {17, 6, RC_B4, 1, GaugeLife::OwnSlot,
     {2500, 2500, 2500, 1250, 2500, 2500, 7500},
     {2500, 2500, 2500, 1250, 2500, 2500, 7500},
     {{kGauge3, kGauge2}, {kGauge2, kGauge3}, {kGauge3, kGauge2}, {kGauge2, kGauge3},
      {kGauge1, kGauge2}, {kGauge0, kGauge1}, {kGaugeDark, kGauge0}},
     {30, 10, 100, 50}},
};

const BossKind* FindBossKind(int kind) {
    for (const BossKind& entry : kBossKinds)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

bool IsTrio(int kind) { return kind >= 12 && kind <= 14; }

// A phase number held inside the kind's table, for records set up by hand.
int PhaseIndex(const BossKind& entry, int phase) {
    if (phase < 0) return 0;
    return phase > entry.lastPhase ? entry.lastPhase : phase;
}

// The y offset is drawn before the x offset, as for every item position.
void DropMiniExtend(const Boss& boss, int spreadRange, int spreadShift) {
    double dy = Random() % spreadRange - spreadShift;
    double dx = Random() % spreadRange - spreadShift;
    SpawnItem(kItemMiniExtend, boss.x + dx, boss.y + dy, -10.0);
}

void DropItemShower(const Boss& boss, const ItemShower& shower) {
    if (shower.boundRange == 0) return;
    for (int dropped = 0; dropped < Random() % shower.boundRange + shower.boundBase;
         ++dropped)
        DropMiniExtend(boss, shower.spreadRange, shower.spreadShift);
}

// The final boss's own gifts on entering some of its phases: extra lives
// before the two hardest bars, and more mini-extends as the fight goes on.
void GiveFinalBossGifts(Boss& boss) {
    switch (boss.phase) {
        case 2:
            SpawnItem(kItemOneUp, boss.x, boss.y, -20.0);
            break;
        case 3:
        case 4:
        case 5:
            for (int i = 0; i < 3 * boss.phase; ++i) DropMiniExtend(boss, 200, 100);
            break;
        case 6:
            SpawnItem(kItemOneUp, boss.x, boss.y, -20.0);
            for (int dropped = 0; dropped < Random() % 10 + 10; ++dropped)
                DropMiniExtend(boss, 200, 100);
            break;
        default:
            break;
    }
}

// A single boss moves to its next phase once its bar is down to 20 points:
// the last few points of a bar are never needed.
void CheckSingleBossPhase(Boss& boss, const BossKind& entry) {
    if (boss.hitPoints > 20 || boss.phase >= entry.lastPhase) return;
    if (boss.kind == 11)
        SweepBulletsWithoutSparks();
    else
        SweepBullets();
    boss.phase += 1;
    boss.hitPoints = entry.phaseLife[PhaseIndex(entry, boss.phase)];
    boss.shieldTime = kShieldFrames;
    boss.phaseClock = 0;
    DropItemShower(boss, entry.shower);
    if (boss.kind == 17) GiveFinalBossGifts(boss);
}

// The trio lives and dies together: only when all three are down are they
// revived, each into its next phase. After the last phase every check
// leaves a burst on each of them, for as long as the scene runs.
void CheckTrioPhase() {
    for (int slot = 1; slot <= 3; ++slot)
        if (BossPool[slot].hitPoints > 0) return;
    for (int slot = 1; slot <= 3; ++slot) {
        Boss& member = BossPool[slot];
        SpawnEffect(kEffectHitBurst, member.x, member.y);
        if (member.phase < 2) {
            SweepBullets();
            member.phase += 1;
            member.hitPoints = 600;
            member.shieldTime = kShieldFrames;
            member.phaseClock = 0;
        }
    }
}

int GaugeLifeOf(int slot, GaugeLife source) {
    switch (source) {
        case GaugeLife::Slot1:
            return BossPool[1].hitPoints;
        case GaugeLife::TrioSum:
            return BossPool[1].hitPoints + BossPool[2].hitPoints + BossPool[3].hitPoints;
        case GaugeLife::OwnSlot:
            break;
    }
    return BossPool[slot].hitPoints;
}

void DrawLifeGauge(const LifeGauge& gauge) {
    DrawTexture(gauge.back, 208, 16, 0, 0, 600, 48, 0);
    for (int row = 0; row < 48; ++row)
        DrawTexture(gauge.fill, 208, 16 + row, 0, row,
                    LifeGaugeRowWidth(gauge.life, gauge.full, row), 1, 0);
}

LifeGauge GaugeOf(int slot, const BossKind& entry) {
    int phase = PhaseIndex(entry, BossPool[slot].phase);
    return {GaugeLifeOf(slot, entry.gaugeLife), entry.gaugeFull[phase],
            entry.gauge[phase].back, entry.gauge[phase].fill};
}

void DrawBoss(int slot, const BossKind& entry) {
    const Boss& placed = entry.spriteSlot < 0 ? BossPool[slot] : BossPool[entry.spriteSlot];
    DrawTextureCentered(entry.texture, ToPixel(placed.x), ToPixel(placed.y), 0, 0, 128, 128, 0);
    DrawLifeGauge(GaugeOf(slot, entry));
}

}  // namespace

void UpdateBosses() {
    for (int slot = 0; slot < kBossPoolSize; ++slot) CheckBossPhase(slot);
    // A frozen boss's clock keeps running: the frames of its timetable that
    // fall into the freeze are skipped, not delayed.
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        Boss& boss = BossPool[slot];
        if (boss.hitPoints >= 1 && boss.freezeTime == 0) RunBossPattern(slot);
        if (boss.hitPoints > 0) boss.phaseClock += 1;
        if (boss.freezeTime > 0) boss.freezeTime -= 1;
        if (boss.shieldTime > 0) boss.shieldTime -= 1;
    }
}

void CheckBossPhase(int slot) {
    if (slot < 0 || slot >= kBossPoolSize) return;
    Boss& boss = BossPool[slot];
    if (IsTrio(boss.kind)) {
        CheckTrioPhase();
        return;
    }
    if (const BossKind* entry = FindBossKind(boss.kind)) CheckSingleBossPhase(boss, *entry);
}

void RunBossPattern(int slot) {
    if (slot < 0 || slot >= kBossPoolSize) return;
    Boss& boss = BossPool[slot];
    switch (boss.kind) {
        case 7: RunStage1BossPattern(boss); break;
        case 10: RunStage3BossPattern(boss); break;
        case 11: RunStage2MidBossPattern(boss); break;
        case 12: RunTrioCentrePattern(boss); break;
        case 13: RunTrioRightPattern(boss); break;
        case 14: RunTrioLeftPattern(boss); break;
        case 15: RunStage4BossPattern(boss); break;
        case 16: RunStage5MidBossPattern(boss); break;
        case 17: RunFinalBossPattern(boss); break;
        default: break;
    }
}

void DamageBoss(int slot) {
    if (slot < 0 || slot >= kBossPoolSize) return;
    Boss& boss = BossPool[slot];
    // Frozen bosses take one point less per shot.
    boss.hitPoints -= boss.freezeTime > 0 ? ShotDamage - 1 : ShotDamage;
    if (boss.hitPoints > 0) return;
    SpawnEffect(kEffectNova, boss.x, boss.y);
    if (boss.kind == 16) SpawnItem(kItemOneUp, boss.x, boss.y, -15.0);
    for (int dropped = 0; dropped < Random() % 5 + 10; ++dropped)
        DropMiniExtend(boss, 100, 50);
}

void DrawBosses() {
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        if (BossPool[slot].hitPoints < 1) continue;
        if (const BossKind* entry = FindBossKind(BossPool[slot].kind)) DrawBoss(slot, *entry);
    }
}

bool LifeGaugeOf(int slot, LifeGauge* gauge) {
    if (slot < 0 || slot >= kBossPoolSize || BossPool[slot].hitPoints < 1) return false;
    const BossKind* entry = FindBossKind(BossPool[slot].kind);
    if (!entry) return false;
    *gauge = GaugeOf(slot, *entry);
    return true;
}

int LifeGaugeRowWidth(int life, int full, int row) {
    return ToPixel(static_cast<double>(life) / full * 600 - row);
}

int BossLastPhase(int kind) {
    const BossKind* entry = FindBossKind(kind);
    return entry ? entry->lastPhase : -1;
}

void ClearBoss(int slot) {
    if (slot < 0 || slot >= kBossPoolSize) return;
    Boss& boss = BossPool[slot];
    boss.hitPoints = 0;
    boss.x = 0;
    boss.y = 0;
    boss.angle = 0;
    boss.memo = 0;
    boss.shieldTime = 0;
    boss.phase = 0;
    boss.kind = 0;
    boss.phaseClock = 0;
}

// For the non-negative values the game passes, fmod is exactly the whole
// part modulo 5 plus the fraction.
double ModFive(double v) { return std::fmod(v, 5.0); }

void SweepBullets() {
    for (Bullet& bullet : BulletPool) {
        if (bullet.active != 0) SpawnEffect(kEffectHitSpark, ToPixel(bullet.x), ToPixel(bullet.y));
        bullet.active = 0;
    }
}

void SweepBulletsWithoutSparks() {
    for (Bullet& bullet : BulletPool) bullet.active = 0;
}
