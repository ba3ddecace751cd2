/*
 * Builds the regular mode's play objects in code and wires them to one NewGameManager.
 * BuildLevelPlayObjects creates the manager first, gives it its context and prices, then hands it
 * to a series of builders; each makes its widgets under the given parent and stores in the manager
 * the pointers it works with. Clicks travel the other way: the handlers that need the manager look
 * it up through its static instance when pressed, so they hold no pointer to it. The order
 * matters, because builders read manager fields that must be filled in before they run.
 */
#include "regular_mode/level_play_objects.h"

#include "core/content_files.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "platform/records.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/hand_on_level_complete.h"
#include "regular_mode/hint_activator.h"
#include "regular_mode/hint_window.h"
#include "regular_mode/keyboard_checker.h"
#include "regular_mode/map_stage_count.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/not_enough_money.h"
#include "regular_mode/rebus_templates.h"
#include "regular_mode/regular_texts.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "regular_mode/write_read_data.h"
#include "services/ads_port.h"
#include "shell/mode_context.h"
#include "shell/ui/dialog.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {

using engine::GameObject;
using engine::Vec3;

// Read at the moment of a click; the result may be null, so each handler below tests it before
// use.
NewGameManager* Manager() {
  return NewGameManager::instance;
}

namespace t = regular_texts;

// The hint window with its three hint buttons, the video button and the close button.
void BuildHintWindow(GameObject* parent, NewGameManager& manager) {
  // Wraps a member function as a click handler. The inner lambda captures just the member pointer
  // and finds the manager when it runs, so the handler stays valid after this function returns and
  // does nothing without a manager.
  auto call = [](void (NewGameManager::*handler)()) {
    return [handler] {
      if (NewGameManager* m = Manager()) (m->*handler)();
    };
  };
  // The order of the hints fixes the indexes used in the loop below and in HintWindow: 0 is the
  // whole word, 1 the first letter, 2 the brain hint. Reordering them here alone would give a
  // button another hint's look.
  const ui::HintWindowParts parts = ui::MakeHintWindow(
      parent,
      {.title = t::kHintsTitle,
       .hints = {{"WordBtn", t::kHintWord, manager.PriceWord, call(&NewGameManager::onShowWord)},
                 {"LetterBtn", t::kHintLetter, manager.PriceLetter, call(&NewGameManager::onShowFirstLetter)},
                 {"BrainBtn", t::kHintBrain, kBrainHintPrice, call(&NewGameManager::ShowBrainHint)}},
       .videoLabel = t::kVideoForCoins,
       .onVideo = call(&NewGameManager::onShowVideo),
       .onClose = call(&NewGameManager::onBackHint),
       .freeLabel = t::kFree});
  GameObject* window = parts.window;
  auto* look = window->AddComponent<HintWindow>();
  auto* activator = window->AddComponent<HintActivator>();
  for (size_t i = 0; i < parts.hints.size(); ++i) {
    const ui::HintButtonParts& hint = parts.hints[i];
    look->buttons[i] = {hint.price, hint.coin, hint.free};
    // The whole-word button has no HintActivator entry, so index 0 stops after its price look; 1
    // goes to firstLetter and 2 to whatsDrawn.
    if (i == 0) continue;
    HintActivator::HintButton& button = i == 1 ? activator->firstLetter : activator->whatsDrawn;
    button.button = hint.button.button;
    button.sprites = hint.button.object->GetComponentsInChildren<engine::SpriteRenderer>(true);
    button.texts = hint.button.object->GetComponentsInChildren<engine::TextMesh>(true);
  }
  // Enabling this button turns its price back on, so a free look has to be set with SetHint3Status
  // after the button is enabled, not before.
  parts.hints[2].button.object->AddComponent<HintButtonScript>()->priceObject = parts.hints[2].price;
  manager.hintWindow = window;
  manager.hintWindowScript = look;
  manager.hintActivator = activator;
}

