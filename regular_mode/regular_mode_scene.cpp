/*
 * Builds the whole object tree of the regular mode, from the stage map and top bar to the windows,
 * settings and level play, and connects the parts. Builders create objects and store the handles
 * in the map controller; WireScene then gives the map and the level-play manager callbacks into
 * each other, so that neither has to search for the other. The order matters: sprites are
 * registered before objects name them, and the marks, top bar and settings exist before the wiring
 * reads their pointers. Much of the scene starts closed, either inactive or scaled to zero, and is
 * opened later through those callbacks.
 */
#include "regular_mode/regular_mode_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs_keys.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/back_ai_orig_mode.h"
#include "regular_mode/level_play_objects.h"
#include "regular_mode/level_switcher.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/map_rules.h"
#include "regular_mode/map_stage_box.h"
#include "regular_mode/map_stage_count.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/open_pictavo_script.h"
#include "regular_mode/rate_window.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/regular_texts.h"
#include "regular_mode/stage_displayer.h"
#include "regular_mode/stage_image.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "regular_mode/write_read_data.h"
#include "shell/info_window.h"
#include "shell/loading_transition.h"
#include "shell/mode_context.h"
#include "shell/mode_selector.h"
#include "shell/top_buttons_controller.h"
#include "shell/ui/coins_award_animation.h"
#include "shell/ui/dialog.h"
#include "shell/ui/scene_frame.h"
#include "shell/ui/settings_panel.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTopBarY = 5.75f;
constexpr float kMarksY = -3.3f;
// Comes to 1.8, which stretches 4 stage units over 7.2 world units. It is the inverse of
// kStageUnit in the templates, so a text size multiplied by that factor there regains its world
// size here.
constexpr float kStagesScale = 7.2f / 4.f;

using ui::Place;
namespace t = regular_texts;

void RegisterSharedAssets() {
  ui::RegisterSoundButtonSprites();
  // One disc serves the four marks, which differ here by tint alone. The two unlocked sprites even
  // share their colour, while a locked mark goes from the rim colour to the primary one when
  // large.
  const std::string disc = ui::DiscSprite(1.f);
  ui::RegisterTintedSprite("mark_unlocked_small", disc, ui::colors::kSuccess);
  ui::RegisterTintedSprite("mark_unlocked_large", disc, ui::colors::kSuccess);
  ui::RegisterTintedSprite("mark_locked_small", disc, ui::colors::kPanelRim);
  ui::RegisterTintedSprite("mark_locked_large", disc, ui::colors::kPrimary);
  RegisterInfoWindowTemplate();
  // An already registered firework is kept, so building this scene again does not register it
  // twice.
  if (!engine::Templates::Has("CFXM_Firework")) {
    engine::Templates::Register("CFXM_Firework", [](GameObject& root) {
      // Static, so the builder can read the colours without capturing them; ten sparks go through
      // the five colours twice.
      static constexpr engine::Color kSparks[] = {ui::colors::kGold, ui::colors::kPrimary,
                                                  ui::colors::kSecondary, ui::colors::kSuccess,
                                                  ui::colors::kDanger};
      for (int i = 0; i < 10; ++i) {
        auto* spark = engine::GameObject::Create("Spark", &root);
        auto* sprite = spark->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.25f));
        sprite->size = {0.25f, 0.25f};
        sprite->color = kSparks[i % 5];
        sprite->sortingOrder = ui::OrderOf({ui::Band::Overlay});
        // Steps of 36 degrees: spark 0 flies to (1.4, 0) and spark 5 to about (-1.4, 0).
        const float angle = 6.2831853f * i / 10.f;
        engine::DoLocalMove(spark->transform(), {1.4f * std::cos(angle), 1.4f * std::sin(angle), 0}, 0.8f);
        engine::DoFade(*sprite, 0.f, 0.8f);
      }
      // Removes the whole effect after 1 s, once the 0.8 s flight and fade are over. The root is
      // the sequence's target as well as the object destroyed at its end.
      engine::Sequence s = engine::NewSequence();
      s.SetTarget(&root);
      s.AppendInterval(1.f);
      GameObject* self = &root;
      s.AppendCallback([self] { engine::Destroy(self); });
    });
  }
}

