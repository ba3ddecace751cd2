#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
}

namespace rebus {

// The first-start tutorial of the regular mode (template "Tutorial"): pages in "Content", close button
// "BackTutBtn", and "NextPageBtn" that turns to the second page at once. The first showing pages on by
// itself after 3 s; a replay goes back to the settings panel.
class TutorialAI : public engine::Component {
 public:
  float pageX = -5.848116f;  // local x of the pages after the slide

  // Slides the pages on (3 s after the first showing starts).
  void onFirstTutorial();
  // Closes the first showing: "Tut" = 1 and flushed, the top buttons back.
  void onBack();
  // Closes a replay: back to the settings panel.
  void onBackSett();

 protected:
  void Start() override;

 private:
  engine::Task SlideLater();
  engine::TaskHandle slideTask_;
  bool closed_ = false;
  bool slid_ = false;
};

}  // namespace rebus
