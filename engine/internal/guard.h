#pragma once

#include <exception>
#include <utility>

#include "platform/log.h"

namespace engine::detail {

// Runs engine-called game code; an exception is logged with `what` and goes no further.
template <typename F>
void Guard(const char* what, F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    platform::Logf("{} failed: {}", what, e.what());
  } catch (...) {
    platform::Logf("{} failed", what);
  }
}

}  // namespace engine::detail
