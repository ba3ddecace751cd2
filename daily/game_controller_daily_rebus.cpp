/*
 * Runs the daily rebus from its opening to the result window. A server reply sets Answer, the
 * picture is downloaded, and ShowRebusWord then opens the input. A right answer leads from
 * CheckAnswer to RebusComplete, where the window's tweens and the delayed Award task run side by
 * side until HideMainObjectLater brings the calendar back. request_ goes up whenever a rebus is
 * requested or closed, and late replies compare their own number with it before they touch the
 * screen. rebusOpen_ and solving_ decide whether an answer is checked at all.
 */
#include "daily/game_controller_daily_rebus.h"

#include <algorithm>

#include "core/answer_normalization.h"
#include "core/coins.h"
#include "core/new_mode_player_database.h"
#include "core/player_info.h"
#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "daily/calendar_controller.h"
#include "daily/connection_lost_daily.h"
#include "daily/daily_date.h"
#include "daily/daily_reports.h"
#include "daily/daily_scene.h"
#include "daily/hint_daily.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "platform/text.h"
#include "server/game_http.h"
#include "server/server_controller.h"
#include "services/service_ports.h"
#include "shell/audio_m.h"
#include "shell/button_disabler.h"
#include "shell/mode_context.h"
#include "shell/mode_selector.h"
#include "shell/ui/coin_flight.h"

