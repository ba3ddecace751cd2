/*
 * Moves values along a clock: a core turns its time position into a local time within one loop and
 * hands that to ApplyAt, which a value tween or a sequence implements. The manager calls Goto once
 * a frame on top-level cores, while a sequence calls Goto on its own steps from inside ApplyAt, so
 * nested timelines take the same path. Handles share the core, so a pause or kill made through one
 * copy is seen by the manager on its next pass. Callbacks may kill the tween that runs them, so
 * the killed flag is tested again after they return.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/internal/sequence_core.h"
#include "platform/log.h"

namespace engine {
namespace detail {

namespace {
// A finite length for endless tweens, so the clamp in Goto and the sums of times keep working.
constexpr double kForever = 1e12;
// Durations arrive as floats: a microsecond of slack keeps 0.6f s from ending a frame late.
constexpr double kEpsilon = 1e-6;
}  // namespace

// With delay 0.5, duration 2 and 3 loops this gives 6.5. The delay counts once, not per loop, and
// a loop count of 0 counts as 1.
double TweenCore::FullDuration() const {
  if (loops < 0) return kForever;
  return delay + duration * std::max(1, loops);
}

void TweenCore::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    platform::Logf("tween callback failed: {}", e.what());
  } catch (...) {
    platform::Log("tween callback failed");
  }
}

float TweenCore::Eased(double localTime) const {
  if (duration <= 0) return 1.f;
  return EaseValue(ease, static_cast<float>(localTime / duration), overshoot);
}

// The order matters: the target check comes first, then the start, the value, onUpdate and last
// onComplete. A large step can therefore start and complete a tween in one call.
void TweenCore::Goto(double pos) {
  if (killed) return;
  const double full = FullDuration();
  pos = std::clamp(pos, 0.0, full);
  position = pos;
  // Tested before a callback or setter runs, because setters may hold raw pointers to the target's
  // parts.
  if (TargetGone()) {
    killed = true;
    return;
  }
  if (!started && pos + kEpsilon >= delay) {
    started = true;
    // Rewind clears `started` but not `startedUp_`, so a restarted tween fires onStart again yet
    // still runs from the values captured the first time.
    if (!startedUp_) {
      startedUp_ = true;
      Startup();
    }
    Fire(onStart);
    if (killed) return;
  }
  if (!started) return;
  const double t = std::max(0.0, pos - delay);
  double local = t;
  long loopIndex = 0;
  // Avoids dividing by zero below. Eased gives 1 for a zero duration, so the end value is applied
  // at once.
  if (duration <= 0) {
    local = 0;
  } else if (loops >= 0 && t + kEpsilon >= duration * std::max(1, loops)) {
    // The end is pinned to the last loop. With duration 2 and 3 loops, t = 6 would otherwise floor
    // to loop 3 at local time 0 and snap back to the start value; here it is loop 2 at local time
    // 2.
    loopIndex = std::max(1, loops) - 1;
    local = duration;
  } else {
    // With duration 2, t = 5 is loop 2 (the third) at local time 1.
    loopIndex = static_cast<long>(std::floor(t / duration));
    local = t - loopIndex * duration;
  }
  // Odd loops run backwards: with duration 2, t = 2.5 is loop 1 at 0.5, mirrored to 1.5. An even
  // number of loops therefore ends on the start value.
  if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) local = duration - local;
  ApplyAt(local);
  Fire(onUpdate);
  if (killed) return;
  if (loops >= 0 && pos + kEpsilon >= full && !completed) {
    // Set before the callback, so a Restart made inside onComplete is not overwritten afterwards.
    completed = true;
    Fire(onComplete);
  }
}

// Only the clock and flags change; the value itself stays until the next Goto. A killed tween
// stays killed.
void TweenCore::Rewind() {
  position = 0;
  completed = false;
  started = false;
}

// Setting `parent` hands the tween over: the manager stops advancing it, and the item's shared
// pointer keeps it alive. Its delay and loops are read here for the sequence's length, so they
// should be set before it is added.
void SequenceCore::Place(double start, std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  if (tween->loops < 0) {
    platform::Log("an endless tween cannot be nested in a sequence; it plays once");
    tween->loops = 1;
  }
  tween->parent = this;
  tween->position = 0;
  lastStart = start;
  duration = std::max(duration, start + tween->FullDuration());
  Item item;
  item.start = start;
  item.tween = std::move(tween);
  // upper_bound keeps items sorted by start, with equal starts in the order they were added.
  // EvaluateItems relies on this order.
  auto at = std::upper_bound(items.begin(), items.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items.insert(at, std::move(item));
}

// `lastStart` is left alone, so a Join after a callback still lines up with the last tween.
void SequenceCore::PlaceCallback(double start, std::function<void()> callback) {
  duration = std::max(duration, start);
  Item item;
  item.start = start;
  item.callback = std::move(callback);
  auto at = std::upper_bound(items.begin(), items.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items.insert(at, std::move(item));
}

// Moving every item by the same amount keeps the list sorted, and moving `lastStart` too keeps a
// later Join on its tween.
void SequenceCore::Shift(double seconds) {
  for (auto& item : items) item.start += seconds;
  duration += seconds;
  lastStart += seconds;
}

void SequenceCore::Rewind() {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    it->fired = false;
    if (it->tween) it->tween->Rewind();
  }
  lastLocal_ = 0;
  TweenCore::Rewind();
}

void SequenceCore::ApplyAt(double local) {
  // An ease on the sequence bends its clock as a whole; the steps then apply their own eases to
  // the bent time.
  if (ease != Ease::Linear && duration > 0) local = Eased(local) * duration;
  if (local + kEpsilon < lastLocal_) {
    // A restart loop wrapped around: replay the timeline from its start.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      it->fired = false;
      if (it->tween) {
        it->tween->Rewind();
      }
    }
    lastLocal_ = 0;
  }
  // Visit every step boundary passed this frame in time order, so callbacks fire in timeline order.
  std::vector<double> marks;
  // Marks lie strictly between the last time and this one. If A fills 0 to 0.5, B starts at 0.5
  // and a frame goes from 0.4 to 0.7, the mark at 0.5 finishes A and starts B, then the final pass
  // gives B its 0.2. Repeated marks do no extra work, since finished tweens and fired callbacks
  // are skipped.
  for (const auto& item : items) {
    const double end = item.tween ? item.start + item.tween->FullDuration() : item.start;
    if (item.start > lastLocal_ + kEpsilon && item.start < local - kEpsilon) marks.push_back(item.start);
    if (end > lastLocal_ + kEpsilon && end < local - kEpsilon) marks.push_back(end);
  }
  std::sort(marks.begin(), marks.end());
  for (double m : marks) EvaluateItems(m);
  EvaluateItems(local);
  lastLocal_ = local;
}

void SequenceCore::EvaluateItems(double t) {
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    // Items are sorted by start, so nothing after this one is due either.
    if (item.start > t + kEpsilon) break;
    if (killed) return;
    if (item.callback) {
      if (!item.fired) {
        item.fired = true;
        Fire(item.callback);
      }
      continue;
    }
    // A finished step is not applied again, so it can't overwrite a later step that drives the
    // same property.
    if (!item.tween || item.tween->killed || item.tween->completed) continue;
    if (item.tween->TargetGone()) {
      // A step's object is gone: later steps and callbacks would act on it, so the whole timeline stops.
      killed = true;
      Fire(onKill);
      return;
    }
    // The slack above can make this slightly negative, and a finished step's time can exceed its
    // length; Goto clamps both.
    item.tween->Goto(t - item.start);
  }
}

}  // namespace detail

namespace {
detail::TweenCore* Core(const std::shared_ptr<detail::TweenCore>& c) {
  return c.get();
}
}  // namespace

// The setters do nothing on an empty handle and still return it, so a chain never needs a check.
Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (core_) {
    core_->ease = ease;
    core_->overshoot = overshoot;
  }
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) {
    // A negative count becomes -1, the endless mark, and 0 becomes 1.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetTarget(GameObject* target) {
  if (core_) {
    core_->target = Weak<GameObject>(target);
    // Tells a tween that never had a target from one whose target is gone; only the latter must
    // stop.
    core_->hasTarget = target != nullptr;
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto* c = Core(core_);
  if (!c || c->killed) return;
  // An endless tween has no end to jump to, so it is just killed. The jump may itself kill the
  // tween, through a callback or a lost target, hence the second test before onKill.
  if (complete && c->loops >= 0) c->Goto(c->FullDuration());
  if (c->killed) return;
  c->killed = true;
  detail::TweenCore::Fire(c->onKill);
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
// A completed top-level tween is killed by the manager's next sweep, so a restart works only
// before that, for instance from onComplete.
void Tween::Restart() {
  if (!core_ || core_->killed) return;
  core_->Rewind();
  core_->paused = false;
}
void Tween::Goto(float position) {
  if (core_) core_->Goto(position);
}
bool Tween::IsActive() const {
  return core_ && !core_->killed;
}
bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused && !core_->completed;
}
bool Tween::IsComplete() const {
  return core_ && core_->completed;
}
float Tween::Elapsed() const {
  return core_ ? static_cast<float>(core_->position) : 0.f;
}
float Tween::Duration() const {
  return core_ ? static_cast<float>(core_->FullDuration()) : 0.f;
}

namespace {
// The cast is unchecked: a Sequence must be built on a SequenceCore, as NewSequence does.
detail::SequenceCore* Seq(const std::shared_ptr<detail::TweenCore>& c) {
  return static_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  // The start is the current length, trailing intervals included: a 0.5 s tween, a 0.2 s interval
  // and a 1 s tween start the last at 0.7 and end at 1.7.
  if (core_ && tween.core()) Seq(core_)->Place(core_->duration, tween.core());
  return *this;
}
Sequence& Sequence::Join(Tween tween) {
  if (core_ && tween.core()) Seq(core_)->Place(Seq(core_)->lastStart, tween.core());
  return *this;
}
Sequence& Sequence::Insert(float atTime, Tween tween) {
  if (core_ && tween.core()) Seq(core_)->Place(std::max(0.f, atTime), tween.core());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // An interval is no item, just extra length that pushes back whatever is appended next.
  if (core_) core_->duration += std::max(0.f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (core_) Seq(core_)->Shift(std::max(0.f, seconds));
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (core_) Seq(core_)->PlaceCallback(core_->duration, std::move(callback));
  return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (core_) Seq(core_)->PlaceCallback(std::max(0.f, atTime), std::move(callback));
  return *this;
}

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Engine::Get().tweens().Add(core);
  return Sequence(core);
}

int KillTweens(GameObject* target, bool complete) {
  return Engine::Get().tweens().KillTarget(target, complete);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->createdFrame = Engine::Get().time().frameCount;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(double dt, double unscaledDt, std::uint64_t frame) {
  // The count is fixed first, so tweens added by callbacks wait for the next frame. Access is by
  // index because such an addition may reallocate the vector.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent || t->paused || t->completed) continue;
    if (t->createdFrame >= frame) continue;
    t->Goto(t->position + (t->unscaled ? unscaledDt : dt));
  }
  // Removal waits until the loop is over, so indices stay valid. Nested tweens leave the list
  // without being killed, as their sequence holds them.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (t->parent) return true;
    if (t->completed && !t->killed) {
      t->killed = true;
      detail::TweenCore::Fire(t->onKill);
    }
    return t->killed;
  });
}

int TweenManager::KillTarget(GameObject* target, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A copy of the pointer keeps the core alive while its callbacks run.
    auto core = tweens_[i];
    // Nested tweens are left to their sequence. Without the hasTarget test, a null target would
    // match every tween that has none.
    if (core->killed || core->parent || !core->hasTarget || core->target.Get() != target) continue;
    Tween(core).Kill(complete);
    ++killed;
  }
  return killed;
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (const auto& t : tweens_) n += !t->killed && !t->parent;
  return n;
}

void TweenManager::Clear() {
  // The flag makes handles still held elsewhere report the tween as inactive.
  for (auto& t : tweens_) t->killed = true;
  tweens_.clear();
}

}  // namespace engine
