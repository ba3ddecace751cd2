/*
 * Builds the information dialog and joins it to an InfoLinks component on the same parent. The
 * links come from the settings, and each button forwards its click to one method of that
 * component. The component in turn gets both the settings panel and the new dialog's root, the two
 * panels it works with.
 */
#include "shell/ui/info_links_panel.h"

#include "engine/game_object.h"
#include "services/info_links.h"
#include "shell/shell_texts.h"

namespace rebus::ui {

InfoLinksPanel MakeInfoLinksPanel(engine::GameObject* parent, engine::GameObject* settingsPanel,
                                  const platform::InfoLinkSettings& settings, float depth) {
  // The component sits on the parent: the panel it shows and hides is inactive between uses.
  auto* links = parent->AddComponent<InfoLinks>();
  links->socialLink = settings.social;
  links->makerLink = settings.maker;
  links->creditsLink = settings.credits;
  links->settingsPanel = settingsPanel;
  engine::Weak<InfoLinks> weak(links);
  // Turns a method of InfoLinks into a click handler. The inner lambda copies the weak reference
  // and the method pointer, so it stays valid after this function returns, and a click does
  // nothing once the component is gone.
  const auto call = [weak](void (InfoLinks::*handler)()) {
    return [weak, handler] {
      if (InfoLinks* l = weak.Get()) (l->*handler)();
    };
  };
  InfoLinksPanel panel;
  panel.links = links;
  // No `onBack` is given, so the back key falls to the last button's click; the closing button
  // must therefore stay last in the list. It closes through HideInfopanel and leaves `closes`
  // unset. From 1.0 down by 1.2, the buttons stand at 1.0, -0.2, -1.4 and -2.6.
  panel.dialog = MakeDialog(parent, {.name = "InfoPanel",
                                     .position = engine::Vec3(0, 0, depth),
                                     .size = {6.2f, 7.6f},
                                     .layer = {Band::PopUp, 6},
                                     .title = texts::kAboutGame,
                                     .titleY = 3.15f,
                                     .body = texts::kInfoLinksBody,
                                     .bodyY = 2.2f,
                                     .bodyWrap = 5.6f,
                                     .buttons = {{.name = "SocialBtn",
                                                  .label = texts::kInfoSocial,
                                                  .paint = Role::Secondary,
                                                  .onClick = call(&InfoLinks::OnSocialPage),
                                                  .size = sizes::kWideButton},
                                                 {.name = "MakerBtn",
                                                  .label = texts::kInfoMaker,
                                                  .paint = Role::Secondary,
                                                  .onClick = call(&InfoLinks::OnVelmora),
                                                  .size = sizes::kWideButton},
                                                 {.name = "CreditsBtn",
                                                  .label = texts::kInfoCredits,
                                                  .paint = Role::Secondary,
                                                  .onClick = call(&InfoLinks::OnImageCredits),
                                                  .size = sizes::kWideButton},
                                                 {.name = "CloseInfoBtn",
                                                  .label = texts::kClose,
                                                  .onClick = call(&InfoLinks::HideInfopanel)}},
                                     .firstButtonY = 1.0f,
                                     .buttonStep = 1.2f});
  // Can be set only now that the dialog exists; the handlers read the component when clicked, so
  // this is early enough.
  links->infoPanel = panel.dialog.root;
  return panel;
}

}  // namespace rebus::ui
