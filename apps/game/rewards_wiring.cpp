/*
 * Adds the reward screens to scenes that other code has built, and connects them to their
 * controllers with callbacks. A window is built first, its script is then held through a weak
 * reference, and buttons, back key and map links reach it through that reference, so a callback
 * that outlives its scene finds null and does nothing. The coin flight, the error log and the
 * offers' holder live for the whole run, so they are looked up before they are made, and each new
 * menu hands its own buttons to the holder. A scene without a wheel gets one when it is first
 * asked for.
 */
#include "apps/game/rewards_wiring.h"

#include <vector>

#include "box_mode/tutorial_ai_4card.h"
#include "daily/game_controller_daily_rebus.h"
#include "daily/time_weekly.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/map_controller.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_ai.h"
#include "rewards/daily_reward_window.h"
#include "rewards/fortune_links.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_tutorial.h"
#include "rewards/fortune_tutorial_overlay.h"
#include "rewards/fortune_wheel_window.h"
#include "rewards/wheel_art.h"
#include "rewards/wheel_controller_new.h"
#include "server/server_controller.h"
#include "services/banners.h"
#include "services/error_logs_displayer.h"
#include "services/push_notifications.h"
#include "services/service_ports.h"
#include "services/share_screenshot.h"
#include "services/social_service.h"
#include "shell/back_ai_general.h"
#include "shell/mode_context.h"
#include "shell/scene_ids.h"
#include "shell/ui/coin_flight.h"
#include "shell/ui/coins_award_animation.h"
#include "shell/ui/error_log_overlay.h"
#include "shell/ui/show_while.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {

using engine::GameObject;
using engine::Vec3;

// One name serves for registering the template and for the coin flight that refers to it; the two
// must stay equal.
constexpr char kFlyingCoin[] = "FlyingCoin";
constexpr char kOffersRoot[] = "AdOffers";
constexpr float kToastSeconds = 5.f;

// Texts of the menu's and the map's banners.
constexpr char kDailyReady[] = "🗓 Ребус дня ждёт вас!";
constexpr char kDailyNotReady[] = "Новый ребус дня — завтра";
constexpr char kOtherGame1[] = "🧩 Кроссворды";
constexpr char kOtherGame2[] = "🔤 Слова из слова";
constexpr char kPlay[] = "Играть";

// Looks through the persistent roots alone, so an object of the same name inside the current scene
// does not count as the run's own.
bool HasPersistent(const char* name) {
  for (GameObject* root : engine::SceneManager::PersistentRoots()) {
    if (root->name() == name) return true;
  }
  return false;
}

// Makes a new object on each call without looking for an old one; callers check first, or a reload
// would leave two of them.
GameObject* MakePersistent(const char* name) {
  GameObject* object = GameObject::Create(name);
  engine::DontDestroyOnLoad(object);
  return object;
}

// The visible coin counter of the active scene.
GameObject* CoinCounterOnScreen() {
  return engine::FindObject("CoinPanel");
}

// The run's holder of the double-win offers' buttons (the current scene's buttons are handed to it).
ActivateSpecificAdButton* Offers() {
  // The search includes inactive objects, so a switched-off holder is reused and no second one is
  // made. Callers need no check of their own.
  if (auto* offers = engine::FindObjectOfType<ActivateSpecificAdButton>(true)) return offers;
  return MakePersistent(kOffersRoot)->AddComponent<ActivateSpecificAdButton>();
}

void RegisterFlyingCoin() {
  // Makes a repeated call harmless: the template is registered once per name.
  if (engine::Templates::Has(kFlyingCoin)) return;
  engine::Templates::Register(kFlyingCoin, [](GameObject& root) {
    auto* coin = root.AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.5f));
    coin->size = {0.5f, 0.5f};
    coin->color = ui::colors::kGold;
    coin->sortingOrder = 900;  // the flight keeps its coins at least this high
    // Layer 901 is one above the coin's 900, so the star is drawn on top of its disc.
    ui::MakeLabel(&root, {.name = "Mark",
                          .text = "★",
                          .at = {0, 0.01f, -0.01f},
                          .size = 0.28f,
                          .paint = ui::colors::kPrimaryDark,
                          .layer = {ui::Band::Scene, 901}});
  });
}

