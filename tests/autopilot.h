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
            if (last > first) text.append(1, '-').append(std::to_string(last));
            text.append(1, ' ').append(KeysText(frames[first])).append(1, '\n');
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
inline constexpr int kLivesWanted = 2;        // below this, L rows are thrown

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

// Something that can hit the player: where it will be after each of the
// next frames (far away once it has gone), and how close it may come.
inline constexpr double kGone = 1e9;
struct Threat {
    std::array<double, kLookAhead + 1> x, y;
    double reach;  // half-widths of both boxes together
};

struct Pilot {
    Keys previous = 0;
    int scene = -1;
    int sceneFrames = 0;  // frames since the scene began
    int page = -1;
    int pageFrames = 0;   // frames since the ending's page began
    std::vector<Threat> threats;
    std::array<double, kBossPoolSize> bossX{}, bossY{};  // boss positions a frame ago
    std::array<bool, kBossPoolSize> bossSeen{};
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
        // Well below the boss, where its bullets have spread out; from the
        // bottom edge when it comes down into the lower field.
        targetY = std::clamp(boss.y + 260, kHomeY, kFieldBottom - 20);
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

// A bullet's own motion as the game moves it, frame by frame, so that
// falling, braking, turning and accelerating bullets are foreseen too. Aimed
// turns aim at where the player stands now.
struct Flight {
    double x, y, speed, angle;
    int kind, timer;
};

inline double AimFrom(double x, double y) {
    return std::atan2(PlayerState.PlayerY - y, PlayerState.PlayerX - x);
}

inline bool OutOfField(double x, double y) { return x < 192 || x > 832 || y > 818 || y < -400; }

// One frame of a bullet's flight; false once it has left the field or has
// turned into something else (a burst's ring is followed on its own).
inline bool FlyOneFrame(Flight& b) {
    b.x += std::cos(b.angle) * b.speed;
    b.y += std::sin(b.angle) * b.speed;
    const int before = b.timer;
    switch (b.kind) {
        case 61: case 63:
            if (b.timer == 1) {
                b.timer = 0;
                b.angle = AimFrom(b.x, b.y);
                b.speed = 4;
            } else if (b.timer > 0) {
                --b.timer;
            }
            break;
        case 64: b.speed -= 0.01; break;
        case 69: b.speed += 0.07; break;
        case 71: b.angle += 0.02; b.speed += 0.05; break;
        case 72: b.angle += 0.01; break;
        case 74: b.angle -= 0.02; b.speed += 0.1; break;
        case 75: b.speed *= 1.02; break;
        case 77:
            --b.timer;
            if (before <= 0) b.speed += 0.04;
            break;
        case 86: case 87: case 88: case 89:
            // A seed comes to rest as a white glow where it is.
            --b.timer;
            if (before == 0) {
                b.kind = 85;
                b.speed = 0;
                b.timer = 90;
            }
            break;
        case 90: case 91: case 92: case 93: case 94:
            b.timer += b.timer < 30 ? 2 : 1;
            b.y += (b.timer - 2.5) / 7;
            b.speed += 0.05;
            break;
        case 95:
            --b.timer;
            if (before == 0) b.angle = AimFrom(b.x, b.y);
            if (b.timer <= 0) b.speed += 0.3;
            break;
        case 96: case 97: case 98: case 99:
            b.speed -= 0.2;
            --b.timer;
            if (before <= 0 && std::fabs(b.speed * std::sin(b.angle)) < 0.5) {
                // It stops and waits to dash at the player.
                b.kind = 95;
                b.speed = 0;
                b.timer = 60;
                b.angle = AimFrom(b.x, b.y);
            }
            break;
        case 100:
            --b.timer;
            if (b.timer <= 0) return false;
            break;
        case 104: b.speed *= 0.97; break;
        default: break;
    }
    return !OutOfField(b.x, b.y);
}

// Whether a predicted path comes within reach of where the player can get.
inline bool Threatens(const Threat& threat, double near) {
    const double px = PlayerState.PlayerX, py = PlayerState.PlayerY;
    for (int k = 1; k <= kLookAhead; ++k) {
        if (std::fabs(threat.x[k] - px) < near && std::fabs(threat.y[k] - py) < near) return true;
    }
    return false;
}

inline void AddBullet(Pilot& pilot, const Bullet& bullet, double near) {
    Threat threat;
    threat.reach = kPlayerHalf + bullet.size / 2;
    threat.x.fill(kGone);
    threat.y.fill(kGone);
    Flight flight{bullet.x, bullet.y, bullet.speed, bullet.angle, bullet.kind, bullet.timer};
    int k = 1;
    for (; k <= kLookAhead; ++k) {
        if (!FlyOneFrame(flight)) break;
        threat.x[k] = flight.x;
        threat.y[k] = flight.y;
    }
    if (Threatens(threat, near)) pilot.threats.push_back(threat);
    if (bullet.kind != 100 || k > kLookAhead || OutOfField(flight.x, flight.y)) return;
    // A burst: its ring of 24 leaves from where it stood.
    const double centreX = std::trunc(flight.x), centreY = std::trunc(flight.y);
    for (int j = 0; j < 24; ++j) {
        Threat ring;
        ring.reach = kPlayerHalf + 1;
        ring.x.fill(kGone);
        ring.y.fill(kGone);
        const double angle = j * 3.141592 / 12;
        for (int later = k; later <= kLookAhead; ++later) {
            const double travelled = 4.0 * (later - k + 1);
            ring.x[later] = centreX + std::cos(angle) * travelled;
            ring.y[later] = centreY + std::sin(angle) * travelled;
        }
        if (Threatens(ring, near)) pilot.threats.push_back(ring);
    }
}

// Small enemies as they fly: most keep their heading, some brake or speed up.
inline void AddEnemy(Pilot& pilot, const Enemy& enemy, double near) {
    Threat threat;
    threat.reach = kPlayerHalf + kEnemyHalf;
    double x = enemy.x, y = enemy.y, speed = enemy.speed, angle = enemy.angle;
    for (int k = 1; k <= kLookAhead; ++k) {
        if (enemy.kind == 43 || enemy.kind == 44) speed *= 1.01;
        x += std::cos(angle) * speed;
        y += std::sin(angle) * speed;
        switch (enemy.kind) {
            case 21: speed *= 0.92; break;
            case 24: speed *= 0.95; angle += 0.01; break;
            case 25: speed *= 0.97; break;
            case 38: y -= 0.05; speed *= 0.98; break;
            default: break;
        }
        threat.x[k] = x;
        threat.y[k] = y;
    }
    if (Threatens(threat, near)) pilot.threats.push_back(threat);
}

// A boss on the move fires and leaves bullets along its way (dashes, and the
// final boss's charges with their trails): every point of its path ahead is
// taken as a bullet resting there from the frame the boss gets there.
inline void AddBossPath(Pilot& pilot, int slot, double near) {
    const Boss& boss = BossPool[slot];
    if (!pilot.bossSeen[slot]) return;
    const double vx = boss.x - pilot.bossX[slot], vy = boss.y - pilot.bossY[slot];
    if (vx * vx + vy * vy < 5.0 * 5.0) return;
    for (int from = 1; from <= kLookAhead; ++from) {
        Threat trail;
        trail.reach = kPlayerHalf + 1;
        trail.x.fill(kGone);
        trail.y.fill(kGone);
        for (int k = from; k <= kLookAhead; ++k) {
            trail.x[k] = boss.x + vx * from;
            trail.y[k] = boss.y + vy * from;
        }
        if (Threatens(trail, near)) pilot.threats.push_back(trail);
    }
}

inline void RememberBosses(Pilot& pilot) {
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& boss = BossPool[slot];
        pilot.bossSeen[slot] = boss.hitPoints >= 1;
        pilot.bossX[slot] = boss.x;
        pilot.bossY[slot] = boss.y;
    }
}

