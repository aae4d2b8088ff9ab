#pragma once
// The runner's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/presenter.h"

// A file to write at one frame (--screenshot, --dump-state).
struct FrameOutput {
    int64_t frame;
    std::string path;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool renderAll = false;
    bool timing = false;
    std::optional<int64_t> frames;
    std::string keysPath;
    std::optional<uint32_t> seed;
    std::string recordPath;
    std::vector<FrameOutput> screenshots;
    std::vector<FrameOutput> stateDumps;

    // The desktop: each given one overrides the settings file.
    std::string settingsPath;
    bool printDefaultSettings = false;
    std::optional<bool> fullscreen;
    std::optional<ScaleMode> scale;
    std::optional<bool> vsync;
    int windowWidth = 0;  // 0: from the settings
    int windowHeight = 0;
    std::string replayDirectory;
    bool userDirectory = false;
    bool mute = false;
    std::string cuesPath;  // --cues: every frame's sound cues into this file
};

// Parses argv[1..]. On a malformed command line returns false and sets error
// to one line saying what is wrong.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The text of --help.
std::string UsageText();
// The line that follows a command-line error, pointing at --help.
extern const char kHelpPointer[];
// "sora 1.0.0", for --version.
const char* VersionText();
