#pragma once
// Key scripts: scripted keyboards, recordings and replays, in one text format.
//
//     # a comment; blank lines are ignored
//     seed 12345            optional, at most once: the seed of Random
//     0 Z                   frame 0: Z is down
//     10-59 RIGHT+LSHIFT    frames 10 to 59 inclusive: Right and left Shift down
//     check 60 0123456789abcdef   the state hash after frame 60 (recordings)
//
// Frames count from 0, the first GameFrame. A key is down in a frame when any
// line names it; ranges may overlap. Key names are case-insensitive: ESC, L,
// LSHIFT, Z, X, UP, DOWN, LEFT, RIGHT.
//
// Recordings add two optional lines that hand-written scripts do without:
//     save none | save empty | save HEX
//                           the bytes of save.sav when the recorded run began
//                           (none: there was no file; empty: a file of no bytes);
//                           a replay starts from them in a private directory,
//                           so it neither depends on nor changes the player's save
//     watch FRAME           a windowed replay runs the frames before FRAME unseen
//                           and unpaced, and shows the rest at normal speed
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_keys.h"
#include "host/values.h"

struct KeyRange {
    int64_t first;
    int64_t last;  // inclusive
    KeySet keys;
};

struct StateCheck {
    int64_t frame;
    uint64_t hash;
};

constexpr size_t kMaxSaveBytes = 4096;
// Larger files are refused: a recording of many hours of play stays far
// below, and parsing a script costs a few times its size in memory.
constexpr size_t kMaxScriptBytes = size_t(16) << 20;

struct KeyScript {
    std::optional<uint32_t> seed;
    std::vector<KeyRange> ranges;      // in file order
    std::vector<StateCheck> checks;    // sorted by frame, one per frame at most
    std::optional<std::vector<uint8_t>> save;  // present when a save line was given
    bool saveAbsent = false;           // "save none": no save.sav existed
    int64_t watchFrame = 0;

    // The last frame any line names (range, check or watch), or -1.
    int64_t LastFrame() const;
    // The key set of one frame, by a full scan (for tests and tools).
    KeySet KeysAt(int64_t frame) const;
    bool HasSaveLine() const { return save.has_value() || saveAbsent; }
};

// Parses a whole script. On failure returns false and sets error to
// "NAME:LINE: what is wrong".
bool ParseKeyScript(std::string_view text, const std::string& name, KeyScript& script,
                    std::string& error);
// Reads and parses a file; a file that cannot be read is an error naming it.
bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error);

// Serves a script's keys frame after frame in constant time per frame.
class KeyScriptPlayer {
public:
    explicit KeyScriptPlayer(const KeyScript& script);
    // Frames must be asked for in increasing order.
    KeySet KeysAt(int64_t frame);
    // The check of this frame, if the script has one (frames in increasing order).
    const StateCheck* CheckAt(int64_t frame);

private:
    struct Edge {
        int64_t frame;
        KeySet keys;
        int step;  // +1 the keys go down here, -1 they are released here
    };
    std::vector<Edge> edges_;
    size_t nextEdge_ = 0;
    int holders_[kGameKeyCount] = {};
    std::vector<StateCheck> checks_;
    size_t nextCheck_ = 0;
};

// Builds a recording as the frames go by: one range line per run of
// identical non-empty key sets and a check line wherever asked.
class KeyRecorder {
public:
    void SetSeed(uint32_t seed) { seed_ = seed; }
    // save: the bytes of save.sav when the run began, or nullopt when none existed.
    void SetSave(std::optional<std::vector<uint8_t>> save) { save_ = std::move(save); }
    void Frame(int64_t frame, KeySet keys);
    void Check(int64_t frame, uint64_t hash);
    // The script of frames 0..lastFrame, with a header comment; watchFrame 0
    // writes no watch line.
    std::string Text(int64_t lastFrame, int64_t watchFrame = 0,
                     const std::string& comment = "") const;

private:
    struct Line {
        int64_t first;
        int64_t last;
        KeySet keys;
        bool isCheck;
        uint64_t hash;
    };
    void CloseRun();

    uint32_t seed_ = 0;
    std::optional<std::vector<uint8_t>> save_;
    std::vector<Line> lines_;
    int64_t runFirst_ = -1;
    int64_t runLast_ = -1;
    KeySet runKeys_ = 0;
};
