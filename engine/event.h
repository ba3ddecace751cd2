#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers may subscribe or unsubscribe (themselves or others) while it is invoked:
// an unsubscribed handler is not called any more, a handler added during Invoke runs from the next Invoke.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Adds a handler; the id removes it again.
  Id Subscribe(Handler handler) {
    Id id = ++lastId_;
    slots_.push_back({id, std::move(handler)});
    return id;
  }
  // Removes a handler; unknown ids are ignored.
  void Unsubscribe(Id id) {
    for (auto& slot : slots_) {
      if (slot.id == id) slot.id = 0;
    }
    if (depth_ == 0) Compact();
  }
  // Calls every handler in subscription order.
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      Handler handler = slots_[i].handler;  // a copy: the handler may unsubscribe itself
      handler(args...);
    }
    if (--depth_ == 0) Compact();
  }
  // Removes every handler.
  void Clear() {
    for (auto& slot : slots_) slot.id = 0;
    if (depth_ == 0) Compact();
  }
  // Number of subscribed handlers.
  size_t Count() const {
    size_t n = 0;
    for (const auto& slot : slots_) n += slot.id != 0;
    return n;
  }

 private:
  struct Slot {
    Id id;
    Handler handler;
  };
  void Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
  }
  std::vector<Slot> slots_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
