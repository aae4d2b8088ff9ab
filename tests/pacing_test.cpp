// Frame pacing with an injected clock: the 60-per-second windows, slow frames
// that only shorten later waits, and waits that never skip a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/pacing.h"

namespace {

constexpr int64_t kMs = kNanosPerMilli;

// A clock that moves only when the loop works, sleeps or spins.
class FakeClock : public PacingClock {
public:
    int64_t now = 0;
    int64_t oversleep = 0;  // how late every sleep wakes up
    int sleeps = 0;
    int64_t Now() override { return now; }
    void SleepUntil(int64_t nanos) override {
        ++sleeps;
        if (nanos > now) now = nanos + oversleep;
    }
    void Spin() override { now += 1000; }  // one microsecond per spin
};

// Runs frames whose work takes workMs[i] (the last value repeats) and returns
// the time each frame's wait ended, in ms from the start.
std::vector<double> RunFrames(FakeClock& clock, int count, std::vector<double> workMs) {
    PacingWindow window;
    BeginPacingWindow(window, clock.now);
    std::vector<double> ends;
    for (int i = 0; i < count; ++i) {
        double work = workMs[std::min<size_t>(size_t(i), workMs.size() - 1)];
        clock.now += int64_t(work * double(kMs));
        PaceFrame(window, clock);
        ends.push_back(double(clock.now) / double(kMs));
    }
    return ends;
}

TEST(Pacing, DeadlinesAreWholeMillisecondsFromTheWindowStart) {
    PacingWindow window;
    BeginPacingWindow(window, 5 * kMs);
    std::vector<int64_t> deadlines;
    for (int n = 1; n <= 60; ++n) deadlines.push_back((NextFrameDeadline(window) - 5 * kMs) / kMs);
    EXPECT_EQ(deadlines[0], 16);
    EXPECT_EQ(deadlines[1], 33);
    EXPECT_EQ(deadlines[2], 50);
    EXPECT_EQ(deadlines[3], 66);
    EXPECT_EQ(deadlines[5], 100);
    EXPECT_EQ(deadlines[58], 983);
    EXPECT_EQ(deadlines[59], 1000);
    // The window ends only once a whole second has passed.
    EndPacingWindowIfDue(window, 5 * kMs + 999 * kMs);
    EXPECT_EQ(window.framesDone, 60);
    EndPacingWindowIfDue(window, 5 * kMs + 1000 * kMs);
    EXPECT_EQ(window.framesDone, 0);
    EXPECT_EQ(window.startNanos, 1005 * kMs);
}

TEST(Pacing, HoldsSixtyFramesASecondWithoutDrift) {
    FakeClock clock;
    std::vector<double> ends = RunFrames(clock, 180, {3.0});
    EXPECT_DOUBLE_EQ(ends[0], 16);
    EXPECT_DOUBLE_EQ(ends[59], 1000);
    EXPECT_DOUBLE_EQ(ends[60], 1016);
    EXPECT_DOUBLE_EQ(ends[119], 2000);
    EXPECT_DOUBLE_EQ(ends[179], 3000);
    // Every interval is 16 or 17 ms.
    for (size_t i = 1; i < ends.size(); ++i) {
        double interval = ends[i] - ends[i - 1];
        EXPECT_TRUE(interval == 16 || interval == 17) << "frame " << i << ": " << interval;
    }
}

TEST(Pacing, ASlowFrameOnlyShortensTheWaitsAfterIt) {
    FakeClock clock;
    std::vector<double> work(60, 2.0);
    work[10] = 45.0;  // frame 10 runs almost three frames long
    work.push_back(2.0);
    std::vector<double> ends = RunFrames(clock, 120, work);
    // Frame 10 ends late; 11 and 12 follow at once, then the schedule holds.
    EXPECT_DOUBLE_EQ(ends[9], 166);
    EXPECT_DOUBLE_EQ(ends[10], 166 + 45);
    EXPECT_DOUBLE_EQ(ends[11], 166 + 45 + 2);
    EXPECT_DOUBLE_EQ(ends[12], 216);
    EXPECT_DOUBLE_EQ(ends[13], 233);
    // All 60 frames of the second still run in it: nothing was skipped.
    EXPECT_DOUBLE_EQ(ends[59], 1000);
    EXPECT_DOUBLE_EQ(ends[119], 2000);
}

TEST(Pacing, AFrameLongerThanTheWindowStartsAFreshOne) {
    FakeClock clock;
    std::vector<double> work(30, 1.0);
    work[20] = 1500.0;
    work.push_back(1.0);
    std::vector<double> ends = RunFrames(clock, 40, work);
    double late = ends[20];
    EXPECT_DOUBLE_EQ(late, 333 + 1500);
    // The next window began when the late frame ended; nothing is rushed.
    EXPECT_DOUBLE_EQ(ends[21], late + 16);
    EXPECT_DOUBLE_EQ(ends[22], late + 33);
}

TEST(Pacing, SleepsShortOfTheDeadlineAndSpinsTheRest) {
    FakeClock clock;
    clock.oversleep = kMs + kMs / 2;  // wakes 1.5 ms late: inside the spin margin
    std::vector<double> ends = RunFrames(clock, 60, {4.0});
    for (int n = 1; n <= 60; ++n) EXPECT_DOUBLE_EQ(ends[n - 1], double(n * 1000 / 60)) << n;
    EXPECT_EQ(clock.sleeps, 60);
}

// Counts the spins of each frame's wait (a spin is one microsecond).
class CountingClock : public FakeClock {
public:
    int spins = 0;
    void Spin() override {
        ++spins;
        FakeClock::Spin();
    }
};

TEST(Pacing, TheSpinShrinksOnAQuietMachineAndGrowsBackAtOnce) {
    CountingClock clock;
    clock.oversleep = 20 * 1000;  // 20 microseconds: a quiet machine
    PacingWindow window;
    BeginPacingWindow(window, 0);
    auto spinsOfOneFrame = [&] {
        clock.spins = 0;
        clock.now += 3 * kMs;
        PaceFrame(window, clock);
        return clock.spins;
    };
    EXPECT_EQ(spinsOfOneFrame(), 2000 - 20);  // the most at first
    for (int i = 0; i < 60; ++i) spinsOfOneFrame();
    EXPECT_EQ(window.spin.nanos, kLeastSpinNanos);
    EXPECT_EQ(spinsOfOneFrame(), 250 - 20);
    // A wake-up later than the margin: that frame ends late, the next
    // waits spin the most again and end on their deadlines.
    clock.oversleep = kMs;
    spinsOfOneFrame();
    EXPECT_EQ(window.spin.nanos, kMostSpinNanos);
    const int64_t deadline = window.startNanos + int64_t(window.framesDone + 1) * 1000 / 60 * kMs;
    EXPECT_EQ(spinsOfOneFrame(), 1000);
    EXPECT_EQ(clock.now, deadline);
}

TEST(Pacing, ALateWakeUpDelaysOnlyItsOwnFrame) {
    FakeClock clock;
    clock.oversleep = 5 * kMs;  // far later than the margin
    std::vector<double> ends = RunFrames(clock, 3, {1.0});
    // Each frame is 3 ms late against its deadline, but the deadlines stay
    // on the fixed schedule rather than adding up.
    EXPECT_DOUBLE_EQ(ends[0], 16 - 2 + 5);
    EXPECT_DOUBLE_EQ(ends[1], 33 - 2 + 5);
    EXPECT_DOUBLE_EQ(ends[2], 50 - 2 + 5);
}

TEST(Pacing, NoSleepWhenTheDeadlineIsNear) {
    FakeClock clock;
    PacingWindow window;
    BeginPacingWindow(window, 0);
    clock.now = 15 * kMs;  // 1 ms before the first deadline
    PaceFrame(window, clock);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(clock.now, 16 * kMs);
}

}  // namespace