void BuildBrainHint(GameObject* parent, NewGameManager& manager, const std::string& contentDir) {
  GameObject* panel = ui::MakePanel(parent, {.name = "BrainHint",
                                             .at = {0.f, -4.8f, -10.f},
                                             .size = {6.4f, 1.4f},
                                             .radius = ui::sizes::kRadius,
                                             .layer = {ui::Band::Overlay}});
  GameObject* intro =
      ui::MakeLabel(panel, {.name = "TutorialText", .text = t::kBrainIntro, .layer = {ui::Band::Overlay, 1}});
  GameObject* text =
      ui::MakeLabel(panel, {.name = "HintText", .layer = {ui::Band::Overlay, 1}, .wrapWidth = 5.8f});
  text->SetActive(false);
  intro->SetActive(false);
  // The panel is switched off before BrainHint is attached, so the component's pointers and answer
  // list are filled in while it is still hidden.
  panel->SetActive(false);
  auto* brain = panel->AddComponent<BrainHint>();
  brain->tutorialText = intro;
  brain->hintText = text->GetComponent<engine::TextMesh>();
  if (auto json = platform::ParseJson(ReadTextFile(contentDir + "/RebusHints.json"))) {
    if (json->is_object() && json->contains("RebusHints") && (*json)["RebusHints"].is_array()) {
      // An entry that is not a string becomes an empty text instead of being skipped, so later
      // hints keep their positions: "a", 5, "c" is stored as "a", "", "c".
      for (const auto& hint : (*json)["RebusHints"])
        brain->answerList.push_back(hint.is_string() ? hint.get<std::string>() : "");
    }
  }
  panel->SetActive(false);
  manager.brainHint = brain;
}

// How each rebus reads, in level-index order (element n − 1 belongs to level index n).
std::vector<std::string> LoadRebusReadings(const std::string& contentDir) {
  std::vector<std::string> readings;
  const std::optional<platform::Json> json =
      platform::ParseJson(ReadTextFile(contentDir + "/RebusReadings.json"));
  if (!json || !json->is_object() || !json->contains("RebusReadings") ||
      !(*json)["RebusReadings"].is_array()) {
    platform::Logf("no rebus readings in {}", contentDir);
    return readings;
  }
  // Keeps one element per entry, because dropping a non-string one would shift each later reading
  // to the wrong level: element 4 has to stay the reading of level index 5.
  for (const auto& reading : (*json)["RebusReadings"])
    readings.push_back(reading.is_string() ? reading.get<std::string>() : "");
  return readings;
}

void BuildNotEnoughMoney(GameObject* parent, NewGameManager& manager) {
  // Opens over the hint window: cream on its lighter body, covering all three hint buttons.
  NotEnoughMoney* popUp = nullptr;
  const ui::DialogParts panel = ui::MakeDialog(parent, {.name = "NotEnoughMoney",
                                                        .position = engine::Vec3(0.f, 0.2f, -14.f),
                                                        .size = {6.4f, 4.4f},
                                                        .paint = ui::Role::Cream,
                                                        .layer = {ui::Band::PopUp},
                                                        .title = t::kNotEnoughMoneyTitle,
                                                        .titleY = 1.45f,
                                                        .bodyY = 0.35f,
                                                        .bodyWrap = 5.2f,
                                                        .buttons = {{.name = "OkBtn", .label = t::kOk}},
                                                        .firstButtonY = -1.0f,
                                                        .textDepth = 0.f,
                                                        .buttonDepth = 0.f,
                                                        .blocksTouches = false});
  // The component lives on the dialog's own root, so it can be attached only once the dialog
  // exists; the OkBtn handler is therefore subscribed below and not given in the button
  // definition.
  popUp = panel.root->AddComponent<NotEnoughMoney>();
  popUp->text = panel.body.text;
  popUp->notEnoughMoneyText.assign(std::begin(t::kNotEnoughMoney), std::end(t::kNotEnoughMoney));
  // The handler keeps a weak reference, so a press after the pop-up is destroyed does nothing,
  // where a raw pointer would dangle.
  engine::Weak<NotEnoughMoney> weak(popUp);
  panel.buttons[0].button->onClick.Subscribe([weak] {
    if (NotEnoughMoney* p = weak.Get()) p->ClosePopUp();
  });
  manager.notEnoughMoney = popUp;
}

