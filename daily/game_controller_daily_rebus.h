#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextInput;
class TextMesh;
}  // namespace engine

namespace rebus {

class ButtonDisabler;
class CalendarController;
class Coins;
class ConnectionLostDaily;
class HintDaily;
class ModeSelector;
class NewModePlayerDatabase;
class PlayerInfo;
class ServerController;
struct ModeContext;

// The daily rebus screen's controller (scene 4): today's rebus or a past day's from the server, the answer
// check, the report of a solve, the result window with its 50 coins for today's first solve, and the
// switch between the rebus screen and the calendar. Scene objects are set by the scene; the ones the
// game names ("InputBG", "InputText", "Center/BackForDailyChoise", "likeS", "Krone") are found when unset.
class GameControllerDailyRebus : public engine::Component {
 public:
  // The answer of the rebus on screen, as the server sent it (lower case).
  std::string Answer;
  // The server's `done` of a rebus opened by date: the rebus is shown solved.
  bool isDone = false;
  // Empty while today's rebus is played; the date "yyyy-MM-dd" of a past day chosen on the calendar.
  std::string dateOfRebus;

  // Shows the rebus picture.
  engine::SpriteRenderer* WeklySprite = nullptr;
  // The box the picture is fitted into, keeping its proportions (zero: its size at 500 pixels per unit).
  engine::Vec2 pictureBox;
  // The answer field; its label is the input label, its placeholder the empty-field label.
  engine::TextInput* textInput = nullptr;
  // Its background (shaken on a wrong answer) and its text (flashed red).
  engine::GameObject* inputBG = nullptr;
  engine::TextMesh* inputText = nullptr;
  // Screens and groups.
  engine::GameObject* mainScreen = nullptr;
  engine::GameObject* calendarScreen = nullptr;
  engine::GameObject* loading = nullptr;
  engine::GameObject* inputObjects = nullptr;
  // The result window, its animation, its congratulation text, its coin text and coin line.
  engine::GameObject* levelComplite = nullptr;
  engine::GameObject* LCAnim = nullptr;
  engine::TextMesh* LCongTxt = nullptr;
  engine::TextMesh* CoinTxt = nullptr;
  engine::GameObject* CoinLC = nullptr;
  // The result window's decorations and the dark backdrop behind it.
  engine::GameObject* likeS = nullptr;
  engine::GameObject* Krone = nullptr;
  engine::GameObject* resultBackdrop = nullptr;
  // The coin label, the banner, the settings, check and hint buttons.
  engine::TextMesh* userBalance = nullptr;
  // The coin counter the award's coins fly to (userBalance is its label); unset: no flight.
  engine::GameObject* coinCounter = nullptr;
  engine::GameObject* banner = nullptr;
  engine::GameObject* settingsBtn = nullptr;
  engine::GameObject* checkAnswerBtn = nullptr;
  engine::GameObject* hintBTN = nullptr;
  // The hint panel, its background and the screen-wide blocker shown with it.
  engine::GameObject* hintPanel = nullptr;
  engine::GameObject* hintWindowBG = nullptr;
  engine::GameObject* blockingCollider = nullptr;
  // Seconds for the hint panel to scale in or out.
  float hintPanelAppearingSpeed = 0.4f;
  // The two back buttons (to the menu on the calendar, to the calendar on a rebus).
  ButtonDisabler* buttonDisabler = nullptr;
  // The calendar (not a rebus) is on screen; read by the back key.
  bool calendarOpened = false;
  // Receives the reply's coinsReward; the award is always kCoinsForToday.
  int PrizeLevelCoin = 100;
  // Toggled by the wrong-answer colour flash.
  bool Wrong = false;
  // Congratulation texts; the daily mode draws from the first six.
  std::array<std::string, 12> CongT{"Превосходно!", "Круто!",    "Фантастика!", "Феноменально!",
                                    "Гениально!",   "Блестяще!", "Чудесно!",    "Замечательно!",
                                    "Похвально!",   "Верно!",    "Отлично!",    "Хорошо!"};
  // References (found when unset: the player object's server client and store, the scene's calendar,
  // hints, connection-lost panel, coin counter and mode selector).
  ServerController* serverController = nullptr;
  NewModePlayerDatabase* playerDB = nullptr;
  PlayerInfo* playerInfo = nullptr;
  HintDaily* hintDaily = nullptr;
  CalendarController* calendarController = nullptr;
  ConnectionLostDaily* connectionLost = nullptr;
  Coins* coins = nullptr;
  ModeSelector* modeSelector = nullptr;
  // The mode context (sounds); unset: the sound manager "AudioM" is asked directly.
  const ModeContext* context = nullptr;

