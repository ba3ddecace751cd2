#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween.h"

namespace engine::detail {

// The timeline behind a Sequence.
class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
    bool fired = false;
  };

  // Places a tween at a time (taking it from the manager).
  void Place(double start, std::shared_ptr<TweenCore> tween);
  // Places a callback at a time.
  void PlaceCallback(double start, std::function<void()> callback);
  // Shifts everything later.
  void Shift(double seconds);
  void Rewind() override;

  std::vector<Item> items;
  double lastStart = 0;

 protected:
  void ApplyAt(double localTime) override;

 private:
  void EvaluateItems(double t);
  double lastLocal_ = 0;
};

}  // namespace engine::detail
