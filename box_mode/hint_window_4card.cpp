/*
 * Runs the hint window of the level view, from opening and closing it to selling and applying the
 * three hints. A purchase checks the level, takes a free use or coins, records the result, closes
 * the window and then applies the hint. Hints 1 and 2 write into the answer field, while hint 3
 * shows a separate text. The free-use counters live in the player database and the bought marks
 * are read from the loaded level, and the buttons are drawn from both.
 */
#include "box_mode/hint_window_4card.h"

#include <fmt/format.h>

#include "box_mode/box_scene_calls.h"
#include "box_mode/level_to_load.h"
#include "box_mode/send_answer.h"
#include "box_mode/tutorial_ai_4card.h"
#include "core/new_mode_player_database.h"
#include "core/wallet.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/text.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {

// Looked up on first use and then kept. The result may still be null, so callers test it.
rebus::NewModePlayerDatabase* HintWindow4Card::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

// Counts letters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so "кот" must give 3
// where size() would give 6.
std::string HintWindow4Card::AmountOfLettersText(const std::string& answer) {
  return fmt::format("{0} {1} {2}", "у этого ребуса ответ состоит из ", platform::Utf8Length(answer),
                     " букв");
}

// The window is active while it scales, so a scale of 0 also counts as closed. During the closing
// animation it still counts as open.
bool HintWindow4Card::IsOpen() const {
  return window && window->activeInHierarchy() && window->transform().localScale().x != 0.f;
}

void HintWindow4Card::ShowHintWindow() {
  rebus::NewModePlayerDatabase* db = Database();
  if (db && !db->GetHintTutorialOpened() && tutorial) {
    StartTask(OpenAfterTutorial());
    return;
  }
  ScaleIn();
}

engine::Task HintWindow4Card::OpenAfterTutorial() {
  tutorial->CloseHintTutorial();
  // Gives the tutorial its animation time before the window opens. ShowHintWindow starts this task
  // only when tutorial is set.
  co_await engine::WaitSeconds(tutorial->tutorialAppearingSpeed);
  ScaleIn();
}

void HintWindow4Card::ScaleIn() {
  if (!window) return;
  ShowObject(blockingCollider, true);
  window->SetActive(true);
  // A closing animation may still be running, and its completion would hide the window that has
  // just been opened.
  engine::KillTweens(window);
  window->transform().SetLocalScale({0, 0, 0});
  engine::DoScale(window->transform(), 1.f, scalingDuration).SetTarget(window);
}

void HintWindow4Card::CloseHintWindow() {
  if (closeNotEnoughCoins) closeNotEnoughCoins();
  if (!window) return;
  engine::KillTweens(window);
  // The animation can end after this component is gone, so its completion holds a weak reference.
  // The blocking collider stays on until then, covering the whole closing animation.
  engine::Weak<HintWindow4Card> self(this);
  engine::DoScale(window->transform(), 0.f, scalingDuration).SetTarget(window).OnComplete([self] {
    HintWindow4Card* w = self.Get();
    if (!w) return;
    ShowObject(w->window, false);
    ShowObject(w->blockingCollider, false);
  });
}

// All refusals come before anything is changed, so NotAvailable and NotEnoughCoins leave counters,
// marks and the saved box as they were. A free use goes before coins: a counter of 1 drops to 0
// and no coins are spent, while at 0 the price is charged.
HintPayment HintWindow4Card::BuyHint(int hintNumber) {
  rebus::NewModePlayerDatabase* db = Database();
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  if (!db || !box || !levelToLoad->currentLevel || hintNumber < 1 || hintNumber > 3)
    return HintPayment::NotAvailable;
  // A rebus without answers has nothing to show: its hints are not sold.
  if (levelToLoad->rightAnswer.empty()) return HintPayment::NotAvailable;
  // A reference, so the decrement reaches the database's own counter and the button below is drawn
  // from the value after the purchase.
  int& counter = hintNumber == 1   ? db->hintStatus.hint1
                 : hintNumber == 2 ? db->hintStatus.hint2
                                   : db->hintStatus.hint3;
  const int price = hintNumber == 1   ? levelToLoad->hint1Price
                    : hintNumber == 2 ? levelToLoad->hint2Price
                                      : levelToLoad->hint3Price;
  HintPayment paid = HintPayment::Free;
  if (counter <= 0) {
    if (!rebus::wallet::TrySpend(BoxPrefs(), price)) {
      if (showNotEnoughCoins) showNotEnoughCoins();
      return HintPayment::NotEnoughCoins;
    }
    RefreshCoinCounters();
    paid = HintPayment::Coins;
  } else {
    --counter;
  }
  // Hint 1 gives away a whole answer, so it clears the marks of all three hints; the others set
  // their own. The box is saved after this step.
  if (hintNumber == 1) {
    for (int n = 1; n <= 3; ++n) levelToLoad->SetHintBoughtToSO(n, false);
  } else {
    levelToLoad->SetHintBoughtToSO(hintNumber, true);
  }
  db->SaveCurrentBox(*box);
  if (paid == HintPayment::Free) db->SetHintStatus();
  SetHintStatus(hintNumber, counter > 0);
  if (hintNumber == 2) SetButtonColor(2, true);
  CloseHintWindow();
  if (hintNumber == 1) OpenHint1();
  if (hintNumber == 2) SetFirstLetter();
  if (hintNumber == 3) OpenHint3();
  return paid;
}

