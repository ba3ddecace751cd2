/*
 * Loads the first rebus's preview for each box of the list and puts it on that box's entry. News
 * of the catalogue starts one task per box, and each task downloads, has the picture prepared in
 * the background and then shows it. The tasks share pictures_, where a box has the same index as
 * in receivedBoxes and spawnedBoxes.
 */
#include "box_mode/box_list_previews.h"

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_requests.h"
#include "box_mode/box_sprite.h"
#include "box_mode/download_boxes.h"
#include "box_mode/picture_worker.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "server/game_http.h"

namespace PictavoNewModeUserPlaymode {

// downloadBoxes must be set before this runs, or nothing is subscribed.
void BoxListPreviews::Awake() {
  if (downloadBoxes)
    dataSubscription_ = downloadBoxes->OnDataReceived.Subscribe([this](int) { FetchPreviews(); });
}

void BoxListPreviews::OnDestroy() {
  if (downloadBoxes) downloadBoxes->OnDataReceived.Unsubscribe(dataSubscription_);
  for (const BoxSprite& picture : pictures_) ReleaseBoxSprite(picture);
}

void BoxListPreviews::FetchPreviews() {
  if (!downloadBoxes || !boxContainer || !platform::IsNetworkReachable()) return;
  // Makes an empty slot for every box, including those without a preview, so that indexes keep
  // matching.
  pictures_.assign(downloadBoxes->receivedBoxes.size(), {});
  for (size_t i = 0; i < downloadBoxes->receivedBoxes.size(); ++i) {
    const BoxPreview& record = downloadBoxes->receivedBoxes[i];
    if (record.rebuses.empty() || record.rebuses.front().preview.empty()) continue;
    StartTask(Fetch(static_cast<int>(i), record.rebuses.front().preview));
  }
}

// The address is taken by value because the task outlives the loop that started it, and
// receivedBoxes may change while it waits.
engine::Task BoxListPreviews::Fetch(int index, std::string url) {
  platform::HttpOperation op = rebus::GameHttp().Send(BoxPictureRequest(url, requestTimeout));
  co_await engine::WaitUntil([&op] { return op.IsDone(); });
  const platform::HttpResponse& reply = op.Response();
  // Stays invalid when the download fails or is empty, which gives an empty sprite below. Waiting
  // for IsReady first keeps get() from blocking the frame.
  std::future<PreparedPicture> job;
  if (reply.result == platform::HttpResult::Success && !reply.body.empty()) {
    job = PrepareDownloadedPicture(reply.body);
    co_await engine::WaitUntil([&job] { return IsReady(job); });
  }
  BoxSprite prepared = job.valid() ? MakePreparedSprite(job.get()) : BoxSprite{};
  if (!prepared) {
    platform::Logf("preview of box {} for the list did not arrive", index + 1);
    co_return;
  }
  // Both lists may have changed size during the waits, so the index is checked only now.
  if (index >= static_cast<int>(pictures_.size()) ||
      index >= static_cast<int>(boxContainer->spawnedBoxes.size()))
    co_return;
  BoxSprite& picture = pictures_[static_cast<size_t>(index)];
  // Stored before it is shown, because pictures_ holds it until OnDestroy releases it.
  picture = std::move(prepared);
  Box* box = boxContainer->spawnedBoxes[static_cast<size_t>(index)];
  if (box && box->previewPicture) ShowBoxSprite(*box->previewPicture, picture);
}

}  // namespace PictavoNewModeUserPlaymode
