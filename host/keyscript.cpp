/*
 * Reads key scripts, plays them back frame by frame and writes recordings in the same text form.
 * Loading passes the file's bytes to ParseKeyScript, whose Parser takes one line at a time, fills
 * a KeyScript and stops at the first error. KeyScriptPlayer turns the ranges into sorted press and
 * release edges and walks them with a cursor, so its frames must not go backwards. KeyRecorder
 * goes the other way: it folds frames with equal keys into runs, and Text writes those and the
 * checks as script lines.
 */
#include "host/keyscript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "host/quoted.h"
#include "host/values.h"

// A script without ranges, checks or a watch frame above 0 gives -1, which keeps it apart from one
// that ends on frame 0.
int64_t KeyScript::LastFrame() const {
    int64_t last = -1;
    for (const KeyRange& range : ranges) last = std::max(last, range.last);
    // Looking at the last check is enough because Parser::Finish sorts them by frame.
    if (!checks.empty()) last = std::max(last, checks.back().frame);
    if (watchFrame > 0) last = std::max(last, watchFrame);
    return last;
}

// Scans the ranges afresh on each call, so frames may be asked in any order, unlike
// KeyScriptPlayer::KeysAt. Overlapping ranges add up: with 1-5 Z and 3-8 X, frame 4 holds both.
KeySet KeyScript::KeysAt(int64_t frame) const {
    KeySet keys = 0;
    for (const KeyRange& range : ranges) {
        if (range.first <= frame && frame <= range.last) keys |= range.keys;
    }
    return keys;
}

// ---------------------------------------------------------------------------
// The parser: the grammar and every error message live here.

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::toupper(x) != std::toupper(y)) return false;
    }
    return true;
}

// No entry takes more than three words; a fourth is already an error, so
// a line of millions of words stops there.
constexpr size_t kMostWords = 4;

