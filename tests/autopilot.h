#pragma once
// An autopilot for the whole-game tests: it reads the game state before each
// frame and chooses that frame's keys as a patient player would. On the menus
// it moves the cursor and confirms; in a stage it holds Z, keeps under its
// target (the boss, or the small enemy nearest to getting past), steers
// between the bullets by looking a few frames ahead, turns the dialogue pages,
// counter-bombs when hit, and presses L for a row of extend items whenever the
// spare lives run low.
//
// It looks only at `Game` and decides only keys, so every play it makes is a
// key script that the real program replays.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "shell/game_state.h"

namespace autopilot {

// The keys the game reads, one bit each, in the order key scripts name them.
using Keys = uint16_t;
struct KeyName {
    Keys bit;
    int code;  // DirectInput
    const char* name;
};
inline constexpr KeyName kKeyNames[] = {
    {1u << 0, kKeyEsc, "ESC"},     {1u << 1, kKeyL, "L"},        {1u << 2, kKeyLeftShift, "LSHIFT"},
    {1u << 3, kKeyZ, "Z"},         {1u << 4, kKeyX, "X"},        {1u << 5, kKeyUp, "UP"},
    {1u << 6, kKeyDown, "DOWN"},   {1u << 7, kKeyLeft, "LEFT"},  {1u << 8, kKeyRight, "RIGHT"},
};
inline constexpr Keys kEsc = 1u << 0, kL = 1u << 1, kShift = 1u << 2, kZ = 1u << 3, kX = 1u << 4,
                      kUp = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7, kRight = 1u << 8;

inline std::string KeysText(Keys keys) {
    std::string text;
    for (const KeyName& key : kKeyNames) {
        if (!(keys & key.bit)) continue;
        if (!text.empty()) text += '+';
        text += key.name;
    }
    return text;
}

// Fills down[] (indexed by DirectInput code) for a key set.
inline void KeysToCodes(Keys keys, bool* down) {
    for (const KeyName& key : kKeyNames) down[key.code] = (keys & key.bit) != 0;
}

// A key script of one key set per frame: the seed, then one range line per
// run of equal non-empty key sets.
inline std::string KeyScriptText(uint32_t seed, const std::vector<Keys>& frames,
                                 const std::string& comment) {
    std::string text = "# " + comment + "\nseed " + std::to_string(seed) + "\n";
    for (size_t first = 0; first < frames.size();) {
        size_t last = first;
        while (last + 1 < frames.size() && frames[last + 1] == frames[first]) ++last;
        if (frames[first] != 0) {
            text += std::to_string(first);
            if (last > first) text += "-" + std::to_string(last);
            text += " " + KeysText(frames[first]) + "\n";
        }
        first = last + 1;
    }
    return text;
}

// ---------------------------------------------------------------------------
// Play field and player figures the steering needs.

inline constexpr double kFieldLeft = 192, kFieldRight = 832, kFieldTop = 0, kFieldBottom = 772;
inline constexpr int kLookAhead = 14;         // frames the steering looks ahead
inline constexpr double kPlayerHalf = 6;      // the player's hit box
inline constexpr double kEnemyHalf = 16;      // a small enemy's contact box
inline constexpr double kSafetyMargin = 2.5;  // truncation and curving bullets
inline constexpr double kHomeY = 650;         // where the player likes to stand
inline constexpr int kLivesWanted = 3;        // below this, L rows are thrown

struct Move {
    int dx, dy;  // -1, 0, 1
    bool slow;
};

inline Keys MoveKeys(const Move& move) {
    Keys keys = 0;
    if (move.dx < 0) keys |= kLeft;
    if (move.dx > 0) keys |= kRight;
    if (move.dy < 0) keys |= kUp;
    if (move.dy > 0) keys |= kDown;
    if (move.slow) keys |= kShift;
    return keys;
}

// Something that can hit the player, moving in a straight line.
struct Threat {
    double x, y, vx, vy;
    double reach;  // half-widths of both boxes together
};

struct Pilot {
    Keys previous = 0;
    int scene = -1;
    int sceneFrames = 0;  // frames since the scene began
    int page = -1;
    int pageFrames = 0;   // frames since the ending's page began
    std::vector<Threat> threats;
};

// A key down only when it was up in the last frame: a fresh press.
inline Keys Tap(const Pilot& pilot, Keys key) { return (pilot.previous & key) ? 0 : key; }

// ---------------------------------------------------------------------------
// Menus and result screens: one deliberate press every few frames.

inline constexpr int kMenuPace = 12;

inline bool MenuBeat(const Pilot& pilot) { return pilot.sceneFrames >= 20 && pilot.sceneFrames % kMenuPace == 0; }

// The first stage the save has not marked cleared; the stage select opens it.
inline int NextStageIndex() {
    for (int i = 0; i < 5; ++i)
        if (SaveData.cleared[i] != 1) return i;
    return 5;  // everything cleared: "タイトルへ"
}

// "あそぶ" while a stage is left to clear, and "とじる" once all five are.
inline Keys OnTitle(const Pilot& pilot) {
    if (!MenuBeat(pilot)) return 0;
    const int wanted = NextStageIndex() < 5 ? 0 : 1;
    return MenuCursor == wanted ? kZ : kDown;
}

inline Keys OnStageSelect(const Pilot& pilot) {
    if (LaunchFade > 0 || !MenuBeat(pilot)) return 0;
    int wanted = NextStageIndex();
    if (MenuCursor < wanted) return kDown;
    if (MenuCursor > wanted) return kUp;
    return kZ;
}

inline Keys OnStageClear(const Pilot& pilot) { return pilot.sceneFrames % 20 == 19 ? kZ : 0; }

inline Keys OnEnding(const Pilot& pilot) {
    // Page 6 returns to the title by itself; a press there is not wanted.
    if (DialoguePage >= 6) return 0;
    return pilot.pageFrames == 90 ? kZ : 0;
}

// ---------------------------------------------------------------------------
// Stage play.

inline bool IsRoadScene() { return SceneId >= 1 && SceneId <= 9 && SceneId % 2 == 1; }
inline bool InDialogue() { return IsRoadScene() && EndClock != 0; }

// Where the shots should go: a present boss, or else the small enemy that is
// lowest on the screen above the player (the one about to slip past).
inline bool FindTarget(double& targetX, double& targetY) {
    const double px = PlayerState.PlayerX, py = PlayerState.PlayerY;
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& boss = BossPool[slot];
        if (boss.hitPoints < 1) continue;
        targetX = boss.x;
        // A boss that comes down into the lower field is shot from below it
        // where there is room, and from the bottom edge otherwise.
        targetY = boss.y > 470 ? kFieldBottom - 20 : kHomeY;
        return true;
    }
    double best = -1e9;
    bool found = false;
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints < 1 || enemy.x < kFieldLeft || enemy.x > kFieldRight) continue;
        if (enemy.y > py - 60 || enemy.y < -60) continue;
        double score = enemy.y - 0.6 * std::fabs(enemy.x - px);
        if (score > best) {
            best = score;
            targetX = enemy.x;
            found = true;
        }
    }
    targetY = kHomeY;
    return found;
}

