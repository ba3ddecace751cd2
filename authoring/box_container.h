#pragma once

#include <string>
#include <vector>

#include "authoring/admin_records.h"
#include "authoring/authoring_assets.h"
#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace PictavoNewMode {

class Box;
class BoxData;
class BoxToLoad;
class PostMessage;

// The box list of the authoring screen: logs the box side in when it is created, builds a box, its
// rebuses and cards for every box on the server (pictures follow as they arrive) and a button for each
// box under itself, and keeps the boxes added here after them.
class BoxContainer : public engine::Component {
 public:
  // The boxes, in ascending box number, followed by boxes added here.
  std::vector<BoxRef> levelBoxes;
  // Templates of a box button and a rebus button.
  std::string boxDefault;
  std::string levelDefault;
  // The sprite of a box button whose template shows none.
  std::string boxDefaultSprite;
  // The open box's view and the box side's connection.
  engine::Weak<BoxToLoad> boxToLoad;
  engine::Weak<PostMessage> postMessage;
  // The keeper of the box buttons (unset: one on the same object).
  engine::Weak<BoxData> boxData;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;
  // The last box list received.
  records::Boxes receivedBoxes;
  // A box list has arrived (an empty one too): box numbers of new boxes can be chosen.
  bool boxListReceived = false;

  // Raised with every box button once a box list is built.
  engine::Event<const std::vector<Box*>&> OnBoxesLoaded;

  // Opens the box of that number.
  void OpenBox(int boxNumber);
  // The box of that number, or null.
  BoxRef FindBox(int boxNumber) const;
  // Makes a box button ("Box_{0}", or "New_Box_{0}" for a box added here); nullptr when the template is
  // unknown.
  Box* AddBoxButton(const BoxSO& box, bool isNew);
  // The box buttons under the list.
  std::vector<Box*> BoxButtons() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBoxesReceived(int count, const records::Boxes& boxes);
  // Adds the server's rebuses and cards that the box does not hold yet, and asks for their pictures.
  void FillBox(BoxSO& box, const records::Box& received);
  engine::Event<int, const records::Boxes&>::Id subscription_ = 0;
};

}  // namespace PictavoNewMode
