/*
 * Holds a loop to 60 frames per second. PaceFrame, called after each presented frame, takes the
 * next deadline from the window's start, sleeps and then spins until it, and begins a new window
 * when a second is over. The lateness of each sleep feeds the margin used by later waits.
 */
#include "host/pacing.h"

#include <algorithm>
#include <chrono>
#include <thread>

void BeginPacingWindow(PacingWindow& window, int64_t nowNanos) {
    window.startNanos = nowNanos;
    window.framesDone = 0;
}

int64_t NextFrameDeadline(PacingWindow& window) {
    ++window.framesDone;
    // Multiplying first keeps the truncation from adding up: frames 1, 2, 3 and 60 are due at 16,
    // 33, 50 and 1000 ms.
    int64_t millis = int64_t(window.framesDone) * 1000 / kFramesPerSecond;
    return window.startNanos + millis * kNanosPerMilli;
}

void EndPacingWindowIfDue(PacingWindow& window, int64_t nowNanos) {
    if (nowNanos - window.startNanos >= kPacingWindowNanos) BeginPacingWindow(window, nowNanos);
}

void CountWakeUp(SpinMargin& margin, int64_t lateNanos) {
    if (lateNanos >= margin.nanos) {
        margin = SpinMargin{};
        return;
    }
    margin.latestWakeNanos = std::max(margin.latestWakeNanos, lateNanos);
    if (++margin.sleeps < kFramesPerSecond) return;
    // A worst wake-up of 0.3 ms gives a margin of 0.7 ms; 0.05 ms gives 0.2, raised to 0.25.
    margin.nanos = std::clamp(2 * margin.latestWakeNanos + kNanosPerMilli / 10, kLeastSpinNanos, kMostSpinNanos);
    margin.latestWakeNanos = 0;
    margin.sleeps = 0;
}

void WaitUntil(PacingClock& clock, int64_t deadlineNanos, SpinMargin& margin) {
    const int64_t target = deadlineNanos - margin.nanos;
    // A late frame skips the sleep, so it does not count towards the margin.
    if (target > clock.Now()) {
        clock.SleepUntil(target);
        CountWakeUp(margin, clock.Now() - target);
    }
    while (clock.Now() < deadlineNanos) clock.Spin();
}

int64_t PaceFrame(PacingWindow& window, PacingClock& clock, int64_t slackNanos) {
    int64_t deadline = NextFrameDeadline(window) - slackNanos;
    WaitUntil(clock, deadline, window.spin);
    EndPacingWindowIfDue(window, clock.Now());
    return deadline;
}

int64_t SteadyPacingClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyPacingClock::SleepUntil(int64_t nanos) {
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanos)));
}

// A pure spin: yielding here can hand the processor away for a whole time
// slice on a busy machine and wake the frame late.
void SteadyPacingClock::Spin() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
