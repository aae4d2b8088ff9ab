// Key scripts come from the command line (--keys) and from recordings on disk.
// Any bytes give either a script or one plain error line naming the file and
// the line; an accepted script keeps its own limits, replays the same keys
// through the runner's player as through a full scan, and, written back by
// the recorder, reads again as the same frames, keys, checks, save and seed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/keyscript.h"

namespace {

constexpr const char* kName = "fuzz.keys";
constexpr KeySet kAllKeys = KeySet((1u << kGameKeyCount) - 1);
// Writing a script back feeds the recorder every frame that holds a key;
// scripts that hold keys longer than this are checked without the round trip.
constexpr int64_t kMostRecordedFrames = int64_t(1) << 15;
// Comparing the player with a full scan costs ranges x boundaries.
constexpr size_t kMostScannedRanges = 256;

using Timeline = std::vector<std::pair<int64_t, KeySet>>;  // (first frame, keys) at each change

// Every frame where some range begins or ends, in increasing order.
std::vector<int64_t> Boundaries(const KeyScript& script) {
    std::vector<int64_t> frames = {0};
    for (const KeyRange& range : script.ranges) {
        frames.push_back(range.first);
        if (range.last < kMaxScriptFrame) frames.push_back(range.last + 1);
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

// The keys of every frame as the replay sees them, in the player's constant
// time per frame; where the script is small, checked against a full scan.
Timeline KeyTimeline(const KeyScript& script) {
    Timeline timeline;
    KeyScriptPlayer player(script);
    bool scan = script.ranges.size() <= kMostScannedRanges;
    for (int64_t frame : Boundaries(script)) {
        KeySet keys = player.KeysAt(frame);
        if (scan) FUZZ_REQUIRE(keys == script.KeysAt(frame));
        if (timeline.empty() || timeline.back().second != keys) timeline.push_back({frame, keys});
    }
    return timeline;
}

void CheckLimits(const KeyScript& script) {
    for (const KeyRange& range : script.ranges) {
        FUZZ_REQUIRE(0 <= range.first && range.first <= range.last && range.last <= kMaxScriptFrame);
        FUZZ_REQUIRE(range.keys != 0 && (range.keys & ~kAllKeys) == 0);
    }
    for (size_t i = 0; i < script.checks.size(); ++i) {
        FUZZ_REQUIRE(script.checks[i].frame >= 0 && script.checks[i].frame <= kMaxScriptFrame);
        if (i > 0) FUZZ_REQUIRE(script.checks[i - 1].frame < script.checks[i].frame);
    }
    FUZZ_REQUIRE(!(script.save.has_value() && script.saveAbsent));
    if (script.save) FUZZ_REQUIRE(script.save->size() <= kMaxSaveBytes);
    FUZZ_REQUIRE(script.watchFrame >= 0 && script.watchFrame <= kMaxScriptFrame);
    FUZZ_REQUIRE(script.LastFrame() <= kMaxScriptFrame);

    KeyScriptPlayer player(script);
    for (const StateCheck& check : script.checks) {
        const StateCheck* found = player.CheckAt(check.frame);
        FUZZ_REQUIRE(found != nullptr && found->hash == check.hash);
    }
}

int64_t HeldFrames(const Timeline& timeline) {
    int64_t held = 0;
    for (size_t i = 0; i < timeline.size(); ++i) {
        if (timeline[i].second == 0) continue;
        int64_t end = i + 1 < timeline.size() ? timeline[i + 1].first : kMaxScriptFrame + 1;
        held += end - timeline[i].first;
    }
    return held;
}

// The recording the runner would write of a run that pressed these keys.
std::string Rewritten(const KeyScript& script, const Timeline& timeline) {
    KeyRecorder recorder;
    recorder.SetSeed(script.seed.value_or(0));
    if (script.save) recorder.SetSave(script.save);
    for (size_t i = 0; i < timeline.size(); ++i) {
        if (timeline[i].second == 0) continue;
        int64_t end = i + 1 < timeline.size() ? timeline[i + 1].first : kMaxScriptFrame + 1;
        for (int64_t frame = timeline[i].first; frame < end; ++frame) {
            recorder.Frame(frame, timeline[i].second);
        }
    }
    for (const StateCheck& check : script.checks) recorder.Check(check.frame, check.hash);
    return recorder.Text(script.LastFrame(), script.watchFrame, "fuzz");
}

void CheckRoundTrip(const KeyScript& script) {
    Timeline timeline = KeyTimeline(script);
    if (HeldFrames(timeline) > kMostRecordedFrames) return;
    std::string text = Rewritten(script, timeline);
    KeyScript again;
    std::string error;
    if (!ParseKeyScript(text, kName, again, error)) {
        std::fprintf(stderr, "the recorder wrote a script that does not parse: %s\n%s", error.c_str(),
                     text.c_str());
        FuzzFailure("a written recording parses", __FILE__, __LINE__);
    }
    FUZZ_REQUIRE(again.seed == script.seed.value_or(0));
    FUZZ_REQUIRE(KeyTimeline(again) == timeline);
    FUZZ_REQUIRE(again.checks.size() == script.checks.size());
    for (size_t i = 0; i < script.checks.size(); ++i) {
        FUZZ_REQUIRE(again.checks[i].frame == script.checks[i].frame);
        FUZZ_REQUIRE(again.checks[i].hash == script.checks[i].hash);
    }
    FUZZ_REQUIRE(again.save == script.save);
    FUZZ_REQUIRE(again.saveAbsent == !script.save.has_value());
    FUZZ_REQUIRE(again.watchFrame == script.watchFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyScript script;
    std::string error;
    if (!ParseKeyScript(text, kName, script, error)) {
        FUZZ_REQUIRE(error.rfind(std::string(kName) + ":", 0) == 0);
        FUZZ_REQUIRE(error.size() < 512);
        FUZZ_REQUIRE(IsPlainLine(error));
        return 0;
    }
    CheckLimits(script);
    CheckRoundTrip(script);
    return 0;
}
