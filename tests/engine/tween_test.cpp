/*
 * Checks the easing curves as plain functions, then tweens and sequences as they run on the
 * simulated clock. The Do... helpers create a tween that the engine's tween manager advances each
 * frame; the returned handle is used to set options or to kill it. Tests move time through a
 * HeadlessBackend, at its default 60 frames a second or with long frames where time left over in a
 * frame matters. Landing values are mostly compared exactly and values on the way with a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/signal.h"
#include "engine/sprite_renderer.h"
#include "engine/task.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
  // The default supplies the 1.70158 in the Back cases below. The OutBack case that passes 3 works
  // out as 1 - 4 * 0.125 + 3 * 0.25 = 1.25.
  float overshoot = kDefaultOvershoot;
};

TEST(Eases, KnownValues) {
  const float pi = 3.14159265f;
  // Expected values come from the formulas, for instance InOutQuart at 0.25 is 8 * 0.25^4 =
  // 0.03125, and at 0.75 it mirrors to 1 - 0.03125.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 1 - 0.03125f},
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBack, 0.5f, 1 - 2.70158f * 0.125f + 1.70158f * 0.25f},
      {Ease::OutBack, 0.5f, 1.25f, 3.f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 1e-5);
  }
  // Walks the enum by number, which relies on values without gaps from 0 and on InOutBounce being
  // the last. The ends are compared exactly, because any rounding there would make a tween miss
  // its target.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.f), 0.f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.f), 1.f);
  }
}

class Tweens : public ::testing::Test {
 protected:
  // Members are initialised in this order, and creating panel needs the engine to exist.
  Engine eng;
  HeadlessBackend run{eng};
  GameObject* panel = GameObject::Create("panel");
};

TEST_F(Tweens, ReachTheTargetExactlyAtTheirDurationAndNotBefore) {
  panel->transform().SetLocalPosition({0, 6.5f, 0});
  bool done = false;
  DoLocalMoveY(panel->transform(), 0, 0.6f).SetEase(Ease::OutBack).OnComplete([&] { done = true; });
  run.Advance(0.3);
  // OutBack overshoots: at half time the ease is about 1.088, so y is 6.5 * -0.088, roughly -0.57,
  // already past the target of 0.
  EXPECT_NEAR(panel->transform().localPosition().y, 6.5f * (1 - EaseValue(Ease::OutBack, 0.5f)), 1e-4);
  run.Frames(17);  // 35/60 s
  EXPECT_FALSE(done);
  EXPECT_NE(panel->transform().localPosition().y, 0.f);
  run.Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(panel->transform().localPosition().y, 0.f);
  // A finished tween is removed from the manager without a Kill.
  EXPECT_EQ(eng.tweens().Count(), 0u);
}

TEST_F(Tweens, DelayStartCallbackLoopsAndUnscaledTime) {
  double startedAt = -1;
  float value = 0;
  // Timeline: waiting until 0.5 s, up to 1 by 1.0 s, back to 0 by 1.5 s. OnStart fires when the
  // delay ends, not when the tween is created.
  DoFloat([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetLoops(2, LoopType::Yoyo)
      .OnStart([&] { startedAt = Time::time(); });
  run.Advance(0.25);
  EXPECT_EQ(startedAt, -1);
  EXPECT_EQ(value, 0.f);
  run.Advance(0.5);  // 0.75: a quarter into the way out
  EXPECT_NEAR(startedAt, 0.5, 1e-9);
  EXPECT_NEAR(value, 0.5f, 1e-4);
  run.Advance(0.5);  // 1.25: halfway back
  EXPECT_NEAR(value, 0.5f, 1e-4);
  run.Advance(0.25);
  EXPECT_EQ(value, 0.f);

  Time::SetTimeScale(0);
  float real = 0;
  // Game time stands still at scale 0, so without SetUnscaled this tween would not move.
  DoFloat([&] { return real; }, [&](float v) { real = v; }, 2, 0.5f).SetUnscaled();
  run.Advance(0.5);
  EXPECT_EQ(real, 2.f);
}

TEST_F(Tweens, SequenceCallbacksFireInTimelineOrderEvenWithinOneLongFrame) {
  // With 0.5 s frames, the frame from 0.5 to 1.0 passes the marks at 0.6, 0.6 and 0.9 together,
  // and they must still fire in timeline order.
  for (double frame : {1.0 / 60.0, 0.5}) {
    SCOPED_TRACE(frame);
    HeadlessBackend coarse(eng, frame);
    GameObject* box = GameObject::Create("Stages_1");
    auto* cloud = GameObject::Create("cloud")->AddComponent<SpriteRenderer>("cloud");
    std::vector<std::string> order;
    std::vector<double> at;
    auto mark = [&](std::string what) {
      order.push_back(std::move(what));
      at.push_back(Time::time());
    };
    // Both passes share one engine, so the clock does not restart at 0 and times are measured from
    // here.
    const double t0 = Time::time();
    Sequence s = NewSequence();
    s.Append(DoScale(box->transform(), 1.2f, 0.6f).OnComplete([&] { mark("grown"); }))
        .Append(DoScale(box->transform(), 0.8f, 0.4f).OnComplete([&] { mark("shrunk"); }))
        .Join(DoMoveX(box->transform(), 2, 0.2f))
        .InsertCallback(0.6f, [&] { mark("sound"); })
        .InsertCallback(0.9f, [&] { mark("cloud"); })
        .Insert(0.9f, DoFade(*cloud, 0, 0.2f))
        .AppendCallback([&] { mark("end"); })
        .OnComplete([&] { mark("sequence"); });
    // Grow takes 0 to 0.6 and shrink 0.6 to 1.0, but the fade inserted at 0.9 lasts until 1.1 and
    // sets the length.
    EXPECT_NEAR(s.Duration(), 1.1f, 1e-6);
    coarse.Advance(1.2);
    EXPECT_EQ(order, (std::vector<std::string>{"grown", "sound", "cloud", "shrunk", "end", "sequence"}));
    // Times are checked in the fine run only; in the coarse one, callbacks of the same frame all
    // read the same Time::time().
    if (frame < 0.1) {
      // AppendCallback goes after everything so far, the fade inserted at 0.9 included.
      const std::vector<double> expected{0.6, 0.6, 0.9, 1.0, 1.1, 1.1};
      // The marks fall on whole frames (36, 54, 60 and 66 of 1/60 s), which is why so small a
      // tolerance holds.
      for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - t0, expected[i], 1e-6) << order[i];
    }
    EXPECT_NEAR(box->transform().localScale().x, 0.8f, 1e-6);
    EXPECT_NEAR(box->transform().position().x, 2.f, 1e-6);
    EXPECT_EQ(cloud->color.a, 0.f);
  }
}

TEST_F(Tweens, LeftoverTimePassesToTheNextStep) {
  HeadlessBackend coarse(eng, 0.3);
  Sequence s = NewSequence();
  // Both steps are built while y is 0. The second has to read its start value when it begins;
  // taken here, it would run from 0 to 0.
  s.Append(DoLocalMoveY(panel->transform(), 1, 0.5f).SetEase(Ease::Linear))
      .Append(DoLocalMoveY(panel->transform(), 0, 0.5f).SetEase(Ease::Linear));
  coarse.Frames(2);  // 0.6 s: 0.1 s into the second step, which starts from y = 1
  // 1 - 0.1 / 0.5 = 0.8. Had the leftover 0.1 s been dropped, y would still be 1.
  EXPECT_NEAR(panel->transform().localPosition().y, 0.8f, 1e-5);
}

TEST_F(Tweens, PunchRotationShakesAndEndsExactlyWhereItStarted) {
  panel->transform().SetLocalEulerAngles({0, 0, 5});
  DoPunchRotation(panel->transform(), {0, 0, 15}, 2, 20, 2);
  float widest = 0;
  // 119 of the 120 frames that a 2 s punch takes; the last one is run separately to check the
  // landing.
  for (int i = 0; i < 119; ++i) {
    run.Frames(1);
    widest = std::max(widest, std::fabs(panel->transform().localEulerAngles().z - 5));
  }
  // The swing is measured from the resting 5 degrees: it must be clearly visible but stay within
  // the punch of 15.
  EXPECT_GT(widest, 5.f);
  EXPECT_LE(widest, 15.f);
  run.Frames(1);
  EXPECT_EQ(panel->transform().localEulerAngles(), Vec3(0, 0, 5));
}

TEST_F(Tweens, KillStopsWithOrWithoutCompleting) {
  int completed = 0;
  Tween a = DoLocalMoveX(panel->transform(), 4, 1).OnComplete([&] { ++completed; });
  run.Advance(0.5);
  // A plain Kill leaves the object where it is and skips OnComplete.
  a.Kill();
  const float x = panel->transform().localPosition().x;
  run.Advance(1);
  EXPECT_EQ(panel->transform().localPosition().x, x);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(a.IsActive());

  Tween b = DoLocalMoveX(panel->transform(), 4, 1).OnComplete([&] { ++completed; });
  // Kill(true) jumps to the target and calls OnComplete at once, without a frame. The count of 1
  // comes from b alone.
  b.Kill(true);
  EXPECT_EQ(panel->transform().localPosition().x, 4.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweens) {
  int completed = 0;
  DoScale(panel->transform(), 2, 1).OnComplete([&] { ++completed; });
  Sequence s = NewSequence();
  // This callback does not touch the panel, but it belongs to a sequence whose target is
  // destroyed, so it goes too.
  s.Append(DoMoveY(panel->transform(), 3, 0.5f)).AppendCallback([&] { ++completed; });
  run.Advance(0.2);
  Destroy(panel);
  run.Advance(1.5);         // nothing touches the freed object
  EXPECT_EQ(completed, 0);  // neither the tween's callback nor the sequence's later callback
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(eng.tweens().Count(), 0u);

  GameObject* other = GameObject::Create("other");
  DoScale(other->transform(), 2, 1);
  // The tween was made on the transform, yet it is found through its game object. The result is
  // the number of tweens killed.
  EXPECT_EQ(KillTweens(other), 1);
}

TEST_F(Tweens, TypedTextAndColours) {
  auto* text = panel->AddComponent<TextMesh>();
  // Seven letters in 0.7 s is one per 0.1 s, so three show after 0.3 s. Each takes two bytes in
  // UTF-8, so cutting by bytes could split a letter.
  DoText(*text, "Решайте", 0.7f);
  run.Advance(0.3);
  EXPECT_EQ(text->text, "Реш");
  run.Advance(0.4);
  EXPECT_EQ(text->text, "Решайте");

  auto* sprite = panel->AddComponent<SpriteRenderer>("GameBack_2");
  const Color target = Color::FromBytes(53, 44, 40, 170);
  DoColor(*sprite, target, 0.5f).SetEase(Ease::Linear);
  run.Advance(0.25);
  // The sprite starts with green at 1, so halfway is the mean of 1 and 44 / 255, about 0.586.
  EXPECT_NEAR(sprite->color.g, (1 + target.g) / 2, 1e-4);
  run.Advance(0.25);
  EXPECT_EQ(sprite->color, target);
}

}  // namespace