// The wheel in a scene built without one (the box mode opens it through the context): made in front of
// everything, closing the box tutorial's wheel step when it shows, closed by the scene's back key.
FortuneScript* BuildWheelInActiveScene() {
  // The wheel needs a parent in the active scene, and the first root serves as one. With no roots
  // there is nothing to attach to, and the caller gets null.
  std::vector<GameObject*> roots = engine::SceneManager::SceneRoots();
  if (roots.empty()) return nullptr;
  GameObject* holder = ui::MakeGroup(roots.front(), "FortuneHolder");
  holder->SetActive(false);  // everything is wired before anything wakes
  const FortuneWheelParts wheel = BuildFortuneWheelWindow(holder);
  if (engine::SceneManager::GetActiveScene().buildIndex == scenes::kBoxMode) {
    // The returned number is the tutorial's own appearing speed, or 0 when there is no tutorial to
    // close. The search includes inactive objects, so a tutorial that is switched off is found as
    // well.
    wheel.script->closeSceneTutorial = [] {
      auto* tutorial = engine::FindObjectOfType<PictavoNewModeUserPlaymode::TutorialAI4Card>(true);
      if (tutorial == nullptr) return 0.f;
      tutorial->CloseFortuneTutorial();
      return tutorial->tutorialAppearingSpeed;
    };
  }
  // A scene without this component still gets its wheel, only without the link to the back key.
  if (auto* general = engine::FindObjectOfType<BackAIGeneral>())
    LinkFortuneToBackKey(*general, *wheel.script);
  holder->SetActive(true);
  return wheel.script;
}

// A message box over the menu's bottom that shows where the screenshot went.
void BuildShareScreenshot(GameObject* menu, GameObject* top) {
  auto* share = menu->AddComponent<ShareScreenshot>();
  const ui::Shape toast = ui::MakePanel(menu, {.name = "ShareToast",
                                               .at = {0, -4.6f, -4.f},
                                               .size = {6.8f, 1.5f},
                                               .radius = ui::sizes::kRadius,
                                               .layer = {ui::Band::Effects, 8}});
  share->pathLabel = ui::MakeLabel(toast, {.name = "Text",
                                           .at = {0, 0, -0.01f},
                                           .font = ui::Font::Small,
                                           .layer = {ui::Band::Effects, 9},
                                           .wrapWidth = 6.4f})
                         .text;
  // The toast starts hidden; a finished share is what brings it up.
  toast->SetActive(false);
  engine::Weak<GameObject> shown(toast.object);
  share->OnShared.Subscribe([shown](const std::string&) {
    GameObject* t = shown.Get();
    if (t == nullptr) return;
    // Restarts the countdown when shares follow each other. With shares at 0 and 3 seconds, the
    // first sequence would hide the toast at 5, only 2 seconds after the second message; once it
    // is killed, the toast stays until 8.
    engine::KillTweens(t);
    t->SetActive(true);
    engine::Sequence hide = engine::NewSequence();
    hide.AppendInterval(kToastSeconds);
    hide.AppendCallback([shown] {
      if (GameObject* o = shown.Get()) o->SetActive(false);
    });
    // Ties the sequence to the toast, which is how the KillTweens call above finds it on the next
    // share.
    hide.SetTarget(t);
  });
  // The button and the component are on different objects, so the click holds a weak reference and
  // does nothing once the component is gone.
  engine::Weak<ShareScreenshot> weak(share);
  ui::MakeIconButton(top, {.name = "ShareBTN",
                           .icon = "📷",
                           .at = {1.75f, 0, -0.1f},
                           .diameter = 0.85f,
                           .layer = {ui::Band::Scene, 4},
                           .onClick = [weak] {
                             if (ShareScreenshot* s = weak.Get()) s->ShareFriend();
                           }});
}

