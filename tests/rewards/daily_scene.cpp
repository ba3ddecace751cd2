/*
 * Builds, in code, the object tree that the daily reward runs on, then hands the tests pointers
 * into it. BuildDailyScene registers the templates, creates the counter, window, boxes and offer
 * buttons, and sets DailyAI's remaining references at the end, when their targets exist. Clicks
 * run from the boxes to DailyAI and from the two offer buttons to WatchAdForCoins and NTYButton.
 * FindDailyScene needs the built scene loaded: it starts from DailyAI's own fields and finds the
 * rest by object name, so a renamed object must be changed in both functions.
 */
#include "tests/rewards/daily_scene.h"

#include "core/coins.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_ai.h"
#include "rewards/daily_choise_script.h"
#include "rewards/daily_reward_coins_panel.h"
#include "rewards/nty_button.h"
#include "services/ad_for_coins.h"
#include "shell/audio_m.h"

namespace rebus {

namespace {

// Makes a button that can be seen and tapped: the collider spans the same 1.5 by 1.5 area as the
// sprite. The position is relative to the parent, and the caller subscribes the click handler.
engine::GameObject* MakeButton(const char* name, engine::GameObject* parent, engine::Vec3 position) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  object->AddComponent<engine::SpriteRenderer>("btn")->size = {1.5f, 1.5f};
  object->AddComponent<engine::BoxCollider>(engine::Vec3(1.5f, 1.5f, 0.2f));
  object->AddComponent<engine::Button>();
  return object;
}

}  // namespace

