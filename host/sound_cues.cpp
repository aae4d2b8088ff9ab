// The cue table: for each effect, the trace its event leaves in the state.
#include "host/sound_cues.h"

#include <cmath>

#include "bosses/boss_control.h"
#include "shell/game.h"
#include "stage/items.h"
#include "stage/pixels.h"

namespace {

constexpr int kBombCooldownAfterFiring = 59;  // set to 60, then counted down once
constexpr int kFullCharge = 100;
constexpr double kShotSpeed = 20;
constexpr double kShotHalfWidth = 16;
constexpr double kTargetHalfWidth = 72;

bool StageScene(int scene) { return scene >= 1 && scene <= 10; }
bool RoadScene(int scene) { return StageScene(scene) && scene % 2 == 1; }

// One frame as the detectors see it.
struct Frame {
    const GameState& before;
    const GameState& after;
    bool zPressed;
    // The stage's actors were updated in this frame: a stage scene that was
    // not paused, and not the frame that reset everything for the ending.
    bool played;
    bool bombed;
    // The effect slots that this frame filled, listed once for every search.
    int freshEffects[kEffectPoolSize];
    int freshCount;
};

// Lives count down by one a frame; an effect this frame spawned starts above that.
void ListFreshEffects(Frame& f) {
    f.freshCount = 0;
    for (int slot = 0; slot < kEffectPoolSize; ++slot) {
        const Effect& now = f.after.EffectPool[slot];
        const Effect& was = f.before.EffectPool[slot];
        if (now.life > 0 && (was.life == 0 || now.kind != was.kind || now.life >= was.life)) {
            f.freshEffects[f.freshCount++] = slot;
        }
    }
}

bool NewEffectAt(const Frame& f, int kind, int x, int y) {
    for (int i = 0; i < f.freshCount; ++i) {
        const Effect& effect = f.after.EffectPool[f.freshEffects[i]];
        if (effect.kind == kind && effect.x == x && effect.y == y) return true;
    }
    return false;
}

// ---- The player ----

// Only a press of Z empties the gauge; from full, that press fires the burst.
bool ChargeBurst(const Frame& f) {
    return f.before.PlayerState.Charge == kFullCharge && f.after.PlayerState.Charge == 0;
}

bool Shot(const Frame& f) {
    if (!f.played || ChargeBurst(f)) return false;
    for (int slot = 0; slot < kShotPoolSize; ++slot) {
        if (f.before.ShotPool[slot].active == 0 && f.after.ShotPool[slot].active == 1) return true;
    }
    return false;
}

bool ChargeFull(const Frame& f) {
    return f.before.PlayerState.Charge < kFullCharge && f.after.PlayerState.Charge == kFullCharge;
}

bool Bomb(const Frame& f) { return f.bombed; }

bool CounterBomb(const Frame& f) { return f.bombed && f.before.PlayerState.Dying == 1; }

// The first hit of a countdown; later hits only continue it.
bool PlayerHit(const Frame& f) { return f.before.PlayerState.Dying == 0 && f.after.PlayerState.Dying == 1; }

bool LifeLost(const Frame& f) { return f.after.PlayerState.Deaths > f.before.PlayerState.Deaths; }

bool Extend(const Frame& f) { return f.after.PlayerState.Extends > f.before.PlayerState.Extends; }

// A collected item's record is zeroed whole; one that falls away keeps its kind.
bool Item(const Frame& f) {
    if (!f.played) return false;
    for (int slot = 0; slot < kItemPoolSize; ++slot) {
        const ::Item& now = f.after.ItemPool[slot];
        if (f.before.ItemPool[slot].active != 0 && now.active == 0 && now.kind == 0) return true;
    }
    return false;
}

// ---- Enemies and bosses ----

// A shot hit leaves a spark at the enemy's centre; leaving the field does not.
bool EnemyHit(const Frame& f) {
    if (!f.played || f.bombed) return false;
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& was = f.before.EnemyPool[slot];
        const Enemy& now = f.after.EnemyPool[slot];
        if (was.hitPoints > 0 && now.hitPoints < was.hitPoints &&
            NewEffectAt(f, kEffectHitSpark, ToPixel(now.x), ToPixel(now.y))) {
            return true;
        }
    }
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& was = f.before.BossPool[slot];
        const Boss& now = f.after.BossPool[slot];
        if (was.hitPoints > 0 && now.kind == was.kind && now.phase == was.phase &&
            now.hitPoints < was.hitPoints) {
            return true;
        }
    }
    return false;
}