// The row of nine marks under the rebus strip.
StageDisplayer* BuildMarksRow(GameObject* root) {
  auto* marks = ui::MakeGroup(root, "Marks", {0, kMarksY, 0});
  auto* row = ui::MakeGroup(marks, "Row");
  for (int i = 0; i < 9; ++i) {
    auto* mark = GameObject::Create("Mark_" + std::to_string(i + 1), row);
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>("mark_locked_small");
    sprite->size = {1, 1};
    sprite->sortingOrder = ui::OrderOf({ui::Band::Grid});
    mark->AddComponent<StageImage>();
    mark->transform().SetLocalScale({StageDisplayer::kNormalSize, StageDisplayer::kNormalSize, 1});
    // Centred on the fifth mark: the row runs from -2.2 to 2.2 in steps of 0.55.
    Place(mark, {(i - 4) * 0.55f, 0, 0});
  }
  // The row starts closed twice over, scaled to zero and inactive, so opening it takes both
  // activation and a scale change.
  row->transform().SetLocalScale({0, 0, 1});
  row->SetActive(false);
  // The displayer sits on the parent and not on the row, so switching the row off leaves the
  // object that has to reopen it active.
  auto* displayer = marks->AddComponent<StageDisplayer>();
  displayer->container = row;
  displayer->unlockedSmall = "mark_unlocked_small";
  displayer->unlockedLarge = "mark_unlocked_large";
  displayer->lockedSmall = "mark_locked_small";
  displayer->lockedLarge = "mark_locked_large";
  // The manager is looked up at each call because it is built after this row; until it exists, the
  // stage reads as 0.
  displayer->currentStage = [] {
    return NewGameManager::instance ? NewGameManager::instance->CurrentStage : 0;
  };
  // Must stay on the same object as the displayer: WireScene gets the switcher by asking the
  // displayer for its sibling component.
  auto* switcher = marks->AddComponent<LevelSwitcher>();
  switcher->displayer = displayer;
  return displayer;
}