inline void GatherThreats(Pilot& pilot) {
    pilot.threats.clear();
    const double px = PlayerState.PlayerX, py = PlayerState.PlayerY;
    const double roam = 8.0 * kLookAhead;  // how far the player can get
    auto consider = [&](double x, double y, double speed, double angle, double reach) {
        const double vx = std::cos(angle) * speed, vy = std::sin(angle) * speed;
        const double endX = x + vx * kLookAhead, endY = y + vy * kLookAhead;
        const double near = roam + reach + kSafetyMargin;
        if (std::max(x, endX) < px - near || std::min(x, endX) > px + near) return;
        if (std::max(y, endY) < py - near || std::min(y, endY) > py + near) return;
        pilot.threats.push_back({x, y, vx, vy, reach});
    };
    for (const Bullet& bullet : BulletPool) {
        if (bullet.active != 1) continue;
        consider(bullet.x, bullet.y, bullet.speed, bullet.angle, kPlayerHalf + bullet.size / 2);
    }
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints < 1) continue;
        consider(enemy.x, enemy.y, enemy.speed, enemy.angle, kPlayerHalf + kEnemyHalf);
    }
}

// The cost of holding one move for the frames ahead: hits weigh by how soon
// they come, near misses a little, and the distance left to the target least.
inline double MoveCost(const Pilot& pilot, const Move& move, double targetX, double targetY) {
    const double base = move.slow ? 4.0 : 8.0;
    const double step = (move.dx != 0 && move.dy != 0) ? base / std::sqrt(2.0) : base;
    double x = PlayerState.PlayerX, y = PlayerState.PlayerY;
    const int safeUntil = PlayerState.Invulnerability;  // frames before hits count again
    double danger = 0;
    std::array<double, kLookAhead + 1> xs{}, ys{};
    for (int k = 1; k <= kLookAhead; ++k) {
        x = std::clamp(x + move.dx * step, kFieldLeft, kFieldRight);
        y = std::clamp(y + move.dy * step, kFieldTop, kFieldBottom);
        xs[k] = x;
        ys[k] = y;
    }
    for (const Threat& threat : pilot.threats) {
        for (int k = std::max(1, safeUntil); k <= kLookAhead; ++k) {
            const double gapX = std::fabs(threat.x + threat.vx * k - xs[k]) - threat.reach;
            const double gapY = std::fabs(threat.y + threat.vy * k - ys[k]) - threat.reach;
            const double gap = std::max(gapX, gapY);
            const double soon = kLookAhead + 1 - k;
            if (gap <= kSafetyMargin) {
                danger += 100.0 * soon * soon;
                break;
            }
            if (gap < 12) danger += 0.3 * soon * (12 - gap) / 12;
        }
    }
    const double chase = std::fabs(xs[kLookAhead] - targetX) / 8.0 + std::fabs(ys[kLookAhead] - targetY) / 16.0;
    return danger + chase;
}