// Shots leave a burst where an enemy died; a bomb's kills vanish without one.
bool EnemyDestroyed(const Frame& f) {
    if (!f.played) return false;
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& was = f.before.EnemyPool[slot];
        const Enemy& now = f.after.EnemyPool[slot];
        if (was.hitPoints > 0 && now.hitPoints <= 0 && NewEffectAt(f, kEffectNova, ToPixel(now.x), ToPixel(now.y))) {
            return true;
        }
    }
    // A boss down before its last bar: the next frame revives it.
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& was = f.before.BossPool[slot];
        const Boss& now = f.after.BossPool[slot];
        if (was.hitPoints > 0 && now.hitPoints <= 0 && now.kind == was.kind && was.kind != 0 &&
            now.phase < BossLastPhase(now.kind)) {
            return true;
        }
    }
    return false;
}

bool BarBroken(const Frame& f) {
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& was = f.before.BossPool[slot];
        const Boss& now = f.after.BossPool[slot];
        if (now.kind != 0 && now.kind == was.kind && now.phase > was.phase) return true;
    }
    return false;
}

bool BossDestroyed(const Frame& f) {
    for (int slot = 0; slot < kBossPoolSize; ++slot) {
        const Boss& was = f.before.BossPool[slot];
        const Boss& now = f.after.BossPool[slot];
        if (was.hitPoints > 0 && now.hitPoints <= 0 && now.kind == was.kind && was.kind != 0 &&
            now.phase >= BossLastPhase(now.kind)) {
            return true;
        }
    }
    return false;
}

bool BulletsShattered(const Frame& f) {
    if (!f.bombed) return false;
    for (const Bullet& bullet : f.before.BulletPool) {
        if (bullet.active != 0) return true;
    }
    return false;
}

// A shot is spent on a shielded boss: it took its step, did not leave the
// field, touched the boss and no enemy that was alive in this frame (shots
// meet the enemies first).
bool ShotAbsorbed(const Frame& f, const ::Shot& was) {
    if (was.x > 1056 || was.y <= -100) return false;
    const ContactBox shot = BoxAround(was.x + std::cos(was.angle) * kShotSpeed,
                                      was.y + std::sin(was.angle) * kShotSpeed, kShotHalfWidth);
    bool shielded = false;
    for (const Boss& boss : f.after.BossPool) {
        shielded = shielded || (boss.hitPoints > 0 && boss.shieldTime > 0 &&
                                Touch(BoxAround(boss.x, boss.y, kTargetHalfWidth), shot));
    }
    if (!shielded) return false;
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const Enemy& enemy = f.after.EnemyPool[slot];
        bool alive = enemy.hitPoints > 0 || f.before.EnemyPool[slot].hitPoints > 0;
        if (alive && Touch(BoxAround(enemy.x, enemy.y, kTargetHalfWidth), shot)) return false;
    }
    return true;
}

bool ShieldHit(const Frame& f) {
    if (!f.played) return false;
    for (int slot = 0; slot < kShotPoolSize; ++slot) {
        const ::Shot& was = f.before.ShotPool[slot];
        if (was.active == 1 && f.after.ShotPool[slot].active == 0 && ShotAbsorbed(f, was)) return true;
    }
    return false;
}

// ---- Menus and pages ----

bool PauseMenuOpen(const GameState& state) { return StageScene(state.SceneId) && state.PauseFlag >= 1; }

