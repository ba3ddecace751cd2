/*
 * Assembles the daily rebus scene in three steps: builders create the objects and record their
 * handles in a local Screens, WireScene adds the components and copies those handles into them,
 * and the root is then switched on. Taps run through lambdas to the controller, the calendar, the
 * hints or the connection panel, which hold pointers to one another. Two small components defined
 * here poll state each frame: DailyRebusTitle writes the title and reward from the controller's
 * date, and ChooseDayHint mirrors the Play button.
 */
#include "daily/daily_mode_scene.h"

#include "daily/brain_animation_helper.h"
#include "daily/calendar_controller.h"
#include "daily/calendar_text.h"
#include "daily/connection_lost_daily.h"
#include "daily/daily_back_key.h"
#include "daily/daily_calendar_view.h"
#include "daily/daily_date.h"
#include "daily/daily_rebus_view.h"
#include "daily/daily_texts.h"
#include "daily/game_controller_daily_rebus.h"
#include "daily/hint_daily.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "shell/back_ai_general.h"
#include "shell/button_disabler.h"
#include "shell/buttons.h"
#include "shell/loading_transition.h"
#include "shell/mode_context.h"
#include "shell/mode_selector.h"
#include "shell/settings_wiring.h"
#include "shell/ui/coins_award_animation.h"
#include "shell/ui/dialog.h"
#include "shell/ui/scene_frame.h"
#include "shell/ui/settings_panel.h"
#include "shell/ui/sprites.h"

namespace rebus {
namespace {

namespace t = daily_texts;
using engine::GameObject;

// The rebus screen's title and reward line: "Ребус дня" and its 50 coins for today's rebus, the day and
// no coins for a past one.
class DailyRebusTitle : public engine::Component {
 public:
  GameControllerDailyRebus* controller = nullptr;
  engine::TextMesh* text = nullptr;
  engine::TextMesh* reward = nullptr;

 protected:
  // Recomputes both lines each frame, so a new dateOfRebus or a change of the device's day shows
  // without a notification.
  void Update() override {
    if (!controller || !text) return;
    const std::string& date = controller->dateOfRebus;
    const auto day = daily::ParseDate(date);
    // An empty date counts as today, and so does one equal to the device's local date. The past
    // title needs a date that parsed, because RussianDayMonthYear takes the parsed day.
    const bool today = date.empty() || (day && *day == daily::DeviceToday());
    text->text = today || !day ? std::string(t::kTodayTitle)
                               : std::string(t::kPastTitle) + " " + daily::RussianDayMonthYear(*day);
    if (reward) reward->text = today ? t::kTodayReward : t::kPastReward;
  }
};

// Shows a hint in the Play button's place while no day is chosen.
class ChooseDayHint : public engine::Component {
 public:
  GameObject* play = nullptr;
  GameObject* hint = nullptr;

