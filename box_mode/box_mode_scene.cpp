/*
 * Assembles the box-mode scene in code and returns its root. The parts are collected in one shared
 * BoxSceneParts: the views come first, then the settings, the top bar and the logic components,
 * then the windows that need those components. WireBoxScene comes last and receives the whole set.
 * The order matters, because several steps read pointers that earlier ones have filled in.
 */
#include "box_mode/box_mode_scene.h"

#include <memory>

#include "box_mode/box_download_progress.h"
#include "box_mode/box_list_previews.h"
#include "box_mode/box_mode_back_key.h"
#include "box_mode/box_scene_parts.h"
#include "box_mode/box_spawner.h"
#include "box_mode/box_to_load.h"
#include "box_mode/complete_level.h"
#include "box_mode/download_boxes.h"
#include "box_mode/download_levels.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/level_to_load.h"
#include "box_mode/save_to_disk.h"
#include "box_mode/send_answer.h"
#include "box_mode/tutorial_ai_4card.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "server/login_user.h"
#include "services/ads_port.h"
#include "services/banners.h"
#include "shell/back_ai_general.h"
#include "shell/buttons.h"
#include "shell/loading_transition.h"
#include "shell/mode_context.h"
#include "shell/mode_selector.h"
#include "shell/settings_wiring.h"
#include "shell/ui/coins_award_animation.h"
#include "shell/ui/settings_panel.h"
#include "shell/ui/widgets.h"

