/*
 * Creates boxes, rebuses and cards in memory and tracks the ones still to be sent. Each new object
 * goes as one shared pointer into both its parent's list and a pending list, so an answer or
 * picture set later is seen through both. What is open is read through the stage changer at each
 * call, and it decides which action is allowed. Membership in a pending list is what marks a rebus
 * or card as new and therefore editable here.
 */
#include "authoring/prepare_level_to_send.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/answer_word.h"
#include "authoring/box_container.h"
#include "authoring/box_to_load.h"
#include "authoring/level_tile_image.h"
#include "authoring/level_to_load.h"
#include "authoring/stage_changer.h"
#include "platform/log.h"

namespace PictavoNewMode {

// Null when the stage changer is gone, and callers treat that as nothing being open.
BoxToLoad* PrepareLevelToSend::Boxes() const {
  StageChanger* changer = stageChanger.Get();
  return changer ? changer->boxToLoad() : nullptr;
}

LevelToLoad* PrepareLevelToSend::Levels() const {
  StageChanger* changer = stageChanger.Get();
  return changer ? changer->levelToLoad() : nullptr;
}

BoxRef PrepareLevelToSend::OpenBox() const {
  BoxToLoad* boxes = Boxes();
  return boxes ? boxes->currentBox : nullptr;
}

LevelRef PrepareLevelToSend::OpenLevel() const {
  LevelToLoad* levels = Levels();
  return levels ? levels->currentLevel : nullptr;
}

// The two texts differ on purpose: one line is for the log, the other is for the person at the
// screen.
void PrepareLevelToSend::Report(const std::string& logLine, std::string statusText) {
  platform::Log(logLine);
  ShowStatus(status, std::move(statusText));
}

void PrepareLevelToSend::AddNewBox() {
  if (OpenBox() || OpenLevel()) {
    Report("Return to box selector to spawn new box", "Новая коробка — только из списка коробок");
    return;
  }
  BoxContainer* container = boxContainer.Get();
  if (!container) return;
  // Before the server's list has come the next number is unknown and could repeat a box on the server.
  if (!container->boxListReceived) {
    Report("The box list has not arrived yet", "Дождитесь списка коробок с сервера");
    return;
  }
  // Takes the highest number, not the count, so a gap cannot cause a repeat: boxes 1, 2 and 5 give
  // 6, and an empty list gives 1.
  int last = 0;
  for (const BoxRef& box : container->levelBoxes) last = std::max(last, box->boxNumber);
  auto box = std::make_shared<BoxSO>();
  box->boxNumber = last + 1;
  box->name = fmt::format("newBox_{0}", box->boxNumber);
  // Both lists share the same box, so rebuses added to it later are also reachable from the
  // pending entry.
  container->levelBoxes.push_back(box);
  additionalBoxes.push_back(box);
  container->AddBoxButton(*box, true);
  ShowStatus(status, fmt::format("Добавлена коробка {}", box->boxNumber));
}

void PrepareLevelToSend::AddNewRebus() {
  BoxRef box = OpenBox();
  if (!box) {
    Report("Select existing box", "Сначала откройте коробку");
    return;
  }
  if (static_cast<int>(box->levelsInBox.size()) >= kMaxRebusesInBox) {
    Report(fmt::format("Can't add more rebuses to box {0}", box->boxNumber),
           fmt::format("В коробке {} уже {} ребусов", box->boxNumber, kMaxRebusesInBox));
    return;
  }
  auto level = std::make_shared<LevelSO>();
  // Orders count from 1: with three rebuses present the new one gets 4, and its button below gets
  // the zero-based index 3. This relies on the existing orders being without gaps.
  level->inBoxOrder = static_cast<int>(box->levelsInBox.size()) + 1;
  level->name = fmt::format("newRebus_{0}", level->inBoxOrder);
  box->levelsInBox.push_back(level);
  additionalLevels.push_back(level);
  // The rebus is already stored by now; without a container or box area it only goes without a
  // button.
  if (BoxContainer* container = boxContainer.Get(); container && Boxes())
    Boxes()->AddLevelButton(*level, level->inBoxOrder - 1, container->levelDefault, true);
  ShowStatus(status, fmt::format("Добавлен ребус {} в коробку {}", level->inBoxOrder, box->boxNumber));
}

void PrepareLevelToSend::AddNewCard() {
  LevelRef level = OpenLevel();
  if (!level) {
    Report("Select existing box and rebus", "Сначала откройте коробку и ребус");
    return;
  }
  // Checked before anything is created, so a full rebus leaves both the card list and the pending
  // list unchanged.
  if (static_cast<int>(level->cards.size()) >= kMaxCardsInRebus) {
    Report(fmt::format("Can't add more cards to rebus {0}", level->inBoxOrder),
           fmt::format("В ребусе {} уже {} карточки", level->inBoxOrder, kMaxCardsInRebus));
    return;
  }
  auto card = std::make_shared<CardSO>();
  card->cardOrder = static_cast<int>(level->cards.size()) + 1;
  card->name = fmt::format("newCard_{0}", card->cardOrder);
  level->cards.push_back(card);
  additionalCards.push_back(card);
  if (LevelToLoad* levels = Levels()) levels->AddTile(card, true);
  ShowStatus(status, fmt::format("Добавлена карточка {} в ребус {}", card->cardOrder, level->inBoxOrder));
}

bool PrepareLevelToSend::SetRebusAnswer(const std::string& word) {
  LevelRef level = OpenLevel();
  // Compares pointers, not order numbers, because rebuses in different boxes can share the same
  // number.
  const bool pending =
      level && std::find(additionalLevels.begin(), additionalLevels.end(), level) != additionalLevels.end();
  if (!pending) {
    Report("Open a new rebus to give it an answer",
           "Ответ задаётся только новому, ещё не отправленному ребусу");
    return false;
  }
  // An empty string means the word is acceptable; otherwise the text is the reason, used for both
  // the log and the screen. The earlier answer is then kept.
  if (std::string problem = CheckAnswerWord(word); !problem.empty()) {
    Report("The answer is not taken: " + problem, problem);
    return false;
  }
  // The converted form is stored, not the word as typed, and the status line shows that form. The
  // log line names only the rebus.
  level->rightAnswer = BoxAnswerForm(word);
  Report(fmt::format("Answer of rebus {} set", level->inBoxOrder),
         fmt::format("Ответ ребуса {}: {}", level->inBoxOrder, *level->rightAnswer));
  return true;
}

bool PrepareLevelToSend::SetCardPicture(Picture picture) {
  // An empty picture is refused without a message of its own.
  if (!picture) return false;
  LevelRef level = OpenLevel();
  CardRef target;
  if (level) {
    // Cards not in the pending list are skipped, so their pictures stay untouched. Say cards 3 and
    // 4 are new: the first picture goes to 3, the second to 4, and a third replaces the one on 4,
    // because the loop then ends with the last new card as target.
    for (const CardRef& card : level->cards) {
      const bool pending =
          std::find(additionalCards.begin(), additionalCards.end(), card) != additionalCards.end();
      if (!pending) continue;
      if (!card->cardSprite) {
        target = card;
        break;
      }
      target = card;  // every new card has one: the last is replaced
    }
  }
  if (!target) {
    Report("Add a new card to give it a picture", "Сначала добавьте новую карточку в открытый ребус");
    return false;
  }
  // Replacing a picture releases the old one, and its sprite goes too once nothing else holds it.
  target->cardSprite = std::move(picture);
  Report(fmt::format("Picture of card {} set", target->cardOrder),
         fmt::format("Картинка карточки {} выбрана", target->cardOrder));
  return true;
}

}  // namespace PictavoNewMode
