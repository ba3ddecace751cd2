#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "authoring/admin_records.h"
#include "authoring/authoring_status.h"
#include "authoring/picture.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"
#include "platform/http_response.h"

namespace PictavoNewMode {

class PostMessage;
class PrepareLevelToSend;

// How one upload ended.
struct UploadResult {
  platform::HttpResult result = platform::HttpResult::InProgress;
  // The result's name ("Success", "ConnectionError", "ProtocolError", "DataProcessingError").
  std::string name;
  // The server's error message or the transport's error text; empty on success.
  std::string error;

  bool ok() const { return result == platform::HttpResult::Success; }
};

// Receives an upload's result.
using UploadCallback = std::function<void(const UploadResult& result)>;

// One upload waiting for its turn in NewDataToPOST's queue.
struct QueuedUpload {
  enum class Kind { Box, Rebus, Card };
  Kind kind = Kind::Box;
  int box = 0;
  int inBoxOrder = 0;
  int cardOrder = 0;
  std::string word;
  Picture picture;
  UploadCallback onDone;
};

// The uploads of the box side: a new box, a new rebus and a new card, sent under the box side's login.
class NewDataToPOST : public engine::Component {
 public:
  using NewBox = records::NewBox;
  using NewRebus = records::NewRebus;
  using NewCard = records::NewCard;

  // The box side's login (its host and token).
  engine::Weak<PostMessage> message;
  // The pending lists of the screen.
  engine::Weak<PrepareLevelToSend> levelToSend;
  // The last box list received, kept for reference.
  records::Boxes existingBoxes;
  // No administrator credentials are set: every upload is refused.
  bool readOnly = true;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // POST a new box.
  engine::Task CreateNewBox(int boxOrder, UploadCallback onDone = nullptr);
  // POST a new rebus of a box.
  engine::Task AddRebusToBox(int boxOrder, int inBoxOrder, std::string word, UploadCallback onDone = nullptr);
  // POST a new card (its picture as PNG, encoded at the end of the frame).
  engine::Task AddRebus(Picture picture, int box, int inBoxOrder, int cardOrder,
                        UploadCallback onDone = nullptr);
  // Sends an upload once every upload queued before it has ended. The server takes boxes, rebuses and
  // cards only in the order of their numbers, so uploads sent side by side could overtake each other.
  void Queue(QueuedUpload upload);
  // Uploads queued and not yet ended (the one on its way included).
  size_t queued() const { return queue_.size() + (current_ ? 1 : 0); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Sends a request under the login, logs "<what>: <result name>" and tells the callback.
  engine::Task Send(platform::HttpRequest request, std::string what, std::string subject,
                    UploadCallback onDone);
  // Refuses an upload that cannot be made now (read-only, no login); true when refused.
  bool Refused(const std::string& subject, const UploadCallback& onDone);

  // Sends the queue's uploads one after another.
  engine::Task RunQueue();

  engine::Event<int, const records::Boxes&>::Id subscription_ = 0;
  std::deque<QueuedUpload> queue_;
  std::optional<QueuedUpload> current_;
};

}  // namespace PictavoNewMode
