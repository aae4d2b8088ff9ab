// The whole game, end to end. The autopilot plays in this process from the
// title through all five stages, every dialogue and every boss phase to the
// ending and back to the title, choosing each stage from the stage select as
// the save opens it; its keys become a key script, which the real program
// then replays headless to the same states at the same frames and the same
// save file. Every frame's sound cues are derived on the way, and the
// moments a player must hear are checked against what the play did. A
// recorded play of stage 1, kept in tests/fixtures, must replay
// through every check line of its recording to the final state kept beside it.
//
// SORA_PLAYTHROUGH_SEED=N plays the whole game with another seed;
// SORA_KEEP_PLAYTHROUGH=1 keeps the scratch directories (key scripts, dumps)
// in /tmp; SORA_PLAYTHROUGH_KEYS=FILE also writes the whole game's key script
// to FILE (tools/contrast.py measures its screenshots); SORA_RECORD_FIXTURE=1
// records the stage 1 play again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/sound_cues.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "shell/state_dump.h"
#include "tests/autopilot.h"
#include "tests/boss_kinds.h"
#include "tests/in_process_support.h"
#include "tests/run_support.h"

namespace {

namespace fs = std::filesystem;
using autopilot::Keys;

// The checks hold for any seed. This one was chosen because its play, as the
// game stands, also has a miss, counter-bombs and rows of extend items in it.
constexpr uint32_t kWholeGameSeed = 2;
constexpr uint32_t kStageOneSeed = 20250607;

constexpr int64_t kFrameLimit = 200000;  // far beyond any finished game

uint32_t WholeGameSeed() {
    const char* seed = getenv("SORA_PLAYTHROUGH_SEED");
    return seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : kWholeGameSeed;
}

// A fresh working directory for one run (the game keeps save.sav in it);
// SORA_KEEP_PLAYTHROUGH=1 leaves it in /tmp.
struct PlaythroughDirectory : ScratchDirectory {
    PlaythroughDirectory() : ScratchDirectory("sora-playthrough") {
        if (getenv("SORA_KEEP_PLAYTHROUGH") != nullptr) Keep();
    }
};

// Where two state dumps part, with a little of each around it ("" when equal).
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at < 60 ? 0 : at - 60;
    return "at byte " + std::to_string(at) + ":\n  " + a.substr(from, 120) + "\n  " + b.substr(from, 120);
}

// ---------------------------------------------------------------------------
// What a play went through.

struct SceneChange {
    int64_t frame;  // the frame after which SceneId changed
    int scene;      // the scene that runs from the next frame
};

struct PhaseEntry {
    int64_t frame;  // the first frame after which the boss was in this phase
    int kind;
    int phase;
};

constexpr int kDialoguePages[5] = {9, 6, 10, 7, 3};

struct CuedFrame {
    int64_t frame;
    FrameCues cues;
};

struct Play {
    std::vector<Keys> keys;  // one set per frame
    std::vector<CuedFrame> cues;          // the frames with an effect or a change of music
    std::vector<int64_t> bombFlashes;     // frames that lit a bomb's flash
    std::vector<int64_t> counterCaptions; // frames that showed the counter-bomb caption
    std::vector<std::pair<int64_t, int>> beaten;  // frame and kind of each boss beaten in its last phase
    int64_t frames = 0;
    std::vector<SceneChange> scenes;
    std::vector<PhaseEntry> phases;
    std::set<int> lastPhaseBeaten;              // boss kinds beaten in their last phase
    std::array<int, 5> pagesAtHandOver{-1, -1, -1, -1, -1};
    std::array<int, 5> expectedBest{-1, -1, -1, -1, -1};
    std::array<int, 5> deathsAtClear{-1, -1, -1, -1, -1};
    std::array<int, 5> fewestLives{99, 99, 99, 99, 99};  // spare lives at the worst moment of each stage
    std::map<int64_t, std::string> dumps;       // the state after chosen frames
    std::vector<uint8_t> save;                  // save.sav after the run
    std::vector<uint8_t> saveAfterEnding;       // save.sav as the ending left it for the title
    bool quit = false;

