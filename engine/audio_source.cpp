/*
 * Gives a component its own channel in the audio service, opened on first need and kept from then
 * on. Changes to clip or loop take effect at the next Play.
 */
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace engine {

int AudioSource::Channel() {
  if (channel_ < 0) channel_ = Engine::Get().audio().OpenChannel();
  return channel_;
}

void AudioSource::Awake() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// While muted the new volume is only remembered; the channel stays at 0 until SetMute(false) sends
// it.
void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  Engine::Get().audio().SetChannelVolume(Channel(), mute_ ? 0.f : volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Engine::Get().audio().SetChannelVolume(Channel(), mute_ ? 0.f : volume_);
}

void AudioSource::Play() {
  Engine::Get().audio().Play(Channel(), clip, loop, mute_ ? 0.f : volume_);
}

void AudioSource::Stop() {
  if (channel_ >= 0) Engine::Get().audio().Stop(channel_);
}

bool AudioSource::isPlaying() const {
  return channel_ >= 0 && Engine::Get().audio().IsPlaying(channel_);
}

// A muted source still issues the request, at volume 0.
void AudioSource::PlayOneShot(const std::string& other, float volumeScale) {
  Engine::Get().audio().PlayOneShot(other, mute_ ? 0.f : volume_ * volumeScale);
}

}  // namespace engine
