/*
 * Turns a component's lifecycle into text a test can compare. The overrides funnel through Put,
 * which appends to a vector the test supplies, so recorders given the same vector show their calls
 * interleaved in the order they happened.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace enginetest {

// A component that writes every lifecycle call as "<tag>.<call>" into a shared log.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  bool recordUpdates = false;

 protected:
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void Update() override {
    if (recordUpdates) Put("Update");
  }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }

 private:
  void Put(const char* what) { log_->push_back(tag_ + "." + what); }
  // Not owned; it must outlive the component, because OnDestroy still writes to it.
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace enginetest
