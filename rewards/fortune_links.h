#pragma once

namespace rebus {

class BackAIGeneral;
class FortuneScript;

// Lets the back key's general rules see the wheel's window: an open window is closed (unless the wheel
// spins), and the key does nothing else that press.
void LinkFortuneToBackKey(BackAIGeneral& back, FortuneScript& window);

}  // namespace rebus
