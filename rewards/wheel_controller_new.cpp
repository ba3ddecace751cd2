/*
 * Runs one spin of the wheel from the press to the paid prize. A press starts two tasks: one picks
 * the prize and, after a delay, sets response; the other speeds the wheel up and waits for that
 * flag. It then goes through StopTask and AlignTask, which steer the wheel to the sector already
 * picked, so the prize decides where the wheel stops and not the reverse. Enabling lays out the
 * sectors, and disabling destroys them and clears the spin's state.
 */
#include "rewards/wheel_controller_new.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "platform/log.h"
#include "rewards/fortune_spins.h"
#include "rewards/wheel_rules.h"
#include "services/analytics_events.h"
#include "services/service_ports.h"
#include "shell/scene_messages.h"
#include "shell/ui/coin_flight.h"

namespace rebus {

// Static, so all wheels share one pick; it is reset on both enabling and disabling.
std::optional<RewardItem> WheelControllerNew::rewardItem;

namespace {

// Positive degrees turn counterclockwise with y up: (0, 1) about the origin by −90 becomes (1, 0).
engine::Vec3 RotateAbout(engine::Vec3 point, engine::Vec3 centre, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.f;
  const float dx = point.x - centre.x, dy = point.y - centre.y;
  return {centre.x + dx * std::cos(r) - dy * std::sin(r), centre.y + dx * std::sin(r) + dy * std::cos(r),
          point.z};
}

void SetInteractable(const engine::Weak<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->interactable = on;
}

// Places item i of n around the centre (local space of its parent) and turns it: item 0 faces the centre
// with its local x axis, then a further +90°; every further item takes the one before and turns by −360/n.
void PlaceAround(engine::GameObject* item, engine::GameObject* previous, int i, int n) {
  engine::Transform& t = item->transform();
  const engine::Vec3 centre{0, 0, t.localPosition().z};
  // Each item is a fresh instance at the template's place, so the full angle is applied: with n =
  // 7, item 2 moves about 102.9° clockwise.
  t.SetLocalPosition(
      RotateAbout(t.localPosition(), centre, -360.f * static_cast<float>(i) / static_cast<float>(n)));
  if (i == 0 || previous == nullptr) {
    const engine::Vec3 p = t.localPosition();
    // For an item straight above the centre atan2 gives −90°, and the added 90° leaves it upright.
    const float facing = std::atan2(centre.y - p.y, centre.x - p.x) * 180.f / std::numbers::pi_v<float>;
    t.SetLocalEulerAngles({0, 0, WrapDegrees(facing + 90.f)});
  } else {
    const float z = previous->transform().localEulerAngles().z - 360.f / static_cast<float>(n);
    t.SetLocalEulerAngles({0, 0, WrapDegrees(z)});
  }
}

}  // namespace

void WheelControllerNew::OnEnable() {
  rewardItem.reset();
  response = false;
  _userStoped = false;
  maxMaxSpeed = minMaxSpeed;
  LayOut();
}

void WheelControllerNew::OnDisable() {
  // The engine has stopped the spin's tasks: the wheel is idle again.
  _userStoped = false;
  response = false;
  // SpinBttnOnClick takes a valid spinTask_ for a running spin, so a handle left here would turn
  // the next press into a stop request.
  spinTask_ = {};
  prizeTask_ = {};
  rewardItem.reset();
  wheelIsSpinningATM = false;
  tickStarted_ = -1;
  // OnEnable makes a new set through LayOut; without this clearing each reopening would add
  // another on top.
  for (auto& item : spinItems) {
    if (engine::GameObject* object = item.Get()) engine::Destroy(object);
  }
  spinItems.clear();
  for (auto& area : _winAreas) {
    if (engine::GameObject* object = area.Get()) engine::Destroy(object);
  }
  _winAreas.clear();
  if (engine::GameObject* parent = holder.Get()) {
    for (const auto& child : parent->children()) engine::Destroy(child.get());
  }
}

void WheelControllerNew::LayOut() {
  const int n = static_cast<int>(availableRewards.size());
  angle = static_cast<float>(SectorStep(n));
  spinItems.clear();
  _winAreas.clear();
  engine::GameObject* items = holder.Get();
  engine::GameObject* areas = winAreaHolder.Get();
  for (int i = 0; i < n; ++i) {
    engine::GameObject* area =
        areas && !winAreaTemplate.empty() ? engine::Instantiate(winAreaTemplate, areas) : nullptr;
    engine::GameObject* item =
        items && !sectorTemplate.empty() ? engine::Instantiate(sectorTemplate, items) : nullptr;
    if (area) {
      PlaceAround(area, _winAreas.empty() ? nullptr : _winAreas.back().Get(), i, n);
      _winAreas.emplace_back(area);
    }
    if (item) {
      PlaceAround(item, spinItems.empty() ? nullptr : spinItems.back().Get(), i, n);
      item->SetName(std::to_string(i));
      spinItems.emplace_back(item);
    }
  }
}

int WheelControllerNew::SectorUnderPointer() const {
  return SectorAt(transform().localEulerAngles().z, static_cast<int>(angle));
}

// The spin passes its speed negated, so z falls and the sectors reach the pointer in descending
// order.
void WheelControllerNew::Turn(float degrees) {
  engine::Vec3 euler = transform().localEulerAngles();
  euler.z = WrapDegrees(euler.z + degrees);
  transform().SetLocalEulerAngles(euler);
}

void WheelControllerNew::TickSound() {
  // A negative start time means silence; SpinTask sets the clock and AlignTask or OnDisable
  // switches it off.
  if (tickStarted_ < 0) return;
  const double interval =
      TickInterval(_currentSpeed, static_cast<int>(spinItems.size()), soundDelayMultiplier);
  const double now = engine::Time::unscaledTime();
  if (interval <= now - tickStarted_) {
    SendAudioMessage("onPlayFortune");
    tickStarted_ = now;
  }
}

void WheelControllerNew::SpinBttnOnClick() {
  platform::Log("SpinBttnOnClick");
  // During a spin a press only leaves a request, which SpinTask honours once the wheel is at top
  // speed and the prize is ready.
  if (spinTask_.valid()) {
    if (!_userStoped) _userStoped = true;
    return;
  }
  response = false;
  spinTask_ = StartTask(SpinTask());
  prizeTask_ = StartTask(PrizeTask());
}

engine::Task WheelControllerNew::PrizeTask() {
  rewardItem = PickPrize(engine::Engine::Get().random());
  // The prize is already picked; the wait only holds back response, so the wheel cannot head for
  // its prize in the first three seconds.
  co_await engine::WaitRealSeconds(3.0);
  platform::Logf("Reard amount {} reward amount {}", rewardItem->winItem.itemPosition,
                 rewardItem->winItem.multiplyTicket);
  response = true;
}

engine::Task WheelControllerNew::SpinTask() {
  tickStarted_ = engine::Time::unscaledTime();
  wheelIsSpinningATM = true;
  _userStoped = false;
  SetInteractable(backButton, false);
  _currentSpeed = 0;
  const double started = engine::Time::time();
  while (true) {
    if (_currentSpeed < TopSpeed()) {
      // Acceleration is scaled by frame time, but the speed itself is in degrees per frame, as
      // Turn takes it whole.
      _currentSpeed += acceleration * engine::Time::deltaTime();
    } else if (response && (_userStoped || engine::Time::time() - started > timeDelay)) {
      // With timeDelay 5, a press at 1 s lets the wheel go on at about 3 s, when response is set;
      // with no press it goes on after 5 s. Both need top speed first.
      _userStoped = true;
      break;
    }
    Turn(-_currentSpeed);
    TickSound();
    co_await engine::NextFrame();
  }
  co_await StopTask();
}

engine::Task WheelControllerNew::StopTask() {
  const int n = static_cast<int>(availableRewards.size());
  int target = rewardItem ? rewardItem->winItem.itemPosition : 0;
  // A negative position counts from the end: −1 of 7 sectors becomes 6. With no prize the target
  // is sector 0.
  if (target < 0) target += n;
  // Keeps full speed until the target comes under the pointer. AlignTask then waits for the sector
  // with the next higher index, so the wheel makes most of another turn while it slows.
  while (SectorUnderPointer() != target) {
    Turn(-_currentSpeed);
    TickSound();
    co_await engine::NextFrame();
  }
  co_await AlignTask(target);
}

engine::Task WheelControllerNew::AlignTask(int sector) {
  // Slow down to 5 until the sector before the prize's reaches the pointer.
  while (_currentSpeed > 5 || SectorUnderPointer() != sector + 1) {
    TickSound();
    _currentSpeed = std::max(5.f, _currentSpeed - acceleration / 3 * engine::Time::deltaTime());
    Turn(-_currentSpeed);
    co_await engine::NextFrame();
  }
  const float destination = angle * static_cast<float>(sector);
  // Approach: ends within 2° of the destination, or across the 360°/0° seam.
  float d = std::fabs(transform().localEulerAngles().z - destination);
  // The upper bound serves sector 0, whose destination is 0: a step of 3.5 from z = 3 lands on
  // 359.5, which is just past the goal and not far from it.
  while (2 < d && d < 359) {
    TickSound();
    _currentSpeed = std::max(2.f, _currentSpeed - acceleration / 5 * engine::Time::deltaTime());
    Turn(-_currentSpeed);
    co_await engine::NextFrame();
    d = std::fabs(transform().localEulerAngles().z - destination);
  }
  // The final correction brings the wheel to rest 1° past the destination, from either side of it.
  Turn(WrapDegrees(destination + 1 - transform().localEulerAngles().z + 180.f) - 180.f);
  tickStarted_ = -1;
  co_await engine::WaitRealSeconds(0.1);

  const int coins = rewardItem ? rewardItem->winItem.multiplyTicket : 0;
  platform::Logf("rewardNumber {}", sector);
  // The prize and the spin it used up are written together: quitting from here on loses neither.
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    // Nothing is awaited between this and the grant below, so disabling the wheel, which stops its
    // tasks, cannot fall between the two.
    UseSpin(*prefs);
  }
  // The label is optional: without it the prize is still granted, and the flight gets null as its
  // start.
  engine::TextMesh* label = wonText.Get();
  if (label) {
    label->text = "+" + std::to_string(coins);
    label->gameObject().SetActive(true);
  }
  if (engine::GameObject* counter = coinCounter.Get()) {
    GrantCoinsWithFlight(coins, {label ? &label->gameObject() : nullptr, counter});
  } else {
    wallet::Grant(coins);
  }
  Analytics().LogEvent(AnalyticsSink::Main, analytics_events::WonInFortune(coins));
  co_await engine::WaitSeconds(2.0);

  // A flight to the counter ends on the balance by itself.
  if (refreshCoins) {
    // The scene's own hook comes first; the general refresh runs only when there is neither a hook
    // nor a counter.
    refreshCoins();
  } else if (!coinCounter) {
    RefreshCoinCounters();
  }
  SetInteractable(spinButton, true);
  SetInteractable(backButton, true);
  co_await engine::NextFrame();

  // Cleared before the event is raised, so a listener finds the wheel idle and can start the next
  // spin.
  spinTask_ = {};
  prizeTask_ = {};
  wheelIsSpinningATM = false;
  OnWheelStoppedSpinning.Invoke();
}

}  // namespace rebus
