#pragma once
// Every piece of game state, as plain records in fixed arrays. All of it lives
// in one aggregate, `Game`, so that zeroing, copying, comparing, hashing and
// dumping the whole game is one operation; the names below are aliases into
// it, so the rules read as they are written ("SceneId = 11"). Records compare
// field by field, never by their padding.
#include <cstdint>

struct PlayerRecord {
    double PlayerX;
    double PlayerY;
    int Invulnerability;
    int Lives;  // spare lives; -1 once the last life is lost
    int MiniCount;
    int Charge;
    int Bombs;
    int BombCooldown;
    int DeathTimer;
    int Dying;
    int Deaths;
    int Extends;

    bool operator==(const PlayerRecord&) const = default;
};

struct Shot {
    int active;
    double x;
    double y;
    double angle;

    bool operator==(const Shot&) const = default;
};

struct Bullet {
    int active;
    double x;
    double y;
    double speed;
    double angle;
    int kind;
    int size;
    int timer;

    bool operator==(const Bullet&) const = default;
};

struct Item {
    int active;
    double x;
    double y;
    int kind;
    double speed;
    double angle;
    int homing;

    bool operator==(const Item&) const = default;
};

struct Effect {
    int x;
    int y;
    int kind;
    int life;  // the slot is free while this is 0
    int value;

    bool operator==(const Effect&) const = default;
};

struct Enemy {
    int hitPoints;  // alive at 1 or more; the slot is free only at exactly 0
    double x;
    double y;
    double speed;
    double angle;
    int kind;
    int age;
    int fireTurn;
    int freezeTime;

    bool operator==(const Enemy&) const = default;
};

struct Boss {
    int hitPoints;
    double x;
    double y;
    double speed;
    double angle;
    int kind;
    int phaseClock;
    int memo;
    int phase;
    int shieldTime;
    int freezeTime;

    bool operator==(const Boss&) const = default;
};

// The save record, laid out exactly as "save.sav": thirteen little-endian
// 32-bit words.
struct SaveRecord {
    int32_t firstLaunch;  // offset 0
    int32_t marker;       // offset 4: the record is valid only when this is 1
    int32_t cleared[5];   // offsets 8..24
    int32_t best[5];      // offsets 28..44: -1 never cleared, 10 no miss
    int32_t spare;        // offset 48

    bool operator==(const SaveRecord&) const = default;
};
static_assert(sizeof(SaveRecord) == 52, "the save file is 52 bytes");

// Where the searches for a free effect and a free item slot begin: no slot
// before these is free. Derived from the pools (zero is always right, it
// only makes the search longer), so two states with the same pools are
// equal whatever their hints, and hashes and dumps leave them out. Kept in
// the state so that copying or zeroing the game keeps the hints true.
struct FreeSlotHints {
    int effect;
    int item;

    bool operator==(const FreeSlotHints&) const { return true; }
};

constexpr int kShotPoolSize = 50;
constexpr int kBulletPoolSize = 1000;
constexpr int kItemPoolSize = 1000;
constexpr int kEffectPoolSize = 1000;
constexpr int kEnemyPoolSize = 1000;
constexpr int kBossPoolSize = 10;

struct GameState {
    int SceneId;
    int QuitFlag;
    int StageClock;
    int PauseFlag;
    int MenuCursor;
    int EndClock;
    int GameOverClock;
    int EndingFlag;
    int DialoguePage;
    int LaunchFade;
    int PreviewDim;
    int ShotDamage;
    int SaveLoaded;
    uint32_t RandomState;
    PlayerRecord PlayerState;
    SaveRecord SaveData;
    Shot ShotPool[kShotPoolSize];
    Bullet BulletPool[kBulletPoolSize];
    Item ItemPool[kItemPoolSize];
    Effect EffectPool[kEffectPoolSize];
    Enemy EnemyPool[kEnemyPoolSize];
    Boss BossPool[kBossPoolSize];
    FreeSlotHints FreeSlots;

    bool operator==(const GameState&) const = default;
};

inline GameState Game{};

inline int& SceneId = Game.SceneId;
inline int& QuitFlag = Game.QuitFlag;
inline int& StageClock = Game.StageClock;
inline int& PauseFlag = Game.PauseFlag;
inline int& MenuCursor = Game.MenuCursor;
inline int& EndClock = Game.EndClock;
inline int& GameOverClock = Game.GameOverClock;
inline int& EndingFlag = Game.EndingFlag;
inline int& DialoguePage = Game.DialoguePage;
inline int& LaunchFade = Game.LaunchFade;
inline int& PreviewDim = Game.PreviewDim;
inline int& ShotDamage = Game.ShotDamage;
inline int& SaveLoaded = Game.SaveLoaded;
inline PlayerRecord& PlayerState = Game.PlayerState;
inline SaveRecord& SaveData = Game.SaveData;
inline Shot (&ShotPool)[kShotPoolSize] = Game.ShotPool;
inline Bullet (&BulletPool)[kBulletPoolSize] = Game.BulletPool;
inline Item (&ItemPool)[kItemPoolSize] = Game.ItemPool;
inline Effect (&EffectPool)[kEffectPoolSize] = Game.EffectPool;
inline Enemy (&EnemyPool)[kEnemyPoolSize] = Game.EnemyPool;
inline Boss (&BossPool)[kBossPoolSize] = Game.BossPool;
inline FreeSlotHints& FreeSlots = Game.FreeSlots;

// The game's one pseudo-random source: an integer 0..32767.
int Random();
void SeedRandom(uint32_t seed);

// The game's value of pi and its multiples, as the rules write them.
constexpr double kPi = 3.141592;
constexpr double kHalfPi = 1.570796;
constexpr double kTwoPi = 6.283184;
