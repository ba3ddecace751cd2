#pragma once

#include "engine/component.h"
#include "shell/shell_config.h"

namespace rebus {

// The loading scene's entry: makes sure the persistent objects exist, then runs the start sequence on the
// start component, creating it (object "null") when missing.
class InitLoading : public engine::Component {
 public:
  InitLoading() = default;
  explicit InitLoading(ShellConfig config_) : config(std::move(config_)) {}

  // What the persistent objects are made with.
  ShellConfig config;

 protected:
  void Awake() override;
};

}  // namespace rebus
