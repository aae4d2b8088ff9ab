// The embedded music and sound effects: every piece and every effect the
// cues name is there and decodes; each piece loops for 60 to 150 seconds
// (the clear jingle plays once, briefly) without a step at its loop point;
// nothing comes near clipping. Decoded through SDL_mixer on SDL's dummy
// audio driver, which opens no device.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/sound_cues.h"
#include "platform/resources.h"

// Found by GoogleTest beside the enum: the cases print as their names.
void PrintTo(Music music, std::ostream* out) { *out << MusicName(music); }

namespace {

constexpr int kRate = 48000;
constexpr double kPeakLimit = 0.891;  // -1 dBFS

const EmbeddedResource* Find(const char* name, const char* type) {
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (std::strcmp(r.name, name) == 0 && std::strcmp(r.type, type) == 0) return &r;
    }
    return nullptr;
}

// Interleaved stereo samples scaled to -1..1.
struct Decoded {
    std::vector<float> samples;
    size_t Frames() const { return samples.size() / 2; }
    double Seconds() const { return double(Frames()) / kRate; }
    float At(size_t frame, int channel) const { return samples[2 * frame + size_t(channel)]; }
};

class AudioAssets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        opened_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 512) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        ASSERT_TRUE(opened_) << "SDL_mixer on the dummy driver: " << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 2);
    }

    // The whole resource decoded; false when it is missing or does not decode.
    static bool Decode(const char* name, const char* type, Decoded& out) {
        const EmbeddedResource* r = Find(name, type);
        if (!r) return false;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(r->begin, int(r->end - r->begin)), 1);
        if (!chunk) return false;
        const float* samples = reinterpret_cast<const float*>(chunk->abuf);
        out.samples.assign(samples, samples + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        return !out.samples.empty();
    }

    static bool opened_;
};
bool AudioAssets::opened_ = false;

// The peak between samples too: the signal oversampled four times by a
// windowed-sinc interpolator, as a true-peak meter does.
double TruePeak(const Decoded& audio) {
    constexpr int kTaps = 12;  // per side
    constexpr int kPhases = 4;
    double filter[kPhases][2 * kTaps];
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int k = 0; k < 2 * kTaps; ++k) {
            const double t = (k - kTaps + 1) - double(phase) / kPhases;
            const double sinc = t == 0 ? 1.0 : std::sin(M_PI * t) / (M_PI * t);
            const double window = 0.5 + 0.5 * std::cos(M_PI * t / (kTaps + 1));
            filter[phase][k] = sinc * window;
        }
    }
    double peak = 0;
    const size_t frames = audio.Frames();
    for (int channel = 0; channel < 2; ++channel) {
        for (size_t i = kTaps; i + kTaps < frames; ++i) {
            peak = std::max(peak, double(std::fabs(audio.At(i, channel))));
            for (int phase = 1; phase < kPhases; ++phase) {
                double value = 0;
                for (int k = 0; k < 2 * kTaps; ++k) value += filter[phase][k] * double(audio.At(i + k - kTaps + 1, channel));
                peak = std::max(peak, std::fabs(value));
            }
        }
    }
    return peak;
}

// The loop point: the step from the last sample to the first, against the
// largest step within 20 ms on either side of it.
struct Seam {
    double step;
    double largestNearby;
};

Seam LoopSeam(const Decoded& audio) {
    const size_t frames = audio.Frames();
    const size_t window = kRate / 50;
    Seam seam{0, 0};
    for (int channel = 0; channel < 2; ++channel) {
        seam.step = std::max(seam.step, double(std::fabs(audio.At(0, channel) - audio.At(frames - 1, channel))));
        for (size_t i = 0; i + 1 < window; ++i) {
            seam.largestNearby = std::max({seam.largestNearby,
                                           double(std::fabs(audio.At(i + 1, channel) - audio.At(i, channel))),
                                           double(std::fabs(audio.At(frames - 1 - i, channel) -
                                                            audio.At(frames - 2 - i, channel)))});
        }
    }
    return seam;
}

class MusicPiece : public AudioAssets, public testing::WithParamInterface<Music> {};

TEST_P(MusicPiece, DecodesLoopsWithoutAStepAndStaysUnderTheCeiling) {
    const char* name = MusicName(GetParam());
    Decoded audio;
    ASSERT_TRUE(Decode(name, "MUSIC", audio)) << name << ": " << Mix_GetError();
    if (MusicLoops(GetParam())) {
        EXPECT_GE(audio.Seconds(), 60.0) << name;
        EXPECT_LE(audio.Seconds(), 150.0) << name;
        const Seam seam = LoopSeam(audio);
        EXPECT_LE(seam.step, seam.largestNearby) << name << ": a click where the loop starts again";
        EXPECT_GT(seam.largestNearby, 0.0) << name << ": silence at the loop point";
    } else {
        EXPECT_LT(audio.Seconds(), 15.0) << name << " is a jingle";
    }
    EXPECT_LT(TruePeak(audio), kPeakLimit) << name;
}

std::vector<Music> EveryPiece() {
    std::vector<Music> pieces;
    for (int music = int(Music::Silence) + 1; music <= int(Music::Ending); ++music) pieces.push_back(Music(music));
    return pieces;
}

INSTANTIATE_TEST_SUITE_P(Every, MusicPiece, testing::ValuesIn(EveryPiece()),
                         [](const testing::TestParamInfo<Music>& test) {
                             return std::string(MusicName(test.param));
                         });

TEST_F(AudioAssets, EveryEffectTheCuesNameDecodesIsShortAndStaysUnderTheCeiling) {
    for (int cue = 0; cue < kCueCount; ++cue) {
        const char* name = CueSoundName(SoundCue(cue));
        Decoded audio;
        ASSERT_TRUE(Decode(name, "SOUND", audio)) << name << ": " << Mix_GetError();
        EXPECT_LT(audio.Seconds(), 3.0) << name;
        EXPECT_LT(TruePeak(audio), kPeakLimit) << name;
    }
}

}  // namespace