void BuildLeaderboardButton(GameObject* menu, GameObject* top) {
  auto* social = menu->AddComponent<SocialService>();
  engine::Weak<SocialService> weak(social);
  ui::MakeIconButton(top, {.name = "LeaderboardBTN",
                           .icon = "🏆",
                           .at = {0.65f, 0, -0.1f},
                           .diameter = 0.85f,
                           .paint = ui::Role::Gold,
                           .layer = {ui::Band::Scene, 4},
                           .onClick = [weak] {
                             SocialService* s = weak.Get();
                             if (s == nullptr) return;
                             // Connecting comes first and only when needed; the leaderboard is
                             // then asked for in the same click, without checking here whether the
                             // connection succeeded.
                             if (!s->Connect) s->onConnect();
                             s->onShowLeaderboard();
                           }});
}

// The menu's daily-rebus banner along the bottom: it leads to the daily rebus as the daily button does.
void BuildDailyBanner(GameObject* menu) {
  const ui::Shape banner = ui::MakePanel(menu, {.name = "DailyBanner",
                                                .at = {0, -5.75f, -1.f},
                                                .size = {6.6f, 0.9f},
                                                .paint = ui::Role::Gold,
                                                .radius = 0.45f,
                                                .layer = {ui::Band::Scene, 6},
                                                .blocksTouches = true});
  const ui::Label ready = ui::MakeLabel(banner, {.name = "ReadyText",
                                                 .text = kDailyReady,
                                                 .at = {0, 0.02f, -0.01f},
                                                 .font = ui::Font::Button,
                                                 .layer = {ui::Band::Scene, 7}});
  const ui::Label notReady = ui::MakeLabel(banner, {.name = "NotReadyText",
                                                    .text = kDailyNotReady,
                                                    .at = {0, 0.02f, -0.01f},
                                                    .font = ui::Font::Body,
                                                    .paint = ui::Role::PrimaryDark,
                                                    .layer = {ui::Band::Scene, 7}});
  // Starts from the "not ready" text, so the banner promises nothing before the script has asked
  // about the daily rebus.
  ready->SetActive(false);
  auto* script = banner->AddComponent<BannerScript>();
  script->readyText = ready.object;
  script->notReadyText = notReady.object;
  script->bannerColider = banner->GetComponent<engine::BoxCollider>();
  // Asked anew on each call, because the server client can appear, or its flag change, after the
  // menu is built. No client counts as not ready.
  script->isDailyReady = [] {
    auto* server = engine::FindObjectOfType<ServerController>();
    return server && server->isDailyRebusReady;
  };
  script->isDailyModeActive = [] { return GameControllerDailyRebus::dailyRebusIsActive; };
  // Passes the click on to the daily button instead of loading the scene itself, so whatever that
  // button checks or does applies here too. If the menu has no active "BTNDaily", the tap has no
  // effect.
  banner->AddComponent<engine::Button>()->onClick.Subscribe([] {
    if (GameObject* daily = engine::FindObject("BTNDaily")) {
      if (auto* button = daily->GetComponent<engine::Button>()) button->Click();
    }
  });
}

// The cross-promotion banner under the map's banner object (the map shows it from stage 3 on).
void BuildCrossPromotion(GameObject* adsBanner, const ModeContext& context) {
  const ui::Shape all = ui::MakePanel(adsBanner, {.name = "AllBanner",
                                                  .at = {0, -5.55f, -1.6f},
                                                  .size = {6.8f, 1.1f},
                                                  .radius = ui::sizes::kRadius,
                                                  .layer = {ui::Band::Bar, 6},
                                                  .blocksTouches = true});
  GameObject* pictures = ui::MakeGroup(all, "Bunner", {0, 0, -0.01f});
  // Both captions sit on the same spot, so they can be read only one at a time. Each name goes
  // with its own text: "PW1" with the first game, "PW2" with the second.
  for (int i = 0; i < 2; ++i) {
    ui::MakeLabel(pictures, {.name = i == 0 ? "PW1" : "PW2",
                             .text = i == 0 ? kOtherGame1 : kOtherGame2,
                             .at = {-1.2f, 0.02f, 0},
                             .font = ui::Font::Button,
                             .layer = {ui::Band::Bar, 7}});
  }
  auto* banner = adsBanner->AddComponent<BannerAI>();
  banner->AllBanner = all.object;
  banner->gameLink1 = context.settings.storeLinks.otherGame1;
  banner->gameLink2 = context.settings.storeLinks.otherGame2;
  // The script sits on the map's banner object while the visible panel is its child, so enabling
  // that object and showing the panel are separate steps.
  banner->showWhenEnabled = true;
  engine::Weak<BannerAI> weak(banner);
  ui::MakeButton(all, {.name = "PlayBtn",
                       .label = kPlay,
                       .at = {1.95f, 0, -0.02f},
                       .size = {1.7f, 0.75f},
                       .layer = {ui::Band::Bar, 7},
                       .onClick = [weak] {
                         if (BannerAI* b = weak.Get()) b->openGame();
                       }});
  ui::MakeIconButton(all, {.name = "CloseBannerBtn",
                           .icon = "✕",
                           .at = {3.25f, 0.45f, -0.03f},
                           .diameter = 0.5f,
                           .paint = ui::Role::Locked,
                           .layer = {ui::Band::Bar, 8},
                           .onClick = [weak] {
                             if (BannerAI* b = weak.Get()) b->offBanner();
                           }});
  // Hidden last, after the buttons and captions are in place; the banner script holds the panel
  // and can show it later.
  all->SetActive(false);
}