namespace rebus {
namespace {

namespace box = PictavoNewModeUserPlaymode;
using engine::GameObject;

// The settings panel of the box mode (the shell's), with its reset dialog and the shared back-key rules.
void BuildSettings(GameObject* root, Buttons*& buttons) {
  // Handed back through the reference, because the top bar's settings button calls the same
  // Buttons.
  buttons = root->AddComponent<Buttons>();
  BuildShellSettings(root, buttons, root->AddComponent<BackAIGeneral>(), -16.f);
}

// The top bar: back (in a box) or back to the menu (on the list), the fortune wheel when the game has
// one, the coins and the settings button.
void BuildTopBar(box::BoxSceneParts& s, Buttons* buttons) {
  // Without a wheel in the context no button is made and s.fortuneButton is not assigned here.
  const bool fortune = static_cast<bool>(s.context->openFortuneWheel);
  s.top = ui::MakeTopBar(
      s.root,
      {.at = {0, 5.75f, -2},
       .bar = true,
       .addLeft =
           [&s, fortune](GameObject* bar) {
             // Shares its place with the menu button below, so only one of the two should be
             // shown. It starts hidden because the scene opens on the list, where the menu button
             // belongs.
             s.backButton = ui::MakeIconButton(
                 bar, {.name = "BackBTN", .icon = "<", .at = {-3.0f, 0, -0.1f}, .layer = {ui::Band::Bar, 2}});
             s.backButton->SetActive(false);
             s.menuButton = ui::MakeIconButton(bar, {.name = "BackToMainMenuBTN",
                                                     .icon = "⌂",
                                                     .at = {-3.0f, 0, -0.1f},
                                                     .paint = ui::Role::Primary,
                                                     .layer = {ui::Band::Bar, 2}});
             if (fortune)
               s.fortuneButton = ui::MakeIconButton(bar, {.name = "FortuneBTN",
                                                          .icon = "✪",
                                                          .at = {-1.85f, 0, -0.1f},
                                                          .paint = ui::Role::Gold,
                                                          .layer = {ui::Band::Bar, 2}});
           },
       .coinsAt = {0.75f, 0, -0.1f},
       .settingsAt = {3.0f, 0, -0.1f},
       .onSettings = [buttons] { buttons->OnSettingsPressed(); }});
}

// The box mode's components, on one object made after the account's (enabling the catalogue starts the
// login at once).
void BuildLogic(box::BoxSceneParts& s) {
  // Only creates the components and stores them in s; the pointers between them, such as
  // BoxListPreviews::downloadBoxes, are not set here.
  GameObject* logic = GameObject::Create("Logic", s.root);
  s.downloadBoxes = logic->AddComponent<box::DownloadBoxes>();
  s.downloadLevels = logic->AddComponent<box::DownloadLevels>();
  s.saveToDisk = logic->AddComponent<box::SaveToDisk>();
  s.boxToLoad = logic->AddComponent<box::BoxToLoad>();
  s.spawner = logic->AddComponent<box::BoxSpawner>();
  s.updateBoxes = logic->AddComponent<box::UpdateBoxes>();
  s.views = logic->AddComponent<box::GameStateChanger>();
  s.levelToLoad = logic->AddComponent<box::LevelToLoad>();
  s.sendAnswer = logic->AddComponent<box::SendAnswer>();
  s.completeLevel = logic->AddComponent<box::CompleteLevel>();
  s.unlockBox = logic->AddComponent<box::UnlockBox>();
  s.tutorial = logic->AddComponent<box::TutorialAI4Card>();
  s.listPreviews = logic->AddComponent<box::BoxListPreviews>();
  s.bannerEnabler = logic->AddComponent<BannerEnabler>();
}

}  // namespace

GameObject* BuildBoxModeScene(const ModeContext& context) {
  // The templates are registered before any part of the scene is built, so entries, thumbnails,
  // pages and cards can be made by name from then on.
  box::RegisterBoxTemplate();
  box::RegisterLevelTemplates();
  ui::RegisterSoundButtonSprites();

  // Shared, so that the wiring can keep the parts beyond this function. The reference s is valid
  // only as long as some owner of parts remains.
  auto parts = std::make_shared<box::BoxSceneParts>();
  box::BoxSceneParts& s = *parts;
  // Only the address is kept, so the caller's context must live as long as the parts use it.
  s.context = &context;
  s.root = ui::MakeSceneFrame({.root = "BoxMode"});
  // A database that already exists is reused, so the player's progress is not split between two. A
  // new one is made under the scene's root and belongs to the scene.
  s.db = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  if (!s.db) s.db = GameObject::Create("PlayerDatabase", s.root)->AddComponent<NewModePlayerDatabase>();
  s.login = GameObject::Create("LoginUser", s.root)->AddComponent<LoginUser>();
  // The host has to be set before BuildLogic, because enabling the catalogue there starts the
  // login.
  s.login->host = context.settings.boxHost;
  // Returns the download progress and fills s.gameState through the reference.
  s.progress = box::BuildGameStates(s.root, s.gameState);

  s.list = box::BuildBoxList(s.root);
  s.boxView = box::BuildBoxView(s.root);
  s.levelView = box::BuildLevelView(s.root);
  // Painted clear, so it stays invisible even when switched on; it starts switched off.
  const ui::Shape blocker = ui::MakeBackdrop(s.root, {.name = "InputBlocker",
                                                      .at = {0, 0, -10.9f},
                                                      .paint = ui::Role::Clear,
                                                      .layer = {ui::Band::Backdrop, 1}});
  blocker->SetActive(false);
  s.inputBlocker = blocker;

  // BuildSettings fills this in, so it must come before BuildTopBar, whose settings callback
  // copies the pointer. In the other order the callback would hold null.
  Buttons* buttons = nullptr;
  BuildSettings(s.root, buttons);
  BuildTopBar(s, buttons);
  BuildLogic(s);

  // The price of the third hint is read from LevelToLoad, and the calls below take UnlockBox and
  // TutorialAI4Card by reference, so all of this has to follow BuildLogic.
  s.hint = box::BuildBoxHintWindow(s.root, context.settings.prices.PriceWord,
                                   context.settings.prices.PriceLetter, s.levelToLoad->hint3Price);
  s.complete = box::BuildBoxLevelComplete(s.root);
  box::BuildUnlockWindows(s.root, *s.unlockBox);
  s.fortune = box::BuildTutorialOverlays(s.root, *s.tutorial);

  s.selector = s.root->AddComponent<ModeSelector>();
  s.selector->loadingTransition = MakeLoadingTransition(s.root, context.transitionTime);
  // A local copy lets the callback capture the pointer itself instead of a reference to s.
  // Selector and panel both live under the scene's root.
  ModeSelector* selector = s.selector;
  s.connectionLost = box::BuildConnectionLost(s.root, [selector] { selector->GoBackToMainMenu(); });

  // The bottom banner is loaded (and kept hidden) once the box mode starts; the box shows it.
  context.Ads().LoadBanner(400, 60, BannerPosition::Bottom);
  context.Ads().HideBanner();
  // The script sits on the parent and points weakly to the child "Banner", which the scene tree
  // owns. Switching the parent off hides both.
  GameObject* lowBanner = GameObject::Create("LowBanner", s.root);
  lowBanner->AddComponent<LowBannerADSScript>()->banner =
      engine::Weak<GameObject>(GameObject::Create("Banner", lowBanner));
  lowBanner->SetActive(false);
  s.lowBanner = lowBanner;

  GameObject* flight = ui::MakeGroup(s.root, "CoinFlight", {0, 0, -18.f});
  s.coinFlight = flight->AddComponent<Animations::CoinsAwardAnimation>();

  // Only added here; its pointers and callbacks are still empty, and OnBackKey skips the ones that
  // are not set.
  s.backKey = s.root->AddComponent<box::BoxModeBackKey>();
  // Must stay last, since by now every part has been made. The local share of parts ends with this
  // function, so whatever needs them later must hold its own.
  box::WireBoxScene(parts);
  return s.root;
}

}  // namespace rebus