// The hint window's video button with no video to show says so over the window.
void BuildNoVideo(GameObject* parent, NewGameManager& manager) {
  const ui::DialogParts panel =
      ui::MakeDialog(parent, {.name = "NoVideoWin",
                              .position = engine::Vec3(0.f, 0.2f, -14.f),
                              .size = {5.8f, 3.6f},
                              .paint = ui::Role::Cream,
                              .layer = {ui::Band::PopUp},
                              .body = t::kNoVideo,
                              .bodyY = 0.6f,
                              .buttons = {{.name = "OkBtn", .label = t::kOk, .closes = true}},
                              .firstButtonY = -0.9f,
                              .textDepth = 0.f,
                              .buttonDepth = 0.f});
  manager.noVideoWindow = panel.dialog;
}

void BuildHintTutorial(GameObject* parent, NewGameManager& manager) {
  // Backdrop, text and hand are hidden one by one and not through this holder, so
  // TutorialHintOrigMode, which sits on the holder, is not switched off with them.
  GameObject* holder = ui::MakeGroup(parent, "HintTutorial");
  const ui::Shape shade =
      ui::MakeBackdrop(holder, {.name = "TutorialBackdrop", .layer = {ui::Band::Tutorial}});
  shade.object->SetActive(false);
  // Below the marks row, in the clear dimmed area, wrapped so it keeps off the screen edges; drawn above
  // the highlighted parts the tutorial lifts over its backdrop.
  GameObject* text = ui::MakeLabel(holder, {.name = "TutorialText",
                                            .text = t::kHintTutorial,
                                            .at = {0.f, -4.4f, -19.f},
                                            .font = ui::Font::Heading,
                                            .paint = ui::Role::TextLight,
                                            .layer = {ui::Band::Tutorial, 101},
                                            .wrapWidth = 5.6f});
  text->SetActive(false);
  GameObject* hand = ui::MakeLabel(holder, {.name = "Hand",
                                            .text = "☝",
                                            .at = {-3.2f, -2.6f, -19.f},
                                            .size = 0.9f,
                                            .paint = ui::Role::TextLight,
                                            .layer = {ui::Band::Tutorial, 102}});
  hand->SetActive(false);
  auto* tutorial = holder->AddComponent<TutorialHintOrigMode>();
  tutorial->backdrop = shade.sprite;
  tutorial->tutorialText = text;
  tutorial->hand = hand;
  tutorial->playerDB = manager.playerDB;
  manager.hintTutorial = tutorial;
}

