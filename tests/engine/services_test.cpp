/*
 * Checks the engine's services one by one: events, clock, audio, render list, pausing and
 * quitting, random numbers, animator and scene dump. A test that needs an engine constructs a
 * local one first; static calls such as GameObject::Create and Time::time then work without being
 * handed it, so that order matters. Where time plays a part, a HeadlessBackend wraps the engine
 * and Advance moves it on by simulated seconds, which makes exact frame counts and times testable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/render_list.h"
#include "engine/scene_dump.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

TEST(Events, HandlersMayUnsubscribeDuringInvoke) {
  Event<int> e;
  std::vector<std::string> calls;
  // Declared ahead of the handlers because the first one captures it by reference and reads it
  // during Invoke, when the second Subscribe has already filled it in. The same holds for self
  // below.
  Event<int>::Id second = 0;
  const auto first = e.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Unsubscribe(second);  // removes a later handler mid-invoke
  });
  second = e.Subscribe([&](int) { calls.push_back("second"); });
  Event<int>::Id self = 0;
  self = e.Subscribe([&](int) {
    calls.push_back("self");
    e.Unsubscribe(self);
    e.Subscribe([&](int) { calls.push_back("added"); });  // runs from the next invoke
  });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self"}));
  calls.clear();
  // Only first and the handler added during the previous invoke are left. first again unsubscribes
  // second, whose id is already gone, and that has to be harmless.
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
  e.Unsubscribe(first);
  // One remains: self ran a single time, so it added a single handler.
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Clock, FixedStepsFollowGameTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Engine eng;
  HeadlessBackend run(eng);
  auto* c = GameObject::Create("bar")->AddComponent<Counter>();
  run.Advance(1.0);
  // 50 steps in a second means 0.02 s per fixed step, while the same second takes 60 frames, so
  // some frames run no fixed step at all.
  EXPECT_EQ(c->fixed, 50);
  EXPECT_EQ(Time::frameCount(), 60u);
  EXPECT_NEAR(Time::time(), 1.0, 1e-9);
  // Scale 0 freezes game time, so the fixed count stays at 50, yet unscaled time still goes from 1
  // s to 2 s.
  Time::SetTimeScale(0);
  run.Advance(1.0);
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);
}

TEST(Sound, EveryRequestIsRecordedWithItsGameTime) {
  Engine eng;
  HeadlessBackend run(eng);
  Audio& audio = eng.audio();
  // The 0.4 is the clip's length in seconds; the AudioSource check at the end relies on it.
  eng.assets().RegisterClip("Pop", {"pop.ogg", 0.4});
  run.Advance(0.5);
  // Unlike Pop, the three names requested here are not registered as clips, and the requests are
  // recorded all the same.
  audio.PlayMusic("menuMusic");
  audio.PlayOneShot("LevelComplete", 0.3f);
  // Muting does not drop requests: the next one still gets its history entry, with volume 0, which
  // makes three.
  audio.SetVolume(0);
  audio.PlayOneShot("wrong");
  ASSERT_EQ(audio.history().size(), 3u);
  EXPECT_EQ(audio.history()[0].clip, "menuMusic");
  EXPECT_EQ(audio.history()[0].channel, Audio::kMusic);
  EXPECT_TRUE(audio.history()[0].loop);
  EXPECT_NEAR(audio.history()[1].time, 0.5, 1e-9);
  EXPECT_FLOAT_EQ(audio.history()[1].volume, 0.3f);
  EXPECT_FLOAT_EQ(audio.history()[2].volume, 0.f);
  EXPECT_TRUE(audio.musicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.musicPlaying());
  // Stopping clears the playing state but keeps the name of the last music clip.
  EXPECT_EQ(audio.musicClip(), "menuMusic");

  auto* source = GameObject::Create("AudioM")->AddComponent<AudioSource>();
  source->clip = "Pop";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  run.Advance(0.5);  // longer than the clip
  EXPECT_FALSE(source->isPlaying());
}

TEST(Drawing, RenderListIsInDrawingOrderWithWorldRects) {
  Engine eng;
  eng.assets().RegisterSprite("card", {"card.png", 200, 100, {}});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->background = Color::FromBytes(10, 20, 30);
  GameObject* far = GameObject::Create("far");
  far->transform().SetLocalPosition({1, 2, 5});
  far->transform().SetLocalScale({2, 2, 1});
  far->AddComponent<SpriteRenderer>("card");
  GameObject* near = GameObject::Create("near");
  near->AddComponent<SpriteRenderer>("card")->size = {1, 1};
  GameObject* top = GameObject::Create("top");
  top->transform().SetLocalPosition({0, 0, 9});
  // sortingOrder outranks depth. At z = 9 this text is the farthest object, yet it is drawn last,
  // on top of both sprites, because its order is 2.
  top->AddComponent<TextMesh>("Ответ")->sortingOrder = 2;
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<SpriteRenderer>("card");
  hidden->SetActive(false);
  GameObject::Create("empty")->AddComponent<SpriteRenderer>();

  const RenderList list = eng.BuildRenderList();
  EXPECT_EQ(list.background, Color::FromBytes(10, 20, 30));
  // Five objects carry a drawable component, but hidden is inactive and empty has no sprite name,
  // which leaves three.
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].sprite->gameObject().name(), "far");
  EXPECT_EQ(list.items[1].sprite->gameObject().name(), "near");
  EXPECT_EQ(list.items[2].kind, DrawItem::Kind::Text);
  EXPECT_EQ(list.items[2].text->text, "Ответ");
  // 200 × 100 px at 100 px per unit, scaled by 2, centred on (1, 2).
  EXPECT_EQ(list.items[0].size, Vec2(4, 2));
  // The corners are the centre minus and plus half the size: 1 - 2 = -1 and 2 - 1 = 1, then 1 + 2
  // = 3 and 2 + 1 = 3.
  EXPECT_EQ(list.items[0].Min(), Vec2(-1, 1));
  EXPECT_EQ(list.items[0].Max(), Vec2(3, 3));
}

TEST(Application, QuitRunsHandlersOnceThenSavesAndPauseReachesComponents) {
  struct Watch : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
  };
  const std::string path = ::testing::TempDir() + "engine_quit_prefs.sqlite";
  // Removes a file left by an earlier run, whose stored 110 would otherwise satisfy the check
  // below even if this quit saved nothing.
  std::remove(path.c_str());
  std::vector<std::string> log;
  {
    // The engine lives in an inner scope and log outside it, so the component and the quit handler
    // never hold a dangling reference to the log.
    Engine eng;
    eng.SetPrefs(PlayerPrefs::Open(path));
    ASSERT_NE(eng.prefs(), nullptr);
    GameObject::Create("w")->AddComponent<Watch>()->log = &log;
    eng.OnQuit.Subscribe([&] {
      log.push_back("handler");
      eng.prefs()->SetInt("money", 110);  // written by a quit handler, saved by the quit itself
    });
    eng.SetPaused(true);
    // Repeating the current state notifies nobody, so the log has one "pause". The second Quit
    // below is ignored in the same way.
    eng.SetPaused(true);
    eng.SetPaused(false);
    // Components hear of the quit first, then the OnQuit handlers, and the prefs are saved after
    // both. That order is what gets the handler's 110 onto the disk.
    eng.Quit();
    eng.Quit();
    EXPECT_TRUE(eng.quitting());
    // On disk already, while the engine (and its store) still lives.
    auto reopened = PlayerPrefs::Open(path);
    EXPECT_EQ(reopened->GetInt("money"), 110);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit", "handler"}));
}

TEST(Randomness, SeededSequencesRepeat) {
  std::vector<int> first;
  {
    // The scope ends this engine before the second is built. Both are seeded with 42, so the
    // second must repeat these five draws.
    Engine eng(EngineConfig{720, 1280, 42});
    for (int i = 0; i < 5; ++i) first.push_back(eng.random().Range(0, 100));
  }
  Engine eng(EngineConfig{720, 1280, 42});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(eng.random().Range(0, 100), first[static_cast<size_t>(i)]);
  // Equal bounds are accepted and give that one value.
  EXPECT_EQ(eng.random().Range(3, 3), 3);
}

}  // namespace

namespace {

TEST(Animation, TriggersEnterStatesAndRunTheirActions) {
  Engine eng;
  HeadlessBackend run(eng);
  GameObject* transition = GameObject::Create("LoadingTransition");
  auto* animator = transition->AddComponent<Animator>();
  int closing = 0;
  animator->AddState("Closing", 1.0f, [&](Animator&) { ++closing; });
  animator->AddTransition("Start", "Closing");
  // The whole transition happens inside this call: Closing is entered, its action runs and the
  // trigger is consumed, with no frame in between.
  animator->SetTrigger("Start");
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(animator->currentState(), "Closing");
  EXPECT_FALSE(animator->IsTriggerSet("Start"));  // consumed
  EXPECT_TRUE(animator->isPlaying());
  run.Advance(1.0);
  EXPECT_FALSE(animator->isPlaying());

  std::vector<std::string> changed;
  animator->OnParameterChanged.Subscribe([&](const std::string& name) { changed.push_back(name); });
  animator->SetBool("WaitingSpin", true);
  // Setting the value it already has raises no event, so changed ends up with one entry.
  animator->SetBool("WaitingSpin", true);
  // No transition uses this trigger, so it stays set instead of being consumed, and
  // OnParameterChanged does not report it.
  animator->SetTrigger("Unbound");
  EXPECT_TRUE(animator->GetBool("WaitingSpin"));
  EXPECT_TRUE(animator->IsTriggerSet("Unbound"));
  EXPECT_EQ(changed, std::vector<std::string>{"WaitingSpin"});
}

TEST(Automation, SceneDumpShowsWhatThePlayerSees) {
  Engine eng;
  SceneManager::Register(1, "Menu", [] {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetLocalPosition({0, 6.5f, 0});
    GameObject* label = GameObject::Create("Label", panel);
    label->AddComponent<TextMesh>("Ответ")->color = Color::FromBytes(99, 48, 2);
    GameObject::Create("Hidden", panel)->SetActive(false);
  });
  SceneManager::LoadSceneNow(1);
  const auto j = DumpScene();
  EXPECT_EQ(j["scene"]["name"], "Menu");
  // Label and Hidden were created with panel as their parent, so they are listed under its
  // children and Panel is the only root.
  ASSERT_EQ(j["roots"].size(), 1u);
  const auto& panel = j["roots"][0];
  EXPECT_EQ(panel["name"], "Panel");
  EXPECT_FLOAT_EQ(panel["position"][1].get<float>(), 6.5f);
  EXPECT_EQ(panel["children"][0]["text"]["text"], "Ответ");
  // Colours are dumped as fractions, not bytes: 99 / 255 is about 0.388.
  EXPECT_FLOAT_EQ(panel["children"][0]["text"]["color"][0].get<float>(), 99 / 255.f);
  // An inactive object stays in the dump and is marked as such, whereas the render list leaves it
  // out.
  EXPECT_EQ(panel["children"][1]["active"], false);
  EXPECT_EQ(panel["persistent"], false);
}

}  // namespace
