#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/task.h"

namespace engine {

// The value of a Signal that carries none.
struct Done {};

// A pending result completed later by someone else (an HTTP request stepped by the loop, a dialog, ...).
// Copies share one state. A task that does `T v = co_await signal;` is resumed by the scheduler in the
// frame's task phase after Complete; Then callbacks run inside Complete.
template <typename T = Done>
class Signal {
 public:
  Signal() : state_(std::make_shared<State>()) {}

  // Completes with a value; later calls are ignored. Returns whether this call completed it.
  bool Complete(T value = T{}) {
    if (state_->done) return false;
    state_->value = std::move(value);
    state_->done = true;
    auto callbacks = std::move(state_->then);
    state_->then.clear();
    for (auto& callback : callbacks) callback(*state_->value);
    return true;
  }
  // Completed already.
  bool done() const { return state_->done; }
  // The value; only valid once done.
  const T& value() const { return *state_->value; }
  // Calls `callback` with the value on completion (at once when already done).
  void Then(std::function<void(const T&)> callback) {
    if (state_->done) {
      callback(*state_->value);
    } else {
      state_->then.push_back(std::move(callback));
    }
  }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<>) const {
    detail::Wait wait;
    wait.kind = detail::WaitKind::Signal;
    wait.signal = state_;
    detail::SetCurrentWait(std::move(wait));
  }
  T await_resume() const { return *state_->value; }

 private:
  struct State : detail::SignalStateBase {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> then;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
