#pragma once

#include <map>
#include <string>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class Assets;
}

namespace engine::sdl {

// Plays the engine's sound with SDL_mixer: one-shot effects as chunks on free mixer channels, the music
// channel streamed from its file, each audio source's channel on a mixer channel of its own (a looping
// source streams instead while no other channel holds the stream). Clip names are
// resolved through the engine's clip assets. Without an audio device everything is silently skipped
// (logged once), so the game runs the same.
class SdlAudio : public AudioBackend {
 public:
  explicit SdlAudio(Assets& assets);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The device is open.
  bool ready() const { return ready_; }

  void PlayEffect(const std::string& clip, float volume) override;
  void PlayChannel(int channel, const std::string& clip, bool loop, float volume) override;
  void StopChannel(int channel) override;
  void SetChannelVolume(int channel, float volume) override;

 private:
  Mix_Chunk* Chunk(const std::string& clip);
  Mix_Music* Music(const std::string& clip);
  std::string PathOf(const std::string& clip);
  int MixerChannel(int channel);

  Assets& assets_;
  bool ready_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load
  std::map<std::string, Mix_Music*> music_;
  std::map<int, int> sourceChannels_;  // engine channel → reserved mixer channel
  int nextReserved_ = 0;
  int streamOwner_ = -1;  // the engine channel playing the streamed music, -1 when none
};

}  // namespace engine::sdl
