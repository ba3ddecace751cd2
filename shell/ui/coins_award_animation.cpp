/*
 * Turns one award into a series of coin objects and keeps the counter's label in step with their
 * landings. Fly picks the value of a coin and starts RunAnimation, which splits the award, creates
 * coins at short intervals and starts one FlyCoin task for each. Every flight ends in Land, which
 * updates the label, restarts the counter's pulse and, for the last coin, calls onEnd. The tasks
 * of one award share a Run object, while the in-flight count and the pulse belong to the component
 * and are shared by all awards running at once.
 */
#include "shell/ui/coins_award_animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "platform/log.h"
#include "shell/scene_messages.h"

namespace rebus::Animations {

// The state of one award.
struct CoinsAwardAnimation::Run {
  double winValue = 0;   // value not yet put into a coin
  // Starts equal to winValue but falls only at landings, so the label can lag behind the creation
  // of coins.
  double notLanded = 0;  // value not yet landed (in coins or still to be made)
  double oneItemValue = 0;
  int coinsCreated = 0;  // coins of this run in the air
  // While true, having no coin in the air does not mean the end, since more are still to come.
  bool creating = true;
  bool inCoin = true;
  bool onlyNumbers = false;
  int resultBalance = 0;
  engine::Vec3 home;
  // Weak, because the counter may be destroyed while coins are flying.
  engine::Weak<engine::GameObject> destination;
  engine::Weak<engine::TextMesh> destinationLabel;
  std::function<void()> onEnd;
};

namespace {

// Accepts the two ends in either order; FlyCoin relies on that when the counter lies below the
// start.
float Range(engine::Vec2 range) {
  return engine::Engine::Get().random().Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// At f = 0 this gives a and at f = 1 gives c; b only pulls the curve and is not passed through.
engine::Vec3 Bezier(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, float f) {
  const float u = 1 - f;
  return a * (u * u) + b * (2 * u * f) + c * (f * f);
}

}  // namespace

engine::GameObject* CoinsAwardAnimation::MakeCoin(const Run& run) {
  engine::GameObject* coin =
      coinTemplate.empty() ? nullptr : engine::Instantiate(coinTemplate, &gameObject());
  // Reached with an empty template name and also when the template gives no object, so the caller
  // gets a coin either way.
  if (coin == nullptr) {
    coin = engine::GameObject::Create("Coin", &gameObject());
    coin->AddComponent<engine::SpriteRenderer>()->size = {0.45f, 0.45f};
  }
  if (auto* sprite = coin->GetComponent<engine::SpriteRenderer>()) {
    sprite->sprite = run.inCoin ? coinSprite : dollarSprite;
    // Raises the coin to at least 900 but keeps a template's higher order.
    sprite->sortingOrder = std::max(sprite->sortingOrder, 900);
    sprite->SetEnabled(!run.onlyNumbers);
  }
  return coin;
}

engine::Task CoinsAwardAnimation::RunAnimation(float wonAmount, bool inCoin, bool needRotation,
                                               engine::GameObject* homeRect, engine::TextMesh* /*homeLabel*/,
                                               engine::GameObject* destinationRect,
                                               engine::TextMesh* destinationLabel,
                                               std::function<void()> onEnd, bool /*isJackPot*/,
                                               bool isOnlyNumbers, int resultBalance) {
  auto run = std::make_shared<Run>();
  run->winValue = wonAmount;
  run->notLanded = wonAmount;
  run->inCoin = inCoin;
  run->onlyNumbers = isOnlyNumbers;
  run->resultBalance = resultBalance;
  run->home = homeRect ? homeRect->transform().position() : engine::Vec3();
  run->destination = destinationRect;
  run->destinationLabel = destinationLabel;
  run->onEnd = std::move(onEnd);
  // Counts runs that still create coins or flip the picture. It drops at the end of this task,
  // when coins may still be flying; coinsInFlight tells about those.
  ++runs_;

  const double unit = inCoin ? oneCoinValue : oneDollarValue;
  const double items = unit > 0 ? wonAmount / unit : 0;
  run->oneItemValue = unit;
  // With the default 1.5 s the budget is 75 coins. An award of 200000 at 1000 each would need 200
  // coins, or 4 s, so each coin is made worth 200000 / 75, about 2667.
  if (animateTime < items * 0.02) {
    // More items than one per 0.02 s fit into the time budget: fewer coins, each worth more.
    run->oneItemValue = wonAmount / (animateTime / 0.02);
    if (run->oneItemValue < 0.1) {
      platform::Logf("coin award too small: {}", wonAmount);
      run->oneItemValue = 0.2;
    }
  }
  if (needRotation) co_await Flip(inCoin);

  // Repeated subtraction of fractions can leave a tiny rest; the tolerance keeps that rest from
  // becoming one more coin.
  const double epsilon = std::max(1e-6, run->oneItemValue * 1e-6);
  while (run->winValue > epsilon) {
    // The last coin takes what remains: 2500 at 1000 each gives 1000, 1000 and 500.
    const double value = std::min(run->oneItemValue, run->winValue);
    run->winValue -= value;
    engine::GameObject* coin = MakeCoin(*run);
    const engine::Vec2 jitter{Range({-spawnAreaSize.x / 2, spawnAreaSize.x / 2}),
                              Range({-spawnAreaSize.y / 2, spawnAreaSize.y / 2})};
    coin->transform().SetPosition({run->home.x + jitter.x, run->home.y + jitter.y, 0});
    ++run->coinsCreated;
    ++inFlight_;
    ++made_;
    StartTask(FlyCoin(run, coin, value));
    co_await engine::WaitSeconds(0.015);
  }
  // Must come before the waits below, because Land accepts a coin as the last one only once this
  // is false.
  run->creating = false;
  co_await engine::WaitSeconds(0.02);
  if (run->coinsCreated == 0 && run->notLanded <= epsilon) {
    // Nothing to fly (an award of 0): the run ends at once.
    if (run->onEnd) run->onEnd();
  }
  // Returns the counter to the coin picture. After a dollar award the dollars stay for 2 s of real
  // time first; after a coin award the coin is already shown and Flip merely waits.
  if (needRotation) {
    if (!inCoin) {
      co_await engine::WaitRealSeconds(2.0);
      co_await Flip(true);
    } else {
      co_await Flip(true);
    }
  }
  --runs_;
}

// The task holds its own share of the run, which therefore lives until the last landing even when
// RunAnimation has ended. A coin destroyed on the way is no longer moved, but its value still
// lands, so the count comes out right.
engine::Task CoinsAwardAnimation::FlyCoin(std::shared_ptr<Run> run, engine::Weak<engine::GameObject> coin,
                                          double value) {
  float speed = Range(speedRange);
  engine::GameObject* c = coin.Get();
  const engine::Vec3 start = c ? c->transform().position() : engine::Vec3();
  engine::GameObject* dest = run->destination.Get();
  const engine::Vec3 end = dest ? dest->transform().position() : engine::Vec3();
  engine::Vec3 middle;
  // Bends the path away from the centre: a start at x = -1 gets a middle point between -3 and
  // -1.5, a start at 1 one between 1.5 and 3.
  middle.x = start.x + (start.x < 0 ? Range(rightParabolaRange) : Range(leftParabolaRange));
  middle.y = Range({start.y, 0.8f * end.y});
  float f = 0;
  float age = 0;
  while (f < 1) {
    const float dt = engine::Time::deltaTime();
    age += dt;
    // Slow coins catch up after half a second. The factor applies per frame, so at 60 frames per
    // second the speed grows about 4.3 times in the next half second.
    if (age > 0.5f) speed *= 1.05f;
    engine::GameObject* d = run->destination.Get();
    // Read again each frame so that the path follows a moving counter; if the counter is gone, the
    // place noted at the start serves.
    const engine::Vec3 target = d ? d->transform().position() : end;
    engine::Vec3 p = Bezier(start, middle, target, std::clamp(f, 0.f, 1.f));
    p.z = 0;
    if (engine::GameObject* o = coin.Get()) o->transform().SetPosition(p);
    f += speed * dt;
    // Hurries the stragglers once four or fewer coins are in the air, counted over all runs.
    if (run->inCoin && f >= 0.4f && inFlight_ <= 4) speed *= 1.1f;
    co_await engine::NextFrame();
  }
  if (engine::GameObject* o = coin.Get()) engine::Destroy(o);
  Land(*run, value);
}

void CoinsAwardAnimation::Land(Run& run, double value) {
  --run.coinsCreated;
  --inFlight_;
  run.notLanded -= value;
  if (engine::GameObject* d = run.destination.Get()) {
    // Only one pulse may run, since two tasks would both write the counter's scale; the reset
    // makes the new one begin at normal size.
    StopTask(pulse_);
    d->transform().SetLocalScale({1, 1, d->transform().localScale().z});
    pulse_ = StartTask(Pulse(d));
  }
  const bool last = run.coinsCreated == 0 && !run.creating;
  // With a final balance of 1500 and three coins of 100, the label shows 1300, 1400 and 1500. The
  // last landing uses 0 instead of the computed rest, so rounding cannot leave the label short.
  const int notLanded = last ? 0 : static_cast<int>(std::lround(std::max(0.0, run.notLanded)));
  ShowCoinsOnLabel(run.destinationLabel.Get(), std::max(0, run.resultBalance - notLanded));
  if (last && run.onEnd) run.onEnd();
}

engine::Task CoinsAwardAnimation::Pulse(engine::Weak<engine::GameObject> target) {
  for (int half = 0; half < 2; ++half) {
    float t = 0;
    while (t < 1) {
      t = std::min(1.f, t + scaleAnimSpeed * engine::Time::deltaTime());
      // Grows from 1 to scaleMaxSize in the first half and returns in the second; at the default
      // speed of 10 each half takes about 0.1 s.
      const float s = half == 0 ? 1 + (scaleMaxSize - 1) * t : scaleMaxSize - (scaleMaxSize - 1) * t;
      engine::GameObject* o = target.Get();
      if (o == nullptr) co_return;
      o->transform().SetLocalScale({s, s, o->transform().localScale().z});
      co_await engine::NextFrame();
    }
  }
}

engine::Task CoinsAwardAnimation::Flip(bool toCoin) {
  engine::GameObject* shown = (toCoin ? dollarImage : coinImage).Get();
  engine::GameObject* other = (toCoin ? coinImage : dollarImage).Get();
  engine::TextMesh* shownLabel = (toCoin ? dollarLabel : coinLabel).Get();
  engine::TextMesh* otherLabel = (toCoin ? coinLabel : dollarLabel).Get();
  // A picture already at full width needs no turn, so repeated calls for the same side only wait.
  const bool needed = other != nullptr && other->transform().localScale().x != 1;
  if (needed && gameObject().activeInHierarchy()) {
    for (float x = 1; x > 0;) {
      // Narrowing one picture to 0 and then widening the other looks like a turning coin. The step
      // is per frame: 0.1 means about ten frames for each half.
      x = std::max(0.f, x - rotationSpeed);
      if (shown) shown->transform().SetLocalScale({x, 1, 1});
      if (shownLabel) shownLabel->color.a = x;
      co_await engine::NextFrame();
    }
    for (float x = 0; x < 1;) {
      x = std::min(1.f, x + rotationSpeed);
      other->transform().SetLocalScale({x, 1, 1});
      if (otherLabel) otherLabel->color.a = x;
      co_await engine::NextFrame();
    }
  }
  co_await engine::WaitRealSeconds(0.2);
}

void CoinsAwardAnimation::Fly(int amount, engine::GameObject* from, engine::GameObject* counter,
                              engine::TextMesh* counterLabel, int resultBalance,
                              std::function<void()> onEnd) {
  if (amount <= 0) {
    ShowCoinsOnLabel(counterLabel, resultBalance);
    if (onEnd) onEnd();
    return;
  }
  // An amount of 3 flies as 3 coins of 1, an amount of 250 as 10 coins of 25. The inner max keeps
  // the upper bound at 1 or more, as clamp needs and as the division below requires.
  const int coins = std::clamp(amount, 1, std::max(1, grantCoins));
  const float saved = oneCoinValue;
  // RunAnimation takes the value of a coin from this field, not from a parameter, so it is changed
  // just for the start. No wait may be added there before the field is read.
  oneCoinValue = static_cast<float>(amount) / static_cast<float>(coins);
  StartTask(RunAnimation(static_cast<float>(amount), true, false, from, nullptr, counter, counterLabel,
                         std::move(onEnd), false, false, resultBalance));
  oneCoinValue = saved;  // the run has read it
}

}  // namespace rebus::Animations