void BuildDailyScene() {
  // The name must match daily->coinsPanel below, just as "Cloud" must match daily->cloudParticle.
  // The builder captures nothing, so it does not depend on this function's local variables.
  engine::Templates::Register("DailyCoinsPanel", [](engine::GameObject& root) {
    auto* panel = root.AddComponent<DailyRewardCoinsPanel>();
    for (int k = 0; k < 3; ++k) {
      engine::GameObject* coin = engine::GameObject::Create("Coin_" + std::to_string(k), &root);
      // Centres the row on the panel: k = 0, 1, 2 gives x = -0.8, 0 and 0.8.
      coin->transform().SetLocalPosition({-0.8f + 0.8f * k, 0, 0});
      coin->AddComponent<engine::SpriteRenderer>("coin");
      engine::GameObject::Create("Par", coin)->SetActive(false);
      // The tests expect the payout in three steps, one for each coin listed here: 60 coins raise
      // the counter from 100 to 120, 140 and 160.
      panel->coins.emplace_back(coin);
    }
    engine::GameObject* amount = engine::GameObject::Create("Amount", &root);
    panel->coinsText = amount->AddComponent<engine::TextMesh>();
  });
  engine::Templates::Register(
      "Cloud", [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>("cloud"); });

  engine::GameObject::Create("AudioM")->AddComponent<AudioM>();
  engine::GameObject* top = engine::GameObject::Create("CoinPanel");
  top->transform().SetLocalPosition({2, 5.8f, 0});
  engine::GameObject* coinText = engine::GameObject::Create("CoinTxt", top);
  coinText->AddComponent<engine::TextMesh>();
  coinText->AddComponent<Coins>();
  engine::GameObject* modes = engine::GameObject::Create("Modes");
  // The name "Button" is used for two lookups, modes->Find below and the loop in FindDailyScene.
  MakeButton("Button", modes, {0, -3, 0});

  engine::GameObject* root = engine::GameObject::Create("DailyReward");
  engine::GameObject* bg = engine::GameObject::Create("DailyBG", root);
  auto* bgSprite = bg->AddComponent<engine::SpriteRenderer>("bg");
  bgSprite->color = engine::Color(0, 0, 0, 0.7f);
  engine::GameObject* blocker = engine::GameObject::Create("Blocker", root);
  blocker->AddComponent<engine::BoxCollider>(engine::Vec3(7.2f, 12.8f, 0.2f));
  blocker->transform().SetLocalPosition({0, 0, -5});

  engine::GameObject* window = engine::GameObject::Create("DailyChoise", root);
  // The window starts shut at scale 0. The tests read this scale to tell whether it has opened
  // (above 0.99) or closed again (0).
  window->transform().SetLocalScale({0, 0, 0});
  window->transform().SetLocalPosition({0, 0, -1});
  engine::GameObject::Create("DChoiseTxt", window)->AddComponent<engine::TextMesh>("Выберите подарок");
  engine::GameObject::Create("Center", window);
  // Added before the boxes because the loop stores their sprites and buttons in DailyAI and their
  // click handlers capture it.
  auto* daily = root->AddComponent<DailyAI>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* box = engine::GameObject::Create("Box_" + std::to_string(i), window);
    box->transform().SetLocalPosition({i == 0 ? -1.5f : 1.5f, 0, 0});
    engine::GameObject* picture = engine::GameObject::Create("Pic", box);
    picture->AddComponent<engine::SpriteRenderer>("gift");
    engine::GameObject* button = MakeButton(i == 0 ? "0" : "1", box, {0, 0, -0.1f});
    engine::Button* b = button->GetComponent<engine::Button>();
    // The handler passes on the button object itself, which is all that tells DailyAI which box
    // was picked. DailyAI sits on the root above the button, so both belong to the same tree.
    b->onClick.Subscribe([daily, button] { daily->onOpenDaily(button); });
    (i == 0 ? daily->box0Sprites : daily->box1Sprites).emplace_back(picture);
    (i == 0 ? daily->box0BTN : daily->box1BTN) = b;
  }
  engine::GameObject* doubleButton = MakeButton("DoubleDaily", root, {0, -2, -2});
  // Both offer buttons start hidden, and the tests take their activation as the sign that the
  // video offer is being made.
  doubleButton->SetActive(false);
  engine::GameObject* noThanks = MakeButton("DailyNTY", root, {0, -4, -2});
  noThanks->SetActive(false);
  // The offers' buttons and the video buttons are kept across scenes: they sit on a root of their own.
  engine::GameObject* kept = engine::GameObject::Create("Offers");
  auto* offers = kept->AddComponent<ActivateSpecificAdButton>();
  offers->doubleDailyChoise = doubleButton;
  offers->dailyNTYbutton = noThanks;
  root->AddComponent<DailyChoiseScript>();
  auto* nty = root->AddComponent<NTYButton>();
  auto* watch = kept->AddComponent<WatchAdForCoins>();
  // The handler belongs to a component on the other root, "Offers", while the no-thanks handler
  // stays within the reward's own tree.
  doubleButton->GetComponent<engine::Button>()->onClick.Subscribe(
      [watch] { watch->DoubleWinPressedDailyChoise(); });
  noThanks->GetComponent<engine::Button>()->onClick.Subscribe([nty] { nty->DailyRewardNTY(); });

  // coinTextTransform and coinsLabel lead to the same object, once as the object and once as its
  // text, so the place the coins fly to and the number shown belong together.
  daily->dailychoise = window;
  daily->dailyChoiseBackground = bgSprite;
  daily->blockingCollider = blocker;
  daily->cloudParticle = "Cloud";
  daily->coinsPanel = "DailyCoinsPanel";
  daily->coinTextTransform = coinText;
  daily->coinsLabel = coinText->GetComponent<engine::TextMesh>();
  daily->gameModeButtons.emplace_back(modes->Find("Button"));
}

// Call it again after each scene load, since the pointers belong to the scene that was loaded at
// the time. It needs a DailyAI in that scene.
DailyScene FindDailyScene() {
  DailyScene s;
  s.daily = engine::FindObjectOfType<DailyAI>(true);
  s.window = s.daily->dailychoise.Get();
  s.blocker = s.daily->blockingCollider.Get();
  s.box0 = s.daily->box0BTN.Get();
  s.box1 = s.daily->box1BTN.Get();
  engine::GameObject* root = &s.daily->gameObject();
  s.doubleButton = root->Find("DoubleDaily");
  s.noThanks = root->Find("DailyNTY");
  s.counter = s.daily->coinsLabel.Get();
  // Starts with whichever button is found first, then settles on the one named "Button". The
  // boxes' buttons are named "0" and "1" and the offers "DoubleDaily" and "DailyNTY", so they do
  // not match.
  s.modeButton = engine::FindObjectOfType<engine::Button>(true);
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) {
    if (b->gameObject().name() == "Button") s.modeButton = b;
  }
  return s;
}

}  // namespace rebus
