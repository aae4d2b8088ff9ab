// sora_random_play: long random play, headless, in a scratch directory of its
// own. Prints the figures of the play; exits 1 when a frame left the state
// outside the rules (a sanitizer finding ends the program by itself).
//
//   sora_random_play [--frames N] [--seed N] [--restart-every N] [--rasterise-every N]
//                    [--script FILE]
// --script writes the play's keys as a key script for build/sora --keys; the
// play then runs as one program run (no restarts, and "とじる" is never
// chosen), so that the script replays it exactly.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "tests/random_play.h"

namespace {

bool ReadCount(const char* text, int64_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < 0) return false;
    value = parsed;
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: sora_random_play [--frames N] [--seed N] [--restart-every N] "
                 "[--rasterise-every N] [--script FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    random_play::Options options;
    options.frames = 1000000;
    options.rasteriseEvery = 5000;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            scriptPath = std::filesystem::absolute(argv[++i]).string();
            continue;
        }
        int64_t value = 0;
        if (i + 1 >= argc || !ReadCount(argv[i + 1], value)) return Usage();
        const std::string name = argv[i++];
        if (name == "--frames") options.frames = value;
        else if (name == "--seed" && value <= 0xFFFFFFFF) options.seed = uint32_t(value);
        else if (name == "--restart-every" && value > 0) options.restartEvery = value;
        else if (name == "--rasterise-every") options.rasteriseEvery = value;
        else return Usage();
    }
    char directory[] = "/tmp/sora-random-play-XXXXXX";
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
        std::perror("sora_random_play: scratch directory");
        return 1;
    }
    std::vector<autopilot::Keys> keys;
    if (!scriptPath.empty()) {
        options.keys = &keys;
        options.oneProgramRun = true;
    }
    KitPreloadImages();
    if (!KitTestingStartHeadless()) return 1;
    const random_play::Figures figures = random_play::Play(options);
    KitTestingStop();
    std::fputs(random_play::Report(figures).c_str(), stdout);
    if (!scriptPath.empty()) {
        std::ofstream script(scriptPath);
        script << autopilot::KeyScriptText(options.seed, keys, "random play, seed " + std::to_string(options.seed));
        if (!script.flush()) {
            std::fprintf(stderr, "sora_random_play: cannot write %s\n", scriptPath.c_str());
            return 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return figures.firstViolation.empty() ? 0 : 1;
}