// An opened push's coins fly to the counter of whatever scene shows (the push service lives for the run).
void HookPushGrants() {
  // Runs on each menu build while the push objects stay the same, so a hook that is already set is
  // left alone. The counter is looked up when coins arrive, not now, because another scene may be
  // showing by then.
  for (auto* push : engine::FindObjectsOfType<PushNotifications>(true)) {
    if (push->grantCoins) continue;
    push->grantCoins = [](int amount) { GrantCoinsWithFlight(amount, {.counter = CoinCounterOnScreen()}); };
  }
}

}  // namespace

// A wheel that the scene already has is preferred, and one is built only when none is found. The
// result may still be null in a scene without roots, and an open wheel is not shown a second time.
void OpenFortuneWheel() {
  FortuneScript* script = engine::FindObjectOfType<FortuneScript>();
  if (script == nullptr) script = BuildWheelInActiveScene();
  if (script && !script->opened) script->Show();
}

// The wheel is built before the top bar's buttons, since its button needs the script. A menu
// without "Top" loses the wheel, leaderboard and share buttons but still gets the wheel's window,
// the daily reward and the push hook.
void AddMenuRewards(GameObject* menu, const ModeContext& context, const MenuRewardsOptions& options) {
  GameObject* top = menu->Find("Top");
  const FortuneWheelParts wheel = BuildFortuneWheelWindow(menu, {.otherCanvas = menu->Find("Modes")});
  if (auto* general = menu->GetComponent<BackAIGeneral>()) LinkFortuneToBackKey(*general, *wheel.script);
  engine::Weak<FortuneScript> script(wheel.script);
  if (top) {
    MakeFortuneWheelButton(top, {-0.5f, 0, -0.1f}, {ui::Band::Scene, 4}, [script] {
      if (FortuneScript* s = script.Get()) s->Show();
    });
    BuildLeaderboardButton(menu, top);
    BuildShareScreenshot(menu, top);
  }

  const DailyRewardParts daily = BuildDailyRewardWindow(menu);
  daily.daily->isWeeklyActive = [] { return TimeWeekly::WeeklyActive; };
  ActivateSpecificAdButton* offers = Offers();
  // The holder outlives the menu, so each menu build must replace the buttons it knows; otherwise
  // it would keep pointing at those of a menu already left.
  offers->doubleDailyChoise = daily.doubleButton.object;
  offers->dailyNTYbutton = daily.noThanksButton.object;

  if (options.dailyBanner) BuildDailyBanner(menu);
  HookPushGrants();
  (void)context;
}

