#pragma once

// The on-screen error log: a strip over everything that shows the last failure the engine caught for a
// few seconds (a tap takes it away), kept across scenes.

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {
class ErrorLogsDisplayer;
}

namespace rebus::ui {

// Shows `panel` for `seconds` whenever the label's text changes to something new.
class ErrorLogToast : public engine::Component {
 public:
  engine::Weak<engine::TextMesh> label;
  engine::Weak<engine::GameObject> panel;
  double seconds = 6;

  // Takes the strip away until the next failure.
  void Dismiss();

 protected:
  void Update() override;

 private:
  std::string shown_;
  double left_ = 0;
};

// Builds the strip on `root` (an object kept across scenes) with its ErrorLogsDisplayer; returns it.
ErrorLogsDisplayer* MakeErrorLogOverlay(engine::GameObject* root);

}  // namespace rebus::ui