    std::vector<int> SceneSequence() const {
        std::vector<int> sequence{0};
        for (const SceneChange& change : scenes) sequence.push_back(change.scene);
        return sequence;
    }
};

// Follows the state after every frame and notes what the checks need.
class Observer {
public:
    explicit Observer(Play& play) : play_(play) {}

    void BeforeFrame() {
        sceneBefore_ = SceneId;
        *stateBefore_ = Game;
    }

    void AfterFrame(int64_t frame) {
        NoteCues(frame);
        if (SceneId != sceneBefore_) {
            play_.scenes.push_back({frame, SceneId});
            Dump(frame);
            if (sceneBefore_ == 14) {
                const std::string save = ReadFile("save.sav");
                play_.saveAfterEnding.assign(save.begin(), save.end());
            }
        }
        NoteStage();
        NoteBosses(frame);
    }

    void Dump(int64_t frame) { play_.dumps[frame] = DumpGameState(int(frame)); }

private:
    void NoteStage() {
        const int scene = sceneBefore_;
        if (scene < 1 || scene > 10) return;
        const int stage = (scene + 1) / 2 - 1;
        if (SceneId == scene) play_.fewestLives[stage] = std::min(play_.fewestLives[stage], PlayerState.Lives);
        if (scene % 2 == 1 && SceneId == scene + 1) play_.pagesAtHandOver[stage] = DialoguePage;
        // The clear is recorded on every frame of the white fade; on the
        // fade's last frame after the final stage the run has been reset
        // already, so that frame is not looked at.
        const bool fading = scene % 2 == 0 && (EndClock != 0 || SceneId != scene);
        if (!fading || SceneId == 14) return;
        int& best = play_.expectedBest[stage];
        best = std::max(best, PlayerState.Lives);
        if (PlayerState.Deaths == 0) best = 10;
        play_.deathsAtClear[stage] = PlayerState.Deaths;
    }

    void NoteBosses(int64_t frame) {
        for (const Boss& boss : BossPool) {
            const BossKind* known = FindBossKind(boss.kind);
            if (known == nullptr) continue;
            if (boss.hitPoints > 0 && seen_.insert({boss.kind, boss.phase}).second) {
                play_.phases.push_back({frame, boss.kind, boss.phase});
                Dump(frame);
            }
            if (boss.hitPoints <= 0 && boss.phase == known->lastPhase && play_.lastPhaseBeaten.insert(boss.kind).second) {
                play_.beaten.push_back({frame, boss.kind});
            }
        }
    }

    // The cues, and beside them the effects the game itself showed for a
    // bomb and a counter-bomb, fresh in this frame (a life counted down once).
    void NoteCues(int64_t frame) {
        const FrameCues cues = DeriveCues(*stateBefore_, Game, GetKeyCount(kKeyZ) == 1);
        if (cues.sounds != 0 || cues.music != lastMusic_) play_.cues.push_back({frame, cues});
        lastMusic_ = cues.music;
        bool flash = false, caption = false;
        for (const Effect& effect : EffectPool) {
            flash = flash || (effect.kind == 131 && effect.life == 19);
            caption = caption || (effect.kind == 143 && effect.life == 29);
        }
        if (flash) play_.bombFlashes.push_back(frame);
        if (caption) play_.counterCaptions.push_back(frame);
    }

    Play& play_;
    int sceneBefore_ = 0;
    std::set<std::pair<int, int>> seen_;
    std::unique_ptr<GameState> stateBefore_ = std::make_unique<GameState>();
    Music lastMusic_ = Music::Silence;
};

