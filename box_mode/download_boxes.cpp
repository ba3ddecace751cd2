/*
 * Starts a guest login, downloads the catalogue of boxes and later fetches the preview pictures of
 * a box that is opened. The login callback begins the chain: the count is read first, then the
 * records one by one, and listeners hear how many came. Opening a box relies on those records; it
 * creates the rebus assets and runs one picture task for each. The tasks share a buffer and a
 * counter, and the last picture to arrive hands the assets on. Failures meet in Fail, which also
 * undoes a half-loaded box.
 */
#include "box_mode/download_boxes.h"

#include <algorithm>

#include <fmt/format.h>

#include "box_mode/box_container.h"
#include "box_mode/box_failure.h"
#include "box_mode/box_sprite.h"
#include "box_mode/picture_worker.h"
#include "engine/find.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/game_http.h"
#include "server/login_user.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {

void DownloadBoxes::OnEnable() {
  if (!loginUser) loginUser = engine::FindObjectOfType<rebus::LoginUser>(true);
  if (!boxContainer) boxContainer = engine::FindObjectOfType<BoxContainer>(true);
  if (gameState) gameState->SetStatePlayingAnimation();
  StartLogin();
}

// Both callbacks are set before the login task starts, so a login that finishes at once is still
// heard. They hold a weak reference because they are stored in loginUser, which may outlive this
// component. A true result means the callbacks are in place, not that the login succeeded.
bool DownloadBoxes::StartLogin() {
  if (!loginUser) return false;
  engine::Weak<DownloadBoxes> self(this);
  loginUser->onLogined = [self] {
    DownloadBoxes* catalogue = self.Get();
    if (!catalogue || !catalogue->isActiveAndEnabled()) return;
    // A repeated login must not fetch the catalogue again while the container has spawned boxes.
    if (catalogue->boxContainer && !catalogue->boxContainer->spawnedBoxes.empty()) return;
    catalogue->StartTask(catalogue->GetBoxesAmount());
  };
  loginUser->onLoginFailed = [self](const std::string& why) {
    if (DownloadBoxes* catalogue = self.Get()) catalogue->Fail(why);
  };
  if (loginUser->isActiveAndEnabled()) loginUser->StartTask(loginUser->LoginGuest());
  return true;
}

void DownloadBoxes::Fail(std::string_view why) {
  // previewBox_ is 0 or more only while previews are loading, so a failure at another time leaves
  // the boxes' content alone. The drop comes first so that listeners of the event find the lists
  // already emptied.
  if (previewBox_ >= 0) DropPreviews();
  OnDownloadFailed.Invoke();
  ShowBoxConnectionLost(why, gameState, loginUser, connectionLost);
  StopAllTasks();
}

void DownloadBoxes::DropPreviews() {
  // As when a card picture fails: every box is read from its file or downloaded when next opened.
  if (boxContainer) {
    for (BoxSO& box : boxContainer->boxes) {
      // The sprites must be released while the list still holds their assets, so this comes before
      // clear().
      ReleaseBoxSprites(box);
      box.levelsInBox.clear();
    }
  }
  downloadedPreviews.clear();
  previewsAmount = 0;
  SONumber = 1;
  previewBox_ = -1;
}

engine::Task DownloadBoxes::GetBoxesAmount() {
  const std::string token = loginUser ? loginUser->accessToken : std::string();
  const std::string host = loginUser ? loginUser->host : std::string();
  platform::HttpOperation op = rebus::GameHttp().Send(
      BoxRecordRequest(host + "/multi-card-rebuses/boxes-count", token, requestTimeout));
  co_await engine::WaitUntil([&op] { return op.IsDone(); });
  const platform::HttpResponse& reply = op.Response();
  BoxCount count;
  if (reply.IsNetworkError() || !ReadBoxCount(reply.Text(), count)) {
    Fail(reply.IsNetworkError() ? "box count request failed: " + reply.error
                                : "box count reply is not a count");
    co_return;
  }
  // A count of zero or less is not treated as a failure: the screen returns to playing, no panel
  // appears and OnDataReceived is not raised.
  if (count.boxes <= 0) {
    platform::Log("no boxes on the server");
    if (gameState) gameState->SetStatePlaying();
    co_return;
  }
  co_await GetBoxesCount(count.boxes);
}

engine::Task DownloadBoxes::GetBoxesCount(int boxesNumber) {
  receivedBoxes.clear();
  // Each record is awaited before the next request is sent, because TryToGetBox appends: index 0
  // asks for ".../1" and must land in receivedBoxes[0].
  for (int i = 0; i < boxesNumber; ++i) co_await TryToGetBox(i);
  if (!receivedBoxes.empty()) OnDataReceived.Invoke(static_cast<int>(receivedBoxes.size()));
}

engine::Task DownloadBoxes::TryToGetBox(int boxOrder) {
  const std::string url =
      fmt::format("{0}/multi-card-rebuses/{1}", loginUser ? loginUser->host : "", boxOrder + 1);
  platform::HttpOperation op =
      rebus::GameHttp().Send(BoxRecordRequest(url, loginUser ? loginUser->accessToken : "", requestTimeout));
  co_await engine::WaitUntil([&op] { return op.IsDone(); });
  const platform::HttpResponse& reply = op.Response();
  BoxPreview box;
  if (reply.IsNetworkError() || !ReadBoxPreview(reply.Text(), box)) {
    Fail(reply.IsNetworkError() ? fmt::format("box {} request failed: {}", boxOrder + 1, reply.error)
                                : fmt::format("box {} reply is not a box record", boxOrder + 1));
    co_return;
  }
  // DownloadLevelsPreview numbers the rebuses by their position here, so they must be sorted
  // first: orders 5, 2, 3 become 2, 3, 5 and get places 1, 2, 3. Entries with equal order keep the
  // sequence of the reply.
  std::stable_sort(box.rebuses.begin(), box.rebuses.end(),
                   [](const Rebus& a, const Rebus& b) { return a.inBoxOrder < b.inBoxOrder; });
  receivedBoxes.push_back(std::move(box));
}

