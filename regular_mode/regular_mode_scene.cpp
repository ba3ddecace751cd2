#include "regular_mode/regular_mode_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/back_ai_orig_mode.h"
#include "regular_mode/level_play_objects.h"
#include "regular_mode/level_play_objects_find.h"
#include "regular_mode/level_switcher.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/map_rules.h"
#include "regular_mode/map_stage_box.h"
#include "regular_mode/map_stage_count.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/open_pictavo_script.h"
#include "regular_mode/rate_window.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/settings_panel.h"
#include "regular_mode/stage_displayer.h"
#include "regular_mode/stage_image.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "regular_mode/write_read_data.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "shell/content_dir.h"
#include "shell/ui_style.h"

namespace rebus {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTopBarY = 5.75f;
constexpr float kMarksY = -3.3f;
constexpr float kStagesScale = 7.2f / 4.f;

void Place(GameObject* object, Vec3 position) {
  object->transform().SetLocalPosition(position);
}

void RegisterSharedAssets() {
  ui::RegisterTintedSprite("_0006_S_on", ui::DiscSprite(ui::sizes::kIconButton), ui::colors::kSecondary);
  ui::RegisterTintedSprite("_0005_S_off", ui::DiscSprite(ui::sizes::kIconButton), ui::colors::kLocked);
  const std::string disc = ui::DiscSprite(1.f);
  ui::RegisterTintedSprite("mark_unlocked_small", disc, ui::colors::kSuccess);
  ui::RegisterTintedSprite("mark_unlocked_large", disc, ui::colors::kSuccess);
  ui::RegisterTintedSprite("mark_locked_small", disc, ui::colors::kPanelRim);
  ui::RegisterTintedSprite("mark_locked_large", disc, ui::colors::kPrimary);
  if (!engine::Templates::Has("InfoWin")) {
    engine::Templates::Register("InfoWin", [](GameObject& root) {
      // Drawn above the settings backdrop and the stage column it opens over.
      constexpr int kOrder = 80;
      ui::MakePanel(&root, "Panel", {6.2f, 7.f}, ui::colors::kPanel, ui::sizes::kWindowRadius, kOrder);
      auto* title =
          ui::MakeLabel(&root, "Title", "Об игре", ui::fonts::kHeading, ui::colors::kText, kOrder + 1);
      Place(title, {0, 2.8f, -0.05f});
      auto* body = ui::MakeLabel(&root, "Body",
                                 "Разгадывайте ребусы: каждая картинка прячет одно слово.\n"
                                 "Собирайте монеты и открывайте новые коробки.",
                                 ui::fonts::kBody, ui::colors::kText, kOrder + 1);
      body->GetComponent<engine::TextMesh>()->wrapWidth = 5.4f;
      Place(body, {0, 1.2f, -0.05f});
      auto* others = ui::MakeLabel(&root, "OtherGames", "Другие наши игры", ui::fonts::kBody,
                                   ui::colors::kText, kOrder + 1);
      Place(others, {0, -0.7f, -0.05f});
      Place(ui::MakeButton(&root, "OtherGame1BTN", "Ещё ребусы", {4.4f, 0.9f}, ui::colors::kSecondary, {},
                           kOrder + 2),
            {0, -1.7f, -0.1f});
      Place(ui::MakeButton(&root, "OtherGame2BTN", "Слова и буквы", {4.4f, 0.9f}, ui::colors::kSecondary, {},
                           kOrder + 2),
            {0, -2.8f, -0.1f});
    });
  }
  if (!engine::Templates::Has("CFXM_Firework")) {
    engine::Templates::Register("CFXM_Firework", [](GameObject& root) {
      static constexpr engine::Color kSparks[] = {ui::colors::kGold, ui::colors::kPrimary,
                                                  ui::colors::kSecondary, ui::colors::kSuccess,
                                                  ui::colors::kDanger};
      for (int i = 0; i < 10; ++i) {
        auto* spark = engine::GameObject::Create("Spark", &root);
        auto* sprite = spark->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.25f));
        sprite->size = {0.25f, 0.25f};
        sprite->color = kSparks[i % 5];
        sprite->sortingOrder = 40;
        const float angle = 6.2831853f * i / 10.f;
        engine::DoLocalMove(spark->transform(), {1.4f * std::cos(angle), 1.4f * std::sin(angle), 0}, 0.8f);
        engine::DoFade(*sprite, 0.f, 0.8f);
      }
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
  auto* marks = GameObject::Create("Marks", root);
  Place(marks, {0, kMarksY, 0});
  auto* row = GameObject::Create("Row", marks);
  for (int i = 0; i < 9; ++i) {
    auto* mark = GameObject::Create("Mark_" + std::to_string(i + 1), row);
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>("mark_locked_small");
    sprite->size = {1, 1};
    sprite->sortingOrder = 20;
    mark->AddComponent<StageImage>();
    mark->transform().SetLocalScale({StageDisplayer::kNormalSize, StageDisplayer::kNormalSize, 1});
    Place(mark, {(i - 4) * 0.55f, 0, 0});
  }
  row->transform().SetLocalScale({0, 0, 1});
  row->SetActive(false);
  auto* displayer = marks->AddComponent<StageDisplayer>();
  displayer->container = row;
  displayer->unlockedSmall = "mark_unlocked_small";
  displayer->unlockedLarge = "mark_unlocked_large";
  displayer->lockedSmall = "mark_locked_small";
  displayer->lockedLarge = "mark_locked_large";
  displayer->currentStage = [] {
    return NewGameManager::instance ? NewGameManager::instance->CurrentStage : 0;
  };
  auto* switcher = marks->AddComponent<LevelSwitcher>();
  switcher->displayer = displayer;
  return displayer;
}

GameObject* BuildLockWindow(GameObject* root, MapController* map) {
  auto* window = GameObject::Create("LockStWindow", root);
  Place(window, {0, 0, -12});
  auto* script = window->AddComponent<OpenPictavoScript>();
  script->mapController = map;
  ui::MakePanel(window, "Panel", {6.2f, 6.4f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 60);
  Place(ui::MakeLabel(window, "Title", "Коробка закрыта", ui::fonts::kHeading, ui::colors::kText, 61),
        {0, 2.5f, -0.05f});
  auto* text = ui::MakeLabel(window, "Text", "Посмотрите 4 видео, чтобы открыть следующую коробку",
                             ui::fonts::kBody, ui::colors::kText, 61);
  text->GetComponent<engine::TextMesh>()->wrapWidth = 5.2f;
  Place(text, {0, 1.35f, -0.05f});
  for (int i = 0; i < 3; ++i) {
    auto* slot = ui::MakePanel(window, "Slot_" + std::to_string(i + 1), {0.7f, 0.7f}, ui::colors::kPanelRim,
                               0.35f, 61);
    Place(slot, {(i - 1) * 1.0f, 0.2f, -0.05f});
    auto* check = ui::MakePanel(window, "Check_" + std::to_string(i + 1), {0.56f, 0.56f},
                                ui::colors::kSuccess, 0.28f, 62);
    Place(check, {(i - 1) * 1.0f, 0.2f, -0.1f});
    check->SetActive(false);
    script->checkImages.push_back(check);
  }
  script->buttonWatch = ui::MakeButton(
      window, "WatchBtn", "Смотреть видео", ui::sizes::kWideButton, ui::colors::kPrimary,
      [script] { script->ShowAdsForUnlocking(); }, 63);
  Place(script->buttonWatch, {0, -1.2f, -0.1f});
  script->buttonBack = ui::MakeButton(
      window, "BackBtn", "Назад", ui::sizes::kButton, ui::colors::kSecondary, [script] { script->HidePop(); },
      63);
  Place(script->buttonBack, {0, -2.4f, -0.1f});
  // Covers the whole window body, so no half-hidden text or button peeks out around it.
  constexpr engine::Vec2 kNoAdsSize{5.8f, 6.0f};
  auto* noAds = ui::MakePanel(window, "NoADS", kNoAdsSize, ui::colors::kCream, ui::sizes::kWindowRadius, 66);
  Place(noAds, {0, 0, -0.3f});
  noAds->AddComponent<engine::BoxCollider>(Vec3(kNoAdsSize.x, kNoAdsSize.y, 0.2f));
  Place(ui::MakeLabel(noAds, "Text", "Видео пока нет.\nПопробуйте позже.", ui::fonts::kBody,
                      ui::colors::kText, 67),
        {0, 0.7f, -0.05f});
  Place(ui::MakeButton(
            noAds, "OkBtn", "Хорошо", ui::sizes::kButton, ui::colors::kPrimary,
            [script] { script->HideNoADS(); }, 68),
        {0, -0.8f, -0.1f});
  noAds->SetActive(false);
  script->NoADSObject = noAds;
  window->transform().SetLocalScale({0, 0, 1});
  window->SetActive(false);
  return window;
}

GameObject* BuildTopBar(GameObject* root, MapController* map) {
  auto* top = GameObject::Create("Top", root);
  Place(top, {0, kTopBarY, -2});
  auto* bar = ui::MakeFlat(top, "TopBG", {7.2f, 1.3f}, ui::colors::kCream, 10);
  map->topBG = bar->GetComponent<engine::SpriteRenderer>();
  map->topPanel = top;
  auto* topLeft = GameObject::Create("TopLeft", top);
  Place(topLeft, {-3.0f, 0, -0.1f});
  map->backButton = ui::MakeIconButton(
      topLeft, "BackBTN", "<", ui::sizes::kIconButton, ui::colors::kSecondary, [map] { map->OnBackBtn(); },
      12);
  map->backButton->SetActive(false);
  // Shown with the information window, so it sits in front of the settings backdrop like the window.
  map->infoBackButton = ui::MakeIconButton(
      topLeft, "BackInfoBTN", "<", ui::sizes::kIconButton, ui::colors::kSecondary,
      [map] { map->onCloseInfo(); }, 84);
  Place(map->infoBackButton, {0, 0, -14.f});
  map->infoBackButton->SetActive(false);
  map->buttonBackToMenu =
      ui::MakeIconButton(top, "BackToMainMenuBTN", "⌂", ui::sizes::kIconButton, ui::colors::kPrimary, {}, 12);
  Place(map->buttonBackToMenu, {-1.9f, 0, -0.1f});
  auto* coins = ui::MakeCoinCounter(top, "CoinPanel", "CoinTxt", {2.2f, 0.8f}, 12);
  Place(coins, {0.9f, 0, -0.1f});
  map->coinPanelText = coins->Find("CoinTxt")->GetComponent<engine::TextMesh>();
  auto* settings = ui::MakeIconButton(
      top, "SettingsBTN", "☰", ui::sizes::kIconButton, ui::colors::kSecondary, [map] { map->onSetting(); },
      12);
  Place(settings, {3.0f, 0, -0.1f});
  return top;
}

// Wires the map and the level manager to each other where the level builder left a link unset.
void WireLevelPlay(MapController* map, GameObject* root, const RegularModeSceneOptions& options) {
  auto* gm = root->GetComponentInChildren<NewGameManager>(true);
  if (!gm) return;
  gm->MaxStages = map->MaxStages;
  MapLinks& m = map->links;
  m.setBusy = [gm](bool busy) { gm->boxIsBeingOpened = busy; };
  m.isBusy = [gm] { return gm->boxIsBeingOpened; };
  m.setCurrentStage = [gm](int stage) { gm->CurrentStage = stage; };
  m.loadLevels = [](int stage) {
    if (WriteReadData::instance) WriteReadData::instance->LoadLevels(stage);
  };
  m.resetMistakes = [gm] { gm->MistakesArr.fill(0); };
  m.isFirstTutorialOpen = [gm] { return gm->isTutorial || static_cast<bool>(gm->spawnedTutorial); };
  m.openFirstTutorial = [gm] { gm->onShowTutorial(); };
  m.sendBackStage = [gm](bool unlock) {
    if (RebusMoveAI* view = gm->stageView.Get()) view->onBackStage(unlock);
  };
  m.isStripSliding = [gm] {
    RebusMoveAI* view = gm->stageView.Get();
    return view && (view->levelMoving || view->SlidingIsOn);
  };
  m.isHintWindowOpen = [gm] {
    return gm->hintWindow && gm->hintWindow->activeInHierarchy() &&
           gm->hintWindow->transform().localScale().x != 0;
  };
  m.closeHintWindow = [gm] { gm->onBackHint(); };
  m.isHintTutorialOpen = [gm] { return gm->hintTutorial && gm->hintTutorial->tutorialOpened; };
  m.hintWindow = [gm] { return gm->hintWindow; };
  LevelPlayLinks& l = gm->links;
  if (!l.onBack) l.onBack = [map](bool unlock) { map->onBack(unlock); };
  if (!l.onCoinUpdate) l.onCoinUpdate = [map] { map->onCoinUpdate(); };
  if (!l.levelLoaded) l.levelLoaded = [map] { map->LevelLoaded(); };
  if (!l.offCoinPanel) l.offCoinPanel = [map] { map->offCoinPanel(); };
  if (!l.setRebInGame) l.setRebInGame = [](bool open) { MapController::RebInGame = open; };
  if (!l.showMoreBoxesSign) {
    l.showMoreBoxesSign = [map] {
      if (map->boxComingSoon) map->boxComingSoon->transform().SetLocalScale(Vec3::One());
    };
  }
  if (!l.levelOpenedEvent) l.levelOpenedEvent = [map] { return &map->OnLevelOpened; };
  StageDisplayer* marks = map->stageDisplayer;
  if (marks) {
    if (!l.openMarks) l.openMarks = [marks](int place) { marks->OpenMarks(place); };
    if (!l.closeMarks) l.closeMarks = [marks] { marks->CloseMarks(); };
    if (!l.enableMarks) l.enableMarks = [marks](bool on) { marks->EnableContainer(on); };
    if (!l.moveToMark) l.moveToMark = [marks](int place) { marks->MoveToMark(place); };
    if (!l.markClickedEvent) {
      auto* switcher = marks->GetComponent<LevelSwitcher>();
      l.markClickedEvent = [switcher]() -> engine::Event<int, float>* {
        return switcher ? &switcher->OnMarkClicked : nullptr;
      };
    }
  }
  // Ads, analytics and top buttons go through the map's links, read when called (wireLinks may set them).
  if (AdsPort* ads = options.ads) {
    if (!l.interstitialReady) l.interstitialReady = [ads] { return ads->IsInterstitialReady(); };
    if (!l.showInterstitial) l.showInterstitial = [ads] { ads->ShowInterstitial("BetweenRebus"); };
    if (!l.loadInterstitial) l.loadInterstitial = [ads] { ads->LoadInterstitial(); };
    if (!l.rewardedAvailable) l.rewardedAvailable = [ads] { return ads->IsRewardedVideoAvailable(); };
    if (!l.showRewarded)
      l.showRewarded = [ads](const std::string& placement) { ads->ShowRewardedVideo(placement); };
    if (!l.showBanner) l.showBanner = [ads] { ads->DisplayBanner(); };
    if (!l.hideBanner) l.hideBanner = [ads] { ads->HideBanner(); };
  }
  if (AdRewardEvents* events = options.adEvents; events && !l.doubleLevelCompleteEvent) {
    l.doubleLevelCompleteEvent = [events] { return &events->OnDoubleLVLCompleteReceived; };
  }
  if (!l.logEvent && options.logEvent) l.logEvent = options.logEvent;
  if (!l.enableTopButtons) {
    l.enableTopButtons = [map](bool on) {
      CallLink(on ? map->links.enableTopButtons : map->links.disableTopButtons);
    };
  }
  if (!l.sendToAudio)
    l.sendToAudio = [map](const std::string& message) { CallLink(map->links.sendToAudio, message); };
  if (!l.enableTouch) l.enableTouch = [](bool on) { engine::Engine::Get().input().SetTouchEnabled(on); };
  if (!l.backToMenuButtons) {
    l.backToMenuButtons = [map](bool shown) {
      if (map->buttonBackToMenu) map->buttonBackToMenu->SetActive(shown);
    };
  }
  if (!l.backToGridButton) {
    l.backToGridButton = [map](bool shown, bool interactable) {
      if (!map->backButton) return;
      map->backButton->SetActive(shown);
      if (auto* b = map->backButton->GetComponent<engine::Button>()) b->interactable = interactable;
    };
  }
  if (!l.showTopButtonGroups) {
    // The top-left group (back buttons, back to the menu) and the top-right one (settings); showing puts
    // back what was shown before hiding.
    GameObject* top = map->topPanel;
    std::vector<GameObject*> groups;
    if (top) {
      for (const char* name : {"TopLeft", "BackToMainMenuBTN", "SettingsBTN"}) {
        if (GameObject* group = top->Find(name)) groups.push_back(group);
      }
    }
    auto hidden = std::make_shared<std::vector<GameObject*>>();
    l.showTopButtonGroups = [groups, hidden](bool shown) {
      if (!shown) {
        for (GameObject* group : groups) {
          if (!group->activeSelf()) continue;
          group->SetActive(false);
          hidden->push_back(group);
        }
        return;
      }
      for (GameObject* group : *hidden) group->SetActive(true);
      hidden->clear();
    };
  }
  if (!l.showSettingsPanel) {
    // Back to the panel a tutorial replay was opened from; a panel still parked above the screen stays
    // hidden, so it neither shows over the top bar nor swallows taps there.
    l.showSettingsPanel = [map] {
      if (map->settingPanel && map->SettingsOpen()) map->settingPanel->SetActive(true);
    };
  }
  if (!l.showSettingsBackdrop) {
    l.showSettingsBackdrop = [map](bool shown) {
      if (map->settingsBackground) map->settingsBackground->gameObject().SetActive(shown);
    };
  }
}

}  // namespace

GameObject* BuildRegularModeScene(engine::Engine& engine, const RegularModeSceneOptions& options) {
  (void)engine;
  RegisterSharedAssets();
  const std::string contentDir = options.contentDir.empty() ? FindContentDir() : options.contentDir;
  const int maxStages = options.maxStages > 0 ? options.maxStages : LoadMaxStages(contentDir);

  GameObject* root = GameObject::Create("RegularMode");
  auto* cameraObject = GameObject::Create("Main Camera", root);
  Place(cameraObject, {0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->background = ui::colors::kSky;

  auto* backgrounds = GameObject::Create("Backgrounds", root);
  Place(backgrounds, {0, 0, 20});
  auto* menuBG = ui::MakeFlat(backgrounds, "MenuBG", {9.f, 14.f}, ui::colors::kSky, -100);
  auto* gameBG = ui::MakeFlat(backgrounds, "GameBack_2", {9.f, 14.f}, ui::colors::kCream, -99);
  Place(gameBG, {0, 0, -0.1f});
  gameBG->SetActive(false);

  auto* controller = GameObject::Create("Controller", root);
  auto* map = controller->AddComponent<MapController>();
  map->otherGameLinks[0] = options.otherGameLinks[0];
  map->otherGameLinks[1] = options.otherGameLinks[1];
  controller->AddComponent<BackAIOrigMode>()->mapController = map;
  map->MaxStages = maxStages;
  map->menuBG = menuBG;
  map->GameBG = gameBG;

  // The stage column.
  auto* center = GameObject::Create("Center", root);
  StageColumn column = BuildStageColumn(center, maxStages, [map](int n) { map->onButtonStage(n); });
  map->Stages = column.stages;
  map->stageBtns = column.buttons;
  map->_levelScroll = column.scroll;
  map->boxComingSoon = column.comingSoon;
  // Where the column starts: at the stage to focus on (the map's start scrolls to the top only for 2 or
  // less).
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    const int focus = prefs->GetInt("lastBoxToFocusOn");
    if (focus > 2 && column.scroll) {
      column.scroll->SetNormalizedPosition(StageScrollValue(focus, static_cast<int>(column.stages.size())));
    }
  }

  // The stage view's coordinates assume a screen 4 units wide: one rebus per screen width.
  auto* stages = GameObject::Create("Stages", root);
  Place(stages, {0, 0, -1});
  stages->transform().SetLocalScale({kStagesScale, kStagesScale, 1});
  map->stagesRoot = stages;

  BuildTopBar(root, map);
  auto* mask = ui::MakeFlat(root, "Mask", {7.2f, 0.6f}, ui::colors::kSky, 15);
  Place(mask, {0, -6.15f, -1.5f});
  map->maskObject = mask;
  auto* corner =
      ui::MakePanel(root, "LeftCornerMask", {1.2f, 1.2f}, ui::colors::kSky.WithAlpha(0.f), 0.6f, 5);
  Place(corner, {-3.6f, -5.8f, -1.5f});
  map->leftCornerMask = corner;
  auto* banner = GameObject::Create("ADSBanner", root);
  banner->SetActive(false);
  map->ADSBanner = banner;
  map->bannerPanel = GameObject::Create("BannerPanel", root);

  map->stageDisplayer = BuildMarksRow(root);

  // Backdrops and windows, nearest last.
  auto* backForHint = ui::MakeBackdrop(root, "BackForHint");
  Place(backForHint, {0, 0, -11});
  backForHint->SetActive(false);
  map->backForHint = backForHint;
  auto* dark = ui::MakeBackdrop(root, "BackForDailyChoise");
  Place(dark, {0, 0, -11});
  dark->SetActive(false);
  map->darkBackground = dark->GetComponent<engine::SpriteRenderer>();
  map->lockWindow = BuildLockWindow(root, map)->GetComponent<OpenPictavoScript>();
  map->rateWindow = BuildRateWindow(root, map);
  BuildSettingsPanel(root, map);
  auto* obj1 = GameObject::Create("Obj1", root);
  Place(obj1, {0, 0, -8});
  map->infoParent = obj1;
  for (const char* name : {"BackForBonus", "BonusCoinWin", "NonCompVideoWin", "LoadTime", "BackForLoad"}) {
    GameObject::Create(name, root)->SetActive(false);
  }

  // Ads and analytics.
  MapLinks& links = map->links;
  if (AdsPort* ads = options.ads) {
    links.rewardedAvailable = [ads] { return ads->IsRewardedVideoAvailable(); };
    links.showRewarded = [ads](const std::string& placement) { ads->ShowRewardedVideo(placement); };
    links.interstitialReady = [ads] { return ads->IsInterstitialReady(); };
    links.showInterstitial = [ads](const std::string& placement) { ads->ShowInterstitial(placement); };
    links.showBanner = [ads](bool shown) { shown ? ads->DisplayBanner() : ads->HideBanner(); };
    links.openLink = [ads](const std::string& url) { ads->OpenLink(url); };
    links.rateMe = [ads, url = options.storeLink, log = options.logEvent] {
      ads->OpenLink(url);
      if (log) log("Rate Us pressed");
    };
  }
  if (AdRewardEvents* events = options.adEvents) {
    links.freeCoinsRewardEvent = [events] { return &events->OnFreeCoinsRewardReceived; };
    links.unlockRewardEvent = [events] { return &events->OnWatchedAdToUnlockBox; };
  }
  if (options.logEvent) links.logEvent = options.logEvent;
  // The top bar's buttons (the shell's top-buttons controller may take these links over through wireLinks).
  std::vector<GameObject*> topButtons = {map->backButton, map->buttonBackToMenu,
                                         FindBelow(root, "SettingsBTN")};
  auto setButton = [](GameObject* button, bool on) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->interactable = on;
  };
  links.disableTopButtons = [topButtons, setButton] {
    for (GameObject* button : topButtons) setButton(button, false);
  };
  links.enableTopButtons = [topButtons, setButton, map] {
    for (GameObject* button : topButtons) {
      if (!button) continue;
      if (!map->userInOriginalModeMenu && button->name() == "BackToMainMenuBTN") continue;
      setButton(button, true);
      button->SetActive(!(map->userInOriginalModeMenu && button->name() == "BackBTN"));
    }
  };
  links.enableAllTopButtons = [topButtons, setButton] {
    for (GameObject* button : topButtons) {
      if (!button) continue;
      setButton(button, true);
      button->SetActive(true);
    }
  };
  // The server client and the time service (persistent objects of the loading scene, when they exist).
  links.setUserOnMenu = [](bool onMenu) { ServerController::isUserOnMenu = onMenu; };
  links.refreshDailyAvailability = [] {
    if (auto* server = engine::FindObjectOfType<ServerController>()) server->getRebusAvailability();
  };
  links.requestServerTime = [] {
    if (GetTime::instanse) GetTime::instanse->onGetTimeNew();
  };

  BuildLevelPlayObjects(root, options.prices);
  WireLevelPlay(map, root, options);
  if (options.wireLinks) options.wireLinks(links);
  return root;
}

}  // namespace rebus