inline void GatherThreats(Pilot& pilot) {
    pilot.threats.clear();
    const double near = 8.0 * kLookAhead + kPlayerHalf + kEnemyHalf + kSafetyMargin;
    for (const Bullet& bullet : BulletPool) {
        if (bullet.active == 1) AddBullet(pilot, bullet, near);
    }
    for (const Enemy& enemy : EnemyPool) {
        if (enemy.hitPoints >= 1) AddEnemy(pilot, enemy, near);
    }
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        if (BossPool[slot].hitPoints >= 1) AddBossPath(pilot, slot, near);
    }
}

// Places best kept away from: the field's edges and corners, where there is
// no way out, and the bosses, whose next volleys start on top of them.
inline double Crowding(double x, double y) {
    double cost = 0;
    cost += std::max(0.0, 40 - (x - kFieldLeft)) / 10 + std::max(0.0, 40 - (kFieldRight - x)) / 10;
    cost += std::max(0.0, y - (kFieldBottom - 30)) / 10;
    for (const Boss& boss : BossPool) {
        if (boss.hitPoints < 1) continue;
        const double distance = std::hypot(boss.x - x, boss.y - y);
        cost += std::max(0.0, 160 - distance) / 20;
    }
    return cost;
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
            const double gapX = std::fabs(threat.x[k] - xs[k]) - threat.reach;
            const double gapY = std::fabs(threat.y[k] - ys[k]) - threat.reach;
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
    return danger + chase + Crowding(xs[kLookAhead], ys[kLookAhead]);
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
    RememberBosses(pilot);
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
