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
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/text.h"

namespace PictavoNewModeUserPlaymode {

rebus::NewModePlayerDatabase* HintWindow4Card::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

std::string HintWindow4Card::AmountOfLettersText(const std::string& answer) {
  return fmt::format("{0} {1} {2}", "у этого ребуса ответ состоит из ", platform::Utf8Length(answer),
                     " букв");
}

void HintWindow4Card::ShowHintWindow() {
  rebus::NewModePlayerDatabase* db = Database();
  if (db && !db->GetHintTutorialOpened() && tutorial) tutorial->CloseHintTutorial();
  ShowObject(window, true);
}

HintPayment HintWindow4Card::BuyHint(int hintNumber) {
  rebus::NewModePlayerDatabase* db = Database();
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  if (!db || !box || !levelToLoad->currentLevel || hintNumber < 1 || hintNumber > 3)
    return HintPayment::NotAvailable;
  // A rebus without answers has nothing to show: its hints are not sold.
  if (levelToLoad->rightAnswer.empty()) return HintPayment::NotAvailable;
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
  if (hintNumber == 1) {
    for (int n = 1; n <= 3; ++n) levelToLoad->SetHintBoughtToSO(n, false);
  } else {
    levelToLoad->SetHintBoughtToSO(hintNumber, true);
  }
  db->SaveCurrentBox(*box);
  if (paid == HintPayment::Free) db->SetHintStatus();
  ShowObject(window, false);
  if (hintNumber == 1) OpenHint1();
  if (hintNumber == 2) SetFirstLetter();
  if (hintNumber == 3) OpenHint3();
  return paid;
}

void HintWindow4Card::OpenHint1() {
  if (!levelToLoad || levelToLoad->rightAnswer.empty()) return;
  if (engine::TextInput* field = levelToLoad->textInputArea) field->SetText(levelToLoad->rightAnswer.front());
  StartTask(CheckSoon());
}

engine::Task HintWindow4Card::CheckSoon() {
  co_await engine::WaitSeconds(0.2f);
  if (sendAnswer) sendAnswer->VerifyInput();
}

void HintWindow4Card::SetFirstLetter() {
  if (!levelToLoad || levelToLoad->rightAnswer.empty()) return;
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

}  // namespace PictavoNewModeUserPlaymode
