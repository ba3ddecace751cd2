#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays sound for real (the SDL backend implements it).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A one-off effect at a volume 0..1.
  virtual void PlayEffect(const std::string& clip, float volume) = 0;
  // Starts a clip on a channel (replacing what it plays).
  virtual void PlayChannel(int channel, const std::string& clip, bool loop, float volume) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;
};

// One thing the audio service was asked to play.
struct PlayedSound {
  std::string clip;
  double time = 0;   // game time
  float volume = 1;  // effective volume (master × own)
  int channel = -1;  // -1 for a one-shot effect, 0 for the music channel
  bool loop = false;
};

// Sound: one-shot effects, the music channel (0) and further channels for audio sources. Every request is
// recorded (clip, game time, volume), so tests can assert what played; a backend, when set, plays it.
class Audio {
 public:
  // The channel of the music.
  static constexpr int kMusic = 0;

  // Plays an effect once over everything else.
  void PlayOneShot(const std::string& clip, float volume = 1.f);
  // Starts music (restarting it even when the same clip plays).
  void PlayMusic(const std::string& clip, bool loop = true, float volume = 1.f);
  void StopMusic() { Stop(kMusic); }
  bool musicPlaying() const { return IsPlaying(kMusic); }
  // The music clip (kept after StopMusic, as an audio source keeps its clip).
  std::string musicClip() const { return Clip(kMusic); }

  // A new channel for an audio source.
  int OpenChannel() { return nextChannel_++; }
  void Play(int channel, const std::string& clip, bool loop, float volume);
  void Stop(int channel);
  void SetChannelVolume(int channel, float volume);
  bool IsPlaying(int channel) const;
  std::string Clip(int channel) const;
  // Whether a channel loops, and its own volume (before the master volume).
  bool Loops(int channel) const;
  float ChannelVolume(int channel) const;

  // Master volume 0..1 applied to everything.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // What was played, oldest first.
  const std::vector<PlayedSound>& history() const { return history_; }
  // The backend (not owned; nullptr: record only).
  void SetBackend(AudioBackend* backend) { backend_ = backend; }

 private:
  struct Channel {
    std::string clip;
    bool loop = false;
    bool playing = false;
    float volume = 1;
    double startedAt = 0;
  };
  std::map<int, Channel> channels_;
  std::vector<PlayedSound> history_;
  AudioBackend* backend_ = nullptr;
  float volume_ = 1;
  int nextChannel_ = 1;
};

}  // namespace engine
