/*
 * Sends new boxes, rebuses and cards to the server, either directly or through a queue that runs
 * one upload at a time. Each upload method names its subject for the status line, asks Refused
 * whether sending is possible, builds a request with the host and token of the PostMessage, and
 * leaves the sending and reporting to Send. RunQueue waits for an upload to end before it takes
 * the next, keeping the one under way in current_. The outcome reaches the caller through its
 * callback, also when nothing was sent.
 */
#include "authoring/new_data_to_post.h"

#include "authoring/admin_credentials.h"
#include "authoring/admin_requests.h"
#include "authoring/post_message.h"
#include "platform/log.h"
#include "server/game_http.h"

namespace PictavoNewMode {

void NewDataToPOST::OnEnable() {
  if (PostMessage* post = message.Get())
    subscription_ = post->OnBoxesCountReceived.Subscribe(
        [this](int, const records::Boxes& boxes) { existingBoxes = boxes; });
}

void NewDataToPOST::OnDisable() {
  if (PostMessage* post = message.Get()) post->OnBoxesCountReceived.Unsubscribe(subscription_);
  subscription_ = 0;
  // Disabling stops the queue's task: what it held is told it was not sent, so nothing is lost.
  std::deque<QueuedUpload> dropped = std::move(queue_);
  // A moved-from deque is not guaranteed to be empty, so it is cleared explicitly.
  queue_.clear();
  // The upload under way was queued before the rest, so it goes to the front and the callbacks run
  // in queue order.
  if (current_) dropped.push_front(std::move(*current_));
  current_.reset();
  for (QueuedUpload& upload : dropped)
    if (upload.onDone) upload.onDone(UploadResult{platform::HttpResult::InProgress, "NotSent", "stopped"});
}

void NewDataToPOST::Queue(QueuedUpload upload) {
  queue_.push_back(std::move(upload));
  // While an upload is under way the running loop will reach the new one by itself, so no second
  // task is started.
  if (!current_ && queue_.size() == 1) StartTask(RunQueue());
}

engine::Task NewDataToPOST::RunQueue() {
  while (!queue_.empty()) {
    // Moving the upload into current_ keeps it counted by queued() and lets OnDisable report it
    // after it has left the queue.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    QueuedUpload& upload = *current_;
    UploadResult result;
    // The caller's callback is held back and this one passed instead; it writes to a local that
    // lives in this coroutine until the awaited task has ended.
    UploadCallback keep = [&result](const UploadResult& ended) { result = ended; };
    engine::Task task;
    switch (upload.kind) {
      case QueuedUpload::Kind::Box:
        task = CreateNewBox(upload.box, std::move(keep));
        break;
      case QueuedUpload::Kind::Rebus:
        task = AddRebusToBox(upload.box, upload.inBoxOrder, upload.word, std::move(keep));
        break;
      case QueuedUpload::Kind::Card:
        task = AddRebus(upload.picture, upload.box, upload.inBoxOrder, upload.cardOrder, std::move(keep));
        break;
    }
    co_await task;
    // The callback is moved out before the reset destroys the upload, and called after it, so
    // queued() no longer counts the finished upload when the callback runs.
    UploadCallback onDone = std::move(current_->onDone);
    current_.reset();
    if (onDone) onDone(result);
  }
}

// True means the status line and the callback have already been served, so the caller just
// returns. False means `message` is set and holds a token, which the request building relies on.
// The result keeps InProgress, so ok() is false, and "NotSent" tells it from a failed transfer.
bool NewDataToPOST::Refused(const std::string& subject, const UploadCallback& onDone) {
  std::string reason;
  if (readOnly) {
    platform::Log("Uploads are off: no administrator credentials are set");
    reason = kReadOnlyStatus;
  } else if (!message || message->accessToken.empty()) {
    platform::Log("Not sent: the box side is not logged in");
    reason = "нет входа для коробок";
  } else {
    return false;
  }
  ShowStatus(status, subject + ": не отправлено — " + reason);
  if (onDone) onDone(UploadResult{platform::HttpResult::InProgress, "NotSent", reason});
  return true;
}

engine::Task NewDataToPOST::CreateNewBox(int boxOrder, UploadCallback onDone) {
  std::string subject = "Коробка " + std::to_string(boxOrder);
  if (Refused(subject, onDone)) co_return;
  platform::HttpRequest request = NewBoxRequest(message->host, message->accessToken, NewBox{boxOrder});
  co_await Send(std::move(request), "Creating new box: ", std::move(subject), std::move(onDone));
}

engine::Task NewDataToPOST::AddRebusToBox(int boxOrder, int inBoxOrder, std::string word,
                                          UploadCallback onDone) {
  std::string subject = "Ребус " + std::to_string(inBoxOrder) + " коробки " + std::to_string(boxOrder);
  if (Refused(subject, onDone)) co_return;
  platform::HttpRequest request =
      NewRebusRequest(message->host, message->accessToken, NewRebus{boxOrder, inBoxOrder, std::move(word)});
  co_await Send(std::move(request), "Adding new rebus: ", std::move(subject), std::move(onDone));
}

engine::Task NewDataToPOST::AddRebus(Picture picture, int box, int inBoxOrder, int cardOrder,
                                     UploadCallback onDone) {
  std::string subject = "Карточка " + std::to_string(cardOrder) + " ребуса " + std::to_string(inBoxOrder) +
                        " коробки " + std::to_string(box);
  if (Refused(subject, onDone)) co_return;
  co_await engine::EndOfFrame();
  // A missing picture and a failed encoding both end as empty data and are reported the same way,
  // without a request.
  std::string png = picture ? platform::EncodePng(picture->ToImage()) : std::string();
  if (png.empty()) {
    platform::Log("Adding new card: the picture cannot be encoded");
    ShowStatus(status, subject + ": не отправлено — нет картинки");
    if (onDone)
      onDone(UploadResult{platform::HttpResult::DataProcessingError, "DataProcessingError", "no picture"});
    co_return;
  }
  if (Refused(subject, onDone)) co_return;  // the login may have gone while the frame ended
  platform::HttpRequest request = NewCardRequest(message->host, message->accessToken,
                                                 NewCard{std::move(png), box, inBoxOrder, cardOrder});
  co_await Send(std::move(request), "Adding new card: ", std::move(subject), std::move(onDone));
}

engine::Task NewDataToPOST::Send(platform::HttpRequest request, std::string what, std::string subject,
                                 UploadCallback onDone) {
  // The operation stays in this coroutine's frame while the wait polls it by reference, and the
  // response read afterwards belongs to it.
  platform::HttpOperation operation = rebus::GameHttp().Send(std::move(request));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  const platform::HttpResponse& response = operation.Response();
  UploadResult result{response.result, ResultName(response), ReplyError(response)};
  platform::Log(what + result.name);
  if (result.ok()) {
    ShowStatus(status, subject + ": отправлено");
  } else {
    platform::Log("Refused: " + result.error);
    ShowStatus(status, subject + ": не принято — " + result.error);
  }
  // The callback comes last, when the log and the status line already show the outcome.
  if (onDone) onDone(result);
}

}  // namespace PictavoNewMode
