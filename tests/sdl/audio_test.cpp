// Sound through SDL_mixer on the dummy audio driver, and the clip list.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "apps/sdl_backend/clip_list.h"
#include "apps/sdl_backend/sdl_audio.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/tween.h"
#include "platform/device.h"

using namespace engine;

namespace {

// REBUS_SOURCE_DIR must be set in the environment, since a std::string cannot be made from a null
// pointer.
std::string SoundDir() {
  return std::string(std::getenv("REBUS_SOURCE_DIR")) + "/content/sound";
}

TEST(ClipList, RegistersTheFilesOfTheFolderOnly) {
  Engine eng;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string dir = platform::TempDir() + "clip_list_test_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  // Only "Coin" may be registered. The list is no file name, "up" leaves the folder, "abs" is an
  // absolute path, and "kept" already has a clip, which must survive. Hence the result of 1 out of
  // five entries.
  ASSERT_TRUE(platform::WriteWholeFile(dir + "/clips.json", R"({"Coin": "Coin.ogg", "fortuneSounds": ["Coin"],
      "up": "../secret.ogg", "abs": "/etc/passwd", "kept": "other.ogg"})"));
  eng.assets().RegisterClip("kept", {"mine.ogg", 1.5});
  EXPECT_EQ(sdl::RegisterSoundClips(eng.assets(), dir), 1);
  ASSERT_NE(eng.assets().FindClip("Coin"), nullptr);
  EXPECT_EQ(eng.assets().FindClip("Coin")->path, dir + "/Coin.ogg");
  EXPECT_EQ(eng.assets().FindClip("up"), nullptr);
  EXPECT_EQ(eng.assets().FindClip("abs"), nullptr);
  EXPECT_EQ(eng.assets().FindClip("fortuneSounds"), nullptr);
  EXPECT_EQ(eng.assets().FindClip("kept")->path, "mine.ogg");

  ASSERT_TRUE(platform::WriteWholeFile(dir + "/clips.json", "not json"));
  // A list that cannot be parsed and a folder that does not exist both register nothing, without
  // an error reaching the caller.
  EXPECT_EQ(sdl::RegisterSoundClips(eng.assets(), dir), 0);
  EXPECT_EQ(sdl::RegisterSoundClips(eng.assets(), dir + "/missing"), 0);
  std::filesystem::remove_all(dir);
}

TEST(SdlAudio, PlaysTheGameClipsOnTheMixer) {
  Engine eng;
  ASSERT_GT(sdl::RegisterSoundClips(eng.assets(), SoundDir()), 10);
  sdl::SdlAudio audio(eng.assets());
  ASSERT_TRUE(audio.ready()) << SDL_GetError();
  eng.audio().SetBackend(&audio);

  eng.audio().PlayMusic("menuMusic", true, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Passing -1 only asks for the volume. With SDL_mixer's maximum of 128, a volume of 0.5 reads as
  // 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  eng.audio().SetVolume(0);  // the sound switch off
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  eng.audio().SetVolume(1);
  eng.audio().StopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  // Counts the busy mixer channels; the music stream is separate and not included. The later
  // counts build on this number, so both one-off clips must still be sounding at the end of the
  // test.
  const int before = Mix_Playing(-1);
  eng.audio().PlayOneShot("Coin", 1.f);
  eng.audio().PlayOneShot("wrong", 0.25f);
  EXPECT_EQ(Mix_Playing(-1), before + 2);

  // A looping audio source (the game's music) streams while nothing else holds the stream; a second one
  // plays on a mixer channel of its own.
  const int channel = eng.audio().OpenChannel();
  eng.audio().Play(channel, "menuMusic", true, 1.f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  eng.audio().SetChannelVolume(channel, 0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  const int second = eng.audio().OpenChannel();
  eng.audio().Play(second, "Pop", true, 1.f);
  // Two one-off clips and the second looping source make three; the first source is on the music
  // stream and adds nothing.
  EXPECT_EQ(Mix_Playing(-1), before + 3);
  eng.audio().Stop(second);
  EXPECT_EQ(Mix_Playing(-1), before + 2);
  eng.audio().Stop(channel);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Once the stream is free, a one-off play of a source is a chunk again.
  eng.audio().Play(channel, "Pop", false, 1.f);
  EXPECT_EQ(Mix_Playing(-1), before + 3);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  eng.audio().Stop(channel);
  EXPECT_EQ(Mix_Playing(-1), before + 2);

  eng.audio().PlayOneShot("no such clip");  // logged, nothing plays, nothing breaks
  EXPECT_EQ(Mix_Playing(-1), before + 2);
  // The audio object is declared after the engine and so is destroyed before it; detaching it
  // keeps the engine from holding a dead pointer.
  eng.audio().SetBackend(nullptr);
}

}  // namespace