 protected:
  // Reads activeSelf, the button's own flag, so the hint follows Play alone and not whether the
  // calendar screen around it is shown.
  void Update() override {
    if (play && hint) hint->SetActive(!play->activeSelf());
  }
};

// Handles gathered by the builders for WireScene. The one instance lives on the stack of
// BuildDailyModeScene, so nothing that runs later may keep a reference to it; WireScene copies the
// pointers out.
struct Screens {
  daily::DailyRebusView rebus;
  daily::CalendarView calendar;
  daily::DailyHintView hints;
  daily::DailyResultView result;
  GameObject* connectionHolder = nullptr;
  ui::DialogParts connection;
  ui::Shape connectionBackdrop;
  ui::TopBar top;
  ui::ButtonParts backToMenu;
  ui::ButtonParts backToCalendar;
  Animations::CoinsAwardAnimation* coinFlight = nullptr;
};

// addLeft captures s by reference and fills in the two back buttons, so it has to run before
// WireScene reads them and before BuildDailyModeScene returns. The settings handler runs later, on
// a tap, and therefore captures the buttons pointer by value.
ui::TopBar BuildTopBar(GameObject* root, Buttons* buttons, Screens& s) {
  return ui::MakeTopBar(root, {.at = {0, 5.75f, -2.f},
                               .bar = true,
                               .addLeft =
                                   [&s](GameObject* top) {
                                     s.backToMenu = ui::MakeIconButton(top, {.name = "BackToMenuBTN",
                                                                             .icon = "⌂",
                                                                             .at = {-3.0f, 0, -0.1f},
                                                                             .paint = ui::Role::Primary,
                                                                             .layer = {ui::Band::Bar, 2}});
                                     s.backToCalendar =
                                         ui::MakeIconButton(top, {.name = "BackToCalendarBTN",
                                                                  .icon = "<",
                                                                  .at = {-3.0f, 0, -0.1f},
                                                                  .layer = {ui::Band::Bar, 2}});
                                     // Both back buttons occupy the same spot at x -3.0, so just
                                     // one may show at a time; the scene starts with the one that
                                     // leads to the menu.
                                     s.backToCalendar->SetActive(false);
                                   },
                               .coinsAt = {0.9f, 0, -0.1f},
                               .settingsAt = {3.0f, 0, -0.1f},
                               .onSettings = [buttons] { buttons->OnSettingsPressed(); }});
}

// ConnectionLostDaily is later added to this holder and not to the panel, so hiding the panel or
// the backdrop does not deactivate it. WireScene addresses retry as buttons[0] and menu as
// buttons[1] and finds "Busy" by its name, so a change of order or name must be made in both
// places.
void BuildConnectionPanel(GameObject* root, Screens& s) {
  GameObject* holder = ui::MakeGroup(root, "ConnectionLost");
  s.connectionHolder = holder;
  s.connectionBackdrop = ui::MakeBackdrop(
      holder, {.name = "NoInternetBackground", .at = {0, 0, -13.5f}, .layer = {ui::Band::PopUp}});
  s.connectionBackdrop.object->SetActive(false);
  s.connection = ui::MakeDialog(
      holder, {.name = "NoInternetPanel",
               .position = engine::Vec3(0, 0.4f, -14.f),
               .size = {6.4f, 5.2f},
               .layer = {ui::Band::PopUp, 2},
               .title = t::kNoConnectionTitle,
               .titleY = 1.85f,
               .body = t::kNoConnectionText,
               .bodyY = 0.75f,
               .bodyWrap = 5.6f,
               .buttons = {{.name = "RetryBtn", .label = t::kRetry},
                           {.name = "MenuBtn", .label = t::kToMenu, .paint = ui::Role::Secondary}},
               .firstButtonY = -0.55f});
  // The retry button shows a busy mark instead of its label while a retry is judged.
  ui::MakeLabel(s.connection.buttons[0], {.name = "Busy",
                                          .text = "• • •",
                                          .at = {0, 0.02f, -0.01f},
                                          .font = ui::Font::Button,
                                          .paint = ui::Role::TextLight,
                                          .layer = {ui::Band::PopUp, 6}})
      ->SetActive(false);
}

// Depth -19 puts the flight in front of the result window at -15. Smaller z is nearer here, as
// with the connection dialog at -14 before its backdrop at -13.5.
void BuildCoinFlight(GameObject* root, Screens& s) {
  GameObject* holder = ui::MakeGroup(root, "CoinFlight", {0, 0, -19.f});
  s.coinFlight = holder->AddComponent<Animations::CoinsAwardAnimation>();
  s.coinFlight->coinSprite = ui::RegisterTintedSprite("daily_coin", ui::DiscSprite(0.45f), ui::colors::kGold);
}

// The scene's components, wired to the objects and to each other once.
void WireScene(const ModeContext& context, GameObject* root, Screens& s) {
  // The components are created first and linked to one another further down, because controller,
  // calendar, hints and connection panel refer to each other in cycles. The tap lambdas capture
  // plain pointers, which holds as long as these objects under the one root are destroyed
  // together.
  auto* controller = GameObject::Create("GameController", root)->AddComponent<GameControllerDailyRebus>();
  auto* calendar = s.calendar.screen->AddComponent<CalendarController>();
  // On an object of its own that is always active, so it takes each day's record while the window is closed.
  auto* hints = ui::MakeGroup(root, "Hints")->AddComponent<HintDaily>();
  auto* connection = s.connectionHolder->AddComponent<ConnectionLostDaily>();
  auto* selector = root->AddComponent<ModeSelector>();
  auto* disabler = s.top->AddComponent<ButtonDisabler>();
  selector->loadingTransition = MakeLoadingTransition(root, context.transitionTime);

  // The back buttons: the calendar leads to the main menu, a rebus back to the calendar.
  disabler->buttonBackToMenu = s.backToMenu;
  disabler->buttonBackToOriginalGamemodeScene = s.backToCalendar;
  s.backToMenu.button->onClick.Subscribe([controller] { controller->HideCalendarScreen(); });
  s.backToCalendar.button->onClick.Subscribe([calendar] { calendar->onBack(); });

  // The rebus screen.
  const daily::DailyRebusView& r = s.rebus;
  // Keeps the address of the caller's context and not a copy, so the context must stay alive as
  // long as the controller uses it.
  controller->context = &context;
  controller->WeklySprite = r.picture;
  controller->pictureBox = r.pictureBox;
  controller->textInput = r.field.input;
  controller->inputBG = r.field.background;
  controller->inputText = r.field.text.text;
  controller->mainScreen = r.screen;
  controller->calendarScreen = s.calendar.screen;
  controller->loading = r.loading;
  controller->inputObjects = r.inputs;
  controller->checkAnswerBtn = r.field.check;
  controller->hintBTN = r.field.hint;
  controller->settingsBtn = s.top.settings;
  controller->userBalance = s.top.coins.amount;
  controller->coinCounter = s.top.coins;
  controller->banner = ui::MakeGroup(root, "Banner");
  controller->buttonDisabler = disabler;
  controller->modeSelector = selector;
  r.field.check.button->onClick.Subscribe([controller] { controller->CheckAnswer(); });
  r.field.hint.button->onClick.Subscribe([controller] { controller->ShowHintPanel(); });
  // Closing the keyboard submits the answer just as the check button does, so CheckAnswer can also
  // meet an empty field.
  r.field.input->OnKeyboardClosed.Subscribe([controller] { controller->CheckAnswer(); });
  auto* title = r.title->AddComponent<DailyRebusTitle>();
  title->controller = controller;
  title->text = r.title.text;
  title->reward = r.reward.text;

  // The result window.
  const ui::LevelCompleteFrame& f = s.result.frame;
  controller->levelComplite = f.window;
  controller->LCAnim = f.glow;
  controller->LCongTxt = f.cong.text;
  controller->CoinTxt = f.coins.amount;
  controller->CoinLC = f.coins;
  controller->likeS = f.like;
  controller->Krone = f.crown;
  controller->resultBackdrop = s.result.backdrop;

  // The hint window: each hint pays with a free hint or coins and is kept for the rebus's date.
  const ui::HintWindowParts& w = s.hints.window;
  controller->hintPanel = w.window;
  // One backdrop plays two roles: hintWindowBG and blockingCollider point to the same object, so
  // switching either switches both.
  controller->hintWindowBG = s.hints.backdrop;
  controller->blockingCollider = s.hints.backdrop;
  w.close.button->onClick.Subscribe([controller] { controller->HideHintPanel(); });
  // The indexes follow the row order set in BuildDailyHintWindow: 0 whole word, 1 first letter, 2
  // letter count. Reordering the rows there without changing these lines would attach a button to
  // another row's hint and price.
  hints->hintWhatsDrawn = w.hints[0].button.button;
  hints->hintFirstLetter = w.hints[1].button.button;
  hints->hint3 = w.hints[2].button.button;
  hints->button1Text = w.hints[0].price;
  hints->button1CoinSprite = w.hints[0].coin;
  hints->button1FreeText = w.hints[0].free;
  hints->button2Text = w.hints[1].price;
  hints->button2CoinSprite = w.hints[1].coin;
  hints->button2FreeText = w.hints[1].free;
  hints->button3Text = w.hints[2].price;
  hints->button3CoinSprite = w.hints[2].coin;
  hints->button3FreeText = w.hints[2].free;
  // The bubble belongs to the rebus screen and not to the hint window, so it can stay visible
  // after the window closes.
  hints->hint3GO = r.letterCount;
  hints->hint3Text = r.letterCountText;
  hints->hintWhatsDrawn->onClick.Subscribe([hints] { hints->CompleteLevel(); });
  hints->hintFirstLetter->onClick.Subscribe([hints] { hints->SetFirstLetter(); });
  hints->hint3->onClick.Subscribe([hints] { hints->PerformHint3(); });

  // The calendar.
  const daily::CalendarView& c = s.calendar;
  // The calendar gets one cell and the distances between columns and rows, not a finished grid.
  calendar->_item = c.firstCell;
  calendar->columnStep = c.columnStep;
  calendar->rowStep = c.rowStep;
  calendar->_calendarPanel = c.panel;
  calendar->yearText = c.yearText.text;
  calendar->monthPrevBtn = c.monthPrev;
  calendar->monthNextBtn = c.monthNext;
  calendar->btnOfPlay = c.play;
  c.monthPrev.button->onClick.Subscribe([calendar] { calendar->MonthPrev(); });
  c.monthNext.button->onClick.Subscribe([calendar] { calendar->MonthNext(); });
  c.play.button->onClick.Subscribe([calendar] { calendar->OnDateItemClick(); });
  auto* brain = c.brain->AddComponent<BrainAnimationHelper>();
  brain->brainText = c.brainText.text;
  auto* intro = c.intro->AddComponent<CalendarText>();
  intro->firstText = c.introTitle.text;
  intro->secondText = c.introSubtitle.text;
  brain->calendarTextObject = c.intro;
  brain->calendarText = intro;
  calendar->calendarTextHelper = brain;
  // Sits on the calendar screen and not on the hint itself: it switches the hint off, and a
  // component on an inactive object would get no further updates to switch it on again.
  auto* chooseHint = c.screen->AddComponent<ChooseDayHint>();
  chooseHint->play = c.play;
  chooseHint->hint = c.chooseHint;

  // The connection-lost panel: retry logs in again, the other button leads to the menu.
  connection->noInternetPanel = s.connection.root;
  connection->textOK = &s.connection.buttons[0].label->gameObject();
  connection->loadingAnimation = s.connection.buttons[0]->Find("Busy");
  connection->background = s.connectionBackdrop;
  connection->modeSelector = selector;
  s.connection.buttons[0].button->onClick.Subscribe(
      [connection] { connection->ClickRetryEstablishConnection(); });
  s.connection.buttons[1].button->onClick.Subscribe([connection] { connection->ReturnToMenu(); });
  // Back on the dialog does the same as its menu button, not a retry.
  s.connection.dialog->onBack = [connection] { connection->ReturnToMenu(); };

  // References between the components.
  controller->calendarController = calendar;
  controller->hintDaily = hints;
  controller->connectionLost = connection;
  calendar->gameControllerDailyRebus = controller;
  calendar->connectionLost = connection;
  hints->calendar = calendar;
  hints->dailyController = controller;
  connection->dailyController = controller;
  connection->calendar = calendar;

  auto* back = root->AddComponent<DailyBackKey>();
  back->controller = controller;
  back->connectionLost = connection;
}

}  // namespace

GameObject* BuildDailyModeScene(const ModeContext& context) {
  const ui::SceneFrame frame = ui::MakeSceneFrame({.root = "DailyRebus"});
  GameObject* root = frame;
  Screens s;

  auto* buttons = root->AddComponent<Buttons>();
  auto* general = root->AddComponent<BackAIGeneral>();
  s.top = BuildTopBar(root, buttons, s);

  GameObject* center = ui::MakeGroup(root, "Center");
  s.rebus = daily::BuildDailyRebusView(center);
  // Both screens start hidden, so what appears first is left to the components that receive them.
  s.rebus.screen->SetActive(false);
  s.calendar = daily::BuildCalendarView(center);
  s.calendar.screen->SetActive(false);
  // The prices shown come from HintDaily's own constants, so a price is changed there and the
  // labels follow.
  s.hints = daily::BuildDailyHintWindow(center, HintDaily::kWholeWordPrice, HintDaily::kFirstLetterPrice,
                                        HintDaily::kLetterCountPrice);
  s.result = daily::BuildDailyResultWindow(center);
  BuildShellSettings(root, buttons, general, -13.f);
  BuildConnectionPanel(root, s);
  BuildCoinFlight(root, s);
  // The components wake once everything is wired: the root is activated again at the end.
  root->SetActive(false);
  // Must follow the builders above, since it dereferences the handles they put into s; a builder
  // moved below this call would leave it null pointers to wire.
  WireScene(context, root, s);
  root->SetActive(true);
  return root;
}

}  // namespace rebus
