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

// Sleeping wakes late by an amount that depends on the machine and its load
// (tens of microseconds on a quiet machine, a few milliseconds on a busy
// one), so each wait sleeps to a margin before its deadline and spins the
// rest. The margin follows the wake-ups seen: it starts at the most, and
// after every 60 sleeps becomes twice the latest of them plus a tenth of a
// millisecond, within [kLeastSpinNanos, kMostSpinNanos]; a wake-up later
// than the margin restores the most at once. A quiet machine so spins a
// quarter of a millisecond a frame rather than two.
constexpr int64_t kMostSpinNanos = 2 * kNanosPerMilli;
constexpr int64_t kLeastSpinNanos = kNanosPerMilli / 4;

struct SpinMargin {
    int64_t nanos = kMostSpinNanos;
    int64_t latestWakeNanos = 0;  // the latest wake-up of the sleeps counted
    int sleeps = 0;               // sleeps counted towards the next margin
};

// A sleep aimed at `target` woke `lateNanos` after it.
void CountWakeUp(SpinMargin& margin, int64_t lateNanos);

struct PacingWindow {
    int64_t startNanos = 0;  // when the current window began
    int framesDone = 0;      // frames presented in it so far
    SpinMargin spin;         // kept across windows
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

// Waits until the deadline: sleep to the margin before it, then spin.
void WaitUntil(PacingClock& clock, int64_t deadlineNanos, SpinMargin& margin);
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