// The pause menu closed on the same scene with the clock and the player as
// they stood: "back to the game". A restart resets both (even a clock that
// stood at 0 comes back with a fresh player); the third entry leaves.
bool Resumed(const Frame& f) {
    return PauseMenuOpen(f.before) && f.after.PauseFlag == 0 && f.after.SceneId == f.before.SceneId &&
           f.after.StageClock == f.before.StageClock && f.after.PlayerState == f.before.PlayerState;
}

bool Pause(const Frame& f) {
    return StageScene(f.before.SceneId) && f.before.PauseFlag == 0 && f.after.PauseFlag >= 1;
}

bool Resume(const Frame& f) { return Resumed(f); }

bool MenuMove(const Frame& f) {
    bool menu = f.before.SceneId == kSceneTitle || f.before.SceneId == kSceneStageSelect ||
                (PauseMenuOpen(f.before) && PauseMenuOpen(f.after));
    return menu && f.after.SceneId == f.before.SceneId && f.after.MenuCursor != f.before.MenuCursor;
}

bool Confirm(const Frame& f) {
    const GameState& was = f.before;
    const GameState& now = f.after;
    switch (was.SceneId) {
        case kSceneTitle: return now.SceneId == kSceneStageSelect || now.QuitFlag > was.QuitFlag;
        case kSceneStageSelect: return was.LaunchFade == 0 && now.LaunchFade > 0;
        case kSceneGameOver:
        case kSceneStageClear: return now.SceneId == kSceneTitle;
        default: return PauseMenuOpen(was) && now.PauseFlag == 0 && !Resumed(f);
    }
}

// Z on a grey stage: the launch that a open entry would start does not.
bool Refused(const Frame& f) {
    return f.zPressed && f.before.SceneId == kSceneStageSelect && f.after.SceneId == kSceneStageSelect &&
           f.before.LaunchFade == 0 && f.after.LaunchFade == 0;
}

// A page of a dialogue or of the ending, or a line of the stage clear
// brought forward.
bool DialoguePage(const Frame& f) {
    const GameState& was = f.before;
    const GameState& now = f.after;
    bool pages = (RoadScene(was.SceneId) && f.played) || was.SceneId == kSceneEnding;
    if (pages && now.DialoguePage > was.DialoguePage) return true;
    return f.zPressed && was.SceneId == kSceneStageClear && now.SceneId == kSceneStageClear;
}

struct CueEntry {
    SoundCue cue;
    const char* sound;
    int voices;
    bool (*heard)(const Frame&);
};

// In the order of SoundCue.
constexpr CueEntry kCues[] = {
    {kCueBossDestroyed, "SFX_BOSS_DESTROYED", 1, BossDestroyed},
    {kCueLifeLost, "SFX_LIFE_LOST", 1, LifeLost},
    {kCueBomb, "SFX_BOMB", 1, Bomb},
    {kCueCounterBomb, "SFX_COUNTER_BOMB", 1, CounterBomb},
    {kCueBarBroken, "SFX_BAR_BROKEN", 1, BarBroken},
    {kCuePlayerHit, "SFX_PLAYER_HIT", 1, PlayerHit},
    {kCueExtend, "SFX_EXTEND", 1, Extend},
    {kCueBulletsShattered, "SFX_BULLETS_SHATTERED", 1, BulletsShattered},
    {kCueChargeBurst, "SFX_CHARGE_BURST", 1, ChargeBurst},
    {kCueEnemyDestroyed, "SFX_ENEMY_DESTROYED", 3, EnemyDestroyed},
    {kCueChargeFull, "SFX_CHARGE_FULL", 1, ChargeFull},
    {kCueShieldHit, "SFX_SHIELD_HIT", 1, ShieldHit},
    {kCueEnemyHit, "SFX_ENEMY_HIT", 1, EnemyHit},
    {kCueItem, "SFX_ITEM", 3, Item},
    {kCueShot, "SFX_SHOT", 2, Shot},
    {kCueConfirm, "SFX_CONFIRM", 1, Confirm},
    {kCueRefused, "SFX_REFUSED", 1, Refused},
    {kCueMenuMove, "SFX_MENU_MOVE", 2, MenuMove},
    {kCuePause, "SFX_PAUSE", 1, Pause},
    {kCueResume, "SFX_RESUME", 1, Resume},
    {kCueDialoguePage, "SFX_DIALOGUE_PAGE", 1, DialoguePage},
};
static_assert(sizeof kCues / sizeof kCues[0] == kCueCount, "one entry per cue");

