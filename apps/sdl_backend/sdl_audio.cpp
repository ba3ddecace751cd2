/*
 * Maps the engine's channels onto SDL_mixer, which has one music stream and a fixed set of mixer
 * channels. A clip name is resolved to a path, loaded on first use and kept until destruction.
 * Effects take a free channel of their own group, while engine channels go either to the stream,
 * whose holder is remembered, or to a reserved mixer channel. Stopping and volume changes follow
 * the same routing, so they must agree with what playing a channel recorded.
 */
#include "apps/sdl_backend/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr int kMixerChannels = 24;
constexpr int kReservedChannels = 8;  // for audio sources; the rest play effects
constexpr int kEffectGroup = 1;

// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(Assets& assets) : assets_(assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::Logf("sound: no audio: {}", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    platform::Logf("sound: cannot open the audio device: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixerChannels);
  Mix_ReserveChannels(kReservedChannels);
  // Effects get channels 8 to 23, so picking or cutting off an effect cannot touch a reserved
  // channel.
  Mix_GroupChannels(kReservedChannels, kMixerChannels - 1, kEffectGroup);
  ready_ = true;
}

SdlAudio::~SdlAudio() {
  if (!ready_) return;
  // Playback stops first, then the clips are freed while the mixer is still open, and the device
  // closes last.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  for (auto& [name, m] : music_) {
    if (m) Mix_FreeMusic(m);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::PathOf(const std::string& clip) {
  const ClipAsset* asset = assets_.FindClip(clip);
  if (!asset || asset->path.empty()) {
    platform::Logf("sound: unknown clip {}", clip);
    return {};
  }
  return asset->path;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const std::string path = PathOf(clip);
  if (!path.empty()) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) platform::Logf("sound: cannot load {}: {}", path, Mix_GetError());
  }
  // A failure is stored as null too, so a bad clip is looked up and logged once, not on each play.
  chunks_[clip] = chunk;
  return chunk;
}

Mix_Music* SdlAudio::Music(const std::string& clip) {
  auto it = music_.find(clip);
  if (it != music_.end()) return it->second;
  Mix_Music* music = nullptr;
  const std::string path = PathOf(clip);
  if (!path.empty()) {
    music = Mix_LoadMUS(path.c_str());
    if (!music) platform::Logf("sound: cannot load {}: {}", path, Mix_GetError());
  }
  music_[clip] = music;
  return music;
}

// The mapping is made on first use and kept. The ninth engine channel gets mixer channel 0 again,
// so it shares sound and volume with the first.
int SdlAudio::MixerChannel(int channel) {
  auto it = sourceChannels_.find(channel);
  if (it != sourceChannels_.end()) return it->second;
  // More sources than reserved channels share them round robin.
  const int mixer = nextReserved_++ % kReservedChannels;
  sourceChannels_[channel] = mixer;
  return mixer;
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
  if (!ready_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = Mix_GroupAvailable(kEffectGroup);
  // With all 16 effect channels busy, the one playing longest is cut off for the new effect.
  if (ch < 0) {
    ch = Mix_GroupOldest(kEffectGroup);
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  if (ch < 0) return;
  Mix_Volume(ch, MixVolume(volume));  // before it starts, so no sample plays at the old volume
  Mix_PlayChannel(ch, chunk, 0);
}

void SdlAudio::PlayChannel(int channel, const std::string& clip, bool loop, float volume) {
  if (!ready_) return;
  // Music streams from its file: decoding a whole piece up front would stall the frame that starts it.
  // The stream goes to the music channel, or to a looping source while no other channel holds it.
  const bool stream = channel == Audio::kMusic || (loop && (streamOwner_ < 0 || streamOwner_ == channel));
  if (stream) {
    Mix_HaltMusic();
    // Ownership is taken before loading, so the channel holds the stream even when its clip fails
    // to load. The music channel takes it over from a looping source this way.
    streamOwner_ = channel;
    Mix_Music* music = Music(clip);
    if (!music) return;
    Mix_VolumeMusic(MixVolume(volume));
    // Music counts total plays, so once is 1; chunks below count extra repeats, so once is 0. In
    // both, -1 loops forever.
    Mix_PlayMusic(music, loop ? -1 : 1);
    return;
  }
  // This channel streamed before but now plays a chunk, so its stream is stopped and released for
  // another looping source.
  if (streamOwner_ == channel) {
    Mix_HaltMusic();
    streamOwner_ = -1;
  }
  const int mixer = MixerChannel(channel);
  Mix_HaltChannel(mixer);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  Mix_Volume(mixer, MixVolume(volume));
  Mix_PlayChannel(mixer, chunk, loop ? -1 : 0);
}

void SdlAudio::StopChannel(int channel) {
  if (!ready_) return;
  if (channel == streamOwner_) {
    Mix_HaltMusic();
    streamOwner_ = -1;
  } else if (auto it = sourceChannels_.find(channel); it != sourceChannels_.end()) {
    Mix_HaltChannel(it->second);
  }
}

void SdlAudio::SetChannelVolume(int channel, float volume) {
  if (!ready_) return;
  if (channel == streamOwner_) {
    // The stream has its own volume, apart from the mixer channels'. A music channel that does not
    // hold it is ignored.
    Mix_VolumeMusic(MixVolume(volume));
  } else if (channel != Audio::kMusic) {
    Mix_Volume(MixerChannel(channel), MixVolume(volume));
  }
}

}  // namespace engine::sdl
