#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/tween.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

class LevelToLoad;

// The level view's page snapping: every frame it measures how fast the pages move; a slow drag (or a
// glide that has slowed below the threshold) snaps to the nearest page, a fast swipe glides on. A snap
// slides the pages over a time and reports the page that is then in front.
class SnapLevelInBox : public engine::Component {
 public:
  // The pages' transforms, and per page its horizontal distance from the view's centre.
  std::vector<engine::Transform*> levels;
  std::vector<float> distance;
  int minLevelNumber = 0;
  bool moving = false;
  bool snapped = true;
  float scrollSpeed = 0;
  float scrollSpeedThreshold = 0.7f;
  float defaultSnapSpeed = 0.2f;
  // A page is in front when the content's x is this offset less the page's local x.
  float pageOffset = -0.5f;
  // The pages' scrolling area (its content holds the pages) and the level view (its transition mark).
  engine::ScrollRect* scroll = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  // Switches the back, check and hint buttons; the answer field; moves the marks row's highlight.
  std::function<void(bool)> enableButtons;
  std::function<void(bool)> enableAnswerField;
  std::function<void(int)> moveMarksTo;

  // A snap starts towards a page; a snap has landed on a page.
  engine::Event<int> OnGoingToSnap;
  engine::Event<int> OnSnappedLevelChanged;

  // Slides the pages to page chosenLevel over snapSpeed seconds (sine ease-out).
  void SnapToLevel(int chosenLevel, float snapSpeed);
  // Switches the back, check and hint buttons.
  void EnableBTNS(bool enable);
  // The content's x with page `index` in front.
  float ContentXFor(int index) const;
  // The index of the page nearest the view's centre (on equal distances the later one).
  int NearestPage();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Landed(int chosenLevel);
  float ContentX() const;

  engine::Tween slide_;
  bool sliding_ = false;
  float lastX_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
