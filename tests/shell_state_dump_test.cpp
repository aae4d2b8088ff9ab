// The state dump and the state hash: the documented names in their order,
// doubles that read back exactly, pools that list only the slots in use, and
// a hash that follows every field of every slot and nothing else.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/game_state.h"
#include "shell/state_dump.h"

namespace {

// The state of the design note's example dump.
void SetExampleState() {
    Game = GameState{};
    SceneId = 1;
    StageClock = 42;
    ShotDamage = 3;
    SaveLoaded = 1;
    Game.RandomState = 123456789;
    PlayerState.PlayerX = 512.0;
    PlayerState.PlayerY = 668.0;
    PlayerState.Lives = 2;
    PlayerState.Charge = 100;
    PlayerState.Bombs = 1;
    SaveData.marker = 1;
    for (int32_t& best : SaveData.best) best = -1;
}

std::string EmptyBoss(int slot) {
    return "{\"slot\": " + std::to_string(slot) +
           ", \"hitPoints\": 0, \"x\": 0.0, \"y\": 0.0, \"speed\": 0.0, \"angle\": 0.0, \"kind\": 0, "
           "\"phaseClock\": 0, \"memo\": 0, \"phase\": 0, \"shieldTime\": 0, \"freezeTime\": 0}";
}

TEST(StateDump, NamesEveryRecordAndFieldInItsDocumentedOrder) {
    SetExampleState();
    std::string bosses;
    for (int slot = 0; slot < kBossPoolSize; ++slot) bosses += (slot ? ", " : "") + EmptyBoss(slot);
    EXPECT_EQ(DumpGameState(120),
              "{\"frame\": 120, \"SceneId\": 1, \"StageClock\": 42, \"QuitFlag\": 0, \"PauseFlag\": 0, "
              "\"MenuCursor\": 0, \"EndClock\": 0, \"GameOverClock\": 0, \"EndingFlag\": 0, "
              "\"DialoguePage\": 0, \"LaunchFade\": 0, \"PreviewDim\": 0, \"ShotDamage\": 3, "
              "\"SaveLoaded\": 1, \"RandomState\": 123456789, "
              "\"PlayerState\": {\"PlayerX\": 512.0, \"PlayerY\": 668.0, \"Invulnerability\": 0, "
              "\"Lives\": 2, \"MiniCount\": 0, \"Charge\": 100, \"Bombs\": 1, \"BombCooldown\": 0, "
              "\"DeathTimer\": 0, \"Dying\": 0, \"Deaths\": 0, \"Extends\": 0}, "
              "\"SaveData\": {\"firstLaunch\": 0, \"marker\": 1, \"cleared\": [0, 0, 0, 0, 0], "
              "\"best\": [-1, -1, -1, -1, -1], \"spare\": 0}, "
              "\"ShotPool\": [], \"BulletPool\": [], \"EnemyPool\": [], \"BossPool\": [" +
                  bosses + "], \"ItemPool\": [], \"EffectPool\": []}\n");
}

// Shots, bullets and items are listed while active is 1, enemies while
// hitPoints is not 0 (a dying enemy below 0 included), effects while life is
// above 0; doubles carry 17 significant digits.
TEST(StateDump, PoolsListOnlyTheSlotsInUse) {
    SetExampleState();
    ShotPool[4] = Shot{1, 512.0, 600.0, -1.570796};
    ShotPool[5] = Shot{2, 1, 1, 1};
    BulletPool[3] = Bullet{1, 0.1, 2.5, 3.0, 1.570796, 60, 2, 7};
    BulletPool[999] = Bullet{0, 9, 9, 9, 9, 61, 8, 8};
    EnemyPool[0] = Enemy{-2, 100.0, 200.0, 1.5, 0.0, 36, 12, 3, 0};
    EnemyPool[1].x = 50;  // hitPoints 0: a free slot
    ItemPool[7] = Item{1, 300.0, 40.0, 162, -10.0, 0.0, 1};
    EffectPool[0] = Effect{10, 20, 135, 5, 9};
    EffectPool[1] = Effect{1, 1, 135, -1, 0};
    BossPool[9] = Boss{900, 512.0, 150.0, 4.0, 1.0 / 3, 7, 30, 2, 1, 60, 0};

    const std::string dump = DumpGameState(0);
    auto expectPart = [&dump](const std::string& part) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\nnot in\n" << dump;
    };
    expectPart("\"ShotPool\": [{\"slot\": 4, \"x\": 512.0, \"y\": 600.0, \"angle\": -1.5707960000000001}], ");
    expectPart("\"BulletPool\": [{\"slot\": 3, \"x\": 0.10000000000000001, \"y\": 2.5, \"speed\": 3.0, "
               "\"angle\": 1.5707960000000001, \"kind\": 60, \"size\": 2, \"timer\": 7}], ");
    expectPart("\"EnemyPool\": [{\"slot\": 0, \"hitPoints\": -2, \"x\": 100.0, \"y\": 200.0, \"speed\": 1.5, "
               "\"angle\": 0.0, \"kind\": 36, \"age\": 12, \"fireTurn\": 3, \"freezeTime\": 0}], ");
    expectPart(", {\"slot\": 9, \"hitPoints\": 900, \"x\": 512.0, \"y\": 150.0, \"speed\": 4.0, "
               "\"angle\": 0.33333333333333331, \"kind\": 7, \"phaseClock\": 30, \"memo\": 2, \"phase\": 1, "
               "\"shieldTime\": 60, \"freezeTime\": 0}], ");
    expectPart("\"ItemPool\": [{\"slot\": 7, \"x\": 300.0, \"y\": 40.0, \"kind\": 162, \"speed\": -10.0, "
               "\"angle\": 0.0, \"homing\": 1}], ");
    expectPart("\"EffectPool\": [{\"slot\": 0, \"x\": 10, \"y\": 20, \"kind\": 135, \"life\": 5, \"value\": 9}]}");
}

