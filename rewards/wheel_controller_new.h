#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "rewards/win_item.h"

namespace engine {
class Button;
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace rebus {

// The fortune wheel itself, on the wheel body (the object it turns): lays out the sector items, picks the
// prize with the engine's seeded random, runs a spin as a chain of per-frame tasks (spin up, run to the
// prize's sector, slow down, approach, pay out) that brings the wheel to rest on the prize's sector, and
// pays the prize. Speeds are degrees per frame; the wheel turns clockwise (negative z).
class WheelControllerNew : public engine::Component {
 public:
  // The prize of the current spin (empty until one is picked, and after the wheel is switched off).
  static std::optional<RewardItem> rewardItem;

  // One entry per sector; its length is the number of sectors (seven, as the prize table).
  std::vector<int> availableRewards = std::vector<int>(kWheelSectors, 0);
  // The template of a sector item and its parent; the item's template position is that of sector 0.
  std::string sectorTemplate;
  engine::Weak<engine::GameObject> holder;
  // The template of a sector's highlight area and its parent.
  std::string winAreaTemplate;
  engine::Weak<engine::GameObject> winAreaHolder;
  // The created sector items and highlight areas, by sector.
  std::vector<engine::Weak<engine::GameObject>> spinItems;
  std::vector<engine::Weak<engine::GameObject>> _winAreas;

  // The sector step of the spin tests (360 / sectors, whole-number division).
  float angle = 0;
  float acceleration = 10;  // speed units per second
  float minMaxSpeed = 20;   // the top speed (replaces maxMaxSpeed when the wheel starts)
  float maxMaxSpeed = 50;
  // Seconds from the press before the wheel heads for the prize unless a stop was asked for.
  float timeDelay = 5;
  float soundDelayMultiplier = 1.42f;
  float _currentSpeed = 0;

  bool response = false;     // the prize is known
  bool _userStoped = false;  // a stop was asked for, or the top-speed time is over
  bool wheelIsSpinningATM = false;

  // The spin button, the window's close button, and the "+N" label.
  engine::Weak<engine::Button> spinButton;
  engine::Weak<engine::Button> backButton;
  engine::Weak<engine::TextMesh> wonText;

  // The coin counter the prize's coins fly to from the "+N" label (unset: no flight).
  engine::Weak<engine::GameObject> coinCounter;
  // Refreshes the coin display after a payout (the map's coin update on the regular-mode map); unset:
  // every coin counter of the scene reads "money" again.
  std::function<void()> refreshCoins;

  // Raised when a spin is completely over.
  engine::Event<> OnWheelStoppedSpinning;

  // Starts a spin, or turns a press during a spin into a stop request (a further press is ignored).
  void SpinBttnOnClick();
  // The sector under the pointer now.
  int SectorUnderPointer() const;
  // A spin task is running.
  bool spinning() const { return spinTask_.valid(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LayOut();
  void Turn(float degrees);
  void TickSound();
  float TopSpeed() const { return maxMaxSpeed; }
  engine::Task PrizeTask();
  engine::Task SpinTask();
  engine::Task StopTask();
  engine::Task AlignTask(int sector);

  engine::TaskHandle spinTask_;
  engine::TaskHandle prizeTask_;
  double tickStarted_ = -1;  // the tick stopwatch's start (real time); < 0 when stopped
};

}  // namespace rebus
