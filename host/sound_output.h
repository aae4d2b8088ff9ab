#pragma once
// The runner's sound: around each GameFrame call it keeps the state from
// before the frame, derives the frame's cues (sound_cues.h) and hands them
// to the kit's mixer. Sound is an output only: nothing here writes the game
// state. Window runs open the audio device; headless runs never do, but can
// still list every frame's cues to a file (--cues).
#include <cstdio>
#include <memory>
#include <string>

#include "host/sound_cues.h"
#include "shell/game_state.h"

struct SoundLevels {
    int music = 80;  // 0 to 100
    int sound = 80;
    bool muted = false;
};

class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();

    // Opens the audio device. When there is none, or it fails, says so in
    // one line on stderr and stays silent; the game plays on.
    void Open(const SoundLevels& levels);
    // Writes every frame's cues to this file as "FRAME cue ..." lines.
    bool ListTo(const std::string& path, std::string& error);
    // Ends the list; a list that could not be written whole is removed,
    // not left cut.
    bool FinishList(std::string& error);
    bool Deriving() const { return playing_ || list_ != nullptr; }

    void BeforeFrame();
    void AfterFrame(long long frame, bool zPressed);

    void ToggleMute();
    // Background: the music waits where it is.
    void SetBackground(bool background);
    // For the overlay: "MUSIC 80 SOUND 80", "MUTED" or "NO SOUND".
    const char* StateText() const { return stateText_; }

    void Close();

private:
    void ApplyVolumes();
    void Play(const FrameCues& cues);
    void UpdateStateText();

    std::unique_ptr<GameState> before_;  // kept, so a frame copies into it and allocates nothing
    FrameCues previous_;
    SoundLevels levels_;
    bool playing_ = false;
    bool background_ = false;
    int soundIndex_[kCueCount] = {};
    std::FILE* list_ = nullptr;
    std::string listPath_;
    int listErrno_ = 0;  // of the first write to the list that failed
    char stateText_[32] = "NO SOUND";
};
