#pragma once

#include <functional>
#include <memory>
#include <string>

#include "authoring/admin_records.h"
#include "authoring/authoring_status.h"
#include "authoring/picture.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"

namespace PictavoNewMode {

struct LevelSO;
struct CardSO;

// The box side of the authoring tool: logs in under its own identifier, fetches the list of every box with
// its rebuses and cards, and downloads their pictures.
class PostMessage : public engine::Component {
 public:
  using Login = records::Login;
  using Boxes = records::Boxes;
  using Box = records::Box;
  using ReceivedRebus = records::ReceivedRebus;
  using Card = records::Card;

  // Receives a downloaded picture with the asset it belongs to.
  using PreviewCallback = std::function<void(Picture picture, const std::shared_ptr<LevelSO>& level)>;
  using CardCallback = std::function<void(Picture picture, const std::shared_ptr<CardSO>& card)>;

  // The game server's base address for the authoring tool.
  std::string host;
  // The device identifier the box side logs in under (an account with administrator rights).
  std::string ID;
  // The bearer token of the last box-side login.
  std::string accessToken;
  // Picture downloads in flight at once; later ones wait for a free place.
  int maxDownloads = 6;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // Raised with the number of boxes and the list when the box list has arrived.
  engine::Event<int, const Boxes&> OnBoxesCountReceived;

  // Logs in, then fetches the box list.
  engine::Task LoginUser();
  // Fetches the box list again.
  void GetServerMessage();
  // Fetches the box list and raises OnBoxesCountReceived.
  engine::Task GetAllBoxes();
  // Downloads a rebus's preview (nothing for an empty address) and hands it to the callback.
  engine::Task DownloadPreviewImage(std::string url, std::shared_ptr<LevelSO> level,
                                    PreviewCallback callback);
  // Downloads a card's picture and hands it to the callback.
  engine::Task DownloadCardImage(std::string url, std::shared_ptr<CardSO> card, CardCallback callback);

 private:
  // Downloads a picture within the limit of downloads in flight; empty (logged) when it fails.
  engine::Task FetchPicture(std::string url, Picture* out);
  // Downloads in flight; shared with their frames, which give their place back however they end.
  std::shared_ptr<int> downloads_ = std::make_shared<int>(0);
};

}  // namespace PictavoNewMode
