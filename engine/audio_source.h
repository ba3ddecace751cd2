#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

// A sound source on an object: one clip at a time on its own channel of the audio service, plus one-shots.
class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;

  // Volume 0..1 of this source.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Silences the source without stopping it.
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays `clip` from its start.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays another clip once at volume × this source's volume.
  void PlayOneShot(const std::string& clip, float volumeScale = 1.f);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  int Channel();
  int channel_ = -1;
  float volume_ = 1.f;
  bool mute_ = false;
};

}  // namespace engine
