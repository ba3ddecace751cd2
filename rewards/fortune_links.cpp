/*
 * Gives the back key three callbacks into the wheel's window; each holds a weak handle, so once
 * the window is gone the queries answer false and hiding does nothing.
 */
#include "rewards/fortune_links.h"

#include "engine/object.h"
#include "rewards/fortune_script.h"
#include "shell/back_ai_general.h"

namespace rebus {

void LinkFortuneToBackKey(BackAIGeneral& back, FortuneScript& window) {
  engine::Weak<FortuneScript> w(&window);
  back.isFortuneOpen = [w] { return w && w->opened; };
  back.isFortuneSpinning = [w] { return w && w->spinning(); };
  back.hideFortune = [w] {
    if (FortuneScript* s = w.Get()) s->Hide();
  };
}

}  // namespace rebus