GameObject* BuildLockWindow(GameObject* root, MapController* map) {
  const ui::DialogParts window = ui::MakeDialog(root, {.name = "LockStWindow",
                                                       .position = Vec3(0, 0, -12),
                                                       .size = {6.2f, 6.4f},
                                                       .layer = {ui::Band::Window},
                                                       .panelOnRoot = false,
                                                       .title = " ",
                                                       .titleY = 2.5f,
                                                       .bodyY = 1.3f,
                                                       .bodyWrap = 5.4f,
                                                       .blocksTouches = false,
                                                       .onBack = [map] { map->CloseBackLockPopUp(); }});
  // The script drives the window, so it receives the labels, checks and buttons as they are made.
  // The button callbacks hold its raw pointer, which works because the buttons live inside the
  // window that carries it.
  auto* script = window.root->AddComponent<OpenPictavoScript>();
  script->mapController = map;
  script->title = window.title.text;
  script->text = window.body.text;
  // One slot per video; the fourth video opens the stage.
  for (int i = 0; i < 4; ++i) {
    // Centres four slots around zero, at -1.5, -0.5, 0.5 and 1.5.
    const float x = (i - 1.5f) * 1.0f;
    ui::MakePanel(window, {.name = "Slot_" + std::to_string(i + 1),
                           .at = {x, -0.05f, -0.05f},
                           .size = {0.7f, 0.7f},
                           .paint = ui::Role::Rim,
                           .radius = 0.35f,
                           .layer = {ui::Band::Window, 1}});
    // A smaller disc over the slot, leaving a rim of 0.07. The checks are stored in slot order, so
    // checkImages[0] belongs to "Slot_1".
    GameObject* check = ui::MakePanel(window, {.name = "Check_" + std::to_string(i + 1),
                                               .at = {x, -0.05f, -0.1f},
                                               .size = {0.56f, 0.56f},
                                               .paint = ui::Role::Success,
                                               .radius = 0.28f,
                                               .layer = {ui::Band::Window, 2}});
    check->SetActive(false);
    script->checkImages.push_back(check);
  }
  script->buttonWatch = ui::MakeButton(window, {.name = "WatchBtn",
                                                .label = t::kWatchVideo,
                                                .at = {0, -1.2f, -0.1f},
                                                .size = ui::sizes::kWideButton,
                                                .layer = {ui::Band::Window, 3},
                                                .onClick = [script] { script->ShowAdsForUnlocking(); }});
  script->buttonBack = ui::MakeButton(window, {.name = "BackBtn",
                                               .label = t::kBack,
                                               .at = {0, -2.4f, -0.1f},
                                               .paint = ui::Role::Secondary,
                                               .layer = {ui::Band::Window, 3},
                                               .onClick = [script] { script->HidePop(); }});
  // Covers the whole window body, so no half-hidden text or button peeks out around it.
  const ui::DialogParts noAds = ui::MakeDialog(
      window, {.name = "NoADS",
               .position = Vec3(0, 0, -0.3f),
               .size = {5.8f, 6.0f},
               .paint = ui::Role::Cream,
               .layer = {ui::Band::Window, 6},
               .body = t::kNoVideo,
               .bodyY = 0.7f,
               .buttons = {{.name = "OkBtn", .label = t::kOk, .onClick = [script] { script->HideNoADS(); }}},
               .firstButtonY = -0.8f});
  // The notice's order 6 lies above the window's buttons at 3, so it covers them while it shows.
  script->NoADSObject = noAds;
  // The window starts closed by scale, without being switched off here; opening it means scaling
  // it up.
  window.root->transform().SetLocalScale({0, 0, 1});
  return window;
}

GameObject* BuildTopBar(GameObject* root, MapController* map) {
  const ui::TopBar top = ui::MakeTopBar(
      root, {.at = {0, kTopBarY, -2},
             .bar = true,
             .addLeft =
                 [map](GameObject* bar) {
                   // WireScene finds this group and the menu button by name under the top bar, so
                   // renaming either one here means changing the list there too.
                   GameObject* topLeft = ui::MakeGroup(bar, "TopLeft", {-3.0f, 0, -0.1f});
                   map->backButton = ui::MakeIconButton(topLeft, {.name = "BackBTN",
                                                                  .icon = "<",
                                                                  .layer = {ui::Band::Bar, 2},
                                                                  .onClick = [map] { map->OnBackBtn(); }});
                   // The map is shown first, so the back button waits hidden. The menu button
                   // below gets no click handler yet; BuildRegularModeScene subscribes one once
                   // the mode selector exists.
                   map->backButton->SetActive(false);
                   // In the back button's place: the map shows one, a stage the other.
                   map->buttonBackToMenu = ui::MakeIconButton(bar, {.name = "BackToMainMenuBTN",
                                                                    .icon = "⌂",
                                                                    .at = {-3.0f, 0, -0.1f},
                                                                    .paint = ui::Role::Primary,
                                                                    .layer = {ui::Band::Bar, 2}});
                 },
             .coinsAt = {0.9f, 0, -0.1f},  // the fortune wheel button sits left of it
             .settingsAt = {3.0f, 0, -0.1f},
             .onSettings = [map] { map->onSetting(); }});
  // The map keeps separate handles because they are used apart: the sprite is what fadeTopBar
  // tints, the panel is searched for button groups, and the coin parts are shared with the
  // level-play manager.
  map->topBG = top.bar.sprite;
  map->topPanel = top;
  map->coinPanelText = top.coins.amount;
  map->coinPanel = top.coins;
  return top;
}

