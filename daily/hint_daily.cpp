/*
 * Sells the daily rebus's three hints (whole word, first letter, letter count) for a free hint or
 * for coins, and shows on their buttons what is bought and what is free. A purchase goes through
 * Pay, which settles the price and marks the day record `save`; the calling method then lowers the
 * free counter if one paid, flushes the store and delivers the hint. `save` is taken from the
 * calendar when a date is announced, so calendar->currentSave must hold that day's record before
 * the event is raised. The buttons are drawn from `save` and playerDB->hintStatus, so Refresh has
 * to follow a change to either.
 */
#include "daily/hint_daily.h"

#include <optional>

#include "core/answer_normalization.h"
#include "core/coins.h"
#include "core/new_mode_player_database.h"
#include "core/wallet.h"
#include "daily/calendar_controller.h"
#include "daily/daily_scene.h"
#include "daily/game_controller_daily_rebus.h"
#include "engine/button.h"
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

namespace rebus {

using daily::Show;

void HintDaily::Awake() {
  if (!playerDB) playerDB = engine::FindObjectOfType<NewModePlayerDatabase>(true);
  if (playerDB) playerDB->GetHintStatus();
  if (!calendar) calendar = engine::FindObjectOfType<CalendarController>(true);
  if (!dailyController && calendar) dailyController = calendar->gameControllerDailyRebus;
  if (!dailyController) dailyController = engine::FindObjectOfType<GameControllerDailyRebus>(true);
  if (!coins) coins = engine::FindObjectOfType<Coins>(true);
  // Comes last because it can only attach to the calendar and controller found above.
  Subscribe();
}

// The day's record arrives while the rebus screen (and this panel with it) may still be hidden, so the
// subscriptions live as long as the component, not only while it is enabled.
void HintDaily::Subscribe() {
  // The handlers hold a weak handle, so an event raised after this component is gone does nothing.
  engine::Weak<HintDaily> self(this);
  auto take = [self](const std::string& date) {
    if (auto* hints = self.Get()) hints->GetCurrentDaySave(date);
  };
  // An id of 0 means not subscribed, which keeps a repeated call from attaching the handler twice.
  if (calendar && !calendarSubscription_) {
    calendarSubscription_ = calendar->OnOpenDailyRebusByDate.Subscribe(take);
    subscribedCalendar_ = calendar;
  }
  if (dailyController && !dailySubscription_) {
    dailySubscription_ = dailyController->OnLoadingDailyRebusFirstTimeADay.Subscribe(take);
    subscribedController_ = dailyController;
  }
}

void HintDaily::OnDestroy() {
  // Either may be gone already when the scene unloads.
  if (auto* c = subscribedCalendar_.Get()) c->OnOpenDailyRebusByDate.Unsubscribe(calendarSubscription_);
  if (auto* d = subscribedController_.Get())
    d->OnLoadingDailyRebusFirstTimeADay.Unsubscribe(dailySubscription_);
  calendarSubscription_ = 0;
  dailySubscription_ = 0;
}

void HintDaily::GetCurrentDaySave(const std::string& date) {
  // For the date already held, the local record stays, with the flags Pay has set in it; another
  // date or an empty record takes the calendar's.
  if ((save.dateOfRebus.empty() || save.dateOfRebus != date) && calendar) save = calendar->currentSave;
  Refresh();
}

void HintDaily::Refresh() {
  SetHintColor(hintWhatsDrawn, save.hintWhatsDrawn);
  SetHintColor(hintFirstLetter, save.hintFirstLetter);
  SetHintColor(hint3, save.hint3Bought);
  const HintStatus status = playerDB ? playerDB->hintStatus : HintStatus{};
  SetHint1Status(status.hint1 > 0);
  SetHint2Status(status.hint2 > 0);
  SetHint3Status(status.hint3 > 0);
}

void HintDaily::SetHintColor(engine::Button* hintButton, int state) {
  if (!hintButton) return;
  // State 1 means bought. Pay charges without looking at the flag, so a bought hint's button has
  // to be turned off here.
  hintButton->interactable = state != 1;
  // A bought hint fades as a whole: its shape, its picture and its labels keep their colours at 0.4.
  const float alpha = state == 1 ? 0.4f : 1.f;
  for (auto* sprite : hintButton->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->color.a = alpha;
  for (auto* text : hintButton->gameObject().GetComponentsInChildren<engine::TextMesh>(true))
    text->color.a = alpha;
}

namespace {
// The free label and the price with its coin exclude each other: exactly one of the two sides is
// shown.
void Labels(engine::GameObject* price, engine::GameObject* coin, engine::GameObject* free,
            bool availableForFree) {
  Show(free, availableForFree);
  Show(price, !availableForFree);
  Show(coin, !availableForFree);
}
}  // namespace

void HintDaily::SetHint1Status(bool availableForFree) {
  Labels(button1Text, button1CoinSprite, button1FreeText, availableForFree);
}
void HintDaily::SetHint2Status(bool availableForFree) {
  Labels(button2Text, button2CoinSprite, button2FreeText, availableForFree);
}
void HintDaily::SetHint3Status(bool availableForFree) {
  Labels(button3Text, button3CoinSprite, button3FreeText, availableForFree);
}

// Takes the coins as well as testing for them: true means the price has already been spent. The
// counter on screen is redrawn only after a successful spend.
bool HintDaily::CanRemoveMoney(int price) {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (!prefs || !wallet::TrySpend(*prefs, price)) return false;
  if (coins) coins->DisplayUpdatedCoins();
  return true;
}

void HintDaily::ClosePanel() {
  if (dailyController) dailyController->HideHintPanel();
}

std::string HintDaily::CurrentAnswer() const {
  return dailyController ? dailyController->Answer : std::string();
}

// The common scheme: pay with a free hint or coins and mark the day record. None when the player could
// not pay (the panel is then closed); otherwise whether a free hint paid.
std::optional<bool> HintDaily::Pay(Kind kind) {
  // playerDB is tested first because FreeCounter dereferences it. A result also guarantees callers
  // a non-null dailyController.
  if (!playerDB || !dailyController || !dailyController->rebusOpen()) {
    ClosePanel();
    return std::nullopt;
  }
  // A free hint goes before coins. With a counter of 2 no coins are touched and the result is
  // true; with 0 the price is spent and the result is false, which is still a success, so callers
  // test the optional before its value.
  const bool free = FreeCounter(kind) > 0;
  if (!free && !CanRemoveMoney(Price(kind))) {
    ClosePanel();
    return std::nullopt;
  }
  // Only the flag is set here; the free counter stays as it was until the caller runs
  // SpendFreeHint.
  Flag(kind) = 1;
  playerDB->SetDailyModeHint(save);
  return free;
}

// Returns a reference into the store object's status, so a change through it is what Refresh reads
// next. Needs playerDB.
int& HintDaily::FreeCounter(Kind kind) {
  HintStatus& status = playerDB->hintStatus;
  return kind == Kind::WholeWord ? status.hint1 : kind == Kind::FirstLetter ? status.hint2 : status.hint3;
}

int HintDaily::Price(Kind kind) const {
  return kind == Kind::WholeWord     ? whatsDrawnPrice
         : kind == Kind::FirstLetter ? firstLetterPrice
                                     : hint3Price;
}

// Refers to a field of `save`, so assigning to the result marks the record that Pay then hands to
// the store.
int& HintDaily::Flag(Kind kind) {
  return kind == Kind::WholeWord     ? save.hintWhatsDrawn
         : kind == Kind::FirstLetter ? save.hintFirstLetter
                                     : save.hint3Bought;
}

void HintDaily::SpendFreeHint(Kind kind) {
  int& counter = FreeCounter(kind);
  if (counter > 0) --counter;
  playerDB->SetHintStatus();
}

void HintDaily::Flush() {
  // Coins are flushed at once; the record of what they bought must survive a crash as well.
  if (playerDB) playerDB->Prefs().Save();
}

void HintDaily::CompleteLevel() {
  const auto paid = Pay(Kind::WholeWord);
  if (!paid) return;
  // *paid is true only for a free hint; coins were already taken inside Pay.
  if (*paid) SpendFreeHint(Kind::WholeWord);
  Flush();
  if (engine::TextInput* input = dailyController->textInput) input->SetText(CurrentAnswer());
  Refresh();
  ClosePanel();
  // The filled-in word goes through the same CheckAnswer as a typed one, kCheckDelay seconds
  // later.
  StartTask(CheckLater());
}

engine::Task HintDaily::CheckLater() {
  co_await engine::WaitSeconds(kCheckDelay);
  if (dailyController) dailyController->CheckAnswer();
}

void HintDaily::SetFirstLetter() {
  const auto paid = Pay(Kind::FirstLetter);
  if (!paid) return;
  if (*paid) SpendFreeHint(Kind::FirstLetter);
  Flush();
  UnlockFirstLetter();
  Refresh();
  ClosePanel();
}

void HintDaily::UnlockFirstLetter() {
  const std::string answer = CurrentAnswer();
  // An empty answer has no first letter, and front() below must not be called on an empty string.
  if (answer.empty() || !dailyController || !dailyController->textInput) return;
  // Split by code points, since a Cyrillic letter takes two bytes in UTF-8: "ребус" is 10 bytes
  // but 5 letters, and the field receives "Р".
  const std::u32string letters = platform::ToCodePoints(answer);
  // In capitals, as the keyboard types the rest after it (the check ignores letter case).
  dailyController->textInput->SetText(NormalizeWeeklyAnswer(platform::FromCodePoint(letters.front())));
}

void HintDaily::PerformHint3() {
  const auto paid = Pay(Kind::LetterCount);
  if (!paid) return;
  SpawnHint3BrainHint(CurrentAnswer());
  if (*paid) SpendFreeHint(Kind::LetterCount);  // a free letter count is spent once the bubble shows
  Flush();
  Refresh();
  ClosePanel();
}

std::string HintDaily::LetterCountText(int letters) {
  return "у этого ребуса ответ состоит из  " + std::to_string(letters) + "  букв";
}

void HintDaily::SpawnHint3BrainHint(const std::string& answerText) {
  if (hint3GO) {
    Show(hint3GO, true);
    hint3GO->transform().SetLocalScale(engine::Vec3(0.9f, 0.9f, 0.9f));
  }
  // Counts letters, not bytes, so "ребус" is announced as 5.
  daily::SetText(hint3Text, LetterCountText(static_cast<int>(platform::Utf8Length(answerText))));
  if (hint3Text) {
    engine::Transform& text = hint3Text->transform();
    // Ends a growth still running from an earlier call, which would otherwise compete with the new
    // one; it is found by the same target object that SetTarget names below.
    engine::KillTweens(&hint3Text->gameObject());
    text.SetLocalScale(engine::Vec3(0.f, 0.f, 0.f));
    engine::DoScale(text, 0.9f, 2.f).SetTarget(&hint3Text->gameObject());
  }
  platform::Log("Daily answer is " + answerText);
}

// Undoes SpawnHint3BrainHint: the bubble is both scaled to zero and hidden, and that method
// restores both, so the two must be changed together.
void HintDaily::DisableHint3() {
  if (hint3GO) hint3GO->transform().SetLocalScale(engine::Vec3(0.f, 0.f, 0.f));
  daily::SetText(hint3Text, "");
  Show(hint3GO, false);
}

}  // namespace rebus
