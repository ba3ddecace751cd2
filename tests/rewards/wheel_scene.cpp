/*
 * Builds a small scene around the fortune wheel and finds its objects again once it is loaded. The
 * building half registers the templates, creates the objects, then links the scripts to them and
 * returns the pointers. The finding half starts from the three scripts and follows those same
 * links, so a link added to one half usually needs its counterpart in the other. The window, the
 * touch barrier and the tutorial's pieces all start hidden.
 */
#include "tests/rewards/wheel_scene.h"

#include "core/coins.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "shell/ui/coins_award_animation.h"
#include "rewards/fortune_button_state.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_tutorial.h"
#include "rewards/wheel_controller_new.h"

namespace rebus {

namespace {

// The collider has the picture's width and height, 2 by 0.8, so the touch area is exactly what is
// drawn.
engine::GameObject* MakeButton(const char* name, engine::GameObject* parent, engine::Vec3 position) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  object->AddComponent<engine::SpriteRenderer>("btn")->size = {2, 0.8f};
  object->AddComponent<engine::BoxCollider>(engine::Vec3(2, 0.8f, 0.2f));
  object->AddComponent<engine::Button>();
  return object;
}

}  // namespace

WheelScene BuildWheelScene() {
  // The wheel refers to its templates by name, so these names must match the ones given to
  // sectorTemplate and winAreaTemplate below.
  engine::Templates::Register("WheelSector", [](engine::GameObject& root) {
    root.transform().SetLocalPosition({0, kSectorRadius, 0});
    root.AddComponent<engine::SpriteRenderer>("sector")->size = {1, 1};
  });
  engine::Templates::Register("WheelWinArea", [](engine::GameObject& root) {
    root.transform().SetLocalPosition({0, kWinAreaRadius, 0});
  });

  WheelScene s;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  s.canvas = canvas;
  engine::GameObject* coins = engine::GameObject::Create("CoinPanel");
  // The counter stands at the top of the scene, not under the canvas, so hiding the canvas leaves
  // it visible for the coins to reach.
  coins->transform().SetLocalPosition({2.5f, 5.8f, 0});
  coins->AddComponent<engine::TextMesh>();
  coins->AddComponent<Coins>();
  engine::GameObject::Create("CoinFlight")->AddComponent<Animations::CoinsAwardAnimation>();
  engine::GameObject* barrier = engine::GameObject::Create("Barrier");
  // As large as the whole screen, 7.2 by 12.8 units, and at a depth of -1, between the window at
  // -2 and the map's button at 0.
  barrier->AddComponent<engine::BoxCollider>(engine::Vec3(7.2f, 12.8f, 0.2f));
  barrier->transform().SetLocalPosition({0, 0, -1});
  barrier->SetActive(false);
  s.barrier = barrier;

  engine::GameObject* root = engine::GameObject::Create("WheelWindow");
  engine::GameObject* fortune = engine::GameObject::Create("Fortune", root);
  fortune->transform().SetLocalPosition({0, 0, -2});
  // Created before its siblings because the wheel body has to be the window's first child; keep
  // this order.
  engine::GameObject* body = engine::GameObject::Create("Wheel", fortune);
  s.wheel = body->AddComponent<WheelControllerNew>();
  s.wheel->sectorTemplate = "WheelSector";
  s.wheel->winAreaTemplate = "WheelWinArea";
  s.wheel->holder = engine::GameObject::Create("Holder", body);
  s.wheel->winAreaHolder = engine::GameObject::Create("WinAreas", body);
  auto* bg = engine::GameObject::Create("FortuneBG", fortune)->AddComponent<engine::SpriteRenderer>("bg");
  bg->color = engine::Color(0, 0, 0, 0.7f);
  // The depth is relative to the window: -0.5 under a parent at -2 puts the button at -2.5, in
  // front of the background.
  engine::GameObject* spin = MakeButton("SpinBtn", fortune, {0, -4, -0.5f});
  spin->AddComponent<FortuneButtonState>();
  s.spinButton = spin->GetComponent<engine::Button>();
  s.spinImage = spin->GetComponent<engine::SpriteRenderer>();
  engine::GameObject* close = MakeButton("Close", fortune, {2.6f, 5, -0.5f});
  s.closeButton = close->GetComponent<engine::Button>();
  engine::GameObject* won = engine::GameObject::Create("WonText", fortune);
  s.wonText = won->AddComponent<engine::TextMesh>();
  won->SetActive(false);
  // Hides the window with everything in it, the wheel included. The script sits on the root
  // instead, so it stays active and can show the window again.
  fortune->SetActive(false);
  s.fortune = fortune;

  s.window = root->AddComponent<FortuneScript>();
  s.window->spintBtn = s.spinButton;
  s.window->backBtn = s.closeButton;
  s.window->spinImage = s.spinImage;
  s.window->fortune = fortune;
  s.window->background = bg;
  s.window->barrierCollider = barrier;
  s.window->otherCanvas = canvas;
  // The wheel gets the same two buttons as the window script, since both work with them.
  s.wheel->spinButton = s.spinButton;
  s.wheel->backButton = s.closeButton;
  s.wheel->wonText = s.wonText;
  s.wheel->coinCounter = coins;
  // Captures the script's pointer by value: the struct is a local that is gone when the button is
  // pressed.
  s.closeButton->onClick.Subscribe([w = s.window] { w->Hide(); });

  engine::GameObject* top = engine::GameObject::Create("FortuneBTN", canvas);
  top->transform().SetLocalPosition({-2.5f, 5.5f, 0});
  top->AddComponent<engine::SpriteRenderer>("wheel_btn")->sortingOrder = 5;
  engine::GameObject* tutorialRoot = engine::GameObject::Create("FortuneTutorial");
  s.tutorial = tutorialRoot->AddComponent<FortuneTutorial>();
  auto* dark =
      engine::GameObject::Create("TutorialBG", tutorialRoot)->AddComponent<engine::SpriteRenderer>("bg");
  dark->color = engine::Color(0, 0, 0, 0.6f);
  dark->gameObject().SetActive(false);
  engine::GameObject* text = engine::GameObject::Create("TutorialText", tutorialRoot);
  text->AddComponent<engine::TextMesh>("Крутите колесо!");
  // The hint starts at zero scale as well as inactive, so making it active is not enough to see
  // it; it also has to grow.
  text->transform().SetLocalScale({0, 0, 0});
  text->SetActive(false);
  engine::GameObject* hand = engine::GameObject::Create("Hand", tutorialRoot);
  hand->SetActive(false);
  s.tutorial->wheelButton = top;
  s.tutorial->darkBackground = dark;
  s.tutorial->hintText = text;
  s.tutorial->hand = hand;
  return s;
}

// Call only when a scene from BuildWheelScene is loaded: the scripts' links are followed without
// checking that the scripts were found.
WheelScene FindWheelScene() {
  WheelScene s;
  // The argument true includes inactive objects. The wheel needs it, as its parent window is
  // hidden at the start.
  s.window = engine::FindObjectOfType<FortuneScript>(true);
  s.wheel = engine::FindObjectOfType<WheelControllerNew>(true);
  s.tutorial = engine::FindObjectOfType<FortuneTutorial>(true);
  s.fortune = s.window->fortune.Get();
  s.canvas = s.window->otherCanvas.Get();
  s.barrier = s.window->barrierCollider.Get();
  s.spinButton = s.window->spintBtn.Get();
  s.closeButton = s.window->backBtn.Get();
  s.spinImage = s.window->spinImage.Get();
  s.wonText = s.wheel->wonText.Get();
  return s;
}

}  // namespace rebus