// The words are views into `line` and last only as long as its text. '\r' counts as space, so
// files with CRLF line ends parse like those with LF.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size() && words.size() < kMostWords) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole file, when it is a readable file of a sane size. (A directory
// opens like an empty file, and /dev/zero never ends.)
bool ReadScriptFile(const std::string& path, std::string& text, std::string& problem) {
    std::error_code failure;
    std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (failure) {
        problem = failure.message();
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "it is a directory";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = std::strerror(errno);
        return false;
    }
    // Asks for one byte more than allowed: getting it proves the file too large, while a file of
    // exactly kMaxScriptBytes passes.
    text.resize(kMaxScriptBytes + 1);
    file.read(text.data(), std::streamsize(text.size()));
    // Reaching the end early sets only eofbit and failbit, so bad() singles out real read errors.
    if (file.bad()) {
        problem = "read error";
        return false;
    }
    text.resize(size_t(file.gcount()));
    if (text.size() > kMaxScriptBytes) {
        problem = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB, too large for a key script";
        return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A handler returns true for an accepted line and false through Fail, which stores the message;
// the first false ends the parse. The references belong to the caller and must outlive the parser.
class Parser {
public:
    Parser(const std::string& name, KeyScript& script, std::string& error)
        : name_(name), script_(script), error_(error) {}

    bool Line(std::string_view text, int lineNumber) {
        line_ = lineNumber;
        size_t hash = text.find('#');
        if (hash != std::string_view::npos) text = text.substr(0, hash);
        std::vector<std::string_view> words = SplitWords(text);
        if (words.empty()) return true;
        std::string_view head = words[0];
        if (EqualsIgnoringCase(head, "seed")) return Seed(words);
        if (EqualsIgnoringCase(head, "check")) return Check(words);
        if (EqualsIgnoringCase(head, "save")) return Save(words);
        if (EqualsIgnoringCase(head, "watch")) return Watch(words);
        return Range(words);
    }

    bool Finish() {
        // LastFrame and the player's check cursor rely on this order, while a script may list its
        // checks in any order. No two share a frame, because Check refuses repeats.
        std::sort(script_.checks.begin(), script_.checks.end(),
                  [](const StateCheck& a, const StateCheck& b) { return a.frame < b.frame; });
        return true;
    }

private:
    bool Fail(const std::string& message) {
        error_ = name_ + ":" + std::to_string(line_) + ": " + message;
        return false;
    }

    bool Arguments(const std::vector<std::string_view>& words, size_t count, const char* form) {
        if (words.size() == count + 1) return true;
        return Fail(std::string("expected '") + form + "'");
    }

    bool Frame(std::string_view word, int64_t& frame) {
        uint64_t value = 0;
        if (!ParseUnsigned(word, UINT64_MAX, value)) {
            return Fail(Quoted(word) + " is not a frame number (frames are 0, 1, 2, ...)");
        }
        // The limit is tested while the value is still unsigned, before the cast to int64_t could
        // turn a huge number negative.
        if (value > uint64_t(kMaxScriptFrame)) {
            return Fail(std::string("frame ").append(word) + " is beyond the last frame " +
                        std::to_string(kMaxScriptFrame));
        }
        frame = int64_t(value);
        return true;
    }

    bool Seed(const std::vector<std::string_view>& words) {
        if (!Arguments(words, 1, "seed NUMBER")) return false;
        if (seedLine_) return Fail("a second seed (the first is on line " + std::to_string(seedLine_) + ")");
        uint64_t value = 0;
        if (!ParseUnsigned(words[1], UINT32_MAX, value)) {
            return Fail("the seed " + Quoted(words[1]) + " is not a number from 0 to 4294967295");
        }
        script_.seed = uint32_t(value);
        seedLine_ = line_;
        return true;
    }

    bool Check(const std::vector<std::string_view>& words) {
        if (!Arguments(words, 2, "check FRAME HASH")) return false;
        StateCheck check{};
        if (!Frame(words[1], check.frame)) return false;
        std::string_view hex = words[2];
        if (hex.size() != 16) return Fail("the hash " + Quoted(hex) + " is not 16 hex digits");
        for (char c : hex) {
            int digit = HexDigit(c);
            if (digit < 0) return Fail("the hash " + Quoted(hex) + " is not 16 hex digits");
            // Each digit moves the earlier ones up four bits, so a final "1f" adds 1 << 4 | 15 =
            // 31. Sixteen digits fill the 64 bits exactly.
            check.hash = check.hash << 4 | uint64_t(digit);
        }
        auto [earlier, fresh] = checkLines_.emplace(check.frame, line_);
        if (!fresh) {
            return Fail("a second check for frame " + std::to_string(check.frame) + " (the first is on line " +
                        std::to_string(earlier->second) + ")");
        }
        script_.checks.push_back(check);
        return true;
    }

    bool Save(const std::vector<std::string_view>& words) {
        // Arguments adds the outer quotes; the two inside split the text into 'save none' or 'save
        // HEXBYTES'.
        if (!Arguments(words, 1, "save none' or 'save HEXBYTES")) return false;
        if (saveLine_) return Fail("a second save line (the first is on line " + std::to_string(saveLine_) + ")");
        saveLine_ = line_;
        std::string_view hex = words[1];
        if (EqualsIgnoringCase(hex, "none")) {
            script_.saveAbsent = true;
            return true;
        }
        if (EqualsIgnoringCase(hex, "empty")) {
            // An empty save is a present value with no bytes, distinct from "none", which sets
            // saveAbsent and leaves `save` unset.
            script_.save.emplace();
            return true;
        }
        // Must come before the loop, which reads hex[i + 1]: an odd length would run past the end.
        if (hex.size() % 2 != 0 || hex.size() > 2 * kMaxSaveBytes) {
            return Fail("the save bytes must be pairs of hex digits, at most " +
                        std::to_string(kMaxSaveBytes) + " bytes");
        }
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < hex.size(); i += 2) {
            int high = HexDigit(hex[i]);
            int low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return Fail("the save bytes " + Quoted(hex) + " are not hex digits");
            bytes.push_back(uint8_t(high << 4 | low));
        }
        script_.save = std::move(bytes);
        return true;
    }

    bool Watch(const std::vector<std::string_view>& words) {
        if (!Arguments(words, 1, "watch FRAME")) return false;
        if (watchLine_) return Fail("a second watch line (the first is on line " + std::to_string(watchLine_) + ")");
        watchLine_ = line_;
        return Frame(words[1], script_.watchFrame);
    }

    bool Range(const std::vector<std::string_view>& words) {
        std::string_view frames = words[0];
        // A leading sign counts as an attempt at a frame, so "-5" is not reported as an unknown
        // entry. frames[0] exists because SplitWords keeps no empty word.
        bool looksLikeFrames = (frames[0] >= '0' && frames[0] <= '9') || frames[0] == '-' ||
                               frames[0] == '+';
        if (!looksLikeFrames) {
            return Fail("unknown entry " + Quoted(frames) +
                        " (expected FRAME KEYS, FIRST-LAST KEYS, seed, check, save or watch)");
        }
        if (words.size() < 2) return Fail(std::string("frame ") + Shown(frames) + " names no keys");
        if (words.size() > 2) {
            return Fail("unexpected " + Quoted(words[2]) + " (join keys with '+', as in Z+LSHIFT)");
        }
        KeyRange range{};
        // Both ends of a range are included: "10-20" holds from 10 through 20, and a lone "10" is
        // a range with both ends 10.
        size_t dash = frames.find('-');
        if (dash == std::string_view::npos) {
            if (!Frame(frames, range.first)) return false;
            range.last = range.first;
        } else {
            if (!Frame(frames.substr(0, dash), range.first)) return false;
            if (!Frame(frames.substr(dash + 1), range.last)) return false;
            if (range.last < range.first) {
                return Fail(std::string("the range ").append(frames) + " ends before it begins");
            }
        }
        if (!Keys(words[1], range.keys)) return false;
        script_.ranges.push_back(range);
        return true;
    }

    bool Keys(std::string_view text, KeySet& keys) {
        keys = 0;
        size_t at = 0;
        while (true) {
            size_t plus = text.find('+', at);
            // Without another plus the count is npos and substr takes the rest. For "Z+", `at`
            // then equals the length, which gives an empty name and so an error.
            std::string_view name = text.substr(at, plus == std::string_view::npos ? plus : plus - at);
            if (name.empty()) return Fail("an empty key name in " + Quoted(text));
            int found = -1;
            for (int i = 0; i < kGameKeyCount; ++i) {
                if (EqualsIgnoringCase(name, kGameKeys[i].name)) found = i;
            }
            if (found < 0) {
                return Fail("unknown key " + Quoted(name) +
                            " (keys: ESC L LSHIFT Z X UP DOWN LEFT RIGHT)");
            }
            keys |= KeyBit(found);
            if (plus == std::string_view::npos) return true;
            at = plus + 1;
        }
    }

    const std::string& name_;
    KeyScript& script_;
    std::string& error_;
    int line_ = 0;
    // These line numbers double as "already seen" flags: lines count from 1, so 0 means the entry
    // has not appeared.
    int seedLine_ = 0;
    int saveLine_ = 0;
    int watchLine_ = 0;
    std::unordered_map<int64_t, int> checkLines_;  // frame -> line of its check
};

}  // namespace

