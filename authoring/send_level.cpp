/*
 * Turns pending boxes, rebuses and cards into queued uploads, one per item. Each send method
 * passes CanSend first, leaves incomplete items pending and gives the rest to newData with an
 * onDone callback that settles the list. Boxes stay listed until an upload succeeds, with
 * boxesInFlight_ blocking repeats; rebuses and cards leave the list at once and return on failure.
 * The callbacks hold their component weakly and do nothing once it is gone.
 */
#include "authoring/send_level.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/admin_credentials.h"
#include "authoring/box_container.h"
#include "authoring/new_data_to_post.h"
#include "authoring/prepare_level_to_send.h"
#include "platform/log.h"

namespace PictavoNewMode {

// Null when prepare or its container is unset; otherwise points at the container's own list, not a
// copy.
const std::vector<BoxRef>* SendLevel::Boxes() const {
  PrepareLevelToSend* pending = prepare.Get();
  BoxContainer* container = pending ? pending->boxContainer.Get() : nullptr;
  return container ? &container->levelBoxes : nullptr;
}

bool SendLevel::CanSend() {
  // Tested first because newData is dereferenced next; SendRebus and SendCard also rely on it when
  // they dereference Boxes().
  if (!prepare || !newData || !Boxes()) {
    platform::Log("The send buttons are not connected");
    return false;
  }
  if (newData->readOnly) {
    platform::Log("Uploads are off: no administrator credentials are set");
    ShowStatus(status, kReadOnlyStatus);
    return false;
  }
  return true;
}

void SendLevel::SendNewBoxes() {
  if (!CanSend()) return;
  engine::Weak<SendLevel> self(this);
  for (const BoxRef& box : prepare->additionalBoxes) {
    // Tested before the box is marked in flight, so a later press can still send it once it has a
    // rebus.
    if (box->levelsInBox.empty()) {
      platform::Logf("Box {} has no rebuses: not sent", box->boxNumber);
      continue;
    }
    // Sent once: a second press while it is on its way, or after the server took it, sends nothing.
    if (!boxesInFlight_.insert(box.get()).second) continue;
    QueuedUpload upload;
    upload.kind = QueuedUpload::Kind::Box;
    upload.box = box->boxNumber;
    upload.onDone = [self, box](const UploadResult& result) {
      SendLevel* sender = self.Get();
      if (!sender) return;
      // The mark goes on success and failure alike, but the box stays listed after a failure, so
      // the next press sends it again.
      sender->boxesInFlight_.erase(box.get());
      if (!result.ok() || !sender->prepare) return;
      std::erase(sender->prepare->additionalBoxes, box);
    };
    newData->Queue(std::move(upload));
  }
}

void SendLevel::SendRebus() {
  if (!CanSend()) return;
  if (!prepare->OpenBox()) {
    platform::Log("Select existing box");
    ShowStatus(status, "Сначала откройте коробку");
    return;
  }
  engine::Weak<PrepareLevelToSend> pending(prepare.Get());
  std::vector<LevelRef> kept;
  // With rebuses 1, 2 and 3 pending and no answer on 2, kept is [2] and the logged count is 1; if
  // the upload of 3 then fails, the list becomes [2, 3].
  for (const LevelRef& level : prepare->additionalLevels) {
    BoxRef owner = BoxOfLevel(*Boxes(), level.get());
    if (!HasAnswer(*level) || !owner) {
      platform::Logf("Add answer to {0} LevelSO", level->inBoxOrder);
      kept.push_back(level);
      continue;
    }
    platform::Logf("Sending level {0}", level->inBoxOrder);
    // Sent to the box it was added to, whichever box is open now.
    QueuedUpload upload;
    upload.kind = QueuedUpload::Kind::Rebus;
    upload.box = owner->boxNumber;
    upload.inBoxOrder = level->inBoxOrder;
    upload.word = *level->rightAnswer;
    upload.onDone = [pending, level](const UploadResult& result) {
      if (result.ok() || !pending) return;
      pending->additionalLevels.push_back(level);
    };
    newData->Queue(std::move(upload));
  }
  prepare->additionalLevels = std::move(kept);
  platform::Log(std::to_string(prepare->additionalLevels.size()));
}

void SendLevel::SendCard() {
  if (!CanSend()) return;
  if (!prepare->OpenLevel()) {
    platform::Log("Select existing box and rebus");
    ShowStatus(status, "Сначала откройте коробку и ребус");
    return;
  }
  engine::Weak<PrepareLevelToSend> pending(prepare.Get());
  std::vector<CardRef> kept;
  for (const CardRef& card : prepare->additionalCards) {
    auto [box, level] = OwnersOfCard(*Boxes(), card.get());
    // Only box is tested, yet level is dereferenced below, so OwnersOfCard has to give a level
    // whenever it gives a box.
    if (!card->cardSprite || !box) {
      platform::Logf("Add sprite to {0} CardSO", card->cardOrder);
      kept.push_back(card);
      continue;
    }
    platform::Logf("Sending card {0}", card->cardOrder);
    // Sent to the rebus it was added to, whichever rebus is open now.
    QueuedUpload upload;
    upload.kind = QueuedUpload::Kind::Card;
    upload.box = box->boxNumber;
    upload.inBoxOrder = level->inBoxOrder;
    upload.cardOrder = card->cardOrder;
    upload.picture = card->cardSprite;
    upload.onDone = [pending, card](const UploadResult& result) {
      if (result.ok() || !pending) return;
      pending->additionalCards.push_back(card);
    };
    newData->Queue(std::move(upload));
  }
  // This takes the queued cards off the list, so a second press does not send them again.
  prepare->additionalCards = std::move(kept);
  platform::Log(std::to_string(prepare->additionalCards.size()));
}

}  // namespace PictavoNewMode