void HintWindow4Card::OpenHint1() {
  if (!levelToLoad || levelToLoad->rightAnswer.empty()) return;
  if (engine::TextInput* field = levelToLoad->textInputArea) field->SetText(levelToLoad->rightAnswer.front());
  // The answer is checked 0.2 seconds after it is filled in, not in the same call.
  StartTask(CheckSoon());
}

engine::Task HintWindow4Card::CheckSoon() {
  co_await engine::WaitSeconds(0.2f);
  if (sendAnswer) sendAnswer->VerifyInput();
}

void HintWindow4Card::SetFirstLetter() {
  if (!levelToLoad || levelToLoad->rightAnswer.empty()) return;
  // Split into code points because the first byte alone would be half of a Cyrillic letter: "кот"
  // puts "к" into the field.
  const std::u32string letters = platform::ToCodePoints(levelToLoad->rightAnswer.front());
  if (letters.empty()) return;
  if (engine::TextInput* field = levelToLoad->textInputArea)
    field->SetText(platform::FromCodePoint(letters[0]));
}

void HintWindow4Card::OpenHint3() {
  if (!levelToLoad || levelToLoad->rightAnswer.empty() || !hint3GO) return;
  hint3GO->SetActive(true);
  auto* text = hint3GO->GetComponentInChildren<engine::TextMesh>(true);
  if (text) text->text = AmountOfLettersText(levelToLoad->rightAnswer.front());
}

void HintWindow4Card::CloseHint3() {
  ShowObject(hint3GO, false);
}

void HintWindow4Card::ActivateHint3(bool active) {
  if (active) {
    OpenHint3();
  } else {
    CloseHint3();
  }
}

void HintWindow4Card::SetHintButtonsState() {
  rebus::NewModePlayerDatabase* db = Database();
  if (!db || !levelToLoad) return;
  // Called before the counters are copied below, so the buttons show their values after this call.
  db->SetHintStatus();
  const bool bought[3] = {levelToLoad->hint1Bought, levelToLoad->hint2Bought, levelToLoad->hint3Bought};
  const int counters[3] = {db->hintStatus.hint1, db->hintStatus.hint2, db->hintStatus.hint3};
  for (int n = 1; n <= 3; ++n) {
    SetButtonColor(n, bought[n - 1]);
    SetHintStatus(n, counters[n - 1] > 0);
  }
}

// Works both ways: a bought hint is faded to 0.4 and locked, an unbought one gets full opacity and
// takes taps again, so buttons can be redrawn for another rebus.
void HintWindow4Card::SetButtonColor(int hintNumber, bool bought) {
  if (hintNumber < 1 || hintNumber > 3) return;
  engine::GameObject* button = buttons[static_cast<size_t>(hintNumber - 1)].button;
  if (!button) return;
  rebus::ui::SetInteractable(button, !bought);
  const float alpha = bought ? 0.4f : 1.f;
  for (auto* sprite : button->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->color = sprite->color.WithAlpha(alpha);
  for (auto* text : button->GetComponentsInChildren<engine::TextMesh>(true))
    text->color = text->color.WithAlpha(alpha);
}

// The free label and the price with its coin exclude each other: a counter of 2 shows the label, a
// counter of 0 the price. Hint n uses entry n - 1, hence the range test first.
void HintWindow4Card::SetHintStatus(int hintNumber, bool availableForFree) {
  if (hintNumber < 1 || hintNumber > 3) return;
  const HintButton& b = buttons[static_cast<size_t>(hintNumber - 1)];
  ShowObject(b.price, !availableForFree);
  ShowObject(b.coin, !availableForFree);
  ShowObject(b.free, availableForFree);
}

}  // namespace PictavoNewModeUserPlaymode
