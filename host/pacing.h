#pragma once
// Frame pacing: 60 frames per second in windows of one second. After the n-th
// frame of a window (n from 1) the loop waits until n x 1000 / 60 ms,
// truncated to whole milliseconds, have passed since the window began; once
// 1000 ms have passed the window ends and the count starts again. Deadlines
// come from the window's fixed start, because adding truncated frame lengths
// drifts; a slow frame only shortens the waits after it, and no frame is ever
// skipped.
//
// The arithmetic is pure (times in nanoseconds of a steady clock), and the
// waiting goes through a clock that tests replace.
#include <cstdint>

constexpr int kFramesPerSecond = 60;
constexpr int64_t kNanosPerMilli = 1000000;
constexpr int64_t kPacingWindowNanos = 1000 * kNanosPerMilli;

struct PacingWindow {
    int64_t startNanos = 0;  // when the current window began
    int framesDone = 0;      // frames presented in it so far
};

// Starts a fresh window now (at start-up, and when the game comes back from
// the background, so the frames it missed are not rushed through).
void BeginPacingWindow(PacingWindow& window, int64_t nowNanos);
// Counts one presented frame and returns the time the loop must wait for.
int64_t NextFrameDeadline(PacingWindow& window);
// After the wait: ends the window once a second has passed since it began.
void EndPacingWindowIfDue(PacingWindow& window, int64_t nowNanos);

// The source of time and sleep; the real one is a steady clock.
class PacingClock {
public:
    virtual ~PacingClock() = default;
    virtual int64_t Now() = 0;
    // Sleeps until about the given time (may wake a little late).
    virtual void SleepUntil(int64_t nanos) = 0;
    // One turn of the spin to a deadline.
    virtual void Spin() {}
};

// Sleeping wakes up to a millisecond late, so sleep to this much before the
// deadline and spin the rest: frame intervals stay within hundredths of a ms.
constexpr int64_t kSpinNanos = 2 * kNanosPerMilli;

// Waits until the deadline: sleep, then spin.
void WaitUntil(PacingClock& clock, int64_t deadlineNanos);
// The whole step after a presented frame: deadline, wait, window roll-over.
// Returns the deadline it waited for. slackNanos ends each wait that much
// early (with vsync the display's refresh does the fine timing, and the
// schedule only keeps the game from running faster than 60 per second).
int64_t PaceFrame(PacingWindow& window, PacingClock& clock, int64_t slackNanos = 0);

// The real clock: std::chrono::steady_clock and sleep_until.
class SteadyPacingClock : public PacingClock {
public:
    int64_t Now() override;
    void SleepUntil(int64_t nanos) override;
    void Spin() override;
};
