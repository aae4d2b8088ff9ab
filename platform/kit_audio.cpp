// The kit's sound on SDL_mixer: effects decoded once into chunks, music
// streamed from the embedded Ogg files, a fade between pieces.
#include "platform/kit_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/resources.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBufferSamples = 512;  // 10.7 ms: under one frame
constexpr int kChannels = 32;
constexpr int kMusicFadeMillis = 400;

struct Sound {
    std::string name;
    Mix_Chunk* chunk;
};

struct Piece {
    std::string name;
    Mix_Music* music = nullptr;
};

struct AudioState {
    bool open = false;
    std::vector<Sound> sounds;
    struct {
        int sound = -1;  // the effect each channel plays or played last
    } voices[kChannels];
    std::vector<Piece> pieces;  // loaded on first use, kept until closing
    std::string wanted;         // the piece that should sound ("" silence)
    bool wantedLoops = true;
    std::string playing;        // the piece started last ("" none)
    bool fadingOut = false;     // the piece started last is fading out for a change
    bool held = false;
};

AudioState gAudio;

Mix_Music* LoadPiece(const std::string& name) {
    for (const Piece& piece : gAudio.pieces) {
        if (piece.name == name) return piece.music;
    }
    kit::ResourceBytes bytes;
    Mix_Music* music = nullptr;
    if (kit::FindResource(name.c_str(), "MUSIC", &bytes)) {
        music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data, int(bytes.size)), 1);
    }
    gAudio.pieces.push_back({name, music});
    return music;
}

// Decodes every effect now: playing one later never waits on a decoder.
void LoadSounds() {
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (std::strcmp(r.type, "SOUND") != 0) continue;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(r.begin, int(r.end - r.begin)), 1);
        if (chunk) gAudio.sounds.push_back({r.name, chunk});
    }
}

void StartWantedPiece() {
    gAudio.playing = gAudio.wanted;
    gAudio.fadingOut = false;
    if (gAudio.wanted.empty()) return;
    Mix_Music* music = LoadPiece(gAudio.wanted);
    // Play-once is a loop count of 1 in every SDL_mixer version.
    if (music) Mix_PlayMusic(music, gAudio.wantedLoops ? -1 : 1);
    if (gAudio.held) Mix_PauseMusic();
}

// Without a sound server SDL falls through to ALSA, and on a machine with no
// sound card at all ALSA's library prints a screenful of its own complaints
// (and keeps memory it never frees). With no /dev/snd, only the sound
// servers are asked; a driver named in SDL_AUDIODRIVER is always asked.
bool OnlySoundServers() {
    struct stat cards;
    if (SDL_getenv("SDL_AUDIODRIVER") || stat("/dev/snd", &cards) == 0) return false;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
    return true;
}

}  // namespace

bool KitAudioOpen(std::string& error) {
    if (gAudio.open) return true;
    bool serversOnly = OnlySoundServers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = serversOnly ? std::string("no audio device (no sound server, no sound card)")
                            : std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    // SDL's dummy driver opens, then plays into nothing: no device either.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "no audio device (SDL's dummy audio driver)";
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        error = std::string("the audio device cannot be opened: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    LoadSounds();
    gAudio.open = true;
    return true;
}

void KitAudioClose() {
    if (!gAudio.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const Sound& sound : gAudio.sounds) Mix_FreeChunk(sound.chunk);
    for (const Piece& piece : gAudio.pieces) {
        if (piece.music) Mix_FreeMusic(piece.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudio = AudioState{};
}

bool KitAudioIsOpen() { return gAudio.open; }

int KitSoundIndex(const char* name) {
    for (size_t i = 0; i < gAudio.sounds.size(); ++i) {
        if (gAudio.sounds[i].name == name) return int(i);
    }
    return -1;
}

void KitPlaySound(int sound, int voiceLimit) {
    if (!gAudio.open || sound < 0 || sound >= int(gAudio.sounds.size())) return;
    int sounding = 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        sounding += gAudio.voices[channel].sound == sound && Mix_Playing(channel);
    }
    if (sounding >= voiceLimit) return;
    int channel = Mix_PlayChannel(-1, gAudio.sounds[sound].chunk, 0);
    if (channel >= 0) gAudio.voices[channel].sound = sound;  // else every channel is busy
}

void KitSetMusic(const char* name, bool loop) {
    if (!gAudio.open) return;
    // Called every frame with the same piece: compared without a copy.
    const char* wanted = name ? name : "";
    if (gAudio.wanted == wanted) return;
    gAudio.wanted = wanted;
    gAudio.wantedLoops = loop;
    if (Mix_PlayingMusic() && !gAudio.fadingOut) {
        Mix_FadeOutMusic(kMusicFadeMillis);
        gAudio.fadingOut = true;
    }
    KitAudioUpdate();
}

void KitHoldMusic(bool held) {
    if (!gAudio.open || held == gAudio.held) return;
    gAudio.held = held;
    if (held) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void KitSetVolumes(int music, int sound) {
    if (!gAudio.open) return;
    Mix_VolumeMusic(music * MIX_MAX_VOLUME / 100);
    Mix_Volume(-1, sound * MIX_MAX_VOLUME / 100);
}

void KitAudioUpdate() {
    if (!gAudio.open) return;
    // A held piece does not fade: the change waits for the hold to end. A
    // piece played once that has ended is not started again.
    bool changing = gAudio.fadingOut || gAudio.wanted != gAudio.playing;
    if (changing && !Mix_PlayingMusic()) StartWantedPiece();
}
