/*
 * Stores a grant in the wallet first and treats the flying coins as a picture on top of it. The
 * balances before and after decide what flies: from 500 to 520 the flight carries 20, whatever
 * amount was asked for.
 */
#include "shell/ui/coin_flight.h"

#include "core/wallet.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "shell/scene_messages.h"
#include "shell/ui/coins_award_animation.h"

namespace rebus {

int GrantCoinsWithFlight(int amount, const CoinFlightTarget& target, std::function<void()> onEnd) {
  const int before = wallet::Balance();
  const int balance = wallet::Grant(amount);
  Animations::CoinsAwardAnimation* animation =
      target.animation ? target.animation : engine::FindObjectOfType<Animations::CoinsAwardAnimation>();
  engine::TextMesh* label = target.counterLabel;
  // The kit's counter carries its amount on a child ("CoinPanel"/"CoinTxt").
  if (label == nullptr && target.counter != nullptr)
    label = target.counter->GetComponentInChildren<engine::TextMesh>(true);
  if (animation == nullptr || !animation->isActiveAndEnabled() || target.counter == nullptr ||
      balance == before) {
    // A missing piece or an unchanged balance ends here. onEnd still runs, before this function
    // returns, so callers must be ready for it that early.
    RefreshCoinCounters();
    ShowCoinsOnLabel(label, balance);
    if (onEnd) onEnd();
    return balance;
  }
  // The counter keeps the old balance until the first coin lands.
  ShowCoinsOnLabel(label, before);
  animation->Fly(balance - before, target.from, target.counter, label, balance, std::move(onEnd));
  return balance;
}

}  // namespace rebus