  // The daily screens are in front (the banner leaves its banner alone meanwhile).
  static bool dailyRebusIsActive;
  // Coins for solving the rebus of the device's current day.
  static constexpr int kCoinsForToday = 50;
  // Name of the sprite asset that holds the loaded picture.
  static constexpr char kPictureSprite[] = "DailyRebusPicture";

  // Raised with the server's date when today's rebus is opened at scene start.
  engine::Event<const std::string&> OnLoadingDailyRebusFirstTimeADay;

  // Opens today's rebus.
  void ShowMainObject();
  // The check button (and the keyboard's Done).
  void CheckAnswer();
  // Puts the loaded rebus on screen.
  void ShowRebusWord();
  // The solved sequence: result window, report bookkeeping, the award 2.1 s later.
  void RebusComplete(const std::string& dateOfRebus);
  // From a rebus back to the calendar (back button and back key).
  void ShowCalendar();
  // Closes the rebus after the result window and shows the calendar.
  void HideMainObject();
  // Hides the calendar screen for a rebus chosen on it.
  void ShowRebusByCalendar();
  // Hides the calendar screen.
  void HideCalendar();
  // From the calendar back to the main menu.
  void HideCalendarScreen();
  // The hint panel (scales in / out over hintPanelAppearingSpeed).
  void ShowHintPanel();
  void HideHintPanel();
  // The hint panel is open (scale not zero).
  bool IsHintPanelOpen() const;
  // Shows or hides the check and hint buttons together.
  void EnableButtons(bool enable);
  // Shows the connection-lost panel.
  void ConnectionLost();
  // Hides the rebus screen, the calendar screen and the banner.
  void OnConnectionLost();
  // Back buttons for a rebus / for the calendar.
  void SetButtonsDailyRebusOpened();
  void SetButtonsCalendarActive();
  // Asks for a past day's rebus (the calendar's Play button); dateOfRebus must be set.
  void RequestRebusOfDate(const std::string& date);
  // What the scene shows when it opens, or after a lost connection is back: today's rebus when it is to
  // be opened and not yet solved, else the calendar.
  void OpenDailyScreens();

  // Reply handlers.
  void OnSetRebusDaily(const std::string& reply, std::uint64_t request);
  void OnSetRebusDailyByDate(const std::string& reply, std::uint64_t request);

  // The date whose rebus earns the award: dateOfRebus, or the device's date when it is empty.
  std::string AwardDate() const;
  // A solve of the rebus of `date` (empty: today's) earns the coins: it is the device's today and today
  // was not paid yet.
  bool AwardIsDue(const std::string& date) const;
  // A rebus is open and not solved yet (its answer can be checked).
  bool rebusOpen() const { return rebusOpen_; }
  // A right answer is being celebrated (the result window is on its way).
  bool solving() const { return solving_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void FindSceneParts();
  void ShowRebusReply(const std::string& reply, std::uint64_t request, bool byDate);
  engine::Task LoadImage(std::string path, std::uint64_t request);
  engine::Task WaitForServerDay();
  engine::Task Award();
  void GrantAward(bool showOnScreen);
  engine::Task HideMainObjectLater();
  void WrongAnswer();
  void MoveCongratulationText();
  void ResultWindowAway();
  void RemovePicture();
  void ApplyBoughtHints();
  void RequestShownMonth();
  bool Online() const;
  void PlaySound(const std::string& message) const;
  void LogEvent(const std::string& name) const;

  std::uint64_t request_ = 0;  // the latest rebus request; older replies are dropped
  bool rebusOpen_ = false;     // a rebus is on screen and can be answered
  bool solving_ = false;       // a right answer is being celebrated
  bool awardPending_ = false;  // the award of a solve has not run yet
  std::uint64_t solvedRequest_ = 0;
  std::string awardDate_;  // the solved rebus's dateOfRebus (empty: today's)
  engine::Vec3 coinLineRest_{0.f, 0.4f, 0.f};
  engine::Vec3 congTextRest_{-5.54f, 0.107f, 18.79f};
};

}  // namespace rebus