// Plays the game in this process as the runner does headless, the autopilot
// at the keys, until `finished` holds after a frame (or the game quits). The
// working directory is a fresh one, so the run starts without a save file.
Play PlayInProcess(uint32_t seed, const std::function<bool(const Play&)>& finished) {
    Play play;
    PlaythroughDirectory scratch;
    scratch.Enter();
    KitPreloadImages();
    if (!KitTestingStartHeadless()) {
        ADD_FAILURE() << "the kit does not start headless";
        return play;
    }
    StartGameInProcess(seed);

    autopilot::Pilot pilot;
    Observer observer(play);
    for (int64_t frame = 0; frame < kFrameLimit && !finished(play); ++frame) {
        const Keys keys = autopilot::ChooseKeys(pilot);
        play.keys.push_back(keys);
        bool down[kKeyCodeCount] = {};
        autopilot::KeysToCodes(keys, down);
        KitRefreshKeys(down);
        KitSetRasterise(false);
        KitBeginFrame();
        observer.BeforeFrame();
        const bool quit = GameFrame() != 0;
        observer.AfterFrame(frame);
        play.frames = frame + 1;
        if (quit) {
            play.quit = true;
            break;
        }
        KitEndFrame();
    }
    // The run ends as --frames ends it: GameExit writes the save file.
    observer.Dump(play.frames - 1);
    EndGameInProcess();
    KitTestingStop();
    const std::string save = ReadFile(scratch.path() / "save.sav");
    play.save.assign(save.begin(), save.end());
    return play;
}

// Leaving the title by "とじる" ends the program, as after the whole game.
bool Quit(const Play& play) { return play.quit; }

// Stage 1 is done once its clear screen has led back to the title, and the
// title has shown for a moment (less than the autopilot waits there).
bool BackOnTheTitleAfterStageOne(const Play& play) {
    const auto& scenes = play.scenes;
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (scenes[i - 1].scene == 13 && scenes[i].scene == 0) return play.frames > scenes[i].frame + 15;
    }
    return false;
}

std::string Describe(const std::vector<int>& sequence) {
    std::string text;
    for (int scene : sequence) {
        if (!text.empty()) text += ' ';
        text += std::to_string(scene);
    }
    return text;
}

std::vector<int32_t> SaveWords(const std::vector<uint8_t>& bytes) {
    std::vector<int32_t> words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i) {
        uint32_t word = 0;
        for (int b = 3; b >= 0; --b) word = word << 8 | bytes[4 * i + size_t(b)];
        words[i] = int32_t(word);
    }
    return words;
}

// The real program, headless, in `directory`, its output in run.log there.
int RunProgram(const fs::path& directory, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--headless");
    return RunSora(directory, arguments, [] { SendOutputTo("run.log"); });
}

// ---------------------------------------------------------------------------
// The whole game, played once for all the checks below.

class WholeGame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        seed_ = WholeGameSeed();
        play_ = new Play(PlayInProcess(seed_, Quit));
    }
    static void TearDownTestSuite() {
        delete play_;
        play_ = nullptr;
    }
    static const Play& play() { return *play_; }
    static Play* play_;
    static uint32_t seed_;
};
Play* WholeGame::play_ = nullptr;
uint32_t WholeGame::seed_ = 0;

TEST_F(WholeGame, GoesFromTheTitleThroughEveryStageAndTheEndingBackToTheTitle) {
    std::vector<int> expected{0};
    for (int stage = 1; stage <= 5; ++stage) {
        for (int scene : {11, 2 * stage - 1, 2 * stage, stage < 5 ? 13 : 14, 0}) expected.push_back(scene);
    }
    EXPECT_EQ(Describe(play().SceneSequence()), Describe(expected)) << "after " << play().frames << " frames";
    EXPECT_TRUE(play().quit) << "the title's close entry should end the run";

    std::printf("the whole game: %lld frames (%.1f minutes at 60 per second)\n",
                static_cast<long long>(play().frames), double(play().frames) / 3600.0);
    int64_t from = 0;
    int scene = 0;
    for (const SceneChange& change : play().scenes) {
        std::printf("  scene %2d: %6lld frames\n", scene, static_cast<long long>(change.frame - from));
        from = change.frame;
        scene = change.scene;
    }
}

