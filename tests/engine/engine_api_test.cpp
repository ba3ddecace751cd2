// The engine calls the game's current scenes do not use yet, but the next modes will: the tree's
// parent and sibling queries, world rotation and points, the axis tweens and the punch, tween and
// sequence callbacks, the animator's integers and triggers, a muted sound source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"

using namespace engine;

namespace {

// Members are built in the order they are declared, and the backend takes the engine, so eng has
// to stay above run.
class EngineApi : public ::testing::Test {
 protected:
  Engine eng;
  HeadlessBackend run{eng};
};

// Rotations bring rounding errors, so the parts are compared within 1e-4 instead of exactly.
void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(EngineApi, TreeQueriesParentsSiblingsAndSpaces) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* c = GameObject::Create("C", root);
  auto* sprite = root->AddComponent<SpriteRenderer>();
  GameObject* leaf = GameObject::Create("Leaf", b);
  // The search climbs from Leaf through B to Root, where the sprite sits. When no ancestor has the
  // type, as with Animator below, the result is null.
  EXPECT_EQ(leaf->GetComponentInParent<SpriteRenderer>(), sprite);
  EXPECT_EQ(a->GetComponentInParent<Animator>(), nullptr);
  EXPECT_TRUE(leaf->transform().IsChildOf(root->transform()));
  // A transform counts as a child of itself, which callers that mean strict descendants have to
  // rule out.
  EXPECT_TRUE(leaf->transform().IsChildOf(leaf->transform()));
  EXPECT_FALSE(leaf->transform().IsChildOf(a->transform()));

  EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
  // From A, B, C this gives C, A, B; sending A to the end then gives C, B, A.
  c->transform().SetAsFirstSibling();
  a->transform().SetAsLastSibling();
  std::vector<std::string> order;
  for (int i = 0; i < root->transform().childCount(); ++i) {
    order.push_back(root->transform().GetChild(i)->gameObject().name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 0);

  root->transform().SetLocalPosition({1, 2, 0});
  root->transform().SetLocalScale({2, 2, 1});
  root->transform().SetLocalEulerAngles({0, 0, 30});
  leaf->transform().SetLocalEulerAngles({0, 0, 15});
  // Turns about z add up through the tree: 30 from Root, none from B and 15 from Leaf make 45.
  ExpectNear(leaf->transform().eulerAngles(), {0, 0, 45});
  // A world angle is turned back into a local one by taking off what the parents add: 90 − 30 =
  // 60.
  leaf->transform().SetEulerAngles({0, 0, 90});
  ExpectNear(leaf->transform().localEulerAngles(), {0, 0, 60});
  // B itself is not turned or scaled, so the round trip tests whether the inverse undoes Root's
  // move, scale and turn.
  const Vec3 world = b->transform().TransformPoint({0.5f, -1, 0});
  ExpectNear(b->transform().InverseTransformPoint(world), {0.5f, -1, 0});
}

TEST_F(EngineApi, AxisTweensPunchAndTweenCallbacksFollowTheClock) {
  GameObject* o = GameObject::Create("O");
  o->transform().SetLocalPosition({1, 1, 1});
  // Linear easing makes the halfway values easy to work out: after 0.5 of 1 second, x going from 1
  // to 3 is at 2 and y going from 1 to 0 is at 0.5. The tolerance of 0.05 leaves room for about
  // one frame.
  DoScaleX(o->transform(), 3.f, 1.f).SetEase(Ease::Linear);
  DoScaleY(o->transform(), 0.f, 1.f).SetEase(Ease::Linear);
  DoLocalMoveZ(o->transform(), 5.f, 1.f).SetEase(Ease::Linear);
  int updates = 0, kills = 0;
  Tween move =
      DoMoveZ(o->transform(), -3.f, 2.f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnKill([&] {
        ++kills;
      });
  run.Advance(0.5);
  EXPECT_NEAR(o->transform().localScale().x, 2.f, 0.05f);
  EXPECT_NEAR(o->transform().localScale().y, 0.5f, 0.05f);
  EXPECT_GT(updates, 0);
  EXPECT_FALSE(move.IsComplete());
  // At 1.1 seconds the one-second tweens are over, the local z one included, so nothing competes
  // with move for z from here on.
  run.Advance(0.6);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 3.f);
  // The jump to the full 2 seconds sets the position at once; the kill callback is checked only
  // after another frame has run.
  move.Goto(2.f);
  EXPECT_FLOAT_EQ(o->transform().position().z, -3.f);
  run.Frames(1);
  EXPECT_EQ(kills, 1) << "a completed tween is removed and says so once";

  GameObject* p = GameObject::Create("P");
  p->transform().SetLocalPosition({0, 2, 0});
  // The punch lasts 0.5 seconds, so the first look at 0.2 falls inside it and the second at 0.6
  // falls after it, when no offset may be left.
  DoPunchPosition(p->transform(), {0.5f, 0, 0}, 0.5f);
  run.Advance(0.2);
  EXPECT_NE(p->transform().localPosition().x, 0.f) << "shaking";
  run.Advance(0.4);
  ExpectNear(p->transform().localPosition(), {0, 2, 0});
}

TEST_F(EngineApi, PrependedIntervalDelaysWhatASequenceHolds) {
  std::vector<double> at;
  Sequence s = NewSequence();
  s.AppendCallback([&] { at.push_back(Engine::Get().time().time); });
  // Added after the callback but placed in front of it, so the callback moves from 0 to 1 second:
  // silent at 0.9, called once by 1.1.
  s.PrependInterval(1.f);
  run.Advance(0.9);
  EXPECT_TRUE(at.empty());
  run.Advance(0.2);
  ASSERT_EQ(at.size(), 1u);
  // A callback runs on a frame, so it may come up to one frame after its exact time.
  EXPECT_NEAR(at[0], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(EngineApi, AnimatorIntegersAndResetTriggers) {
  auto* animator = GameObject::Create("A")->AddComponent<Animator>();
  animator->AddState("Open", 0.5f);
  animator->AddTransition("Go", "Open");
  std::vector<std::string> changed;
  animator->OnParameterChanged.Subscribe([&](const std::string& name) { changed.push_back(name); });
  animator->SetInteger("count", 3);
  animator->SetInteger("count", 3);
  EXPECT_EQ(animator->GetInteger("count"), 3);
  // An integer that was not set reads as 0.
  EXPECT_EQ(animator->GetInteger("other"), 0);
  EXPECT_EQ(changed, std::vector<std::string>{"count"}) << "only a change is announced";
  animator->ResetTrigger("Go");
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

TEST_F(EngineApi, AMutedSourcePlaysSilentlyAndKeepsItsVolume) {
  auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
  source->SetVolume(0.8f);
  source->SetMute(true);
  source->PlayOneShot("Coin");
  source->SetMute(false);
  source->PlayOneShot("Coin");
  // A muted sound is still listed in the history, with volume 0, so code that counts played sounds
  // sees both.
  const auto& played = eng.audio().history();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FLOAT_EQ(played[0].volume, 0.f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
  EXPECT_FALSE(source->mute());
}

}  // namespace
