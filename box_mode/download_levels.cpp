/*
 * Turns each rebus asset announced by the catalogue into a complete one by downloading its record
 * and its card pictures. Every rebus runs as its own task, which fills the asset and then starts
 * one task per card. These tasks pass box and rebus indices instead of pointers and look the asset
 * up again after waiting, since a failure may have emptied the lists. Each stored picture triggers
 * a check of the whole box, and the one that completes it leads to the save and the event. One
 * failure discards the content of all boxes.
 */
#include "box_mode/download_levels.h"

#include <algorithm>

#include <fmt/format.h>

#include "box_mode/box_container.h"
#include "box_mode/box_failure.h"
#include "box_mode/box_sprite.h"
#include "box_mode/download_boxes.h"
#include "box_mode/picture_worker.h"
#include "box_mode/save_to_disk.h"
#include "engine/find.h"
#include "platform/log.h"
#include "server/game_http.h"
#include "server/login_user.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {

void DownloadLevels::OnEnable() {
  if (!boxContainer) boxContainer = engine::FindObjectOfType<BoxContainer>(true);
  if (!loginUser) loginUser = engine::FindObjectOfType<rebus::LoginUser>(true);
  // The handler captures this, so the subscription is kept by number and taken back in OnDisable.
  if (downloadBoxes)
    previewSubscription_ = downloadBoxes->OnLevelPreviewLoaded.Subscribe(
        [this](LevelSO& level, int box, int count) { DownloadLevel(level, box, count); });
}

void DownloadLevels::OnDisable() {
  if (downloadBoxes) downloadBoxes->OnLevelPreviewLoaded.Unsubscribe(previewSubscription_);
  previewSubscription_ = 0;
}

// The pointer is good only until levelsInBox changes. Look it up again after each wait instead of
// keeping it.
LevelSO* DownloadLevels::LevelAt(int boxNumber, int levelIndex) {
  BoxSO* box = boxContainer ? boxContainer->BoxAt(boxNumber) : nullptr;
  if (!box || levelIndex < 0 || levelIndex >= static_cast<int>(box->levelsInBox.size())) return nullptr;
  return &box->levelsInBox[static_cast<size_t>(levelIndex)];
}

void DownloadLevels::DownloadLevel(LevelSO& level, int boxNumber, int /*rebusesInBox*/) {
  BoxSO* box = boxContainer ? boxContainer->BoxAt(boxNumber) : nullptr;
  if (!box) return;
  // Finds the index of the asset by its address, because the task outlives this call and cannot
  // rely on the reference. An asset that is not in this box is ignored.
  auto it = std::find_if(box->levelsInBox.begin(), box->levelsInBox.end(),
                         [&](LevelSO& l) { return &l == &level; });
  if (it == box->levelsInBox.end()) return;
  openedBoxNumber = boxNumber;
  StartTask(DownloadRebus(boxNumber, static_cast<int>(it - box->levelsInBox.begin()), level.inBoxOrder));
}

engine::Task DownloadLevels::DownloadRebus(int boxNumber, int levelIndex, int inBoxOrder) {
  if (gameState) gameState->SetStateLoading();
  // The address uses places counted from 1: box index 0 and place 2 give
  // "/multi-card-rebuses/1/2".
  const std::string url = fmt::format("{0}/multi-card-rebuses/{1}/{2}", loginUser ? loginUser->host : "",
                                      boxNumber + 1, inBoxOrder);
  platform::HttpOperation op =
      rebus::GameHttp().Send(BoxRecordRequest(url, loginUser ? loginUser->accessToken : "", requestTimeout));
  co_await engine::WaitUntil([&op] { return op.IsDone(); });
  const platform::HttpResponse& reply = op.Response();
  RebusRecord record;
  if (reply.IsNetworkError() || !ReadRebusRecord(reply.Text(), record)) {
    Fail(reply.IsNetworkError()
             ? fmt::format("rebus {} of box {} request failed: {}", inBoxOrder, boxNumber + 1, reply.error)
             : fmt::format("rebus {} of box {} reply is not a rebus record", inBoxOrder, boxNumber + 1));
    co_return;
  }
  // FillLevelsSO numbers the cards by position, so they are sorted first; cards with equal order
  // keep the sequence of the reply.
  std::stable_sort(record.rebus.cards.begin(), record.rebus.cards.end(),
                   [](const Card& a, const Card& b) { return a.cardOrder < b.cardOrder; });
  FillLevelsSO(std::move(record), boxNumber, levelIndex);
}