TEST_F(WholeGame, EveryBossGoesThroughEveryPhaseInOrderAndIsBeatenInItsLast) {
    for (const BossKind& boss : kBossKinds) {
        std::vector<int> phases;
        int64_t lastFrame = -1;
        for (const PhaseEntry& entry : play().phases) {
            if (entry.kind != boss.kind) continue;
            phases.push_back(entry.phase);
            EXPECT_GT(entry.frame, lastFrame);
            lastFrame = entry.frame;
        }
        std::vector<int> all;
        for (int phase = 0; phase <= boss.lastPhase; ++phase) all.push_back(phase);
        EXPECT_EQ(Describe(phases), Describe(all)) << boss.name;
        EXPECT_EQ(play().lastPhaseBeaten.count(boss.kind), 1u) << boss.name << " was not beaten in its last phase";
    }
    for (size_t i = 0; i < play().phases.size(); ++i) {
        const PhaseEntry& entry = play().phases[i];
        const int64_t until = i + 1 < play().phases.size() ? play().phases[i + 1].frame : play().frames;
        std::printf("  boss kind %2d phase %d: from frame %6lld, %5lld frames to the next phase or boss\n",
                    entry.kind, entry.phase, static_cast<long long>(entry.frame),
                    static_cast<long long>(until - entry.frame));
    }
}

TEST_F(WholeGame, EveryDialogueTurnsAllItsPagesBeforeTheBossSceneBegins) {
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_EQ(play().pagesAtHandOver[stage], kDialoguePages[stage]) << "stage " << stage + 1;
    }
}

TEST_F(WholeGame, TheSaveFileRecordsAllFiveStagesClearedWithTheirBestResults) {
    ASSERT_EQ(play().save.size(), 52u);
    const std::vector<int32_t> words = SaveWords(play().save);
    EXPECT_EQ(words[0], 0);  // firstLaunch
    EXPECT_EQ(words[1], 1);  // marker
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_EQ(words[2 + stage], 1) << "stage " << stage + 1 << " cleared";
        EXPECT_EQ(words[7 + stage], play().expectedBest[stage])
            << "stage " << stage + 1 << " best, cleared with " << play().deathsAtClear[stage] << " misses";
        EXPECT_NE(play().expectedBest[stage], -1);
    }
    EXPECT_EQ(words[12], 0);  // spare
    int rows = 0, bombs = 0;
    for (size_t i = 0; i < play().keys.size(); ++i) {
        const Keys before = i > 0 ? play().keys[i - 1] : 0;
        rows += (play().keys[i] & autopilot::kL) && !(before & autopilot::kL);
        bombs += (play().keys[i] & autopilot::kX) && !(before & autopilot::kX);
    }
    std::printf("the autopilot threw %d rows of extend items and fired %d bombs\n", rows, bombs);
    for (int stage = 0; stage < 5; ++stage) {
        std::printf("stage %d: %d misses, best record %d, never fewer than %d spare lives\n", stage + 1,
                    play().deathsAtClear[stage], play().expectedBest[stage], play().fewestLives[stage]);
    }
}

// A player who watches the ending and plays on, and whose program then dies,
// keeps the final clear: the ending saves as it returns to the title.
TEST_F(WholeGame, TheEndingSavesTheFinalClearAsItReturnsToTheTitle) {
    ASSERT_EQ(play().saveAfterEnding.size(), 52u);
    const std::vector<int32_t> words = SaveWords(play().saveAfterEnding);
    EXPECT_EQ(words[6], 1) << "stage 5 cleared";
    EXPECT_EQ(words[11], play().expectedBest[4]) << "stage 5 best";
}

