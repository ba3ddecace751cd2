/*
 * Checks which clip, volume and loop flag the sound manager hands to the audio system. The tests
 * call its methods, some by name through SendMessage, and then read the engine's play history. The
 * history is split by channel: zero or above is music, negative is an effect. It keeps growing
 * within a test, so the expected counts are running totals. The last test leaves the manager aside
 * and checks that the content folder supplies the clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content_files.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "shell/audio_m.h"
#include "shell/sound_clips.h"

namespace rebus {
namespace {

class AudioMTest : public ::testing::Test {
 protected:
  // The volume preference is in place before the manager exists, because Manager() creates that
  // only on first use.
  AudioMTest() {
    eng.SetPrefs(engine::PlayerPrefs::Open(""));
    eng.prefs()->SetFloat("Volume", 1.f);
  }
  // Creates the manager on the first call and returns the same one afterwards, so the running
  // music and `tick` carry over from call to call within a test.
  AudioM& Manager() {
    if (!audio) {
      audio = engine::GameObject::Create("AudioM")->AddComponent<AudioM>();
      audio->fortuneSounds = {"fortune_1", "fortune_2", "fortune_3"};
    }
    return *audio;
  }
  // Music starts (channel of the manager's source) and effects, in order.
  std::vector<engine::PlayedSound> Music() {
    std::vector<engine::PlayedSound> out;
    for (const auto& s : eng.audio().history())
      if (s.channel >= 0) out.push_back(s);
    return out;
  }
  std::vector<engine::PlayedSound> Effects() {
    std::vector<engine::PlayedSound> out;
    for (const auto& s : eng.audio().history())
      if (s.channel < 0) out.push_back(s);
    return out;
  }

  // Declared before the backend, which is constructed from it. Members are destroyed in reverse
  // order, so the backend goes first.
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  AudioM* audio = nullptr;
};

TEST_F(AudioMTest, EffectsPlayOnceOverTheRunningMusic) {
  Manager().PlayMenuMusic();
  const std::vector<std::pair<std::string, std::string>> effects = {{"onPlayWrong", "wrong"},
                                                                    {"onPlayCoin", "Coin"},
                                                                    {"onPlayPop", "Pop"},
                                                                    {"onPlayScotch", "Scotch"},
                                                                    {"onPlayOpenBox", "OpenBox"}};
  for (const auto& [operation, clip] : effects) {
    // The method is looked up by its text name and the result tells whether one was found, so a
    // renamed method fails here and not at compile time.
    ASSERT_TRUE(Manager().SendMessage(operation));
    ASSERT_FALSE(Effects().empty());
    EXPECT_EQ(Effects().back().clip, clip);
    EXPECT_FALSE(Effects().back().loop);
  }
  EXPECT_EQ(Effects().size(), effects.size());
  EXPECT_TRUE(Manager().source()->isPlaying());
  EXPECT_EQ(Manager().source()->clip, "menuMusic");
  // Still one music start after five effects: an effect neither restarts nor replaces the track.
  EXPECT_EQ(Music().size(), 1u);
  EXPECT_FALSE(Manager().SendMessage("onPlayNothing"));
}

TEST_F(AudioMTest, LevelCompleteIsQuietAndSilentWithTheSoundOff) {
  Manager().onPlayLevelComplete();
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0].clip, "LevelComplete");
  // 0.3 is the level of this effect with the volume preference at 1.
  EXPECT_FLOAT_EQ(Effects()[0].volume, 0.3f);

  eng.prefs()->SetFloat("Volume", 0.f);
  Manager().onPlayLevelComplete();
  Manager().PlayOrigModeMusic();
  Manager().onPlayBackGame();
  // Muted sounds are started and recorded all the same, so the second effect is in the history, at
  // volume 0, and the music keeps its loop flag.
  ASSERT_EQ(Effects().size(), 2u);
  EXPECT_FLOAT_EQ(Effects()[1].volume, 0.f);
  for (const auto& music : Music()) {
    EXPECT_FLOAT_EQ(music.volume, 0.f) << music.clip;
    EXPECT_TRUE(music.loop) << music.clip;
  }
}

TEST_F(AudioMTest, MenuAndMapMusicDoNotRestartButModeMusicDoes) {
  Manager().PlayMenuMusic();
  headless.Frames(3);
  Manager().PlayMenuMusic();
  EXPECT_EQ(Music().size(), 1u);

  Manager().PlayOrigModeMusic();
  Manager().PlayOrigModeMusic();
  // One menu start plus two mode starts: the mode music starts over even when its own clip is
  // already playing.
  ASSERT_EQ(Music().size(), 3u);
  EXPECT_EQ(Music()[2].clip, "origModeMusic");

  Manager().onPlayBackMap();
  Manager().onPlayBackMap();
  // Two calls add one entry, 3 + 1 = 4, because the map music is left running when it is already
  // the current clip.
  ASSERT_EQ(Music().size(), 4u);
  EXPECT_EQ(Music()[3].clip, "Map");

  Manager().PlayDailyModeMusic();
  Manager().Play4CardModeMusic();
  Manager().PlayMenuMusic();
  // Three different clips add three starts, 4 + 3 = 7. The menu music starts again this time,
  // since other clips have replaced it in between.
  ASSERT_EQ(Music().size(), 7u);
  EXPECT_EQ(Music()[4].clip, "dailyModeMusic");
  EXPECT_EQ(Music()[5].clip, "fourCardModeMusic");
  EXPECT_EQ(Music()[6].clip, "menuMusic");
  EXPECT_FLOAT_EQ(Music()[6].volume, 1.f);
}

TEST_F(AudioMTest, BackGameMusicAlternatesStartingWithL2) {
  std::vector<std::string> clips;
  for (int i = 0; i < 4; ++i) {
    Manager().onPlayBackGame();
    clips.push_back(Manager().source()->clip);
  }
  EXPECT_EQ(clips, (std::vector<std::string>{"L2", "L1", "L2", "L1"}));
  // `tick` advances by one per call and survives between calls, which is what makes the two clips
  // alternate.
  EXPECT_EQ(Manager().tick, 4);
}

TEST_F(AudioMTest, FortuneSoundIsOneOfTheList) {
  for (int i = 0; i < 12; ++i) Manager().onPlayFortune();
  // Only membership in the list is required below, neither an order nor that each of the three
  // clips turns up.
  ASSERT_EQ(Effects().size(), 12u);
  for (const auto& effect : Effects()) {
    EXPECT_TRUE(effect.clip == "fortune_1" || effect.clip == "fortune_2" || effect.clip == "fortune_3")
        << effect.clip;
  }
}

TEST_F(AudioMTest, ContentClipsAreRegistered) {
  const SoundClipList list = RegisterSoundClips(FindContentDir() + "/sound");
  EXPECT_EQ(list.fortuneSounds, (std::vector<std::string>{"fortune_1", "fortune_2", "fortune_3"}));
  for (const char* clip :
       {"wrong", "Coin", "Pop", "Scotch", "OpenBox", "LevelComplete", "fortune_1", "L1", "L2", "Map",
        "menuMusic", "origModeMusic", "dailyModeMusic", "fourCardModeMusic"}) {
    EXPECT_NE(eng.assets().FindClip(clip), nullptr) << clip;
  }
  // A folder that does not exist gives a count of zero and no error.
  EXPECT_EQ(RegisterSoundClips("/nonexistent-folder").registered, 0);
}

}  // namespace
}  // namespace rebus
