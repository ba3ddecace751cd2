#pragma once

#include <set>

#include "authoring/authoring_assets.h"
#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class BoxContainer;
class NewDataToPOST;
class PrepareLevelToSend;

// Sends what was added: new boxes, rebuses and cards, each to the box and rebus it was added to. An item
// leaves its pending list when it is sent and comes back when the server does not take it.
class SendLevel : public engine::Component {
 public:
  // The pending lists and the uploads.
  engine::Weak<PrepareLevelToSend> prepare;
  engine::Weak<NewDataToPOST> newData;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // Sends every pending box that has a rebus and is neither on its way nor taken yet.
  void SendNewBoxes();
  // While a box is open: sends every pending rebus that has an answer.
  void SendRebus();
  // While a rebus is open: sends every pending card that has a picture.
  void SendCard();

 private:
  const std::vector<BoxRef>* Boxes() const;
  // Uploads are possible: the components are set and administrator credentials exist.
  bool CanSend();
  std::set<const BoxSO*> boxesInFlight_;
};

}  // namespace PictavoNewMode
