/*
 * Collects nanosecond timestamps from the frame loop, turns them into millisecond durations and
 * prints their statistics to stderr. Presented, FrameDone and Woke only record; Print sorts copies
 * and does the arithmetic at the end. A timestamp of 0 stands for an event that has not happened.
 */
#include "host/timing_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/pacing.h"

namespace {

// Takes the element at the rounded-down position, without interpolation: of 100 values, 0.99 gives
// 98.01 and so index 98. The list must be sorted and not empty, or size() - 1 wraps around.
double At(const std::vector<float>& sorted, double fraction) {
    return double(sorted[size_t(fraction * double(sorted.size() - 1))]);
}

// "sora: WHAT: median, 99 %, max", of durations in milliseconds; nothing
// when there are none.
void PrintSpread(const char* what, std::vector<float> millis) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    std::fprintf(stderr, "sora: %s: median %.3f, 99%% %.3f, max %.3f ms\n", what, At(millis, 0.5),
                 At(millis, 0.99), double(millis.back()));
}

}  // namespace

// The first mark only sets the starting point, so n marks in a row give n - 1 intervals.
void IntervalSeries::Mark(int64_t nowNanos) {
    if (lastNanos != 0) millis.push_back(float(double(nowNanos - lastNanos) / 1e6));
    lastNanos = nowNanos;
}

void IntervalSeries::Print(const char* what) const {
    if (millis.size() < 2) return;
    // A sorted copy, so the series keeps its order of recording.
    std::vector<float> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (float value : sorted) sum += double(value);
    double mean = sum / double(sorted.size());
    double squares = 0;
    for (float value : sorted) squares += (double(value) - mean) * (double(value) - mean);
    std::fprintf(stderr,
                 "sora: %s: mean %.3f ms (%.2f per second), standard deviation %.3f ms; "
                 "min %.3f, 1%% %.3f, median %.3f, 99%% %.3f, max %.3f ms\n",
                 what, mean, 1000.0 / mean, std::sqrt(squares / double(sorted.size())), double(sorted.front()),
                 At(sorted, 0.01), At(sorted, 0.5), At(sorted, 0.99), double(sorted.back()));
}

void TimingLog::Presented(int64_t nowNanos, int64_t workNanos, bool afterAPause) {
    // Must be worked out before FrameDone, which sets firstFrameNanos and would hide that this is
    // the first frame.
    const bool firstOfRun = afterAPause || firstFrameNanos == 0;
    FrameDone(nowNanos);
    const float millis = float(double(workNanos) / 1e6);
    if (firstOfRun) {
        // No interval across the pause: it would time the pause.
        presents.lastNanos = nowNanos;
        // Kept out of workMillis, so these frames don't count as overruns in Print.
        firstWorkMillis.push_back(millis);
        return;
    }
    presents.Mark(nowNanos);
    workMillis.push_back(millis);
}

// Only the first call has an effect. Presented calls it too, so a frame may safely be reported by
// either way.
void TimingLog::FrameDone(int64_t nowNanos) {
    if (firstFrameNanos == 0) firstFrameNanos = nowNanos;
}

void TimingLog::Woke(int64_t nowNanos, int64_t deadlineNanos) {
    wakes.Mark(nowNanos);
    // A deadline of 0 means there is no lateness to record, though the wake still counts as an
    // interval. Waking before the deadline gives a negative value.
    if (deadlineNanos) lateMillis.push_back(float(double(nowNanos - deadlineNanos) / 1e6));
}

void TimingLog::Print(int64_t framesRun) const {
    // An event that never happened prints as 0.0 instead of a large negative time.
    auto since = [&](int64_t nanos) { return nanos ? double(nanos - launchNanos) / 1e6 : 0.0; };
    std::fprintf(stderr,
                 "sora: %lld frames; from launch: window and kit %.1f ms, GameInit done %.1f ms, "
                 "first frame presented %.1f ms\n",
                 static_cast<long long>(framesRun), since(windowNanos), since(gameInitNanos),
                 since(firstFrameNanos));
    double loopSeconds = double(loopEndNanos - loopStartNanos) / 1e9;
    // Guards the division when no frame ran or the loop times were not set.
    if (framesRun > 0 && loopSeconds > 0) {
        std::fprintf(stderr, "sora: the frame loop ran %.3f s: %.0f frames per second\n", loopSeconds,
                     double(framesRun) / loopSeconds);
    }
    wakes.Print("frame starts (the pacing schedule)");
    PrintSpread("waits with time left ended after their deadlines by", lateMillis);
    presents.Print("presents (the schedule plus each frame's drawing)");
    PrintSpread("frame work (keys, GameFrame, drawing, present)", workMillis);
    if (!workMillis.empty()) {
        const double frameMillis = 1000.0 / kFramesPerSecond;
        const auto over = std::count_if(workMillis.begin(), workMillis.end(),
                                        [&](float millis) { return double(millis) > frameMillis; });
        std::fprintf(stderr, "sora: frames whose work overran a frame's %.2f ms: %lld of %zu\n", frameMillis,
                     static_cast<long long>(over), workMillis.size());
    }
    PrintSpread("frame work of the first frame of each run of shown frames", firstWorkMillis);
}