bool ParseKeyScript(std::string_view text, const std::string& name, KeyScript& script,
                    std::string& error) {
    // Old contents are dropped first. After an error the script still holds entries from the lines
    // before it, with the checks unsorted, so it is complete only when this returns true.
    script = KeyScript{};
    Parser parser(name, script, error);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    int lineNumber = 0;
    size_t at = 0;
    // With `<=`, an empty text, or the end after a final newline, counts as one more empty line,
    // which Line accepts. The last pass leaves `at` at size + 1.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        std::string_view line = text.substr(at, end - at);
        // Tested before Line cuts off comments, so a NUL byte inside a comment also rejects the
        // script.
        if (line.find('\0') != std::string_view::npos) {
            error = name + ":" + std::to_string(lineNumber) + ": not a text line (binary data)";
            return false;
        }
        if (!parser.Line(line, lineNumber)) return false;
        at = end + 1;
    }
    return parser.Finish();
}

bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error) {
    std::string problem;
    std::string text;
    if (!ReadScriptFile(path, text, problem)) {
        error = "cannot read the key script " + path + ": " + problem;
        return false;
    }
    return ParseKeyScript(text, path, script, error);
}

// ---------------------------------------------------------------------------

KeyScriptPlayer::KeyScriptPlayer(const KeyScript& script) : checks_(script.checks) {
    // A range adds a holder on its first frame and removes it on the frame after its last. 10-20 Z
    // and 15-30 Z give +1 at 10 and 15, -1 at 21 and 31, so at 21 one holder is left and Z stays
    // down.
    for (const KeyRange& range : script.ranges) {
        edges_.push_back({range.first, range.keys, +1});
        // A range that reaches kMaxScriptFrame needs no release, as the parser accepts no later
        // frame.
        if (range.last < kMaxScriptFrame) edges_.push_back({range.last + 1, range.keys, -1});
    }
    std::stable_sort(edges_.begin(), edges_.end(),
                     [](const Edge& a, const Edge& b) { return a.frame < b.frame; });
}