namespace rebus {

// Static, so it is shared by all controllers and outlives each of them. Opening a rebus or the
// calendar sets it; HideCalendarScreen clears it on the way to the main menu.
bool GameControllerDailyRebus::dailyRebusIsActive = false;

using daily::Show;

namespace {

// The colour WrongAnswer and RebusComplete put back after the red of a wrong answer.
const engine::Color kInputTextColor = engine::Color::FromBytes(99, 48, 2);
const engine::Color kWrongColor{1.f, 0.f, 0.f, 1.f};

engine::GameObject* ChildOf(engine::GameObject* parent, const char* name) {
  return parent ? parent->Find(name) : nullptr;
}

}  // namespace

void GameControllerDailyRebus::Awake() {
  FindSceneParts();
  if (buttonDisabler) buttonDisabler->ShowBackToMenu(true);
  // The rest positions are taken before a tween has moved the two objects. ResultWindowAway puts
  // them back there, so the next solve starts from the same layout.
  if (CoinLC) coinLineRest_ = CoinLC->transform().localPosition();
  if (LCongTxt) congTextRest_ = LCongTxt->transform().localPosition();
  OpenDailyScreens();
}

// Fills only the fields that are still empty, so references set beforehand win. The order matters:
// playerInfo comes first because the server controller and the database are taken from it, and the
// scene is searched for them only if it has none. The input's text falls back to the field's own
// label when there is no "InputText" child.
void GameControllerDailyRebus::FindSceneParts() {
  if (!playerInfo) playerInfo = engine::FindObjectOfType<PlayerInfo>(true);
  if (!serverController && playerInfo) serverController = playerInfo->serverController;
  if (!serverController) serverController = engine::FindObjectOfType<ServerController>(true);
  if (!playerDB && playerInfo) playerDB = playerInfo->database;
  if (!playerDB) playerDB = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  if (!hintDaily) hintDaily = engine::FindObjectOfType<HintDaily>(true);
  if (!calendarController) calendarController = engine::FindObjectOfType<CalendarController>(true);
  if (!connectionLost) connectionLost = engine::FindObjectOfType<ConnectionLostDaily>(true);
  if (!coins) coins = engine::FindObjectOfType<Coins>(true);
  if (!modeSelector) modeSelector = engine::FindObjectOfType<ModeSelector>(true);
  if (!buttonDisabler) buttonDisabler = engine::FindObjectOfType<ButtonDisabler>(true);
  engine::GameObject* field = textInput ? &textInput->gameObject() : nullptr;
  if (!inputBG) inputBG = ChildOf(field, "InputBG");
  if (!inputText) {
    if (engine::GameObject* text = ChildOf(field, "InputText"))
      inputText = text->GetComponent<engine::TextMesh>();
    if (!inputText && textInput) inputText = textInput->label;
  }
  if (!likeS) likeS = ChildOf(levelComplite, "likeS");
  if (!Krone) Krone = ChildOf(levelComplite, "Krone");
  if (!resultBackdrop) {
    if (engine::GameObject* center = engine::FindObject("Center"))
      resultBackdrop = center->Find("BackForDailyChoise");
  }
}

void GameControllerDailyRebus::Start() {
  PlaySound("PlayDailyModeMusic");
}

void GameControllerDailyRebus::PlaySound(const std::string& message) const {
  if (context) {
    context->Sound(message);
    return;
  }
  if (engine::GameObject* audio = engine::FindObject("AudioM")) {
    if (auto* sound = audio->GetComponent<AudioM>()) sound->SendMessage(message);
  }
}

void GameControllerDailyRebus::OnDisable() {
  // A scene left in the middle of the result window must neither lose the coins nor leave the screen
  // untouchable.
  if (awardPending_) GrantAward(false);
  engine::Engine::Get().input().SetTouchEnabled(true);
}

bool GameControllerDailyRebus::Online() const {
  return daily::DailyOnline();
}

void GameControllerDailyRebus::LogEvent(const std::string& name) const {
  Analytics().LogEvent(AnalyticsSink::Main, name);
}

// ---- Opening ----

void GameControllerDailyRebus::OpenDailyScreens() {
  if (!playerDB) return;
  // Today's rebus opens by itself only while it is not marked done and the opening flag is set.
  // CheckAnswer updates both after a right answer. In the other cases the calendar opens.
  if (playerDB->GetCurrentDayDailyRebusDone() != 1 && playerDB->GetShouldOpenDailyRebus()) {
    if (!Online()) return;  // the connection-lost panel takes over
    ShowMainObject();
    StartTask(WaitForServerDay());
    return;
  }
  if (!Online()) return;
  calendarOpened = true;
  Show(calendarScreen, true);
  Show(mainScreen, false);
  SetButtonsCalendarActive();
  RequestShownMonth();
}

engine::Task GameControllerDailyRebus::WaitForServerDay() {
  // The hint record of today's rebus is kept under the server's date, which may still be on its way; the
  // scene's other components are awake by the next frame.
  co_await engine::NextFrame{};
  // The server controller is read anew at each test, so one that is set later also ends the wait.
  // There is no time limit.
  co_await engine::WaitUntil([this] { return serverController && serverController->today.has_value(); });
  const std::string today = serverController->today->today;
  if (calendarController && playerDB) calendarController->currentSave = playerDB->GetDailyModeHint(today);
  OnLoadingDailyRebusFirstTimeADay.Invoke(today);
  if (rebusOpen_) ApplyBoughtHints();  // the rebus came first: its bought hints are shown now
}

// Called from ShowRebusWord and from WaitForServerDay, because either the picture or the server's
// date may arrive last; the later of the two finds both the record and the rebus ready. Answer
// must already be set, since the third hint is made from it.
void GameControllerDailyRebus::ApplyBoughtHints() {
  const DailyModeHint save = calendarController ? calendarController->currentSave : DailyModeHint{};
  if (!hintDaily) return;
  if (save.hintFirstLetter == 1) hintDaily->UnlockFirstLetter();
  if (save.hint3Bought == 1) hintDaily->SpawnHint3BrainHint(Answer);
}

void GameControllerDailyRebus::ShowMainObject() {
  calendarOpened = false;
  // An empty date stands for today's rebus: CheckAnswer then reports it as today's, and AwardIsDue
  // accepts it as the device's day.
  dateOfRebus.clear();
  isDone = false;
  Show(settingsBtn, true);
  Show(mainScreen, true);
  dailyRebusIsActive = true;
  Show(calendarScreen, false);
  SetButtonsDailyRebusOpened();
  Show(loading, true);
  Show(inputObjects, false);
  rebusOpen_ = false;
  solving_ = false;
  // Taking a new number makes earlier requests stale. If request 5 is still under way and this one
  // becomes 6, the reply that carries 5 is dropped in ShowRebusReply.
  const std::uint64_t request = ++request_;
  if (serverController) {
    // The reply may come after the scene is gone, so the callback holds a weak reference and does
    // nothing once the controller no longer exists.
    engine::Weak<GameControllerDailyRebus> self(this);
    serverController->getRebusGame([self, request](const std::string& reply) {
      if (auto* controller = self.Get()) controller->OnSetRebusDaily(reply, request);
    });
  }
}

// Changes neither calendarOpened nor the visible screen. CheckAnswer ignores answers while
// calendarOpened is true, so the caller has to clear it and bring up the rebus screen.
void GameControllerDailyRebus::RequestRebusOfDate(const std::string& date) {
  dateOfRebus = date;
  isDone = false;
  rebusOpen_ = false;
  solving_ = false;
  Show(loading, true);
  Show(inputObjects, false);
  const std::uint64_t request = ++request_;
  if (serverController) {
    engine::Weak<GameControllerDailyRebus> self(this);
    serverController->getRebusGameByDate(date, [self, request](const std::string& reply) {
      if (auto* controller = self.Get()) controller->OnSetRebusDailyByDate(reply, request);
    });
  }
}

// ---- Replies and the picture ----

void GameControllerDailyRebus::OnSetRebusDaily(const std::string& reply, std::uint64_t request) {
  ShowRebusReply(reply, request, false);
}

void GameControllerDailyRebus::OnSetRebusDailyByDate(const std::string& reply, std::uint64_t request) {
  ShowRebusReply(reply, request, true);
}

void GameControllerDailyRebus::ShowRebusReply(const std::string& reply, std::uint64_t request, bool byDate) {
  platform::Log("done " + reply);
  if (request != request_) {
    platform::Log("A daily rebus reply for an earlier request is dropped");
    return;
  }
  records::rebus record;
  if (ReadReply(reply, record) != RecordRead::Record || record.pictureUrl.empty()) {
    platform::Log("Can't read the daily rebus reply " + reply);
    return;
  }
  // The answer is known before the picture is there, but rebusOpen_ stays false until
  // ShowRebusWord, so nothing can be checked during the download.
  Answer = record.rebusWord;
  PrizeLevelCoin = record.coinsReward;
  // Only a reply by date sets isDone; today's rebus keeps the false that ShowMainObject gave it.
  if (byDate) isDone = record.done;
  StartTask(LoadImage(record.pictureUrl, request));
}

// The path is taken by value because the task outlives the caller's record; a reference would
// dangle after the first wait.
engine::Task GameControllerDailyRebus::LoadImage(std::string path, std::uint64_t request) {
  Show(loading, true);
  platform::HttpRequest get;
  get.url = path;
  get.replyKind = platform::HttpReplyKind::Image;
  platform::HttpOperation operation = GameHttp().Send(std::move(get));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  if (response.result != platform::HttpResult::Success || response.image.Empty()) {
    platform::Log("Failed to load texture url:" + path);
    co_return;
  }
  // The number is compared a second time because the download takes a while. This has to come
  // before RegisterSprite: all pictures share the name kPictureSprite, so a late one would replace
  // the picture of the current rebus.
  if (request != request_) co_return;  // the player asked for another rebus meanwhile

  engine::SpriteAsset asset;
  asset.width = response.image.width;
  asset.height = response.image.height;
  asset.rgba = response.image.pixels;
  engine::Engine::Get().assets().RegisterSprite(kPictureSprite, std::move(asset));

  // The controller whose picture renderer is set shows it (the scene may hold more than one).
  GameControllerDailyRebus* target = this;
  if (!WeklySprite) {
    for (auto* other : engine::FindObjectsOfType<GameControllerDailyRebus>(true))
      if (other->WeklySprite) target = other;
  }
  if (target->WeklySprite) {
    target->WeklySprite->sprite = kPictureSprite;
    // Cleared first, so that without a usable box the size of the previous picture does not
    // remain.
    target->WeklySprite->size = {};
    const engine::Vec2 box = target->pictureBox;
    if (box.x > 0 && box.y > 0 && response.image.width > 0 && response.image.height > 0) {
      // The smaller ratio keeps the whole picture inside the box without distorting it. A 600 by
      // 300 picture in a box of 6 by 4 gives 0.01 and 0.0133; with 0.01 it becomes 6 by 3.
      const float fit = std::min(box.x / static_cast<float>(response.image.width),
                                 box.y / static_cast<float>(response.image.height));
      target->WeklySprite->size = {fit * static_cast<float>(response.image.width),
                                   fit * static_cast<float>(response.image.height)};
    }
    target->WeklySprite->pixelsPerUnit = 500.f;
    target->WeklySprite->pivot = {0.5f, 0.5f};
    Show(&target->WeklySprite->gameObject(), true);
  }
  target->ShowRebusWord();
}

void GameControllerDailyRebus::RemovePicture() {
  if (WeklySprite) {
    // The renderer lets go of the name before the sprite behind it is removed.
    WeklySprite->sprite.clear();
    Show(&WeklySprite->gameObject(), false);
  }
  engine::Engine::Get().assets().RemoveSprite(kPictureSprite);
}

void GameControllerDailyRebus::ShowRebusWord() {
  Show(loading, false);
  Show(inputObjects, true);
  if (textInput) textInput->SetText("");
  engine::TextMesh* placeholder = textInput && textInput->placeholder
                                      ? textInput->placeholder->GetComponent<engine::TextMesh>()
                                      : nullptr;
  daily::SetText(placeholder, "Ответ");
  // A day solved earlier is shown read-only: the field is emptied and locked, the answer stands in
  // its placeholder, and the buttons are hidden. rebusOpen_ stays false, so CheckAnswer ignores
  // it.
  if (isDone) {
    if (textInput) {
      textInput->Blur();
      textInput->interactable = false;
    }
    if (textInput) Show(textInput->placeholder, true);
    daily::SetText(placeholder, Answer);
    EnableButtons(false);
    rebusOpen_ = false;
    return;
  }
  // Needed because a solved day shown before this one may have left the field locked.
  if (textInput) textInput->interactable = true;
  rebusOpen_ = true;
  ApplyBoughtHints();
  EnableButtons(true);
}

// ---- Answer ----

void GameControllerDailyRebus::CheckAnswer() {
  const std::string typed = textInput ? textInput->text() : std::string();
  platform::Log("label text " + typed + " answer " + Answer);
  // Nothing to check before a rebus is on screen, while it is shown solved, or while a solve is celebrated.
  if (!rebusOpen_ || solving_ || calendarOpened || Answer.empty()) return;
  if (!IsDailyAnswerCorrect(typed, Answer)) {
    WrongAnswer();
    return;
  }
  platform::Log("yeah right!");
  if (textInput) textInput->Blur();
  PlaySound("onPlayLevelComplete");
  // Both flags change before anything is reported, so a second press during the celebration
  // returns at the top of this method and the solve is not reported twice.
  solving_ = true;
  rebusOpen_ = false;
  if (dateOfRebus.empty()) {
    // The server's date is preferred, because a report that has to be resent goes out by this
    // date. The device's date is the fallback while the server's is unknown; the two may differ
    // around midnight.
    const std::string day = serverController && serverController->today
                                ? serverController->today->today
                                : daily::FormatDate(daily::DeviceToday());
    if (serverController) daily::ReportSolve(*serverController, day, Answer, /*today=*/true);
    LogEvent("User_done_daily_rebus");
    if (playerDB) {
      playerDB->SetCurrentDayDailyRebusDone(1);
      playerDB->SetSHOULDNTOpenDailyRebus();
    }
  } else {
    if (serverController) daily::ReportSolve(*serverController, dateOfRebus, Answer, /*today=*/false);
    LogEvent("User_done_daily_rebus_by_date");
  }
  RebusComplete(dateOfRebus);
  // Moves the state only from 0 to 1, so a later state is not set back by another solve.
  if (playerDB && playerDB->GetCalendarBrainState() == 0) playerDB->SetCalendarBrainState(1);
}

void GameControllerDailyRebus::WrongAnswer() {
  if (inputBG) {
    engine::Weak<GameControllerDailyRebus> self(this);
    engine::Transform* bg = &inputBG->transform();
    // A second wrong answer may come while the field is still shaking. The old tween is stopped
    // and the rotation zeroed, so the new shake does not start from a tilted field.
    engine::KillTweens(inputBG);
    bg->SetLocalEulerAngles({0, 0, 0});
    engine::DoPunchRotation(*bg, {0, 0, 4}, 0.3f, 20, 1.f)
        .SetTarget(inputBG)
        .OnStart([self] {
          if (auto* c = self.Get()) {
            c->Wrong = !c->Wrong;
            if (c->inputText) c->inputText->color = kWrongColor;
          }
        })
        .OnComplete([self] {
          if (auto* c = self.Get()) {
            c->Wrong = !c->Wrong;
            if (c->inputText) c->inputText->color = kInputTextColor;
            if (c->inputBG) engine::DoLocalRotate(c->inputBG->transform(), {0, 0, 0}, 0.01f);
          }
        });
  }
  platform::Log("noooo bad!");
  PlaySound("onPlayWrong");
}

// ---- The solved sequence ----

void GameControllerDailyRebus::RebusComplete(const std::string& date) {
  HideHintPanel();
  if (playerDB) playerDB->SetDailyModeHint(DailyModeHint{date, 0, 0, 0});
  daily::SetText(CoinTxt, "+" + std::to_string(kCoinsForToday));
  // The coin line shows only when the solve earns the coins: the device's today, not paid before.
  Show(CoinLC, AwardIsDue(date));
  // Snapshots for the tasks that run later. solvedRequest_ tells HideMainObjectLater whether the
  // solved rebus is still the current one, and awardDate_ keeps its date even if dateOfRebus
  // changes during the wait.
  solvedRequest_ = request_;
  awardDate_ = date;
  StartTask(Award());
  if (inputText) inputText->color = kInputTextColor;
  EnableButtons(false);
  // Touch stays off during the whole sequence. ResultWindowAway turns it on again at the end, and
  // OnDisable does so if the scene is left earlier.
  engine::Engine::Get().input().SetTouchEnabled(false);

  if (levelComplite) {
    Show(levelComplite, true);
    engine::Weak<GameControllerDailyRebus> self(this);
    // The window takes 1 second to arrive, the text then 0.25 + 2.5 + 0.25 seconds, and the window
    // 0.5 to leave, 4.5 in all. The coin line starts to move at 1.25 and Award pays at about 2.1,
    // while the text is still passing. Changing one duration shifts these against each other.
    engine::DoLocalMoveY(levelComplite->transform(), 0.f, 1.f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(levelComplite)
        .OnComplete([self] {
          if (auto* c = self.Get()) c->MoveCongratulationText();
        });
  }
  Show(LCAnim, true);
  Show(resultBackdrop, true);
  Show(likeS, true);
  Show(Krone, true);
  daily::SetText(LCongTxt, CongT[static_cast<size_t>(engine::Engine::Get().random().Range(0, 6))]);

  if (serverController) serverController->isDailyRebusReady = false;
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) prefs->Save();
  LogEvent("User_completed_daily_rebus_" + daily::FormatShortDate(daily::DeviceToday()));
}

// An empty date counts as today, and a day picked in the calendar also earns coins if it is the
// device's today. GrantAward repeats these conditions when it pays, so the two have to be changed
// together or the coin line will not match the payment.
bool GameControllerDailyRebus::AwardIsDue(const std::string& date) const {
  const std::string deviceDay = daily::FormatDate(daily::DeviceToday());
  if (!date.empty() && date != deviceDay) return false;
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  return !prefs || prefs->GetString(keys::kDailyCoinsPaidOn) != deviceDay;
}

std::string GameControllerDailyRebus::AwardDate() const {
  return dateOfRebus.empty() ? daily::FormatDate(daily::DeviceToday()) : dateOfRebus;
}

void GameControllerDailyRebus::MoveCongratulationText() {
  // Without the text the sequence goes straight to its last part, since that is where touch comes
  // back and the calendar follows.
  if (!LCongTxt) {
    ResultWindowAway();
    return;
  }
  engine::Transform& text = LCongTxt->transform();
  engine::GameObject* target = &LCongTxt->gameObject();
  engine::Weak<GameControllerDailyRebus> self(this);
  engine::NewSequence()
      .Append(engine::DoLocalMoveX(text, -0.25f, 0.25f).SetEase(engine::Ease::InOutQuart))
      .Append(engine::DoLocalMoveX(text, 0.29f, 2.5f).SetEase(engine::Ease::Linear).OnStart([self] {
        auto* c = self.Get();
        if (!c) return;
        // Gives today's rebus its date, so that one comparison serves both ways of opening it.
        // ShowMainObject empties the field again.
        if (c->dateOfRebus.empty()) c->dateOfRebus = c->AwardDate();
        if (c->dateOfRebus == daily::FormatDate(daily::DeviceToday()) && c->CoinLC)
          engine::DoLocalMoveY(c->CoinLC->transform(), -0.356f, 1.f)
              .SetEase(engine::Ease::OutBack)
              .SetTarget(c->CoinLC);
      }))
      .Append(engine::DoLocalMoveX(text, 5.f, 0.25f).SetEase(engine::Ease::InQuint))
      .SetTarget(target)
      .OnComplete([self] {
        if (auto* c = self.Get()) c->ResultWindowAway();
      });
}

void GameControllerDailyRebus::ResultWindowAway() {
  engine::Weak<GameControllerDailyRebus> self(this);
  // Shared ending: it runs when the window has left the screen, or at once if there is no window
  // to move.
  auto arrived = [self] {
    auto* c = self.Get();
    if (!c) return;
    Show(c->levelComplite, false);  // parked above the screen, it would still show its lower part
    Show(c->LCAnim, false);
    Show(c->resultBackdrop, false);
    // Put back only after the window is hidden, so the jump to the rest position is not seen.
    if (c->CoinLC) c->CoinLC->transform().SetLocalPosition(c->coinLineRest_);
    if (c->LCongTxt) c->LCongTxt->transform().SetLocalPosition(c->congTextRest_);
    Show(c->likeS, false);
    Show(c->Krone, false);
    engine::Engine::Get().input().SetTouchEnabled(true);
    c->StartTask(c->HideMainObjectLater());
  };
  if (!levelComplite) {
    arrived();
    return;
  }
  engine::DoLocalMoveY(levelComplite->transform(), 5.f, 0.5f)
      .SetEase(engine::Ease::InBack)
      .SetTarget(levelComplite)
      .OnComplete(arrived);
}

engine::Task GameControllerDailyRebus::HideMainObjectLater() {
  co_await engine::WaitSeconds(1.2);
  // Only the solved rebus is closed: the player may have gone back and opened another meanwhile.
  if (request_ != solvedRequest_) co_return;
  if (!calendarOpened) HideMainObject();
  solving_ = false;
}

engine::Task GameControllerDailyRebus::Award() {
  // Covers the wait of 2.1 seconds: if the scene is disabled in that time, OnDisable sees the flag
  // and pays at once without the animation.
  awardPending_ = true;
  co_await engine::WaitSeconds(2.1);
  GrantAward(true);
}

// Pays at most once per device day. A solve of another day, or a repeated one of today, adds
// nothing and only refreshes the shown balance. With showOnScreen false the coins go straight to
// the wallet and no label is touched.
void GameControllerDailyRebus::GrantAward(bool showOnScreen) {
  awardPending_ = false;
  const std::string deviceDay = daily::FormatDate(daily::DeviceToday());
  if (dateOfRebus.empty()) dateOfRebus = deviceDay;
  // The solved rebus's date: the player may have opened another day since.
  const std::string solvedDay = awardDate_.empty() ? deviceDay : awardDate_;
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (solvedDay != deviceDay) {
    platform::Log("no price for winn");
  } else if (prefs && prefs->GetString(keys::kDailyCoinsPaidOn) == deviceDay) {
    // Today's rebus solved once more (its report may not have reached the server): no second award.
    platform::Log("no price for winn");
  } else {
    platform::Log("we add balance " + std::to_string(kCoinsForToday));
    // The day is stored before the coins are given, so a further call on the same day ends in the
    // branch above.
    if (prefs) prefs->SetString(keys::kDailyCoinsPaidOn, deviceDay);
    if (!showOnScreen || !prefs) {
      if (prefs) wallet::Grant(*prefs, kCoinsForToday);
      return;
    }
    // The coins fly from the result window's coin line to the counter, which counts up as they land.
    GrantCoinsWithFlight(kCoinsForToday,
                         {.from = CoinLC, .counter = coinCounter, .counterLabel = userBalance});
    if (coinCounter) return;  // the flight owns the counter's label until the last coin lands
    daily::SetText(userBalance, std::to_string(wallet::Balance(*prefs)));
    if (coins) coins->DisplayUpdatedCoins();
    return;
  }
  if (!showOnScreen) return;
  if (prefs) daily::SetText(userBalance, std::to_string(wallet::Balance(*prefs)));
  if (coins) coins->DisplayUpdatedCoins();
}

// ---- Screens ----

void GameControllerDailyRebus::HideMainObject() {
  // The letter-count bubble belongs to the rebus that closes; the next one starts without it.
  if (hintDaily) hintDaily->DisableHint3();
  calendarOpened = true;
  rebusOpen_ = false;
  // Makes a reply or download still under way stale. Otherwise its picture would appear, and
  // ShowRebusWord would open the input, after the rebus was closed.
  ++request_;
  RemovePicture();
  Show(loading, true);
  Show(inputObjects, false);
  if (serverController) serverController->getRebusAvailability();
  Show(mainScreen, false);
  // The daily scene has no other screen behind the rebus: the calendar always follows.
  Show(calendarScreen, true);
  SetButtonsCalendarActive();
  if (calendarController) {
    calendarController->currentChoosenDate.reset();
    platform::Log("choosen date " + std::to_string(calendarController->_dateTime.month));
  }
  RequestShownMonth();
}

// Closes the rebus without a solve behind it. Unlike HideMainObject it clears the typed text and
// the current hint record, and it tests the connection before asking for the month.
void GameControllerDailyRebus::ShowCalendar() {
  if (hintDaily) hintDaily->DisableHint3();
  if (textInput) textInput->SetText("");
  calendarOpened = true;
  rebusOpen_ = false;
  ++request_;
  EnableButtons(false);
  if (calendarController) calendarController->currentSave = DailyModeHint{};
  Show(mainScreen, false);
  Show(calendarScreen, true);
  RemovePicture();
  SetButtonsCalendarActive();
  // Tested only after the rebus is closed and its request outdated, so the state is the same with
  // or without a connection; offline, just the month request is skipped.
  if (!Online()) {
    ConnectionLost();
    return;
  }
  // The calendar and the server controller are linked to each other before the month is requested.
  if (serverController && calendarController) {
    serverController->calendarController = calendarController;
    calendarController->serverController = serverController;
  }
  RequestShownMonth();
  dailyRebusIsActive = true;
}

void GameControllerDailyRebus::RequestShownMonth() {
  if (!calendarController) return;
  calendarController->CreateCalendar();
  calendarController->RequestShownMonth();
}

void GameControllerDailyRebus::ShowRebusByCalendar() {
  Show(calendarScreen, false);
  dailyRebusIsActive = true;
}

void GameControllerDailyRebus::HideCalendar() {
  Show(calendarScreen, false);
}

void GameControllerDailyRebus::HideCalendarScreen() {
  Show(banner, true);
  if (serverController) serverController->getRebusAvailability();
  Ads().HideBanner();
  dailyRebusIsActive = false;
  Show(calendarScreen, false);
  if (modeSelector) modeSelector->GoBackToMainMenu();
}

void GameControllerDailyRebus::ShowHintPanel() {
  if (!hintPanel) return;
  Show(blockingCollider, true);
  Show(hintWindowBG, true);
  Show(hintPanel, true);
  // Stops a closing animation that may still be shrinking the panel, so it does not work against
  // the opening one.
  engine::KillTweens(hintPanel);
  engine::DoScale(hintPanel->transform(), 1.f, hintPanelAppearingSpeed).SetTarget(hintPanel);
}

// The background and the blocking collider stay until the panel has shrunk to zero, so touches do
// not reach the screen below during the animation.
void GameControllerDailyRebus::HideHintPanel() {
  if (!hintPanel) return;
  engine::KillTweens(hintPanel);
  engine::Weak<GameControllerDailyRebus> self(this);
  engine::DoScale(hintPanel->transform(), 0.f, hintPanelAppearingSpeed)
      .SetTarget(hintPanel)
      .OnComplete([self] {
        if (auto* c = self.Get()) {
          Show(c->hintWindowBG, false);
          Show(c->blockingCollider, false);
          Show(c->hintPanel, false);  // closed, it takes no touch at all
        }
      });
}

bool GameControllerDailyRebus::IsHintPanelOpen() const {
  // An active panel at scale 0 counts as closed. One that is still shrinking counts as open until
  // its scale reaches 0.
  return hintPanel && hintPanel->activeInHierarchy() && hintPanel->transform().localScale().x != 0.f;
}

void GameControllerDailyRebus::EnableButtons(bool enable) {
  Show(checkAnswerBtn, enable);
  Show(hintBTN, enable);
}

void GameControllerDailyRebus::ConnectionLost() {
  if (connectionLost) connectionLost->ShowConnectionLostPanel();
}

// Hides the screens but leaves calendarOpened and request_ alone, so a reply under way is still
// accepted.
void GameControllerDailyRebus::OnConnectionLost() {
  Show(mainScreen, false);
  Show(calendarScreen, false);
  Show(banner, false);
}

// Mirror image of SetButtonsCalendarActive: each shows one of the two back buttons and hides the
// other, so a change here usually needs its counterpart there.
void GameControllerDailyRebus::SetButtonsDailyRebusOpened() {
  if (!buttonDisabler) return;
  buttonDisabler->ShowBackToMenu(false);
  buttonDisabler->ShowBackToOriginalGamemodeScene(true);
}

void GameControllerDailyRebus::SetButtonsCalendarActive() {
  if (!buttonDisabler) return;
  buttonDisabler->ShowBackToMenu(true);
  buttonDisabler->ShowBackToOriginalGamemodeScene(false);
}

}  // namespace rebus
