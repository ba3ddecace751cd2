/*
 * Talks to the game server for the box side: login, box list and picture downloads, each as a
 * coroutine that waits for its HTTP operation. LoginUser stores the token that GetAllBoxes sends,
 * so a login has to succeed before the list is requested. The list goes out through an event,
 * while pictures go to the callback given with each request. All downloads pass through
 * FetchPicture, which shares one counter to limit how many run together.
 */
#include "authoring/post_message.h"

#include <fmt/format.h>

#include "authoring/admin_credentials.h"
#include "authoring/admin_requests.h"
#include "platform/log.h"
#include "platform/records.h"
#include "server/game_http.h"
#include "server/token_text.h"

namespace PictavoNewMode {
namespace {

// Holds one place among the downloads in flight while it lives.
class DownloadPlace {
 public:
  // Counting in the constructor and destructor gives the place back on every exit, including when
  // the coroutine frame is destroyed while waiting.
  explicit DownloadPlace(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
  ~DownloadPlace() { --*count_; }
  DownloadPlace(const DownloadPlace&) = delete;
  DownloadPlace& operator=(const DownloadPlace&) = delete;

 private:
  std::shared_ptr<int> count_;
};

}  // namespace

engine::Task PostMessage::LoginUser() {
  if (ID.empty()) {
    platform::Log("No box-side identifier is set: the box list is not fetched");
    ShowStatus(status, kNoBoxIdStatus);
    co_return;
  }
  platform::HttpOperation operation = rebus::GameHttp().Send(BoxLoginRequest(host, ID));
  // The operation lives in the coroutine frame, so the captured reference stays valid across the
  // wait.
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  std::string token = rebus::ExtractToken(response.body);
  // Registered before the failure branch below, which writes the response body to the log.
  platform::AddLogSecret(token);
  if (response.result != platform::HttpResult::Success || token.empty()) {
    // A refused login would only make the box list fail with a token that is no token.
    platform::Log("Box-side login failed: " + ResultName(response) + " " + response.body);
    ShowStatus(status, "Вход для коробок не удался: " + ReplyError(response));
    co_return;
  }
  // Stored only after success, so a failed login leaves the previous token in place.
  accessToken = std::move(token);
  co_await GetAllBoxes();
}

void PostMessage::GetServerMessage() {
  // Uses the token already stored and does not log in again.
  StartTask(GetAllBoxes());
}

engine::Task PostMessage::GetAllBoxes() {
  platform::HttpOperation operation = rebus::GameHttp().Send(BoxListRequest(host, accessToken));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  Boxes boxes;
  if (response.result != platform::HttpResult::Success || !platform::ReadRecord(response.body, boxes)) {
    platform::Log("The box list cannot be read: " + ResultName(response) + " " + response.body);
    ShowStatus(status, "Список коробок не получен: " + ReplyError(response));
    co_return;
  }
  // The list is a local of this coroutine, so a listener must copy whatever it keeps after the
  // call.
  OnBoxesCountReceived.Invoke(static_cast<int>(boxes.boxes.size()), boxes);
}

// Writes to out only on success, so the caller's picture stays empty on failure. The target must
// outlive the wait; both callers await this task with a local of their own.
engine::Task PostMessage::FetchPicture(std::string url, Picture* out) {
  // This copy keeps the counter alive for the raw pointer used in the wait.
  std::shared_ptr<int> inFlight = downloads_;
  // Awaited lambdas capture nothing that needs destroying (GCC 12 destroys such captures twice).
  const int* count = inFlight.get();
  co_await engine::WaitUntil([this, count] { return *count < maxDownloads; });
  // Taken right after the wait, with no suspension between, and held until the picture is made or
  // the download fails.
  DownloadPlace place(inFlight);
  platform::HttpOperation operation = rebus::GameHttp().Send(PictureRequest(url));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  if (response.result != platform::HttpResult::Success || response.image.Empty()) {
    platform::Log(fmt::format("Picture {} not downloaded: {}", url, ResultName(response)));
    co_return;
  }
  *out = MakePicture(response.image);
}

engine::Task PostMessage::DownloadPreviewImage(std::string url, std::shared_ptr<LevelSO> level,
                                               PreviewCallback callback) {
  if (url.empty()) co_return;
  Picture picture;
  // The level is held by this frame during the download, so the asset still exists when the
  // callback receives it.
  co_await FetchPicture(std::move(url), &picture);
  if (picture && callback) callback(std::move(picture), level);
}

engine::Task PostMessage::DownloadCardImage(std::string url, std::shared_ptr<CardSO> card,
                                            CardCallback callback) {
  Picture picture;
  co_await FetchPicture(std::move(url), &picture);
  if (picture && callback) callback(std::move(picture), card);
}

}  // namespace PictavoNewMode
