#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class AudioSource;
}

namespace rebus {

// The sound manager (persistent object "AudioM"): one audio source for the music of each screen and the
// short effects other components ask for by name. Music plays at the store's "Volume" (0 or 1).
class AudioM : public engine::Component {
 public:
  // Effect clips.
  std::string wrong = "wrong";
  std::string Coin = "Coin";
  std::string Pop = "Pop";
  std::string Scotch = "Scotch";
  std::string OpenBox = "OpenBox";
  std::string LevelComplete = "LevelComplete";
  std::vector<std::string> fortuneSounds;
  // Music clips.
  std::string L1 = "L1";
  std::string L2 = "L2";
  std::string Map = "Map";
  std::string menuMusic = "menuMusic";
  std::string origModeMusic = "origModeMusic";
  std::string dailyModeMusic = "dailyModeMusic";
  std::string fourCardModeMusic = "fourCardModeMusic";
  // Counts onPlayBackGame calls: even plays L2, odd plays L1.
  int tick = 0;

  // Effects, played once over the music.
  void onPlayWrong();
  void onPlayCoin();
  void onPlayPop();
  void onPlayScotch();
  void onPlayOpenBox();
  // One of fortuneSounds chosen at random.
  void onPlayFortune();
  // LevelComplete at 0.3 when "Volume" is 1, else at 0.
  void onPlayLevelComplete();
  // Switches to the menu music unless it is already the current clip.
  void PlayMenuMusic();
  // Switches to the map music unless it is already the current clip.
  void onPlayBackMap();
  // Switches to a mode's music (always restarts).
  void PlayOrigModeMusic();
  void PlayDailyModeMusic();
  void Play4CardModeMusic();
  // Switches to L2 on even ticks and L1 on odd ones, then counts the tick.
  void onPlayBackGame();

  // Runs an operation by its name; false (logged) for a name it does not know.
  bool SendMessage(const std::string& operation);
  // Sets the source's volume (the sound switch).
  void SetVolume(float volume);
  // The audio source (created in Awake when the object has none).
  engine::AudioSource* source() const { return source_; }

 protected:
  void Awake() override;

 private:
  float StoredVolume() const;
  void SwitchMusic(const std::string& clip);
  void PlayEffect(const std::string& clip);

  engine::AudioSource* source_ = nullptr;
};

}  // namespace rebus