// At most this many effects start in one frame, the most important first.
constexpr int kMaxSoundsPerFrame = 5;

Music RoadMusic(int stage) { return Music(int(Music::Road1) + stage - 1); }
Music BossMusic(int stage) { return Music(int(Music::Boss1) + stage - 1); }

bool AnyBossPresent(const GameState& state) {
    for (const Boss& boss : state.BossPool) {
        if (boss.hitPoints > 0) return true;
    }
    return false;
}

// The piece of the scene: a road fades out once it is over and the
// dialogue's piece starts with the first page; a boss fades out when it is
// beaten, for the jingle of the clear; every stage fades out under the
// veil of a game over.
Music SceneMusic(const GameState& state) {
    int scene = state.SceneId;
    if (StageScene(scene)) {
        int stage = (scene + 1) / 2;
        if (state.GameOverClock != 0) return Music::Silence;
        if (RoadScene(scene)) {
            if (state.EndClock == 0) return RoadMusic(stage);
            return state.StageClock > state.EndClock + 60 ? Music::Dialogue : Music::Silence;
        }
        return state.EndClock != 0 && !AnyBossPresent(state) ? Music::Silence : BossMusic(stage);
    }
    switch (scene) {
        case kSceneTitle:
        case kSceneStageSelect: return Music::Title;
        case kSceneGameOver: return Music::GameOver;
        case kSceneStageClear: return Music::Clear;
        case kSceneEnding: return Music::Ending;
        default: return Music::Silence;
    }
}

constexpr const char* kMusicNames[] = {
    nullptr,      "MUS_TITLE", "MUS_STAGE1", "MUS_STAGE2",   "MUS_STAGE3", "MUS_STAGE4",
    "MUS_STAGE5", "MUS_BOSS1", "MUS_BOSS2",  "MUS_BOSS3",    "MUS_BOSS4",  "MUS_BOSS5",
    "MUS_DIALOGUE", "MUS_CLEAR", "MUS_GAMEOVER", "MUS_ENDING",
};
static_assert(sizeof kMusicNames / sizeof kMusicNames[0] == int(Music::Ending) + 1, "one name per piece");

}  // namespace

FrameCues DeriveCues(const GameState& before, const GameState& after, bool zPressed) {
    bool played = StageScene(before.SceneId) && before.PauseFlag == 0 && after.SceneId != kSceneEnding;
    bool bombed = before.PlayerState.BombCooldown == 0 && after.PlayerState.BombCooldown == kBombCooldownAfterFiring;
    Frame frame{before, after, zPressed, played, bombed, {}, 0};
    if (played) ListFreshEffects(frame);
    FrameCues cues;
    int started = 0;
    for (const CueEntry& entry : kCues) {
        if (started < kMaxSoundsPerFrame && entry.heard(frame)) {
            cues.sounds |= 1u << entry.cue;
            ++started;
        }
    }
    cues.music = SceneMusic(after);
    cues.musicHeld = PauseMenuOpen(after);
    return cues;
}

const char* CueSoundName(SoundCue cue) { return kCues[cue].sound; }
int CueVoiceLimit(SoundCue cue) { return kCues[cue].voices; }
const char* MusicName(Music music) { return kMusicNames[int(music)]; }
bool MusicLoops(Music music) { return music != Music::Clear; }

std::string DescribeCues(const FrameCues& cues, const FrameCues& previous) {
    std::string text;
    auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    for (const CueEntry& entry : kCues) {
        if (cues.Has(entry.cue)) add(entry.sound);
    }
    if (cues.music != previous.music) add(std::string("music=") + (MusicName(cues.music) ? MusicName(cues.music) : "none"));
    if (cues.musicHeld != previous.musicHeld) add(cues.musicHeld ? "held" : "released");
    return text;
}
