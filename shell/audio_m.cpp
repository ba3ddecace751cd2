/*
 * Plays the game's music and sound effects through one audio source on an object that survives
 * scene changes. Effects are one-shots over the music, while each music method goes through
 * SwitchMusic, which replaces the looping clip and reads the stored volume again. Other code can
 * also start a sound by its method name through SendMessage. Awake must run first, since it finds
 * or adds the source.
 */
#include "shell/audio_m.h"

#include <functional>
#include <map>

#include "core/prefs_keys.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "platform/log.h"

namespace rebus {

void AudioM::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  source_ = GetComponent<engine::AudioSource>();
  if (!source_) source_ = gameObject().AddComponent<engine::AudioSource>();
  source_->loop = true;
  source_->SetVolume(StoredVolume());
}

float AudioM::StoredVolume() const {
  const engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  // Before the start sequence has written "Volume" the sound is on, as it is at first start.
  if (!prefs || !prefs->HasKey(keys::kVolume)) return 1.f;
  return prefs->GetFloat(keys::kVolume);
}

void AudioM::PlayEffect(const std::string& clip) {
  // An unset clip name is silently skipped, so a sound can be left out in the settings.
  if (clip.empty() || !source_) return;
  source_->PlayOneShot(clip);
}

void AudioM::SwitchMusic(const std::string& clip) {
  if (!source_) return;
  source_->Stop();
  source_->clip = clip;
  source_->loop = true;
  // Read again at each switch, so a changed setting applies from the next track on.
  source_->SetVolume(StoredVolume());
  source_->Play();
}

void AudioM::onPlayWrong() {
  PlayEffect(wrong);
}
void AudioM::onPlayCoin() {
  PlayEffect(Coin);
}
void AudioM::onPlayPop() {
  PlayEffect(Pop);
}
void AudioM::onPlayScotch() {
  PlayEffect(Scotch);
}
void AudioM::onPlayOpenBox() {
  PlayEffect(OpenBox);
}

void AudioM::onPlayFortune() {
  // An empty list would leave no valid index to draw; the index below is used without a further
  // check.
  if (fortuneSounds.empty()) return;
  const int index = engine::Engine::Get().random().Range(0, static_cast<int>(fortuneSounds.size()));
  PlayEffect(fortuneSounds[static_cast<size_t>(index)]);
}

// Goes through the engine's audio rather than the source. The stored volume acts as a switch:
// exactly 1 gives level 0.3, any other value gives 0.
void AudioM::onPlayLevelComplete() {
  if (!source_) return;
  // The clip's own level, independent of the source's volume.
  const float level = StoredVolume() == 1.f ? 0.3f : 0.f;
  engine::Engine::Get().audio().PlayOneShot(LevelComplete, level);
}

void AudioM::PlayMenuMusic() {
  // Menu music that is already playing carries on instead of starting over; the mode tracks below
  // restart on each call.
  if (source_ && source_->clip == menuMusic && source_->isPlaying()) return;
  SwitchMusic(menuMusic);
}

void AudioM::onPlayBackMap() {
  if (source_ && source_->clip == Map && source_->isPlaying()) return;
  SwitchMusic(Map);
}

void AudioM::PlayOrigModeMusic() {
  SwitchMusic(origModeMusic);
}
void AudioM::PlayDailyModeMusic() {
  SwitchMusic(dailyModeMusic);
}
void AudioM::Play4CardModeMusic() {
  SwitchMusic(fourCardModeMusic);
}

void AudioM::onPlayBackGame() {
  // Alternates the two tracks: tick 0 plays L2, 1 plays L1, 2 plays L2 again.
  SwitchMusic(tick % 2 == 0 ? L2 : L1);
  ++tick;
}

bool AudioM::SendMessage(const std::string& operation) {
  // Built once, on the first call. A new operation can be reached by name only after it is added
  // here, and the match is case-sensitive.
  static const std::map<std::string, void (AudioM::*)()> kOperations = {
      {"onPlayWrong", &AudioM::onPlayWrong},
      {"onPlayCoin", &AudioM::onPlayCoin},
      {"onPlayPop", &AudioM::onPlayPop},
      {"onPlayScotch", &AudioM::onPlayScotch},
      {"onPlayOpenBox", &AudioM::onPlayOpenBox},
      {"onPlayFortune", &AudioM::onPlayFortune},
      {"onPlayLevelComplete", &AudioM::onPlayLevelComplete},
      {"PlayMenuMusic", &AudioM::PlayMenuMusic},
      {"onPlayBackMap", &AudioM::onPlayBackMap},
      {"PlayOrigModeMusic", &AudioM::PlayOrigModeMusic},
      {"PlayDailyModeMusic", &AudioM::PlayDailyModeMusic},
      {"Play4CardModeMusic", &AudioM::Play4CardModeMusic},
      {"onPlayBackGame", &AudioM::onPlayBackGame},
  };
  // find is used because operator[] would insert a null method pointer for an unknown name.
  auto it = kOperations.find(operation);
  if (it == kOperations.end()) {
    platform::Logf("AudioM has no operation {}", operation);
    return false;
  }
  (this->*(it->second))();
  return true;
}

void AudioM::SetVolume(float volume) {
  // Changes the source only and stores nothing; the next SwitchMusic goes back to the stored
  // volume.
  if (source_) source_->SetVolume(volume);
}

}  // namespace rebus