void DownloadLevels::FillLevelsSO(RebusRecord receivedRebus, int boxNumber, int levelIndex) {
  LevelSO* level = LevelAt(boxNumber, levelIndex);
  if (!level) return;
  level->cards.clear();
  level->inBoxOrder = receivedRebus.rebus.inBoxOrder;
  level->rightAnswers = receivedRebus.rebus.words;
  const std::vector<Card>& cards = receivedRebus.rebus.cards;
  // Cards are renumbered without gaps: sorted orders 2, 4, 7 become 1, 2, 3 with the names Card_1
  // to Card_3. The full list is built before any picture task starts, otherwise an early picture
  // could make a partly listed rebus look complete.
  for (size_t i = 0; i < cards.size(); ++i) {
    CardSO card;
    card.cardOrder = static_cast<int>(i) + 1;
    card.name = fmt::format("Card_{0}", i + 1);
    level->cards.push_back(std::move(card));
  }
  level->cardsReceived = true;
  // A card that fails at once empties the list that level points into, so from here the loop reads
  // only the record and looks the asset up afresh.
  for (size_t i = 0; i < cards.size(); ++i) {
    StartTask(DownloadCardImage(cards[i].picture, boxNumber, levelIndex, static_cast<int>(i)));
    if (!LevelAt(boxNumber, levelIndex)) return;  // a card failed at once
  }
  // A rebus without cards is complete with its record; it may be the box's last piece.
  if (cards.empty()) CompleteIfLoaded(boxNumber);
}

engine::Task DownloadLevels::DownloadCardImage(std::string url, int boxNumber, int levelIndex,
                                               int cardIndex) {
  platform::HttpOperation op;
  // An empty address leaves the operation invalid, which leads into the same failure branch as a
  // request that did not succeed.
  if (!url.empty()) op = rebus::GameHttp().Send(BoxPictureRequest(url, requestTimeout));
  if (op.Valid()) co_await engine::WaitUntil([&op] { return op.IsDone(); });
  if (!op.Valid() || op.Response().result != platform::HttpResult::Success || op.Response().body.empty()) {
    // Fail gets the same text for each cause, so the detail is kept in the log.
    if (op.Valid() && !op.Response().error.empty()) platform::Log(op.Response().error);
    Fail("error while downloading images");
    co_return;
  }
  std::future<PreparedPicture> job = PrepareDownloadedPicture(op.Response().body);
  co_await AwaitPicture(job, pictureWait_);
  BoxSprite picture = MakePreparedSprite(job.get());
  if (!picture) {
    platform::Log("a card picture does not decode");
    Fail("error while downloading images");
    co_return;
  }
  SetCardImage(std::move(picture), boxNumber, levelIndex, cardIndex);
}

void DownloadLevels::SetCardImage(BoxSprite cardSprite, int boxNumber, int levelIndex, int cardIndex) {
  LevelSO* level = LevelAt(boxNumber, levelIndex);
  if (!level || cardIndex < 0 || cardIndex >= static_cast<int>(level->cards.size())) return;
  level->cards[static_cast<size_t>(cardIndex)].cardSprite = std::move(cardSprite);
  CompleteIfLoaded(boxNumber);
}

// The number must match the opened box, so a late picture of another box cannot complete this one.
// Index 0 is also a real box, so the number alone does not tell whether a download is running; the
// asset check decides.
void DownloadLevels::CompleteIfLoaded(int boxNumber) {
  BoxSO* box = boxContainer ? boxContainer->BoxAt(openedBoxNumber) : nullptr;
  if (!box || openedBoxNumber != boxNumber || !CheckIfAllImagesAreLoaded(*box)) return;
  platform::Log("Box completely downloaded");
  // Saving comes before the event, so a listener is told only after SaveSO has been called.
  if (saveToDisk) saveToDisk->SaveSO(*box, openedBoxNumber);
  // The number is copied and reset before the event, so that a box opened by a listener is not
  // overwritten by the reset.
  const int index = openedBoxNumber;
  openedBoxNumber = 0;
  OnAllBoxLevelsDownloaded.Invoke(index);
}

bool DownloadLevels::CheckIfAllImagesAreLoaded(const BoxSO& box) {
  // Without this test an emptied box would pass the loop below and be saved as complete.
  if (box.levelsInBox.empty()) return false;
  for (const LevelSO& level : box.levelsInBox) {
    // Tells a rebus still waiting for its record from one whose record lists no cards; both have
    // an empty card list, but only the second counts as loaded.
    if (!level.cardsReceived) return false;
    for (const CardSO& card : level.cards)
      if (!card.cardSprite) return false;
  }
  return true;
}

// Stopping the tasks comes last because the caller is itself one of them, and each caller returns
// right after. The lists are emptied so that no partly filled box remains to be taken for a
// downloaded one.
void DownloadLevels::Fail(std::string_view why) {
  OnDownloadFailed.Invoke();
  ShowBoxConnectionLost(why, gameState, loginUser, connectionLost);
  if (boxContainer) {
    for (BoxSO& box : boxContainer->boxes) {
      ReleaseBoxSprites(box);
      box.levelsInBox.clear();
    }
  }
  openedBoxNumber = 0;
  StopAllTasks();
}

}  // namespace PictavoNewModeUserPlaymode
