#pragma once

// The information panel with its links (the game's page on a social network, the maker's page, the image
// credits), opened from the settings panel in place of it and closed by its button or the back key.

#include "platform/settings.h"
#include "shell/ui/dialog.h"

namespace rebus {
class InfoLinks;
}

namespace rebus::ui {

// The made panel.
struct InfoLinksPanel {
  DialogParts dialog;  // "InfoPanel" with "SocialBtn", "MakerBtn", "CreditsBtn" and "CloseInfoBtn", hidden
  InfoLinks* links = nullptr;
  operator engine::GameObject*() const { return dialog.root; }  // NOLINT: a handle stands for its object
};

// Builds the panel under `parent` at local depth `depth`, in place of `settingsPanel`, with the links of
// the settings.
InfoLinksPanel MakeInfoLinksPanel(engine::GameObject* parent, engine::GameObject* settingsPanel,
                                  const platform::InfoLinkSettings& links, float depth);

}  // namespace rebus::ui
