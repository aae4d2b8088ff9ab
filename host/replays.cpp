/*
 * Cuts a run into stage attempts and keeps the newest ones on disk as key scripts. StageTracker
 * must see the frames in order; it fills a StageAttempt when one ends, and Finish closes one still
 * open at the end of the run. ReplayShelf::Save writes that attempt from the recorder's keys, then
 * prunes the directory.
 */
#include "host/replays.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "host/run_files.h"

namespace fs = std::filesystem;

namespace {

bool IsStageScene(int sceneId) { return sceneId >= 1 && sceneId <= 10; }

const char* OutcomeOf(int nextScene) {
    switch (nextScene) {
        case 0: return "back to the title";
        case 11: return "left through the pause menu";
        case 12: return "game over";
        case 13: return "stage cleared";
        case 14: return "stage cleared: the ending";
    }
    return "another scene";
}

constexpr const char* kPrefix = "sora-";
constexpr const char* kSuffix = ".keys";

// Prefix and suffix take 10 characters, so a name needs at least one between them; the length test
// also keeps size() - 5 from wrapping. Prune deletes only names that pass here.
bool IsReplayName(const std::string& name) {
    return name.size() > 10 && name.rfind(kPrefix, 0) == 0 &&
           name.compare(name.size() - 5, 5, kSuffix) == 0;
}

}  // namespace

// The scene given is the one the next frame runs, so a stage that appears after frame 99 starts at
// frame 100. Passing from one stage scene to another leaves the attempt open.
bool StageTracker::AfterFrame(int64_t frame, int sceneId, int stageClock, StageAttempt& ended) {
    bool stageNext = IsStageScene(sceneId);
    // The pause menu's restart keeps the scene and starts its clock again.
    bool restarted = inStage_ && stageNext && sceneId == lastScene_ && stageClock <= 1 && lastClock_ > 1;
    bool endedHere = false;
    if (inStage_ && (!stageNext || restarted)) {
        ended = StageAttempt{stage_, first_, frame, restarted ? "restarted from the pause menu" : OutcomeOf(sceneId)};
        inStage_ = false;
        endedHere = true;
    }
    // A restart has just cleared inStage_ above, so the same call closes one attempt and opens the
    // next.
    if (!inStage_ && stageNext) {
        inStage_ = true;
        // Two scenes make a stage: 3 and 4 both give stage 2.
        stage_ = (sceneId + 1) / 2;
        first_ = frame + 1;
    }
    // The next call's restart test needs the clock to drop from above 1 to 1 or less, so a clock
    // counting 0, 1 is not taken for another restart.
    lastScene_ = sceneId;
    lastClock_ = stageClock;
    return endedHere;
}

// An attempt that was opened for a frame after lastFrame never ran, and is not reported.
bool StageTracker::Finish(int64_t lastFrame, StageAttempt& ended) {
    if (!inStage_ || lastFrame < first_) return false;
    ended = StageAttempt{stage_, first_, lastFrame, "the game was closed"};
    inStage_ = false;
    return true;
}

std::string ReplayShelf::Save(const KeyRecorder& recorder, const StageAttempt& attempt, const std::string& stamp) {
    if (kept_ <= 0) return "";
    std::error_code failure;
    fs::create_directories(directory_, failure);
    std::string base = directory_ + "/" + kPrefix + stamp + "-stage" + std::to_string(attempt.stage);
    std::string path = base + kSuffix;
    // Attempts of the same stage that end within one second share a stamp; the later ones get
    // "-2", "-3" and so on.
    for (int n = 2; fs::exists(path, failure); ++n) path = base + "-" + std::to_string(n) + kSuffix;
    std::string comment = "stage " + std::to_string(attempt.stage) + ", frames " + std::to_string(attempt.first) +
                          " to " + std::to_string(attempt.last) + ": " + attempt.outcome;
    std::string error;
    if (!WriteTextFile(path, recorder.Text(attempt.last, attempt.first, comment), error)) {
        if (!warned_) std::fprintf(stderr, "sora: cannot write replays into %s\n", directory_.c_str());
        warned_ = true;
        return "";
    }
    Prune();
    return path;
}

void ReplayShelf::Prune() const {
    std::error_code failure;
    std::vector<std::string> names;
    // Stepped with an error code: a range-for's step throws when the
    // directory changes or fails under it.
    for (fs::directory_iterator entry(directory_, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        std::string name = entry->path().filename().string();
        std::error_code unreadable;
        if (IsReplayName(name) && entry->is_regular_file(unreadable)) names.push_back(name);
    }
    if (names.size() <= size_t(kept_)) return;
    // The names start with their time stamps, so they sort oldest first.
    std::sort(names.begin(), names.end());
    // With 5 names and 3 to keep, indexes 0 and 1 are removed.
    for (size_t i = 0; i + size_t(kept_) < names.size(); ++i) fs::remove(directory_ + "/" + names[i], failure);
}

std::string FileTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
