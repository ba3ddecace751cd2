/*
 * Swaps the information and settings panels, one shown while the other is hidden, and passes
 * non-empty links to the ads port to open.
 */
#include "services/info_links.h"

#include "engine/game_object.h"
#include "services/service_ports.h"

namespace rebus {

namespace {
void Open(const std::string& link) {
  if (!link.empty()) Ads().OpenLink(link);
}
}  // namespace

void InfoLinks::ShowInfoPanel() {
  opened = true;
  // Either panel reference may be empty; opened is updated regardless.
  if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(true);
  if (engine::GameObject* panel = settingsPanel.Get()) panel->SetActive(false);
}

void InfoLinks::HideInfopanel() {
  if (engine::GameObject* panel = infoPanel.Get()) panel->SetActive(false);
  if (engine::GameObject* panel = settingsPanel.Get()) panel->SetActive(true);
  opened = false;
}

void InfoLinks::OnSocialPage() {
  Open(socialLink);
}

void InfoLinks::OnVelmora() {
  Open(makerLink);
}

void InfoLinks::OnImageCredits() {
  Open(creditsLink);
}

}  // namespace rebus