// The settings panel (the kit's) and the map's information panel about the weekly pencil.
void BuildSettings(GameObject* root, MapController* map) {
  // The parked height comes from the map, so the panel is built at the same height the map treats
  // as closed.
  const ui::SettingsPanelParts parts =
      ui::MakeSettingsPanel(root, {.depth = -13.f,
                                   .parkedY = map->settingsParkedY,
                                   .onSound = [map] { map->onSound(); },
                                   .onInfo = [map] { map->onInfo(); },
                                   .onTutorial = [map] { map->onTutorial(); },
                                   .onReset = [map] { map->onReset(); },
                                   .onClose = [map] { map->offSetting(); },
                                   .onConfirmReset = [map] { map->onConfirmReset(); },
                                   .onCancelReset = [map] { map->onCancelReset(); }});
  // Backdrop and panel are kept apart because level play shows them through two separate links.
  map->settingsBackground = parts.backdrop.sprite;
  map->settingPanel = parts.panel;
  map->SoundSprite = parts.soundIcon;
  map->tutorButton = parts.tutor;
  map->resetWindow = parts.resetDialog;
  // Parented to the settings' centre, so its position is relative to that and not to the scene
  // root.
  const ui::DialogParts pensil = ui::MakeDialog(
      parts.center,
      {.name = "InfoPensil",
       .position = Vec3(0, 0, -1.f),
       .size = {6.f, 4.f},
       .layer = {ui::Band::Dialog, 6},
       .body = t::kPencilInfo,
       .bodyY = 0.7f,
       .buttons = {{.name = "OkBtn", .label = t::kUnderstood, .onClick = [map] { map->offInfoPensil(); }}},
       .firstButtonY = -1.0f,
       .blocksTouches = false});
  map->infoPensil = pensil;
}