// Applies the edges up to `frame`, then reads the counts. Frames may be skipped or asked again,
// but nextEdge_ never moves back, so an earlier frame would get the state of the later one.
KeySet KeyScriptPlayer::KeysAt(int64_t frame) {
    while (nextEdge_ < edges_.size() && edges_[nextEdge_].frame <= frame) {
        const Edge& edge = edges_[nextEdge_++];
        for (int i = 0; i < kGameKeyCount; ++i) {
            if (edge.keys & KeyBit(i)) holders_[i] += edge.step;
        }
    }
    KeySet keys = 0;
    for (int i = 0; i < kGameKeyCount; ++i) {
        if (holders_[i] > 0) keys |= KeyBit(i);
    }
    return keys;
}

// Needs checks sorted by frame and calls that do not go back. Checks on skipped frames are passed
// over; the cursor stays on a match, so the same frame can be asked twice. The result points into
// checks_, or is null when the frame has no check.
const StateCheck* KeyScriptPlayer::CheckAt(int64_t frame) {
    while (nextCheck_ < checks_.size() && checks_[nextCheck_].frame < frame) ++nextCheck_;
    if (nextCheck_ < checks_.size() && checks_[nextCheck_].frame == frame) {
        return &checks_[nextCheck_];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

void KeyRecorder::CloseRun() {
    // Runs without keys are dropped, since a frame that no range covers holds nothing on playback
    // anyway.
    if (runFirst_ >= 0 && runKeys_ != 0) lines_.push_back({runFirst_, runLast_, runKeys_, false, 0});
    runFirst_ = -1;
    runKeys_ = 0;
}

// Extends the open run only while the keys stay equal and the frames are consecutive. Frames 5, 6
// and 7 with Z become "5-7 Z"; if 9 comes next, it starts a new run.
void KeyRecorder::Frame(int64_t frame, KeySet keys) {
    if (runFirst_ >= 0 && keys == runKeys_ && frame == runLast_ + 1) {
        runLast_ = frame;
        return;
    }
    CloseRun();
    runFirst_ = frame;
    runLast_ = frame;
    runKeys_ = keys;
}

// Leaves the open run alone, so a check can enter lines_ ahead of a run that began earlier; Text
// sorts them. A repeat straight after for the same frame replaces the hash, as the parser refuses
// two checks on one frame.
void KeyRecorder::Check(int64_t frame, uint64_t hash) {
    if (!lines_.empty() && lines_.back().isCheck && lines_.back().first == frame) {
        lines_.back().hash = hash;
        return;
    }
    lines_.push_back({frame, frame, 0, true, hash});
}

// Entries that start after lastFrame are left out and a run crossing it is cut: 5-9 with lastFrame
// 7 becomes 5-7. `comment` must be a single line, as only its start gets a '#'.
std::string KeyRecorder::Text(int64_t lastFrame, int64_t watchFrame,
                              const std::string& comment) const {
    std::string text = "# sora key recording; replay it with: sora --keys FILE\n";
    if (!comment.empty()) text += "# " + comment + "\n";
    char line[64];
    std::snprintf(line, sizeof line, "seed %" PRIu32 "\n", seed_);
    text += line;
    if (!save_) {
        text += "save none\n";
    } else if (save_->empty()) {
        text += "save empty\n";
    } else {
        text += "save ";
        for (uint8_t byte : *save_) {
            std::snprintf(line, sizeof line, "%02x", byte);
            text += line;
        }
        text += "\n";
    }
    if (watchFrame > 0) {
        std::snprintf(line, sizeof line, "watch %" PRId64 "\n", watchFrame);
        text += line;
    }
    auto writeLine = [&](const Line& entry) {
        if (entry.first > lastFrame) return;
        if (entry.isCheck) {
            std::snprintf(line, sizeof line, "check %" PRId64 " %016" PRIx64 "\n", entry.first,
                          entry.hash);
            text += line;
            return;
        }
        int64_t last = std::min(entry.last, lastFrame);
        if (last == entry.first) {
            std::snprintf(line, sizeof line, "%" PRId64 " ", entry.first);
        } else {
            std::snprintf(line, sizeof line, "%" PRId64 "-%" PRId64 " ", entry.first, last);
        }
        text += line;
        text += KeySetText(entry.keys);
        text += "\n";
    };
    // In frame order, so the file reads as a timeline.
    std::vector<Line> ordered = lines_;
    // The open run goes into the copy only, so the text can be taken in mid-recording without
    // ending that run.
    if (runFirst_ >= 0 && runKeys_ != 0) ordered.push_back({runFirst_, runLast_, runKeys_, false, 0});
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Line& a, const Line& b) { return a.first < b.first; });
    for (const Line& entry : ordered) writeLine(entry);
    return text;
}