// Works on a regular-mode scene that is already built, because it needs the map controller and its
// top panel. If either is missing it returns before adding anything, so the scene is never left
// half wired. The order matters: wheel, its button, the tutorial that points at that button, then
// the links that expose both to the map.
void AddMapRewards(GameObject* regularMode, const ModeContext& context) {
  GameObject* controller = regularMode->Find("Controller");
  MapController* map = controller ? controller->GetComponent<MapController>() : nullptr;
  if (map == nullptr || map->topPanel == nullptr) return;

  engine::Weak<MapController> weakMap(map);
  const FortuneWheelParts wheel =
      BuildFortuneWheelWindow(regularMode, {.otherCanvas = regularMode->Find("Center")});
  // Coins won on the wheel change the balance outside the map's own code, so the wheel is given
  // the map's update handler for its counter.
  wheel.wheel->refreshCoins = [weakMap] {
    if (MapController* m = weakMap.Get()) m->onCoinUpdate();
  };
  engine::Weak<FortuneScript> script(wheel.script);
  // The button sits where the tutorial's hand points; it shows on the map, not inside a stage.
  const ui::ButtonParts button = MakeFortuneWheelButton(
      map->topPanel, {-0.85f, 0, -0.1f}, {ui::Band::Bar, 3},
      [script] {
        if (FortuneScript* s = script.Get()) s->Show();
      },
      0.9f);
  // The condition watches two flags: the user is in the original mode's menu and no rebus is being
  // played. The button's parent is what is switched, so everything grouped under it goes along.
  ui::ShowOnlyWhile(regularMode, button->parent(), [weakMap] {
    MapController* m = weakMap.Get();
    return m && m->userInOriginalModeMenu && !MapController::RebInGame;
  });

  FortuneTutorial* tutorial = BuildFortuneTutorialOverlay(regularMode, button);
  // The tutorial knows nothing of the map controller; these two hooks let it block the top buttons
  // and free them again, so they have to be used as a pair.
  tutorial->disableTopButtons = [weakMap] {
    if (MapController* m = weakMap.Get()) m->DisableTopButtons();
  };
  tutorial->enableTopButtons = [weakMap] {
    if (MapController* m = weakMap.Get()) m->EnableTopButtons();
  };
  engine::Weak<FortuneTutorial> weakTutorial(tutorial);
  MapLinks& links = map->links;
  // Here the map controller asks about the wheel through its links, where the menu connects the
  // wheel to BackAIGeneral. A wheel that is gone counts as neither open nor moving, so the map is
  // not held up waiting for it.
  links.isFortuneOpen = [script] { return script && script->opened; };
  links.isFortuneAnimating = [script] { return script && script->beingTweened; };
  links.hideFortune = [script] {
    if (FortuneScript* s = script.Get()) s->Hide();
  };
  links.openFortuneTutorial = [weakTutorial] {
    if (FortuneTutorial* t = weakTutorial.Get()) t->OpenTutorial();
  };

  // The banner object is optional on the map; without it the rest of the rewards still work.
  if (map->ADSBanner) BuildCrossPromotion(map->ADSBanner, context);
}

// Each object has its own check, so loading the first scene again adds only what is missing and
// keeps the existing objects with their state.
void EnsureRewardsPersistentObjects() {
  if (!HasPersistent("CoinFlight")) {
    // The template comes before the component that refers to it by name, so the name can be
    // resolved as soon as the flight needs a coin.
    RegisterFlyingCoin();
    auto* flight = MakePersistent("CoinFlight")->AddComponent<Animations::CoinsAwardAnimation>();
    flight->coinTemplate = kFlyingCoin;
    flight->coinSprite = ui::DiscSprite(0.5f);  // the coin keeps the template's gold disc
  }
  if (!HasPersistent("ErrorLogs")) {
    // The ad network reports its own load failures; they are not the game's.
    ui::MakeErrorLogOverlay(MakePersistent("ErrorLogs"))->excludeWithWords = {"local ads"};
  }
  if (!HasPersistent(kOffersRoot)) Offers();
}

// Changes only the look of an existing button, not what it does. A null root, a missing button or
// a button without a sprite renderer leaves the scene as it was.
void AddBoxModeRewards(GameObject* boxMode) {
  // The box mode's wheel button wears the wheel, as in the menu and on the map.
  GameObject* button = boxMode ? engine::FindDescendant(*boxMode, "FortuneBTN") : nullptr;
  auto* sprite = button ? button->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite) return;
  sprite->sprite = WheelIconSprite();
  // The renderer's colour tints the sprite, so the button's former colour has to give way to white
  // for the wheel to show its own colours.
  sprite->color = engine::Color::White();
  if (GameObject* icon = button->Find("Icon")) icon->SetActive(false);
}

}  // namespace rebus