// The map and level play, wired to each other once.
void WireScene(MapController* map, NewGameManager* gm) {
  // The callbacks hold raw pointers to the other side, so the map and the manager have to live
  // equally long; both belong to this scene.
  MapLinks& m = map->links;
  // Both links use the manager's single flag, so the map and level play block each other's input
  // through one shared state.
  m.setBusy = [gm](bool busy) { gm->boxIsBeingOpened = busy; };
  m.isBusy = [gm] { return gm->boxIsBeingOpened; };
  m.setCurrentStage = [gm](int stage) { gm->CurrentStage = stage; };
  // The store is looked up at call time; without one the request is dropped.
  m.loadLevels = [](int stage) {
    if (WriteReadData::instance) WriteReadData::instance->LoadLevels(stage);
  };
  m.resetMistakes = [gm] { gm->MistakesArr.fill(0); };
  // Counts as open from the moment the manager sets its flag, even if the tutorial object has not
  // been spawned, and for as long as that object exists.
  m.isFirstTutorialOpen = [gm] { return gm->isTutorial || static_cast<bool>(gm->spawnedTutorial); };
  m.openFirstTutorial = [gm] { gm->onShowTutorial(); };
  m.backOnLevelComplete = [gm] { return gm->BackOnLevelComplete(); };
  // Goes through the button's own click, so closing by the back key runs the same handlers as a
  // tap. If the tutorial is gone or its button is still hidden, nothing happens.
  m.closeFirstTutorial = [gm] {
    engine::GameObject* tutorial = gm->spawnedTutorial.Get();
    engine::GameObject* close = tutorial ? tutorial->Find("BackTutBtn") : nullptr;
    if (close && close->activeInHierarchy()) {
      if (auto* button = close->GetComponent<engine::Button>()) button->Click();
    }
  };
  // The view is held weakly because it is created and destroyed with a stage; without one the
  // message is ignored.
  m.sendBackStage = [gm](bool unlock) {
    if (RebusMoveAI* view = gm->stageView.Get()) view->onBackStage(unlock);
  };
  // Either flag means that the strip is moving; with no stage view the answer is false.
  m.isStripSliding = [gm] {
    RebusMoveAI* view = gm->stageView.Get();
    return view && (view->levelMoving || view->SlidingIsOn);
  };
  // Being active is not enough, since a window can be closed by scaling it to zero; the x scale
  // decides.
  m.isHintWindowOpen = [gm] {
    return gm->hintWindow && gm->hintWindow->activeInHierarchy() &&
           gm->hintWindow->transform().localScale().x != 0;
  };
  m.closeHintWindow = [gm] { gm->onBackHint(); };
  m.isHintTutorialOpen = [gm] { return gm->hintTutorial && gm->hintTutorial->tutorialOpened; };
  m.hintWindow = [gm] { return gm->hintWindow; };

  LevelPlayLinks& l = gm->links;
  l.onBack = [map](bool unlock) { map->onBack(unlock); };
  l.onCoinUpdate = [map] { map->onCoinUpdate(); };
  l.levelLoaded = [map] { map->LevelLoaded(); };
  l.offCoinPanel = [map] { map->offCoinPanel(); };
  // The flag is a static member of the map controller, so this link captures nothing.
  l.setRebInGame = [](bool open) { MapController::RebInGame = open; };
  // The sign is optional. It is revealed by scale, not by activation.
  l.showMoreBoxesSign = [map] {
    if (map->boxComingSoon) map->boxComingSoon->transform().SetLocalScale(Vec3::One());
  };
  l.fadeTopBar = [map] {
    if (map->topBG)
      engine::DoColor(*map->topBG, map->topBGTransparentColor, 0.5f).SetTarget(&map->topBG->gameObject());
  };
  // Hands out the event's address so that the manager can subscribe and unsubscribe by itself; the
  // address stays valid while the map exists.
  l.levelOpenedEvent = [map] { return &map->OnLevelOpened; };
  // Read once, here, and copied into the links below. The marks row must therefore be stored in
  // the map before the wiring, and replacing it later would not reach these callbacks.
  StageDisplayer* marks = map->stageDisplayer;
  l.openMarks = [marks](int place) { marks->OpenMarks(place); };
  l.closeMarks = [marks] { marks->CloseMarks(); };
  l.enableMarks = [marks](bool on) { marks->EnableContainer(on); };
  l.moveToMark = [marks](int place) { marks->MoveToMark(place); };
  auto* switcher = marks->GetComponent<LevelSwitcher>();
  l.markClickedEvent = [switcher] { return &switcher->OnMarkClicked; };
  l.enableTopButtons = [map](bool on) { on ? map->EnableTopButtons() : map->DisableTopButtons(); };
  l.backToMenuButtons = [map](bool shown) { map->buttonBackToMenu->SetActive(shown); };
  // Visibility and interactivity are set separately, so the button can stay in view while taps are
  // refused, for example during a slide.
  l.backToGridButton = [map](bool shown, bool interactable) {
    map->backButton->SetActive(shown);
    ui::SetInteractable(map->backButton, interactable);
  };
  // The top-left group (back buttons, back to the menu) and the top-right one (settings); showing puts
  // back what was shown before hiding.
  std::vector<GameObject*> groups;
  // Resolved once by name, so the top bar must be complete by now and contain these three objects;
  // the callback below uses the pointers as they are.
  for (const char* name : {"TopLeft", "BackToMainMenuBTN", "SettingsBTN"})
    groups.push_back(map->topPanel->Find(name));
  // Shared ownership keeps one list for the callback and its copies, so a copy that shows the
  // groups knows what another one hid.
  auto hidden = std::make_shared<std::vector<GameObject*>>();
  l.showTopButtonGroups = [groups, hidden](bool shown) {
    if (!shown) {
      for (GameObject* group : groups) {
        // Skips groups that are already off, so that showing does not reveal them. With the menu
        // button hidden in a stage, hiding records "TopLeft" and "SettingsBTN", and showing brings
        // back those two. A second hide in a row finds nothing left to record.
        if (!group->activeSelf()) continue;
        group->SetActive(false);
        hidden->push_back(group);
      }
      return;
    }
    for (GameObject* group : *hidden) group->SetActive(true);
    // Emptied after restoring, so another show without a hide in between changes nothing.
    hidden->clear();
  };
  // Back to the panel a tutorial replay was opened from; a panel still parked above the screen stays
  // hidden, so it neither shows over the top bar nor swallows taps there.
  l.showSettingsPanel = [map] {
    if (map->SettingsOpen()) map->settingPanel->SetActive(true);
  };
  l.showSettingsBackdrop = [map](bool shown) { map->settingsBackground->gameObject().SetActive(shown); };
}

}  // namespace

