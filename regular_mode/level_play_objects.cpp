#include "regular_mode/level_play_objects.h"

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/hand_on_level_complete.h"
#include "regular_mode/hint_activator.h"
#include "regular_mode/hint_window.h"
#include "regular_mode/keyboard_checker.h"
#include "regular_mode/level_play_objects_find.h"
#include "regular_mode/level_switcher.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/not_enough_money.h"
#include "regular_mode/rebus_templates.h"
#include "regular_mode/stage_displayer.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "regular_mode/write_read_data.h"
#include "shell/ui_style.h"

namespace rebus {

namespace {

using engine::GameObject;
using engine::Vec3;

NewGameManager* Manager() {
  return NewGameManager::instance;
}

// The hint window with its three hint buttons, the video button and the close button.
void BuildHintWindow(GameObject* parent, NewGameManager& manager) {
  GameObject* window =
      ui::MakePanel(parent, "HintWindow", {6.2f, 6.8f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 70);
  window->transform().SetLocalPosition({0.f, 0.f, -12.f});
  window->transform().SetLocalScale({0.f, 0.f, 0.f});
  ui::MakeLabel(window, "Title", "Подсказки", ui::fonts::kTitle, ui::colors::kText, 71)
      ->transform()
      .SetLocalPosition({0.f, 2.75f, 0.f});
  auto* look = window->AddComponent<HintWindow>();
  auto* activator = window->AddComponent<HintActivator>();
  struct Entry {
    const char* name;
    const char* label;
    int price;
    void (NewGameManager::*handler)();
  };
  const Entry entries[] = {
      {"WordBtn", "Слово целиком", manager.PriceWord, &NewGameManager::onShowWord},
      {"LetterBtn", "Первая буква", manager.PriceLetter, &NewGameManager::onShowFirstLetter},
      {"BrainBtn", "Что нарисовано?", kBrainHintPrice, &NewGameManager::ShowBrainHint},
  };
  // Each hint button: its name on the left, the price and a coin (or "free") on the right.
  constexpr engine::Vec2 kHintButton{5.2f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    const Entry& e = entries[i];
    auto handler = e.handler;
    GameObject* button = ui::MakeButton(
        window, e.name, e.label, kHintButton, ui::colors::kPrimary,
        [handler] {
          if (NewGameManager* m = Manager()) (m->*handler)();
        },
        72);
    button->transform().SetLocalPosition({0.f, 1.5f - 1.3f * static_cast<float>(i), 0.f});
    ui::LabelOf(button)->transform().SetLocalPosition({-0.6f, 0.f, 0.f});
    ui::LabelOf(button)->fontSize = ui::fonts::kBody;
    GameObject* price = ui::MakeLabel(button, "Price", std::to_string(e.price), ui::fonts::kButton,
                                      ui::colors::kTextLight, 74);
    price->transform().SetLocalPosition({1.55f, 0.f, 0.f});
    GameObject* coin = engine::GameObject::Create("Coin", button);
    auto* disc = coin->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(0.42f));
    disc->color = ui::colors::kGold;
    disc->sortingOrder = 74;
    coin->transform().SetLocalPosition({2.15f, 0.f, 0.f});
    GameObject* freeText =
        ui::MakeLabel(button, "Free", "Бесплатно", ui::fonts::kSmall, ui::colors::kTextLight, 74);
    freeText->transform().SetLocalPosition({1.75f, 0.f, 0.f});
    freeText->SetActive(false);
    look->buttons[static_cast<size_t>(i)] = {price, coin, freeText};
    if (i > 0) {
      HintActivator::HintButton& hint = i == 1 ? activator->firstLetter : activator->whatsDrawn;
      hint.button = button->GetComponent<engine::Button>();
      hint.sprites = button->GetComponentsInChildren<engine::SpriteRenderer>(true);
      hint.texts = button->GetComponentsInChildren<engine::TextMesh>(true);
    }
    if (i == 2) button->AddComponent<HintButtonScript>()->priceObject = price;
  }
  GameObject* video = ui::MakeButton(
      window, "VideoBtn", "+25 за видео", ui::sizes::kButton, ui::colors::kSecondary,
      [] {
        if (NewGameManager* m = Manager()) m->onShowVideo();
      },
      72);
  video->transform().SetLocalPosition({0.f, -2.45f, 0.f});
  GameObject* close = ui::MakeIconButton(
      window, "BackHintBtn", "✕", 0.8f, ui::colors::kDanger,
      [] {
        if (NewGameManager* m = Manager()) m->onBackHint();
      },
      72);
  close->transform().SetLocalPosition({2.7f, 3.0f, 0.f});
  window->SetActive(false);
  manager.hintWindow = window;
  manager.hintWindowScript = look;
  manager.hintActivator = activator;
}

void BuildBrainHint(GameObject* parent, NewGameManager& manager, const std::string& contentDir) {
  GameObject* panel =
      ui::MakePanel(parent, "BrainHint", {6.4f, 1.4f}, ui::colors::kPanel, ui::sizes::kRadius, 40);
  panel->transform().SetLocalPosition({0.f, -4.8f, -10.f});
  GameObject* intro = ui::MakeLabel(panel, "TutorialText", "Подумайте, что нарисовано…", ui::fonts::kBody,
                                    ui::colors::kText, 41);
  GameObject* text = ui::MakeLabel(panel, "HintText", "", ui::fonts::kBody, ui::colors::kText, 41);
  text->GetComponent<engine::TextMesh>()->wrapWidth = 5.8f;
  text->SetActive(false);
  intro->SetActive(false);
  panel->SetActive(false);
  auto* brain = panel->AddComponent<BrainHint>();
  brain->tutorialText = intro;
  brain->hintText = text->GetComponent<engine::TextMesh>();
  if (auto json = platform::ParseJson(ReadTextFile(contentDir + "/RebusHints.json"))) {
    if (json->is_object() && json->contains("RebusHints") && (*json)["RebusHints"].is_array()) {
      for (const auto& hint : (*json)["RebusHints"])
        brain->answerList.push_back(hint.is_string() ? hint.get<std::string>() : "");
    }
  }
  panel->SetActive(false);
  manager.brainHint = brain;
}

void BuildNotEnoughMoney(GameObject* parent, NewGameManager& manager) {
  // Opens over the hint window: cream on its lighter body, covering all three hint buttons.
  GameObject* panel =
      ui::MakePanel(parent, "NotEnoughMoney", {6.4f, 4.4f}, ui::colors::kCream, ui::sizes::kWindowRadius, 80);
  panel->transform().SetLocalPosition({0.f, 0.2f, -14.f});
  GameObject* text = ui::MakeLabel(panel, "Text", "", ui::fonts::kBody, ui::colors::kText, 81);
  text->transform().SetLocalPosition({0.f, 0.6f, 0.f});
  text->GetComponent<engine::TextMesh>()->wrapWidth = 5.2f;
  panel->SetActive(false);
  auto* popUp = panel->AddComponent<NotEnoughMoney>();
  popUp->text = text->GetComponent<engine::TextMesh>();
  popUp->notEnoughMoneyText = {"Не хватает монет.\nРазгадайте ещё ребус!",
                               "Монет пока мало.\nПосмотрите видео за +25!",
                               "Копилка почти пуста.\nКаждый ребус — +10 монет."};
  engine::Weak<NotEnoughMoney> weak(popUp);
  ui::MakeButton(
      panel, "OkBtn", "Хорошо", ui::sizes::kButton, ui::colors::kPrimary,
      [weak] {
        if (NotEnoughMoney* p = weak.Get()) p->ClosePopUp();
      },
      82)
      ->transform()
      .SetLocalPosition({0.f, -1.0f, 0.f});
  panel->SetActive(false);
  manager.notEnoughMoney = popUp;
}

void BuildHintTutorial(GameObject* parent, NewGameManager& manager) {
  GameObject* holder = GameObject::Create("HintTutorial", parent);
  GameObject* shade = ui::MakeBackdrop(holder, "TutorialBackdrop", ui::colors::kBackdrop, 90);
  shade->SetActive(false);
  GameObject* text = ui::MakeLabel(holder, "TutorialText", "Трудно? Возьмите подсказку!", ui::fonts::kHeading,
                                   ui::colors::kTextLight, 191);
  // Below the marks row, in the clear dimmed area, wrapped so it keeps off the screen edges.
  text->GetComponent<engine::TextMesh>()->wrapWidth = 5.6f;
  text->transform().SetLocalPosition({0.f, -4.4f, -19.f});
  text->SetActive(false);
  GameObject* hand = ui::MakeLabel(holder, "Hand", "☝", 0.9f, ui::colors::kTextLight, 192);
  hand->transform().SetLocalPosition({-3.2f, -2.6f, -19.f});
  hand->SetActive(false);
  auto* tutorial = holder->AddComponent<TutorialHintOrigMode>();
  tutorial->backdrop = ui::SpriteOf(shade);
  tutorial->tutorialText = text;
  tutorial->hand = hand;
  tutorial->playerDB = manager.playerDB;
  manager.hintTutorial = tutorial;
}

GameObject* OfferButton(GameObject* parent, const char* name, const char* label, engine::Color colour,
                        float x, std::function<void()> onClick) {
  GameObject* button = ui::MakeButton(parent, name, label, {2.6f, 0.9f}, colour, std::move(onClick), 66);
  ui::LabelOf(button)->fontSize = ui::fonts::kBody;
  button->transform().SetLocalPosition({x, -2.05f, 0.f});
  button->SetActive(false);
  return button;
}

void BuildLevelComplete(GameObject* parent, NewGameManager& manager) {
  GameObject* window =
      ui::MakePanel(parent, "LevelComplete", {6.2f, 5.6f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 60);
  window->transform().SetLocalPosition({0.f, manager.levelCompleteParkedY, -15.f});
  GameObject* anim = engine::GameObject::Create("LCAnim", window);
  // A soft glow behind the crown, drawn on the window and kept inside its top edge.
  auto* rays = anim->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(1.3f));
  rays->color = ui::colors::kGold.WithAlpha(0.3f);
  rays->sortingOrder = 61;
  anim->transform().SetLocalPosition({0.f, 2.1f, 0.f});
  anim->SetActive(false);
  GameObject* like = ui::MakeLabel(window, "likeS", "👍", 0.8f, ui::colors::kPrimary, 62);
  like->transform().SetLocalPosition({-2.2f, 2.3f, 0.f});
  like->SetActive(false);
  GameObject* crown = ui::MakeLabel(window, "Krone", "♛", 1.0f, ui::colors::kGold, 62);
  crown->transform().SetLocalPosition({0.f, 2.2f, 0.f});
  crown->SetActive(false);
  // The texts and the coin line move in holders, so their own positions are the window's steps.
  GameObject* congHolder = GameObject::Create("CongHolder", window);
  // The text comes to rest 0.2 to the right of its holder; the holder makes up for it.
  congHolder->transform().SetLocalPosition({-0.2f, 1.25f, 0.f});
  GameObject* cong =
      ui::MakeLabel(congHolder, "LCongTxt", "", ui::fonts::kTitle, ui::colors::kPrimaryDark, 63);
  cong->transform().SetLocalPosition(manager.lCongTxtRest);
  GameObject* score = ui::MakeLabel(window, "LScoreTxt", "", ui::fonts::kHeading, ui::colors::kText, 63);
  score->transform().SetLocalPosition({0.f, 0.45f, 0.f});
  GameObject* coinHolder = GameObject::Create("CoinHolder", window);
  coinHolder->transform().SetLocalPosition({0.f, -0.6f, 0.f});
  GameObject* coins = ui::MakeCoinCounter(coinHolder, "CoinLC", "CoinTxt", {2.2f, 0.8f}, 64);
  coins->transform().SetLocalPosition(manager.coinLineRest);
  GameObject* shadow = ui::MakeFlat(window, "LBackSH", {6.2f, 5.6f}, engine::Color(0.f, 0.f, 0.f, 0.25f), 58);
  shadow->SetActive(false);
  window->SetActive(false);

  manager.levelComplete = window;
  manager.lcAnim = anim;
  manager.likeS = like;
  manager.krone = crown;
  manager.lCongTxt = cong;
  manager.LScoreTxt = score->GetComponent<engine::TextMesh>();
  manager.coinLC = coins;
  manager.CoinTxt = ui::LabelOf(coins->Find("CoinTxt") ? coins->Find("CoinTxt") : coins);
  manager.lBackSH = shadow;

  // The offer buttons of the window, used while no rewarded-ad button set is wired.
  GameObject* doubleBtn = OfferButton(window, "DoubleBtn", "×2 за видео", ui::colors::kSecondary, -1.4f, [] {
    NewGameManager* m = Manager();
    if (!m || !AskLink(m->links.rewardedAvailable)) return;
    CallLink(m->links.logEvent, std::string("User_watched_rewarded_ad_for_Level_Complete"));
    CallLink(m->links.showRewarded, std::string("DoubleWinLevelComplete"));
  });
  GameObject* noThanks = OfferButton(window, "NoThanksBtn", "Нет, спасибо", ui::colors::kLocked, 1.4f, [] {
    if (NewGameManager* m = Manager()) m->LevelCompleteNTY();
  });
  GameObject* next = OfferButton(window, "NextBtn", "Дальше", ui::colors::kPrimary, 0.f, [] {
    if (NewGameManager* m = Manager()) m->LevelCompleteNTY();
  });
  engine::Weak<GameObject> d(doubleBtn), n(noThanks), x(next);
  LevelPlayLinks& links = manager.links;
  if (!links.showDoubleButton) {
    links.showDoubleButton = [d](bool interactable) {
      if (GameObject* o = d.Get()) {
        o->SetActive(true);
        if (auto* b = o->GetComponent<engine::Button>()) b->interactable = interactable;
      }
    };
  }
  if (!links.showNoThanksButton)
    links.showNoThanksButton = [n] {
      if (GameObject* o = n.Get()) o->SetActive(true);
    };
  if (!links.showNextButton)
    links.showNextButton = [x] {
      if (GameObject* o = x.Get()) o->SetActive(true);
    };
  if (!links.hideOfferButtons) {
    links.hideOfferButtons = [d, n, x] {
      for (const auto& w : {d, n, x}) {
        if (GameObject* o = w.Get()) o->SetActive(false);
      }
    };
  }
}

// The stage-unlocked window lives under "Stages" (4 units to the screen width), so its sizes are in those
// units.
void BuildUnlockWindow(GameObject* parent, NewGameManager& manager) {
  const bool underStages = parent->name() == "Stages";
  const float u = underStages ? 4.f / 7.2f : 1.f;
  GameObject* window = ui::MakePanel(parent, "UnlockStWin", {6.f * u, 4.2f * u}, ui::colors::kPanel,
                                     ui::sizes::kWindowRadius * u, 85);
  window->transform().SetLocalPosition({0.f, 0.f, -16.f});
  window->transform().SetLocalScale({0.f, 0.f, 1.f});
  ui::MakeLabel(window, "UnlockStTxt1", "Поздравляем!", ui::fonts::kTitle * u, ui::colors::kPrimaryDark, 86)
      ->transform()
      .SetLocalPosition({0.f, 1.3f * u, 0.f});
  GameObject* text =
      ui::MakeLabel(window, "UnlockStTxt2", "", ui::fonts::kHeading * u, ui::colors::kText, 86);
  text->transform().SetLocalPosition({0.f, 0.2f * u, 0.f});
  ui::MakeButton(
      window, "UnlockStBtn", "Ура!", ui::sizes::kButton * u, ui::colors::kPrimary,
      [] {
        if (NewGameManager* m = Manager()) m->offUnlockNewStage();
      },
      87)
      ->transform()
      .SetLocalPosition({0.f, -1.3f * u, 0.f});
  window->SetActive(false);
  manager.unlockStWin = window;
  manager.unlockStTxt2 = text->GetComponent<engine::TextMesh>();
}

// Points the level manager at the stage map and its marks row.
void LinkMap(NewGameManager& manager) {
  GameObject* controller = FindAnywhere("Controller");
  MapController* map = controller ? controller->GetComponent<MapController>() : nullptr;
  if (!map) {
    platform::Log("level play: no stage map in the scene");
    return;
  }
  engine::Weak<MapController> m(map);
  LevelPlayLinks& l = manager.links;
  if (!l.onBack)
    l.onBack = [m](bool unlock) {
      if (MapController* c = m.Get()) c->onBack(unlock);
    };
  if (!l.onCoinUpdate)
    l.onCoinUpdate = [m] {
      if (MapController* c = m.Get()) c->onCoinUpdate();
    };
  if (!l.levelLoaded)
    l.levelLoaded = [m] {
      if (MapController* c = m.Get()) c->LevelLoaded();
    };
  if (!l.offCoinPanel)
    l.offCoinPanel = [m] {
      if (MapController* c = m.Get()) c->offCoinPanel();
    };
  if (!l.setRebInGame) l.setRebInGame = [](bool open) { MapController::RebInGame = open; };
  if (!l.levelOpenedEvent) {
    l.levelOpenedEvent = [m]() -> engine::Event<bool>* { return m ? &m.Get()->OnLevelOpened : nullptr; };
  }
  if (!l.showMoreBoxesSign) {
    l.showMoreBoxesSign = [m] {
      if (MapController* c = m.Get(); c && c->boxComingSoon)
        c->boxComingSoon->transform().SetLocalScale(Vec3::One());
    };
  }
  if (!l.fadeTopBar) {
    l.fadeTopBar = [m] {
      MapController* c = m.Get();
      if (c && c->topBG)
        engine::DoColor(*c->topBG, c->topBGTransparentColor, 0.5f).SetTarget(&c->topBG->gameObject());
    };
  }
  if (!l.showSettingsPanel) {
    // Back to the panel a tutorial replay was opened from; a panel still parked above the screen stays
    // hidden, so it neither shows over the top bar nor swallows taps there.
    l.showSettingsPanel = [m] {
      if (MapController* c = m.Get(); c && c->settingPanel && c->SettingsOpen())
        c->settingPanel->SetActive(true);
    };
  }
  if (!l.showSettingsBackdrop) {
    l.showSettingsBackdrop = [m](bool shown) {
      if (MapController* c = m.Get(); c && c->settingsBackground)
        c->settingsBackground->gameObject().SetActive(shown);
    };
  }
  StageDisplayer* marks =
      map->stageDisplayer ? map->stageDisplayer : engine::FindObjectOfType<StageDisplayer>(true);
  if (marks) {
    engine::Weak<StageDisplayer> s(marks);
    if (!l.openMarks)
      l.openMarks = [s](int place) {
        if (StageDisplayer* d = s.Get()) d->OpenMarks(place);
      };
    if (!l.closeMarks)
      l.closeMarks = [s] {
        if (StageDisplayer* d = s.Get()) d->CloseMarks();
      };
    if (!l.enableMarks)
      l.enableMarks = [s](bool on) {
        if (StageDisplayer* d = s.Get()) d->EnableContainer(on);
      };
    if (!l.moveToMark)
      l.moveToMark = [s](int place) {
        if (StageDisplayer* d = s.Get()) d->MoveToMark(place);
      };
  }
  if (auto* switcher = engine::FindObjectOfType<LevelSwitcher>(true); switcher && !l.markClickedEvent) {
    engine::Weak<LevelSwitcher> w(switcher);
    l.markClickedEvent = [w]() -> engine::Event<int, float>* {
      return w ? &w.Get()->OnMarkClicked : nullptr;
    };
  }
}

}  // namespace

void BuildLevelPlayObjects(GameObject* sceneRoot, const HintPrices& prices) {
  const std::string contentDir = FindRegularContentDir();
  if (contentDir.empty()) platform::Log("level play: content/regular not found");
  RegisterRebusTemplates(contentDir);

  GameObject* controller = GameObject::Create("GameController", sceneRoot);
  auto* manager = controller->AddComponent<NewGameManager>();
  NewGameManager::instance = manager;
  if (auto settings = platform::ParseJson(ReadTextFile(contentDir + "/stages.json"));
      settings && settings->is_object()) {
    manager->MaxStages = settings->value("MaxStages", manager->MaxStages);
  }
  manager->PriceWord = prices.word;
  manager->PriceLetter = prices.letter;
  manager->PricePecil = prices.pencil;
  auto* data = controller->AddComponent<WriteReadData>();
  WriteReadData::instance = data;
  data->levelsNew = ReadTextFile(contentDir + "/levels_new.xml");
  if (!engine::FindObjectOfType<KeyboardChecker>(true)) controller->AddComponent<KeyboardChecker>();

  LinkMap(*manager);
  if (!manager->links.isOnline) manager->links.isOnline = [] { return platform::IsNetworkReachable(); };

  GameObject* layer = GameObject::Create("LevelPlay", sceneRoot);
  GameObject* blocker = ui::MakeBackdrop(layer, "Blocker", engine::Color::Clear(), 55);
  blocker->SetActive(false);
  manager->blocker = blocker;

  manager->backdrop = FindAnywhere("BackForDailyChoise");
  if (!manager->backdrop) {
    manager->backdrop = ui::MakeBackdrop(layer, "BackForDailyChoise");
    manager->backdrop->transform().SetLocalPosition({0.f, 0.f, -11.f});
    manager->backdrop->SetActive(false);
  }
  manager->gameBackground = FindAnywhere("GameBack_2");
  manager->tutorialParent = FindAnywhere("Obj1");
  if (!manager->tutorialParent) manager->tutorialParent = GameObject::Create("Obj1", layer);

  BuildBrainHint(layer, *manager, contentDir);
  BuildHintWindow(layer, *manager);
  BuildNotEnoughMoney(layer, *manager);
  BuildHintTutorial(layer, *manager);
  BuildLevelComplete(layer, *manager);
  GameObject* stages = FindAnywhere("Stages");
  BuildUnlockWindow(stages ? stages : layer, *manager);

  GameObject* hand = ui::MakeLabel(layer, "HandOnLC", "👆", 0.9f, ui::colors::kTextLight, 95);
  hand->transform().SetLocalPosition({1.5f, 0.5f, -12.f});
  hand->SetActive(false);
  hand->AddComponent<HandOnLevelComplete>();
  manager->handOnLC = hand;
}

}  // namespace rebus
