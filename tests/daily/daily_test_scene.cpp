/*
 * Builds the daily scene in code and hands it to the scene manager as scene 4. The builder makes
 * the object tree from the top down, puts the components on it, links them to each other through
 * plain pointers, and subscribes the button handlers. The finished pointers go into the caller's
 * DailyScene, through which a test then reaches objects by path and calendar cells by day.
 * RegisterTestScenes has to run before scene 4 is loaded, because the builder instantiates the
 * cell template registered there. The player object and the time service are made apart from the
 * scene and survive scene loads.
 */
#include "tests/daily/daily_test_scene.h"

#include "core/coins.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "daily/brain_animation_helper.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_date_item.h"
#include "daily/calendar_layout.h"
#include "daily/calendar_text.h"
#include "daily/connection_lost_daily.h"
#include "daily/game_controller_daily_rebus.h"
#include "daily/hint_daily.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "server/get_time.h"
#include "server/server_controller.h"
#include "shell/button_disabler.h"

namespace daily_test {

using engine::GameObject;

namespace {

// A null parent makes a root object, which the builder uses once, for "Daily".
GameObject* Make(const std::string& name, GameObject* parent) {
  return GameObject::Create(name, parent);
}

engine::TextMesh* MakeText(const std::string& name, GameObject* parent) {
  return Make(name, parent)->AddComponent<engine::TextMesh>();
}

// Returns the Button rather than its object, so a caller that stores the object has to go through
// gameObject(), as the back buttons below do.
engine::Button* MakeButton(const std::string& name, GameObject* parent) {
  GameObject* object = Make(name, parent);
  object->AddComponent<engine::BoxCollider>(engine::Vec3(1, 1, 0.2f));
  return object->AddComponent<engine::Button>();
}

// A day cell: its number, the chosen frame, the state icon and the today mark.
void BuildCell(GameObject& root) {
  root.AddComponent<engine::BoxCollider>(engine::Vec3(0.4f, 0.4f, 0.2f));
  root.AddComponent<engine::Button>();
  auto* cell = root.AddComponent<rebus::CalendarDateItem>();
  cell->dayText = MakeText("Day", &root);
  cell->activeSprite = Make("Frame", &root)->AddComponent<engine::SpriteRenderer>();
  // The renderer pointers stay set while their objects are inactive, so a cell can be switched to
  // a state later without searching for its children.
  cell->activeSprite->gameObject().SetActive(false);
  cell->doneMissedSprite = Make("Icon", &root)->AddComponent<engine::SpriteRenderer>();
  cell->doneMissedSprite->gameObject().SetActive(false);
  cell->todayMark = Make("Today", &root);
  cell->todayMark->SetActive(false);
}

// Objects come first and cross links last, since the controller needs pointers to nearly
// everything above it. Apart from `root`, the fields of `out` are filled at the very end, so code
// that runs during the build must not read them.
void BuildDailyScene(DailyScene& out) {
  GameObject* root = Make("Daily", nullptr);
  out.root = root;
  GameObject* center = Make("Center", root);

  // Back buttons.
  auto* buttons = Make("Buttons", root)->AddComponent<rebus::ButtonDisabler>();
  buttons->buttonBackToMenu = &MakeButton("BackToMenu", &buttons->gameObject())->gameObject();
  buttons->buttonBackToOriginalGamemodeScene =
      &MakeButton("BackToCalendar", &buttons->gameObject())->gameObject();

  // The rebus screen.
  GameObject* main = Make("MainScreen", center);
  auto* picture = Make("Picture", main)->AddComponent<engine::SpriteRenderer>();
  GameObject* loading = Make("Loading", main);
  GameObject* inputs = Make("InputObjects", main);
  GameObject* field = Make("TextInput", inputs);
  field->AddComponent<engine::BoxCollider>(engine::Vec3(3, 0.6f, 0.2f));
  Make("InputBG", field);
  auto* input = field->AddComponent<engine::TextInput>();
  input->label = MakeText("InputText", field);
  input->placeholder = Make("Placeholder", field);
  input->placeholder->AddComponent<engine::TextMesh>();
  engine::Button* check = MakeButton("CheckBtn", inputs);
  engine::Button* hint = MakeButton("HintBtn", inputs);
  GameObject* hintPanel = Make("HintPanel", main);
  // The panel is closed by a zero scale and not by SetActive(false). Its buttons therefore stay
  // active, and a test can click a hint without opening the panel first.
  hintPanel->transform().SetLocalScale(engine::Vec3(0, 0, 0));
  GameObject* hintBG = Make("HintBG", main);
  GameObject* blocker = Make("Blocker", main);
  blocker->AddComponent<engine::BoxCollider>(engine::Vec3(8, 14, 0.2f));
  hintBG->SetActive(false);
  blocker->SetActive(false);

  // The hints.
  auto* hints = hintPanel->AddComponent<rebus::HintDaily>();
  // The index ties a name to its hint: 0 is the whole word, 1 the first letter, 2 the letter
  // count. The second index of `labels` picks price, coin or free text, so labels[1][2] is the
  // "Free" object under "FirstLetter" and becomes button2FreeText. Reordering the names means
  // reordering the assignments below too.
  const char* names[3] = {"WholeWord", "FirstLetter", "LetterCount"};
  engine::Button* hintButtons[3];
  GameObject* labels[3][3];
  for (int i = 0; i < 3; ++i) {
    hintButtons[i] = MakeButton(names[i], hintPanel);
    // The sprite sits on a child of the button, and tests read its alpha by the path
    // "<button>/Look".
    GameObject* look = Make("Look", &hintButtons[i]->gameObject());
    look->AddComponent<engine::SpriteRenderer>();
    labels[i][0] = Make("Price", &hintButtons[i]->gameObject());
    labels[i][1] = Make("Coin", &hintButtons[i]->gameObject());
    labels[i][2] = Make("Free", &hintButtons[i]->gameObject());
  }
  hints->hintWhatsDrawn = hintButtons[0];
  hints->hintFirstLetter = hintButtons[1];
  hints->hint3 = hintButtons[2];
  hints->button1Text = labels[0][0];
  hints->button1CoinSprite = labels[0][1];
  hints->button1FreeText = labels[0][2];
  hints->button2Text = labels[1][0];
  hints->button2CoinSprite = labels[1][1];
  hints->button2FreeText = labels[1][2];
  hints->button3Text = labels[2][0];
  hints->button3CoinSprite = labels[2][1];
  hints->button3FreeText = labels[2][2];
  // The bubble hangs under the main screen, beside the hint panel, so closing the panel to zero
  // scale does not shrink the bubble with it.
  hints->hint3GO = Make("Hint3GO", main);
  hints->hint3Text = MakeText("Hint3Text", hints->hint3GO);
  hints->hint3GO->SetActive(false);
  hintButtons[0]->onClick.Subscribe([hints] { hints->CompleteLevel(); });
  hintButtons[1]->onClick.Subscribe([hints] { hints->SetFirstLetter(); });
  hintButtons[2]->onClick.Subscribe([hints] { hints->PerformHint3(); });

  // The calendar screen.
  GameObject* calendarScreen = Make("CalendarScreen", center);
  GameObject* panel = Make("CalendarPanel", calendarScreen);
  GameObject* grid = Make("Grid", panel);
  grid->transform().SetLocalScale(engine::Vec3(0.01f, 0.01f, 1));
  // Needs the "CalendarDateItem" template to be registered already. This one cell is handed to the
  // calendar as `_item`; `_dateItems`, which Cell() reads, is not filled here.
  GameObject* first = engine::Instantiate("CalendarDateItem", grid);
  auto* calendar = Make("Calendar", calendarScreen)->AddComponent<rebus::CalendarController>();
  calendar->_item = first->GetComponent<rebus::CalendarDateItem>();
  calendar->_calendarPanel = panel;
  calendar->yearText = MakeText("YearText", panel);
  calendar->monthPrevBtn = &MakeButton("MonthPrev", panel)->gameObject();
  calendar->monthNextBtn = &MakeButton("MonthNext", panel)->gameObject();
  engine::Button* play = MakeButton("Play", panel);
  calendar->btnOfPlay = &play->gameObject();
  // The calendar and its cells both have an OnDateItemClick. A test calls the cell's to pick a day
  // and then the calendar's, as this button does, to open the picked day.
  play->onClick.Subscribe([calendar] { calendar->OnDateItemClick(); });
  GameObject* brainObject = Make("Brain", panel);
  auto* brain = brainObject->AddComponent<rebus::BrainAnimationHelper>();
  brain->brainText = MakeText("BrainText", brainObject);
  GameObject* introObject = Make("CalendarText", panel);
  auto* intro = introObject->AddComponent<rebus::CalendarText>();
  intro->firstText = MakeText("Title", introObject);
  intro->secondText = MakeText("Subtitle", introObject);
  // The brain holds the text object and its component separately, and the calendar gets to both
  // through calendarTextHelper.
  brain->calendarTextObject = introObject;
  brain->calendarText = intro;
  calendar->calendarTextHelper = brain;

  // The result window.
  GameObject* result = Make("LevelComplete", center);
  result->transform().SetLocalPosition(engine::Vec3(0, 5, 0));
  GameObject* anim = Make("LCAnim", result);
  anim->SetActive(false);
  auto* congratulation = MakeText("LCongTxt", result);
  congratulation->transform().SetLocalPosition(engine::Vec3(-5.54f, 0.107f, 18.79f));
  auto* coinText = MakeText("CoinTxt", result);
  GameObject* coinLine = Make("CoinLC", result);
  coinLine->transform().SetLocalPosition(engine::Vec3(0, 0.4f, 0));
  // These two and "BackForDailyChoise" are stored in no field, so their exact names and places in
  // the tree are the way to reach them. Keep the spelling.
  Make("likeS", result)->SetActive(false);
  Make("Krone", result)->SetActive(false);
  Make("BackForDailyChoise", center)->SetActive(false);

  // The coin label and counter, the connection-lost panel.
  auto* balance = MakeText("Balance", root);
  auto* coins = Make("Coins", root)->AddComponent<rebus::Coins>();
  GameObject* lost = Make("ConnectionLost", root);
  // The component sits on the parent, which stays active; just the panel and the background below
  // it start hidden.
  auto* connection = lost->AddComponent<rebus::ConnectionLostDaily>();
  connection->noInternetPanel = Make("NoInternetPanel", lost);
  connection->textOK = Make("TextOK", connection->noInternetPanel);
  connection->loadingAnimation = Make("LoadingAnimation", connection->noInternetPanel);
  connection->background = Make("Background", lost);
  connection->noInternetPanel->SetActive(false);
  connection->background->SetActive(false);
  MakeButton("Retry", connection->noInternetPanel)->onClick.Subscribe([connection] {
    connection->ClickRetryEstablishConnection();
  });

  // The controller.
  auto* controller = Make("GameController", root)->AddComponent<rebus::GameControllerDailyRebus>();
  controller->WeklySprite = picture;
  controller->textInput = input;
  controller->mainScreen = main;
  controller->calendarScreen = calendarScreen;
  controller->loading = loading;
  controller->inputObjects = inputs;
  controller->levelComplite = result;
  controller->LCAnim = anim;
  controller->LCongTxt = congratulation;
  controller->CoinTxt = coinText;
  controller->CoinLC = coinLine;
  controller->userBalance = balance;
  controller->checkAnswerBtn = &check->gameObject();
  controller->hintBTN = &hint->gameObject();
  controller->hintPanel = hintPanel;
  controller->hintWindowBG = hintBG;
  controller->blockingCollider = blocker;
  controller->buttonDisabler = buttons;
  controller->calendarController = calendar;
  controller->hintDaily = hints;
  controller->connectionLost = connection;
  controller->coins = coins;
  // The calendar, the hints and the connection panel point back at the controller, which exists
  // only from here on. The click handlers subscribed earlier rely on these links, so no click may
  // arrive before the build is done.
  calendar->gameControllerDailyRebus = controller;
  hints->calendar = calendar;
  hints->dailyController = controller;
  connection->dailyController = controller;
  connection->calendar = calendar;
  check->onClick.Subscribe([controller] { controller->CheckAnswer(); });
  hint->onClick.Subscribe([controller] { controller->ShowHintPanel(); });
  // Closing the keyboard checks the answer just as the check button does, so CheckAnswer has two
  // ways in.
  input->OnKeyboardClosed.Subscribe([controller] { controller->CheckAnswer(); });

  out.controller = controller;
  out.calendar = calendar;
  out.hints = hints;
  out.connectionLost = connection;
  out.input = input;
}

}  // namespace

// The path starts below the root, so "Daily" itself is not part of it. Before the first load of
// scene 4 the root is null and so is the result.
GameObject* DailyScene::Obj(const std::string& path) const {
  return root ? root->Find(path) : nullptr;
}

// The month comes from the calendar's current `_dateTime`, so the same day number can give another
// cell after the month is changed.
rebus::CalendarDateItem* DailyScene::Cell(int day) const {
  if (!calendar) return nullptr;
  const rebus::daily::MonthLayout layout =
      rebus::daily::LayoutMonth(calendar->_dateTime.year, calendar->_dateTime.month);
  // The cast lets one comparison cover both ends: a negative entry such as -1 turns into the
  // largest size_t, fails the bound check and gives null.
  const size_t entry = static_cast<size_t>(layout.EntryOfDay(day));
  return entry < calendar->_dateItems.size() ? calendar->_dateItems[entry] : nullptr;
}

PlayerObject MakePlayerObject(const std::string& serverUrl) {
  GameObject* player = GameObject::Create("PlayerInfo");
  engine::DontDestroyOnLoad(player);
  PlayerObject out;
  out.database = player->AddComponent<rebus::NewModePlayerDatabase>();
  out.server = player->AddComponent<rebus::ServerController>();
  // The address has to be in place before the component starts, because an online start logs in
  // with it.
  out.server->serverUrl = serverUrl;
  auto* info = player->AddComponent<rebus::PlayerInfo>();
  info->database = out.database;
  info->serverController = out.server;
  GameObject* time = GameObject::Create("GetTime");
  engine::DontDestroyOnLoad(time);
  time->AddComponent<rebus::GetTime>()->url = serverUrl + "/time";
  return out;
}

// The builder keeps a reference to `scene` and writes to it on each load of scene 4, so the object
// must outlive the registration.
void RegisterTestScenes(DailyScene& scene) {
  engine::Templates::Register("CalendarDateItem", BuildCell);
  engine::SceneManager::Register(1, "MapOfRebus_2", [] { GameObject::Create("MainMenu"); });
  engine::SceneManager::Register(4, "DailyRebus", [&scene] {
    // Clears the pointers of an earlier load before the new ones are written. Pointers a test
    // copied out of `scene` before a reload are not updated.
    scene = DailyScene{};
    BuildDailyScene(scene);
  });
}

}  // namespace daily_test