GameObject* BuildRegularModeScene(const ModeContext& context, const RegularModeOptions& options) {
  // Comes first because the objects built below refer to these sprites by name.
  RegisterSharedAssets();
  // A positive option overrides the content's own stage count; zero or less means reading it from
  // the content directory.
  const int maxStages = options.maxStages > 0 ? options.maxStages : LoadMaxStages(context.ContentDir());

  GameObject* root = ui::MakeSceneFrame({.root = "RegularMode", .background = false});
  auto* backgrounds = ui::MakeGroup(root, "Backgrounds", {0, 0, 20});
  GameObject* menuBG = ui::MakeFlat(backgrounds, {.name = "MenuBG"});
  GameObject* gameBG = ui::MakeFlat(backgrounds, {.name = "GameBack_2",
                                                  .at = {0, 0, -0.1f},
                                                  .paint = ui::Role::Cream,
                                                  .layer = {ui::Band::Background, 1}});
  // The map's background is the one seen first; the game background lies just in front of it and
  // would cover it if it were active.
  gameBG->SetActive(false);

  auto* controller = GameObject::Create("Controller", root);
  auto* map = controller->AddComponent<MapController>();
  // Stores the address, not a copy, so the caller's context has to outlive the scene.
  map->context = &context;
  map->otherGameLinks[0] = context.settings.storeLinks.otherGame1;
  map->otherGameLinks[1] = context.settings.storeLinks.otherGame2;
  controller->AddComponent<BackAIOrigMode>()->mapController = map;
  map->MaxStages = maxStages;
  map->menuBG = menuBG;
  map->GameBG = gameBG;

  // The stage column.
  auto* center = GameObject::Create("Center", root);
  // A stage button passes its stage number to the map. The handles are copied into the map below
  // because its fields address the scroll area, stages and buttons separately.
  StageColumn column = BuildStageColumn(center, maxStages, [map](int n) { map->onButtonStage(n); });
  map->stageColumn = column;
  map->Stages = column.stages;
  map->stageBtns = column.buttons;
  map->_levelScroll = column.scroll;
  map->boxComingSoon = column.comingSoon;
  // Where the column starts: at the stage to focus on (the map's start scrolls to the top only for 2 or
  // less).
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    const int focus = prefs->GetInt(keys::kLastBoxToFocusOn);
    if (focus > 2 && column.scroll) {
      column.scroll->SetNormalizedPosition(StageScrollValue(focus, static_cast<int>(column.stages.size())));
    }
  }

  // The stage view's coordinates assume a screen 4 units wide: one rebus per screen width.
  auto* stages = ui::MakeGroup(root, "Stages", {0, 0, -1});
  // Only x and y are stretched; with z left at 1, depths inside the stage view remain in world
  // units.
  stages->transform().SetLocalScale({kStagesScale, kStagesScale, 1});
  map->stagesRoot = stages;

  GameObject* top = BuildTopBar(root, map);
  // The column fades out at the screen's bottom edge instead of ending on a hard line.
  map->maskObject = ui::MakeGroup(root, "Mask", {0, -6.0f, -1.5f});
  auto* fade = map->maskObject->AddComponent<engine::SpriteRenderer>(ui::FadeSprite());
  // As wide as the 7.2 screen and centred on y = -6, so the fade covers -6.4 to -5.6.
  fade->size = {7.2f, 0.8f};
  fade->color = ui::ColorOf(ui::Role::Sky);
  fade->sortingOrder = ui::OrderOf({ui::Band::Bar, 5});
  // Starts fully transparent in the sky colour, so it can be faded in without changing its hue.
  map->leftCornerMask = ui::MakePanel(root, {.name = "LeftCornerMask",
                                             .at = {-3.6f, -5.8f, -1.5f},
                                             .size = {1.2f, 1.2f},
                                             .paint = ui::ColorOf(ui::Role::Sky).WithAlpha(0.f),
                                             .radius = 0.6f,
                                             .layer = {ui::Band::Scene, 5}});
  auto* banner = GameObject::Create("ADSBanner", root);
  banner->SetActive(false);
  map->ADSBanner = banner;
  map->bannerPanel = GameObject::Create("BannerPanel", root);

  // Has to be set before WireScene, which copies this pointer into the level-play links.
  map->stageDisplayer = BuildMarksRow(root);

  // Backdrops and windows, nearest last.
  map->backForHint = ui::MakeBackdrop(root, {.name = "BackForHint", .at = {0, 0, -11}});
  map->backForHint->SetActive(false);
  const ui::Shape dark = ui::MakeBackdrop(root, {.name = "BackForDailyChoise", .at = {0, 0, -11}});
  dark.object->SetActive(false);
  map->darkBackground = dark.sprite;
  map->lockWindow = BuildLockWindow(root, map)->GetComponent<OpenPictavoScript>();
  map->rateWindow = BuildRateWindow(root, map);
  BuildSettings(root, map);
  // Also handed to level play below as the parent for its tutorial, so it must exist by then.
  map->infoParent = ui::MakeGroup(root, "Obj1", {0, 0, -8});
  // Plain named objects, created empty and switched off.
  for (const char* name : {"BackForBonus", "BonusCoinWin", "NonCompVideoWin", "LoadTime", "BackForLoad"}) {
    GameObject::Create(name, root)->SetActive(false);
  }

  // Level play shares the dark backdrop and the game background with the map and does not create
  // its own, which is why both are built earlier.
  NewGameManager* gm = BuildLevelPlayObjects(root, context,
                                             {.stages = stages,
                                              .gameBackground = gameBG,
                                              .backdrop = dark.object,
                                              .tutorialParent = map->infoParent,
                                              .maxStages = maxStages});
  // Paid coins fly to the top bar's counter.
  auto* flight =
      ui::MakeGroup(root, "CoinFlight", {0, 0, -18})->AddComponent<Animations::CoinsAwardAnimation>();
  // One animation and one counter serve both sides, so coins paid by the map or by level play land
  // on the same number. Its depth of -18 keeps the flight in front of the windows.
  flight->coinSprite = ui::RegisterTintedSprite("regular_coin", ui::DiscSprite(0.45f), ui::colors::kGold);
  map->coinFlight = flight;
  gm->coinFlight = flight;
  gm->coinCounter = map->coinPanel;
  gm->coinCounterLabel = map->coinPanelText;
  // Runs once the manager, marks, top bar and settings panel exist, because it reads some of their
  // pointers immediately.
  WireScene(map, gm);

  // Back to the main menu through the transition: the top bar's button and the back key on the map.
  auto* selector = root->AddComponent<ModeSelector>();
  // The length of the transition comes from the context, so the caller decides it.
  selector->loadingTransition = MakeLoadingTransition(root, context.transitionTime);
  map->buttonBackToMenu->GetComponent<engine::Button>()->onClick.Subscribe(
      [selector] { selector->GoBackToMainMenu(); });
  auto* topButtons = top->AddComponent<TopButtonsController>();
  // Asks for inactive buttons as well, since the back button is still hidden at this point and
  // would otherwise be missing from the list.
  for (engine::Button* button : top->GetComponentsInChildren<engine::Button>(true)) {
    topButtons->buttons.push_back(&button->gameObject());
  }
  // Read at each call, so the top buttons follow the map's current state and not the one at build
  // time.
  topButtons->userOnStageMap = [map] { return map->userInOriginalModeMenu; };
  map->topButtons = topButtons;
  // Runs last, so an extension finds the finished and wired scene under the root and can add to it
  // or alter it.
  if (options.extend) options.extend(root);
  return root;
}

}  // namespace rebus