// XOR-ing one byte of the state either changes a field, and then the hash,
// or only padding, and then not the hash. Walked over every value outside
// the pools and over the last slot of each pool, which no dump lists.
template <class Record>
size_t ByteOffset(const Record& record) {
    return size_t(reinterpret_cast<const unsigned char*>(&record) -
                  reinterpret_cast<const unsigned char*>(&Game));
}

TEST(StateHash, FollowsEveryFieldOfEverySlotAndNoPadding) {
    SetExampleState();
    const GameState original = Game;
    const uint64_t originalHash = HashGameState();

    struct Span {
        const char* what;
        size_t begin, size;
    } spans[] = {
        {"counters, player and save", 0, ByteOffset(ShotPool[0])},
        {"last shot", ByteOffset(ShotPool[kShotPoolSize - 1]), sizeof(Shot)},
        {"last bullet", ByteOffset(BulletPool[kBulletPoolSize - 1]), sizeof(Bullet)},
        {"last item", ByteOffset(ItemPool[kItemPoolSize - 1]), sizeof(Item)},
        {"last effect", ByteOffset(EffectPool[kEffectPoolSize - 1]), sizeof(Effect)},
        {"last enemy", ByteOffset(EnemyPool[kEnemyPoolSize - 1]), sizeof(Enemy)},
        {"last boss", ByteOffset(BossPool[kBossPoolSize - 1]), sizeof(Boss)},
    };
    int paddingBytes = 0;
    for (const Span& span : spans) {
        for (size_t at = span.begin; at < span.begin + span.size; ++at) {
            Game = original;
            reinterpret_cast<unsigned char*>(&Game)[at] ^= 0xFF;
            const bool fieldChanged = !(Game == original);
            EXPECT_EQ(HashGameState() != originalHash, fieldChanged)
                << span.what << ", byte " << at - span.begin;
            paddingBytes += !fieldChanged;
        }
    }
    EXPECT_GT(paddingBytes, 0) << "the records have padding; it must not reach the hash";
    Game = original;
    EXPECT_EQ(HashGameState(), originalHash);
}

}  // namespace