// The returned reference points into levelsInBox and holds only until the next asset is appended
// or the list is cleared.
LevelSO& DownloadBoxes::CreateNewLevel(BoxSO& currentBox) {
  LevelSO level;
  level.name = fmt::format("level {0}", SONumber++);
  currentBox.levelsInBox.push_back(std::move(level));
  return currentBox.levelsInBox.back();
}

// The box's list must be empty on entry. The new assets are appended, and SetLevelPreviewImage
// hands nothing on unless the list size equals the number of entries.
void DownloadBoxes::DownloadLevelsPreview(int boxNumber) {
  if (!platform::IsNetworkReachable()) {
    Fail("no network to open the box");
    return;
  }
  BoxSO* box = boxContainer ? boxContainer->BoxAt(boxNumber) : nullptr;
  if (!box || boxNumber >= static_cast<int>(receivedBoxes.size())) {
    Fail(fmt::format("box {} is not in the catalogue", boxNumber + 1));
    return;
  }
  const std::vector<Rebus>& entries = receivedBoxes[static_cast<size_t>(boxNumber)].rebuses;
  if (entries.empty()) {
    Fail(fmt::format("box {} has no rebuses", boxNumber + 1));
    return;
  }
  if (gameState) gameState->SetStateLoading();
  downloadedPreviews.clear();
  previewsAmount = 0;
  // Set before the first task starts, so that a picture failing at once makes Fail drop the assets
  // created below.
  previewBox_ = boxNumber;
  const int n = static_cast<int>(entries.size());
  // All assets exist before any download starts: appending later could move the ones already in
  // use, and the size check at the end expects the full list.
  for (int k = 0; k < n; ++k) CreateNewLevel(*box).inBoxOrder = k + 1;
  for (int k = 0; k < n; ++k) {
    StartTask(DownloadPreviewImage(k + 1, entries[static_cast<size_t>(k)].preview, k, boxNumber, n));
    if (previewBox_ < 0) break;  // a preview failed at once
  }
  SONumber = 1;
}

// The address is taken by value because the task is suspended during the request and must not
// depend on the caller's string.
engine::Task DownloadBoxes::DownloadPreviewImage(int inBoxOrder, std::string url, int levelIndex,
                                                 int boxNumber, int rebusesInBox) {
  if (url.empty()) {
    Fail(fmt::format("rebus {} of box {} has no preview address", inBoxOrder, boxNumber + 1));
    co_return;
  }
  platform::HttpOperation op = rebus::GameHttp().Send(BoxPictureRequest(url, requestTimeout));
  co_await engine::WaitUntil([&op] { return op.IsDone(); });
  const platform::HttpResponse& reply = op.Response();
  if (reply.result != platform::HttpResult::Success || reply.body.empty()) {
    Fail(fmt::format("preview of rebus {} of box {} did not arrive: {}", inBoxOrder, boxNumber + 1,
                     reply.error.empty() ? "no picture" : reply.error));
    co_return;
  }
  std::future<PreparedPicture> job = PrepareDownloadedPicture(reply.body);
  // get() on a future blocks until the result is ready, so the task waits here first. The wait
  // budget is shared by this component's picture tasks.
  co_await AwaitPicture(job, pictureWait_);
  BoxSprite picture = MakePreparedSprite(job.get());
  if (!picture) {
    Fail(fmt::format("preview of rebus {} of box {} did not arrive: not a picture", inBoxOrder,
                     boxNumber + 1));
    co_return;
  }
  SetLevelPreviewImage(std::move(picture), levelIndex, boxNumber, rebusesInBox);
}

void DownloadBoxes::SetLevelPreviewImage(BoxSprite previewImage, int levelIndex, int boxNumber,
                                         int rebusesInBox) {
  downloadedPreviews.push_back({std::move(previewImage), levelIndex, levelIndex});
  // Pictures may arrive in any sequence, so they are only counted in: with three rebuses the first
  // two calls return here and the third goes on.
  if (++previewsAmount != rebusesInBox) return;
  BoxSO* box = boxContainer ? boxContainer->BoxAt(boxNumber) : nullptr;
  // The shared state is emptied before the event is raised, so handlers meet a finished download
  // and a later failure here no longer drops this box's assets.
  std::vector<DownloadedPreview> ready = std::move(downloadedPreviews);
  downloadedPreviews.clear();
  previewsAmount = 0;
  previewBox_ = -1;
  if (!box || static_cast<int>(box->levelsInBox.size()) != rebusesInBox) return;
  // Puts the arrivals back in place order: pictures that came in for indices 2, 0, 1 are handed on
  // as 0, 1, 2.
  std::stable_sort(ready.begin(), ready.end(), [box](const DownloadedPreview& a, const DownloadedPreview& b) {
    return box->levelsInBox[static_cast<size_t>(a.levelIndex)].inBoxOrder <
           box->levelsInBox[static_cast<size_t>(b.levelIndex)].inBoxOrder;
  });
  for (DownloadedPreview& preview : ready) {
    if (static_cast<int>(box->levelsInBox.size()) != rebusesInBox) return;  // dropped by a failure meanwhile
    LevelSO& level = box->levelsInBox[static_cast<size_t>(preview.levelIndex)];
    level.levelPreviewImage = std::move(preview.previewImage);
    OnLevelPreviewLoaded.Invoke(level, boxNumber, rebusesInBox);
  }
}

}  // namespace PictavoNewModeUserPlaymode
