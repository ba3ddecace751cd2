#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The information panel with its links: the game's page on a social network, the maker's page and the
// image-credit site (settings); each opens its link.
class InfoLinks : public engine::Component {
 public:
  engine::Weak<engine::GameObject> infoPanel;
  engine::Weak<engine::GameObject> settingsPanel;
  std::string socialLink;
  std::string makerLink;
  std::string creditsLink;
  // The panel is open (the back key reads it).
  bool opened = false;

  void ShowInfoPanel();
  void HideInfopanel();
  void OnSocialPage();
  void OnVelmora();
  void OnImageCredits();
};

}  // namespace rebus
