#pragma once
// The kit's sound: music and effects from the embedded Ogg Vorbis resources
// (types MUSIC and SOUND), played through SDL_mixer at 48 kHz stereo with a
// 512-sample buffer, so an effect starts within the frame of its event.
//
// The host drives it; the game never calls it, and headless runs never open
// it. It knows nothing of the game: pieces and effects are resource names.
// Until KitAudioOpen succeeds every other call does nothing.
#include <string>

// Opens the audio device and decodes every SOUND resource. On failure
// (no device, only SDL's dummy driver, SDL_mixer failing) returns false with
// one line saying why; the game then plays on silent.
bool KitAudioOpen(std::string& error);
void KitAudioClose();
bool KitAudioIsOpen();

// The index of a SOUND resource, -1 when there is none.
int KitSoundIndex(const char* name);
// Starts an effect, unless `voiceLimit` voices of it already sound: a hit in
// every frame then ticks at the pace its sound lasts, not as a roar.
void KitPlaySound(int sound, int voiceLimit);

// The piece that should sound: a MUSIC resource name, or nullptr for
// silence. A change fades the current piece out, then the new one starts
// from its beginning, looping or once. The same piece again changes nothing,
// also after a piece played once has ended.
void KitSetMusic(const char* name, bool loop);
// Holds the music where it is, or lets it go on from there.
void KitHoldMusic(bool held);
// Volumes 0 to 100.
void KitSetVolumes(int music, int sound);
// Once per frame: starts the next piece once the last one has faded out.
void KitAudioUpdate();

