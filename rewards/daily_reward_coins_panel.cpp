/*
 * Records the coins' places on enable and restores them on disable, so a flight does not shift
 * where they start at the next showing.
 */
#include "rewards/daily_reward_coins_panel.h"

#include "engine/game_object.h"

namespace rebus {

void DailyRewardCoinsPanel::OnEnable() {
  starts_.clear();
  // A missing coin still adds a zero vector, which keeps starts_[i] matched to coins[i].
  for (auto& coin : coins) starts_.push_back(coin ? coin->transform().localPosition() : engine::Vec3());
  transform().SetLocalScale({0, 0, 0});
}

void DailyRewardCoinsPanel::OnDisable() {
  for (size_t i = 0; i < coins.size() && i < starts_.size(); ++i) {
    if (engine::GameObject* coin = coins[i].Get()) coin->transform().SetLocalPosition(starts_[i]);
  }
}

}  // namespace rebus