inline Keys Steer(Pilot& pilot) {
    double targetX = PlayerState.PlayerX, targetY = kHomeY;
    FindTarget(targetX, targetY);
    targetX = std::clamp(targetX, kFieldLeft, kFieldRight);
    GatherThreats(pilot);
    Move best{0, 0, false};
    double bestCost = MoveCost(pilot, best, targetX, targetY);
    for (int slow = 0; slow <= 1; ++slow) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                Move move{dx, dy, slow == 1};
                double cost = MoveCost(pilot, move, targetX, targetY);
                if (cost < bestCost - 1e-9) {
                    bestCost = cost;
                    best = move;
                }
            }
        }
    }
    return MoveKeys(best);
}

inline Keys OnStage(Pilot& pilot) {
    Keys keys = Steer(pilot);
    // Z is held for the normal shot; in a dialogue it is let go for a frame
    // now and then, so that the next frame is a fresh press turning a page.
    bool releaseZ = InDialogue() && StageClock % 30 == 0;
    if (!releaseZ) keys |= kZ;
    const PlayerRecord& player = PlayerState;
    if (player.Dying == 1 && player.Bombs > 0 && player.BombCooldown == 0) keys |= Tap(pilot, kX);
    if (player.Lives < kLivesWanted && pilot.sceneFrames % 6 == 0) keys |= Tap(pilot, kL);
    return keys;
}

// ---------------------------------------------------------------------------

inline Keys ChooseKeys(Pilot& pilot) {
    if (SceneId != pilot.scene) {
        pilot.scene = SceneId;
        pilot.sceneFrames = 0;
        pilot.pageFrames = 0;
    }
    if (DialoguePage != pilot.page) {
        pilot.page = DialoguePage;
        pilot.pageFrames = 0;
    }
    Keys keys = 0;
    switch (SceneId) {
        case 0: keys = OnTitle(pilot); break;
        case 11: keys = OnStageSelect(pilot); break;
        case 12: keys = pilot.sceneFrames == 40 ? kZ : 0; break;  // game over: back to the title
        case 13: keys = OnStageClear(pilot); break;
        case 14: keys = OnEnding(pilot); break;
        default: keys = OnStage(pilot); break;
    }
    ++pilot.sceneFrames;
    ++pilot.pageFrames;
    pilot.previous = keys;
    return keys;
}

}  // namespace autopilot