// What the player hears, against what the game showed: a bomb with every
// flash and a counter-bomb with every caption, a bar broken as each phase
// after the first begins, each boss beaten in its last phase, and with every
// change of scene the piece of the new scene.
TEST_F(WholeGame, EveryBombBarBossAndSceneIsHeard) {
    std::map<int64_t, FrameCues> cues;
    for (const CuedFrame& cued : play().cues) cues[cued.frame] = cued.cues;
    auto framesWith = [&](SoundCue cue) {
        std::vector<int64_t> frames;
        for (const CuedFrame& cued : play().cues) {
            if (cued.cues.Has(cue)) frames.push_back(cued.frame);
        }
        return frames;
    };
    ASSERT_FALSE(play().bombFlashes.empty()) << "the play should have bombs in it";
    EXPECT_EQ(framesWith(kCueBomb), play().bombFlashes);
    EXPECT_EQ(framesWith(kCueCounterBomb), play().counterCaptions);

    std::set<int64_t> barFrames;
    for (const PhaseEntry& entry : play().phases) {
        if (entry.phase > 0) barFrames.insert(entry.frame);
    }
    const std::vector<int64_t> bars = framesWith(kCueBarBroken);
    EXPECT_EQ(std::set<int64_t>(bars.begin(), bars.end()), barFrames);
    for (const auto& [frame, kind] : play().beaten) {
        EXPECT_TRUE(cues[frame].Has(kCueBossDestroyed)) << "boss kind " << kind << " beaten in frame " << frame;
    }

    auto pieceOf = [](int scene) {
        if (scene >= 1 && scene <= 10) return Music(int(scene % 2 ? Music::Road1 : Music::Boss1) + (scene - 1) / 2);
        const std::map<int, Music> screens = {{0, Music::Title}, {11, Music::Title}, {12, Music::GameOver},
                                              {13, Music::Clear}, {14, Music::Ending}};
        return screens.at(scene);
    };
    for (const SceneChange& change : play().scenes) {
        const auto at = cues.find(change.frame);
        const Music music = at != cues.end() ? at->second.music : pieceOf(0);
        EXPECT_EQ(int(music), int(pieceOf(change.scene))) << "music after frame " << change.frame;
    }

    std::map<std::string, int> counts;
    for (const CuedFrame& cued : play().cues) {
        for (int cue = 0; cue < kCueCount; ++cue) counts[CueSoundName(SoundCue(cue))] += cued.cues.Has(SoundCue(cue));
    }
    std::printf("frames with each effect over the whole game:\n");
    for (const auto& [name, count] : counts) std::printf("  %-22s %6d\n", name.c_str(), count);
}

// The keys the autopilot chose, replayed by the real program: the same state
// after every scene change and every boss phase's first frame, and the same
// 52 bytes of save.sav.
TEST_F(WholeGame, TheRealProgramReplaysTheKeysToTheSameStatesAndSaveFile) {
    ASSERT_FALSE(play().dumps.empty());
    PlaythroughDirectory replay;
    const std::string keyScript = autopilot::KeyScriptText(seed_, play().keys, "the autopilot's whole game");
    std::ofstream(replay.path() / "game.keys") << keyScript;
    if (const char* copy = getenv("SORA_PLAYTHROUGH_KEYS")) std::ofstream(copy) << keyScript;
    std::vector<std::string> arguments = {"--keys", "game.keys"};
    auto dumpAfter = [&](int64_t frame) {
        arguments.push_back("--dump-state");
        arguments.push_back(std::to_string(frame) + ":" + std::to_string(frame) + ".json");
    };
    for (const auto& entry : play().dumps) dumpAfter(entry.first);
    // The frame before each change, to see that the old scene still ran then.
    for (const SceneChange& change : play().scenes) dumpAfter(change.frame - 1);
    ASSERT_EQ(RunProgram(replay.path(), arguments), 0) << ReadFile(replay.path() / "run.log");

    for (const auto& [frame, dump] : play().dumps) {
        const std::string replayed = ReadFile(replay.path() / (std::to_string(frame) + ".json"));
        ASSERT_EQ(FirstDifference(dump + "\n", replayed), "") << "the state after frame " << frame;
    }
    int scene = 0;
    for (const SceneChange& change : play().scenes) {
        const std::string before = ReadFile(replay.path() / (std::to_string(change.frame - 1) + ".json"));
        EXPECT_NE(before.find("\"SceneId\": " + std::to_string(scene) + ","), std::string::npos)
            << "scene " << scene << " should still run in frame " << change.frame - 1;
        scene = change.scene;
    }
    const std::string save = ReadFile(replay.path() / "save.sav");
    EXPECT_EQ(std::vector<uint8_t>(save.begin(), save.end()), play().save);
}

