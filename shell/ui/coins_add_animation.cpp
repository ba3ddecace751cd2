/*
 * Starts one fixed award without granting anything: the wallet is only read, for the number the
 * label ends at.
 */
#include "shell/ui/coins_add_animation.h"

#include "core/wallet.h"
#include "platform/log.h"
#include "shell/ui/coins_award_animation.h"

namespace rebus {

void CoinsAddAnimation::Test() {
  Animations::CoinsAwardAnimation* a = animation.Get();
  if (a == nullptr || !a->isActiveAndEnabled()) return;
  a->StartTask(a->RunAnimation(
      1000, true, false, winIcon.Get(), nullptr, counter.Get(), counterLabel.Get(),
      [] { platform::Log("AnimationEnd"); }, false, false, wallet::Balance()));
}

}  // namespace rebus
