/*
 * Records each play request in the history, keeps the state of each channel and forwards to the
 * backend when one is set. Channels hold their own volume without the master, and the two are
 * multiplied on the way out.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {
namespace {
double Now() {
  Engine* e = Engine::TryGet();
  return e ? e->time().time : 0.0;
}
}  // namespace

void Audio::PlayOneShot(const std::string& clip, float volume) {
  // Own volume 0.5 under master 0.5 is recorded and played at 0.25.
  const float v = std::clamp(volume, 0.f, 1.f) * volume_;
  history_.push_back({clip, Now(), v, -1, false});
  if (backend_) backend_->PlayEffect(clip, v);
}

void Audio::PlayMusic(const std::string& clip, bool loop, float volume) {
  Play(kMusic, clip, loop, volume);
}

void Audio::Play(int channel, const std::string& clip, bool loop, float volume) {
  Channel& c = channels_[channel];
  c.clip = clip;
  c.loop = loop;
  c.playing = true;
  c.volume = std::clamp(volume, 0.f, 1.f);
  c.startedAt = Now();
  history_.push_back({clip, c.startedAt, c.volume * volume_, channel, loop});
  if (backend_) backend_->PlayChannel(channel, clip, loop, c.volume * volume_);
}

// The channel's entry stays, so Clip, Loops and ChannelVolume still answer after a stop.
void Audio::Stop(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !it->second.playing) return;
  it->second.playing = false;
  if (backend_) backend_->StopChannel(channel);
}

void Audio::SetChannelVolume(int channel, float volume) {
  Channel& c = channels_[channel];
  c.volume = std::clamp(volume, 0.f, 1.f);
  if (backend_) backend_->SetChannelVolume(channel, c.volume * volume_);
}

// The playing flag is not cleared when a clip runs out; the end is worked out from the clock. A 2
// second clip started at 10 counts as playing until just before 12.
bool Audio::IsPlaying(int channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !it->second.playing) return false;
  const Channel& c = it->second;
  if (c.loop) return true;
  Engine* e = Engine::TryGet();
  const ClipAsset* clip = e ? e->assets().FindClip(c.clip) : nullptr;
  // A clip of known length stops by itself; one of unknown length plays until stopped.
  return !clip || clip->length <= 0 || Now() < c.startedAt + clip->length;
}

std::string Audio::Clip(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? std::string() : it->second.clip;
}

bool Audio::Loops(int channel) const {
  auto it = channels_.find(channel);
  return it != channels_.end() && it->second.loop;
}

float Audio::ChannelVolume(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0.f : it->second.volume;
}

// Rescales the known channels from their own volumes, so lowering and raising the master loses
// nothing. One-shots already started are not adjusted.
void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (!backend_) return;
  for (const auto& [id, c] : channels_) backend_->SetChannelVolume(id, c.volume * volume_);
}

}  // namespace engine
