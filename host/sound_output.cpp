/*
 * Wraps each game frame in two calls: BeforeFrame copies the global game state, and AfterFrame
 * compares that copy with the new state to get the frame's cues. The cues go to the list file, to
 * the mixer, or to both, and with neither in use the two calls return at once. The last frame's
 * cues are kept, because the list records changes and the background hold depends on them.
 */
#include "host/sound_output.h"

#include <cerrno>
#include <cstring>

#include "platform/kit_audio.h"

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput() { Close(); }

void SoundOutput::Open(const SoundLevels& levels) {
    levels_ = levels;
    std::string error;
    if (!KitAudioOpen(error)) {
        std::fprintf(stderr, "sora: %s; playing without sound\n", error.c_str());
        UpdateStateText();
        return;
    }
    playing_ = true;
    // The names are looked up once here, so Play can start effects by index.
    for (int cue = 0; cue < kCueCount; ++cue) soundIndex_[cue] = KitSoundIndex(CueSoundName(SoundCue(cue)));
    ApplyVolumes();
    UpdateStateText();
}

bool SoundOutput::ListTo(const std::string& path, std::string& error) {
    list_ = std::fopen(path.c_str(), "w");
    listPath_ = path;
    if (list_) return true;
    error = "cannot write the cue list " + path + ": " + std::strerror(errno);
    return false;
}

void SoundOutput::BeforeFrame() {
    if (!Deriving()) return;
    if (!before_) before_ = std::make_unique<GameState>();
    *before_ = Game;
}

// Needs a BeforeFrame call ahead of the same frame, since it reads the copy made there.
void SoundOutput::AfterFrame(long long frame, bool zPressed) {
    if (!Deriving()) return;
    FrameCues cues = DeriveCues(*before_, Game, zPressed);
    if (list_) {
        std::string text = DescribeCues(cues, previous_);
        // A frame that changes nothing writes no line. Writing goes on after a failure, but only
        // the first error number is kept.
        if (!text.empty() && std::fprintf(list_, "%lld %s\n", frame, text.c_str()) < 0 && listErrno_ == 0)
            listErrno_ = errno;
    }
    if (playing_) Play(cues);
    previous_ = cues;
}

void SoundOutput::Play(const FrameCues& cues) {
    for (int cue = 0; cue < kCueCount; ++cue) {
        if (cues.Has(SoundCue(cue))) KitPlaySound(soundIndex_[cue], CueVoiceLimit(SoundCue(cue)));
    }
    KitSetMusic(MusicName(cues.music), MusicLoops(cues.music));
    KitHoldMusic(cues.musicHeld || background_);
    KitAudioUpdate();
}

void SoundOutput::ToggleMute() {
    levels_.muted = !levels_.muted;
    ApplyVolumes();
    UpdateStateText();
}

void SoundOutput::SetBackground(bool background) {
    background_ = background;
    // Applied at once instead of at the next Play. Coming back from the background with the pause
    // menu open leaves the music held.
    if (playing_) KitHoldMusic(previous_.musicHeld || background_);
}

void SoundOutput::ApplyVolumes() {
    if (levels_.muted) {
        KitSetVolumes(0, 0);
    } else {
        KitSetVolumes(levels_.music, levels_.sound);
    }
}

void SoundOutput::UpdateStateText() {
    if (!playing_) {
        std::snprintf(stateText_, sizeof stateText_, "NO SOUND");
    } else if (levels_.muted) {
        std::snprintf(stateText_, sizeof stateText_, "MUTED");
    } else {
        std::snprintf(stateText_, sizeof stateText_, "MUSIC %d SOUND %d", levels_.music, levels_.sound);
    }
}

bool SoundOutput::FinishList(std::string& error) {
    if (!list_) return true;
    // Buffered lines may reach the disk only now, so a failed close counts as a failed write.
    const bool closed = std::fclose(list_) == 0;
    if (closed && listErrno_ == 0) {
        list_ = nullptr;
        return true;
    }
    // Taken before the remove below, which can change errno.
    const int cause = listErrno_ != 0 ? listErrno_ : errno;
    list_ = nullptr;
    std::remove(listPath_.c_str());
    error = "cannot write " + listPath_ + ": " + std::strerror(cause);
    return false;
}

// Also run by the destructor; a second call finds no list and no open device, and does nothing.
void SoundOutput::Close() {
    std::string error;
    if (!FinishList(error)) std::fprintf(stderr, "sora: %s\n", error.c_str());
    if (playing_) KitAudioClose();
    playing_ = false;
}