// ---------------------------------------------------------------------------
// A recorded play of stage 1: from the title through the road scene, the
// dialogue and the boss to the stage clear screen and back to the title.
// The recording was made by the program's --record while it replayed the
// autopilot's keys; SORA_RECORD_FIXTURE=1 makes it again
// (tools/record_stage1_play.sh).

const fs::path kFixtures = fs::path(SORA_SOURCE_DIR) / "tests" / "fixtures";
const fs::path kRecording = kFixtures / "stage1_play.keys";
const fs::path kFinalState = kFixtures / "stage1_play.final.json";

int FrameOfDump(const std::string& json) {
    const std::string key = "\"frame\": ";
    const size_t at = json.find(key);
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size());
}

void RecordStageOnePlay() {
    const Play play = PlayInProcess(kStageOneSeed, BackOnTheTitleAfterStageOne);
    PlaythroughDirectory scratch;
    std::ofstream(scratch.path() / "pilot.keys")
        << autopilot::KeyScriptText(kStageOneSeed, play.keys, "the autopilot's play of stage 1");
    fs::create_directories(kFixtures);
    const std::vector<std::string> arguments = {
        "--keys", "pilot.keys", "--frames", std::to_string(play.frames), "--record", kRecording.string(),
        "--dump-state", std::to_string(play.frames - 1) + ":" + kFinalState.string()};
    ASSERT_EQ(RunProgram(scratch.path(), arguments), 0) << ReadFile(scratch.path() / "run.log");
}

TEST(RecordedPlay, StageOneReplaysThroughEveryCheckToTheKeptFinalState) {
    if (getenv("SORA_RECORD_FIXTURE") != nullptr) RecordStageOnePlay();
    const std::string recording = ReadFile(kRecording);
    const std::string kept = ReadFile(kFinalState);
    ASSERT_FALSE(recording.empty()) << kRecording;
    ASSERT_FALSE(kept.empty()) << kFinalState;
    const int lastFrame = FrameOfDump(kept);
    ASSERT_GT(lastFrame, 0);

    // A recording, not a hand-written script: it began without a save file
    // and checks the state every 60 frames.
    EXPECT_NE(recording.find("\nsave none\n"), std::string::npos);
    size_t checks = 0;
    for (size_t at = recording.find("\ncheck "); at != std::string::npos; at = recording.find("\ncheck ", at + 1)) {
        ++checks;
    }
    EXPECT_GE(checks, size_t(lastFrame / 60));

    PlaythroughDirectory replay;
    const int exitCode = RunProgram(replay.path(), {"--keys", kRecording.string(), "--dump-state",
                                                    std::to_string(lastFrame) + ":final.json"});
    ASSERT_EQ(exitCode, 0) << ReadFile(replay.path() / "run.log");
    EXPECT_EQ(FirstDifference(kept, ReadFile(replay.path() / "final.json")), "");
    EXPECT_FALSE(fs::exists(replay.path() / "save.sav")) << "a replay keeps away from the player's save file";

    // The play ends on the title with stage 1 cleared.
    EXPECT_NE(kept.find("\"SceneId\": 0,"), std::string::npos);
    EXPECT_NE(kept.find("\"cleared\": [1, 0, 0, 0, 0]"), std::string::npos);
}

}  // namespace