void BuildLevelComplete(GameObject* parent, NewGameManager& manager) {
  // The offer buttons share their height, size, layer and font. The first two stand side by side:
  // centred at -1.4 and 1.4 with a width of 2.6, they span -2.7 to -0.1 and 0.1 to 2.7, which
  // leaves a gap of 0.2. NextBtn is centred at 0 and spans -1.3 to 1.3, overlapping both, so it
  // has to be shown in their place and not beside them.
  auto offer = [](const char* name, const char* label, ui::Role role, float x,
                  std::function<void()> onClick) {
    return ui::ButtonDef{.name = name,
                         .label = label,
                         .at = {x, -2.75f, 0.f},
                         .size = {2.6f, 0.9f},
                         .paint = role,
                         .layer = {ui::Band::Window, 6},
                         .onClick = std::move(onClick),
                         .fontSize = ui::SizeOf(ui::Font::Body)};
  };
  auto closeWithoutVideo = [] {
    if (NewGameManager* m = Manager()) m->LevelCompleteNTY();
  };
  const ui::LevelCompleteFrame frame = ui::MakeLevelCompleteFrame(
      parent, {.parkedY = manager.levelCompleteParkedY,
               .congRest = manager.lCongTxtRest,
               .coinRest = manager.coinLineRest,

               // The offer buttons of the window, used while no rewarded-ad button set is wired.
               .offers = {offer("DoubleBtn", t::kDoubleForVideo, ui::Role::Secondary, -1.4f,
                                [] {
                                  NewGameManager* m = Manager();
                                  // A press with no video ready ends here, before the event is
                                  // logged, so the event counts only presses that go on to request
                                  // a video.
                                  if (!m || !m->Context().Ads().IsRewardedVideoAvailable()) return;
                                  m->Context().LogEvent("User_watched_rewarded_ad_for_Level_Complete");
                                  m->Context().Ads().ShowRewardedVideo("DoubleWinLevelComplete");
                                }),
                          offer("NoThanksBtn", t::kNoThanks, ui::Role::Locked, 1.4f, closeWithoutVideo),
                          offer("NextBtn", t::kNext, ui::Role::Primary, 0.f, closeWithoutVideo)},
               .size = {6.2f, 7.2f},
               .answerLines = true});
  manager.levelComplete = frame.window;
  manager.lcAnim = frame.glow;
  manager.likeS = frame.like;
  manager.krone = frame.crown;
  manager.lCongTxt = frame.cong;
  manager.LScoreTxt = frame.score.text;
  manager.answerTxt = frame.answer.text;
  manager.readingTxt = frame.reading.text;
  manager.noteTxt = frame.note.text;
  manager.coinLC = frame.coins;
  manager.CoinTxt = frame.coins.amount;
  manager.lBackSH = frame.shade;

  // The indexes follow the offers list above: 0 is double, 1 no thanks, 2 next. The references are
  // weak because the links are stored in the manager and may be called after the buttons are gone.
  engine::Weak<GameObject> d(frame.offers[0]), n(frame.offers[1]), x(frame.offers[2]);
  LevelPlayLinks& links = manager.links;
  links.showDoubleButton = [d](bool interactable) {
    if (GameObject* o = d.Get()) {
      o->SetActive(true);
      ui::SetInteractable(o, interactable);
    }
  };
  links.showNoThanksButton = [n] {
    if (GameObject* o = n.Get()) o->SetActive(true);
  };
  links.showNextButton = [x] {
    if (GameObject* o = x.Get()) o->SetActive(true);
  };
  links.hideOfferButtons = [d, n, x] {
    for (const auto& w : {d, n, x}) {
      if (GameObject* o = w.Get()) o->SetActive(false);
    }
  };
}

// The stage-unlocked window. `unit` is the parent's world units per unit of a screen 7.2 wide (the stage
// view's holder "Stages" is scaled to 4 units a screen).
void BuildUnlockWindow(GameObject* parent, NewGameManager& manager, float unit) {
  // Sizes and the x and y offsets are multiplied by u so that the window looks alike under either
  // parent. With u = 4 / 7.2, about 0.556, the 6 by 4.2 window becomes about 3.33 by 2.33 local
  // units; with u = 1 the numbers hold as written. A measure added here needs the same factor, and
  // a caller that changes the parent must change the factor with it.
  const float u = unit;
  const ui::DialogParts window = ui::MakeDialog(parent, {.name = "UnlockStWin",
                                                         .position = engine::Vec3(0.f, 0.f, -16.f),
                                                         .size = {6.f * u, 4.2f * u},
                                                         .radius = ui::sizes::kWindowRadius * u,
                                                         .layer = {ui::Band::PopUp, 5},
                                                         .blocksTouches = false,
                                                         .onBack = [] {
                                                           if (NewGameManager* m = Manager())
                                                             m->offUnlockNewStage();
                                                         }});
  // At zero width and height nothing of the window shows until its scale is raised; the labels and
  // the button added below are its children and scale with it.
  window.root->transform().SetLocalScale({0.f, 0.f, 1.f});
  ui::MakeLabel(window, {.name = "UnlockStTxt1",
                         .text = t::kCongratulations,
                         .at = {0.f, 1.3f * u, 0.f},
                         .size = ui::SizeOf(ui::Font::Title) * u,
                         .paint = ui::Role::PrimaryDark,
                         .layer = {ui::Band::PopUp, 6}});
  const ui::Label text = ui::MakeLabel(window, {.name = "UnlockStTxt2",
                                                .at = {0.f, 0.2f * u, 0.f},
                                                .size = ui::SizeOf(ui::Font::Heading) * u,
                                                .layer = {ui::Band::PopUp, 6}});
  // Calls the same offUnlockNewStage as onBack above, so both ways out of the window run one path.
  ui::MakeButton(window, {.name = "UnlockStBtn",
                          .label = t::kHurray,
                          .at = {0.f, -1.3f * u, 0.f},
                          .size = ui::sizes::kButton * u,
                          .layer = {ui::Band::PopUp, 7},
                          .onClick = [] {
                            if (NewGameManager* m = Manager()) m->offUnlockNewStage();
                          }});
  manager.unlockStWin = window;
  manager.unlockStTxt2 = text.text;
}

}  // namespace

