#include "shell/menu_back_key.h"

#include "shell/back_ai.h"

namespace rebus {

void MenuBackKey::OnBackKey() {
  SharedPanelsAllowBack();
}

}  // namespace rebus
