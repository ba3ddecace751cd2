#pragma once

// The main menu's daily reward: a dark cover with its own coin counter (where the coins fly), the window
// "DailyChoise" with two gift boxes, the doubling offer's buttons and the coin panel that shows what the
// chosen box held.

#include "shell/ui/widgets.h"

namespace engine {
class GameObject;
}

namespace rebus {

class DailyAI;
class NTYButton;

// Where the window goes.
struct DailyRewardDef {
  float depth = -9.f;  // local z of the root under its parent
};

// The made window. DailyAI opens it on its own when the reward is due (the check runs when it wakes).
struct DailyRewardParts {
  engine::GameObject* root = nullptr;  // "DailyReward" (DailyAI, DailyChoiseScript, NTYButton)
  DailyAI* daily = nullptr;
  NTYButton* noThanks = nullptr;
  engine::GameObject* window = nullptr;  // "DailyChoise"
  ui::ButtonParts box0;                  // the gift box buttons "0" and "1"
  ui::ButtonParts box1;
  ui::ButtonParts doubleButton;                          // "DoubleDaily", hidden
  ui::ButtonParts noThanksButton;                        // "DailyNTY", hidden
  ui::CoinCounter coins;                                 // the cover's "CoinPanel"
  operator engine::GameObject*() const { return root; }  // NOLINT: a handle stands for its object
};

// Builds the daily reward under `parent` (inside a scene builder). The doubling button asks the persistent
// WatchAdForCoins for the "OpenPictavo" video; give the offer's buttons to the run's
// ActivateSpecificAdButton.
DailyRewardParts BuildDailyRewardWindow(engine::GameObject* parent, const DailyRewardDef& def = {});

}  // namespace rebus