NewGameManager* BuildLevelPlayObjects(GameObject* sceneRoot, const ModeContext& context,
                                      const LevelPlayPlaces& places) {
  const std::string contentRoot = context.ContentDir();
  const std::string contentDir = contentRoot + "/regular";
  RegisterRebusTemplates(contentDir);

  GameObject* controller = GameObject::Create("GameController", sceneRoot);
  auto* manager = controller->AddComponent<NewGameManager>();
  // Set before any window is built. The click handlers reach the manager through this pointer, so
  // a second call of this function redirects them to the newer manager.
  NewGameManager::instance = manager;
  // Keeps the address of the caller's object, so the ModeContext must outlive the manager.
  manager->context = &context;
  // A positive count from the caller wins; otherwise the count is loaded from the content root, so
  // 12 is used as given while 0 calls LoadMaxStages.
  manager->MaxStages = places.maxStages > 0 ? places.maxStages : LoadMaxStages(contentRoot);
  // The prices go in before BuildHintWindow reads PriceWord and PriceLetter; set later, the
  // buttons would be built with whatever the manager started with.
  manager->PriceWord = context.settings.prices.PriceWord;
  manager->PriceLetter = context.settings.prices.PriceLetter;
  manager->PricePecil = context.settings.prices.PricePecil;
  auto* data = controller->AddComponent<WriteReadData>();
  WriteReadData::instance = data;
  data->levelsNew = ReadTextFile(contentDir + "/levels_new.xml");
  // A KeyboardChecker that is already there is kept, since two of them watching one field would
  // submit the same answer twice.
  if (!engine::FindObjectOfType<KeyboardChecker>(true)) controller->AddComponent<KeyboardChecker>();

  GameObject* layer = GameObject::Create("LevelPlay", sceneRoot);
  manager->blocker = ui::MakeBackdrop(
      layer, {.name = "Blocker", .paint = ui::Role::Clear, .layer = {ui::Band::Backdrop, 5}});
  manager->blocker->SetActive(false);
  manager->backdrop = places.backdrop;
  // A backdrop is made only when the caller supplies none, and just that one is switched off here;
  // a supplied one keeps the state the caller gave it.
  if (!manager->backdrop) {
    manager->backdrop = ui::MakeBackdrop(layer, {.name = "BackForDailyChoise", .at = {0.f, 0.f, -11.f}});
    manager->backdrop->SetActive(false);
  }
  manager->gameBackground = places.gameBackground;
  manager->tutorialParent = places.tutorialParent ? places.tutorialParent : GameObject::Create("Obj1", layer);

  BuildBrainHint(layer, *manager, contentDir);
  manager->readings = LoadRebusReadings(contentDir);
  BuildHintWindow(layer, *manager);
  BuildNotEnoughMoney(layer, *manager);
  BuildNoVideo(layer, *manager);
  BuildHintTutorial(layer, *manager);
  BuildLevelComplete(layer, *manager);
  // The stage view's holder is scaled to 4 units a screen.
  BuildUnlockWindow(places.stages ? places.stages : layer, *manager, places.stages ? 4.f / 7.2f : 1.f);

  GameObject* hand = ui::MakeLabel(layer, {.name = "HandOnLC",
                                           .text = "👆",
                                           .at = {1.5f, 0.5f, -12.f},
                                           .size = 0.9f,
                                           .paint = ui::Role::TextLight,
                                           .layer = {ui::Band::Tutorial, 5}});
  // Switched off before the component is attached, because HandOnLevelComplete writes its
  // preference and starts the swipe on being enabled, and that has to wait until the hand is
  // really shown.
  hand->SetActive(false);
  hand->AddComponent<HandOnLevelComplete>();
  manager->handOnLC = hand;
  return manager;
}

}  // namespace rebus
