#pragma once
// What a frame sounds like, derived from the game state before and after it.
//
// The game plays no sound and knows nothing of it: the host compares the
// state around each GameFrame call and names the frame's cues, a pure
// function of the two states and the frame's Z press. Every cue the player
// must hear leaves an exact trace in the state (a phase that rose, a launch
// that did not start, a shot spent on a shielded boss), so this keeps the
// game's code untouched and its frames, dumps, hashes and replays the same
// with sound on, off or absent; and the cues of a key script can be listed
// and tested without any audio device.
#include <cstdint>
#include <string>

#include "shell/game_state.h"

// The effects, most important first: when more than a frame's share come
// together, the last ones give way.
enum SoundCue : int {
    kCueBossDestroyed,
    kCueLifeLost,
    kCueBomb,
    kCueCounterBomb,
    kCueBarBroken,
    kCuePlayerHit,
    kCueExtend,
    kCueBulletsShattered,
    kCueChargeBurst,
    kCueEnemyDestroyed,
    kCueChargeFull,
    kCueShieldHit,
    kCueEnemyHit,
    kCueItem,
    kCueShot,
    kCueConfirm,
    kCueRefused,
    kCueMenuMove,
    kCuePause,
    kCueResume,
    kCueDialoguePage,
    kCueCount,
};

enum class Music : int {
    Silence,
    Title,  // the title and the stage select
    Road1, Road2, Road3, Road4, Road5,
    Boss1, Boss2, Boss3, Boss4, Boss5,
    Dialogue,
    Clear,  // the stage clear jingle, played once
    GameOver,
    Ending,
};

struct FrameCues {
    uint32_t sounds = 0;  // one bit per SoundCue: many events of a kind sound once
    Music music = Music::Silence;
    bool musicHeld = false;  // the pause menu is open

    bool Has(SoundCue cue) const { return (sounds >> cue) & 1u; }
    bool operator==(const FrameCues&) const = default;
};

// zPressed: Z went down on this frame (its key count is 1).
FrameCues DeriveCues(const GameState& before, const GameState& after, bool zPressed);

// The resource of an effect ("SFX_SHOT") and how many voices of it may sound
// at once.
const char* CueSoundName(SoundCue cue);
int CueVoiceLimit(SoundCue cue);
// The resource of a piece ("MUS_TITLE"), nullptr for silence, and whether it
// loops.
const char* MusicName(Music music);
bool MusicLoops(Music music);

// The cues a frame changes, as text: "shot bomb music=MUS_BOSS1 held"; the
// music and the hold appear only when they differ from the previous frame's.
std::string DescribeCues(const FrameCues& cues, const FrameCues& previous);
