#pragma once
// Every boss of the game, with the phase it is beaten in, for tests that
// follow whole plays.
struct BossKind {
    int kind;
    int lastPhase;
    const char* name;
};
inline constexpr BossKind kBossKinds[] = {
    {7, 2, "stage 1 boss"},   {11, 1, "stage 2 mid-boss"},  {12, 2, "stage 2 trio, centre"},
    {13, 2, "stage 2 trio, right"}, {14, 2, "stage 2 trio, left"}, {10, 3, "stage 3 boss"},
    {15, 4, "stage 4 boss"},  {16, 1, "stage 5 mid-boss"},  {17, 6, "final boss"},
};

inline const BossKind* FindBossKind(int kind) {
    for (const BossKind& boss : kBossKinds)
        if (boss.kind == kind) return &boss;
    return nullptr;
}
