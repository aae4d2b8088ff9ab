#pragma once
// Automatic replays: every stage attempt played is written as a key script
// (from frame 0, since a replay starts the program afresh, with a watch line
// at the stage's first frame), and only the last few are kept.
#include <cstdint>
#include <string>

#include "host/keyscript.h"

struct StageAttempt {
    int stage = 0;        // 1 to 5
    int64_t first = 0;    // the first frame the stage ran
    int64_t last = 0;     // the last frame it ran
    const char* outcome = "";
};

// Follows SceneId from frame to frame: an attempt begins when a stage scene
// (1 to 10) starts running and ends when another scene takes over, or when
// the stage restarts from the pause menu (its scene clock starts again).
class StageTracker {
public:
    // After frame `frame`: the SceneId and StageClock the game left for the
    // next frame. True when an attempt ended with this frame.
    bool AfterFrame(int64_t frame, int sceneId, int stageClock, StageAttempt& ended);
    // The run ends after lastFrame: true when an attempt was still going.
    bool Finish(int64_t lastFrame, StageAttempt& ended);

private:
    bool inStage_ = false;
    int stage_ = 0;
    int64_t first_ = 0;
    int lastScene_ = -1;
    int lastClock_ = 0;
};

// Writes attempts into a directory, keeping the newest `kept` files.
class ReplayShelf {
public:
    ReplayShelf(std::string directory, int kept) : directory_(std::move(directory)), kept_(kept) {}
    // Writes the recording of frames 0..attempt.last and returns its path
    // ("" when it could not be written; the reason is on stderr, once).
    std::string Save(const KeyRecorder& recorder, const StageAttempt& attempt, const std::string& stamp);
    // Deletes the oldest replays beyond the number kept.
    void Prune() const;

private:
    std::string directory_;
    int kept_;
    bool warned_ = false;
};

// "20250131-235959", local time, for file names.
std::string FileTimeStamp();
