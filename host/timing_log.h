#pragma once
// --timing: the start-up time, the frame loop's speed and the pacing, printed
// at exit.
#include <cstdint>
#include <vector>

struct IntervalSeries {
    int64_t lastNanos = 0;
    std::vector<float> millis;

    void Mark(int64_t nowNanos);
    void Print(const char* what) const;
};

struct TimingLog {
    int64_t launchNanos = 0;
    int64_t windowNanos = 0;      // the window (or offscreen target) and the kit are up
    int64_t gameInitNanos = 0;    // GameInit returned (every picture loaded)
    int64_t firstFrameNanos = 0;  // frame 0 presented (or drawn, headless)
    int64_t loopStartNanos = 0;
    int64_t loopEndNanos = 0;
    IntervalSeries presents;        // when each present returned
    IntervalSeries wakes;           // when each wait for the next frame ended
    std::vector<float> lateMillis;  // how long after its deadline each wait ended
    std::vector<float> workMillis;  // each shown frame from its start to its present
    // The same for the first frame of each run of shown frames (the first of
    // all, and each after frames run unseen or in the background): it may
    // decode and draw the scene's pictures for the first time.
    std::vector<float> firstWorkMillis;

    // afterAPause: frames ran unseen or the game stood in the background
    // since the last present.
    void Presented(int64_t nowNanos, int64_t workNanos, bool afterAPause);
    void FrameDone(int64_t nowNanos);
    void Woke(int64_t nowNanos, int64_t deadlineNanos);
    void Print(int64_t framesRun) const;
};
