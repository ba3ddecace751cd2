/*
 * Drives coroutine tasks, each kept as an entry with its chain of awaited coroutines and the wait
 * that blocks the innermost one. Run resumes that innermost coroutine, whose awaitable reports a
 * new wait or child back through g_current, and repeats until a wait is not over or the chain
 * ends. RunFrame serves ordinary waits and RunEndOfFrame the end-of-frame ones. Finished entries
 * stay listed until Compact finds no Run in progress, because a Run further up the call stack may
 * still refer to them.
 */
#include "engine/internal/scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "platform/log.h"

namespace engine {

struct Scheduler::Entry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Task root;
  std::vector<Task::Handle> stack;  // root first, innermost awaited task last
  detail::Wait wait;
  bool running = false;
  bool finished = false;
  // Lets a task stop itself: its frame cannot be destroyed while it executes, so Run sees this
  // flag after the task suspends and finishes it then.
  bool stopRequested = false;
  // Set by RunEndOfFrame for tasks already waiting when that phase begins and cleared on resume,
  // so awaiting the end of the frame again means the next frame's end.
  bool eofDue = false;
};

namespace {
// Waits arrive as floats: a microsecond of slack keeps 0.6f s from resuming a frame late.
constexpr double kEpsilon = 1e-6;
// A task may start another task from inside its own run; Run saves and restores this pointer so
// the outer task's later waits still reach its own entry.
Scheduler::Entry* g_current = nullptr;
}  // namespace

// The awaitables reach the entry being resumed through g_current; only the scheduler resumes frames.
void detail::SetCurrentWait(Wait wait) {
  assert(g_current && "awaited outside a task run by the engine");
  if (!g_current) return;
  g_current->wait = std::move(wait);
}

void detail::PushCurrentChild(std::coroutine_handle<> child) {
  assert(g_current && "awaited outside a task run by the engine");
  if (!g_current) return;
  g_current->stack.push_back(Task::Handle::from_address(child.address()));
  // A cleared wait lets the loop in Run go straight on to the child now at the back of the stack.
  g_current->wait = {};
}

Scheduler::Scheduler(const TimeState& time) : time_(time) {}

Scheduler::~Scheduler() {
  Clear();
}

// The result is an empty handle when the task is invalid, already done, or finishes during this
// first run.
TaskHandle Scheduler::Start(Task task, Component* owner) {
  if (!task.valid() || task.done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->owner = owner;
  entry->stack.push_back(Task::Handle::from_address(task.Release().address()));
  entry->root = Task(entry->stack.front());
  if (owner) ++owner->taskCount_;
  // The entry lives on the heap, so this pointer survives when the task starts others and entries_
  // reallocates.
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  const TaskHandle handle{raw->id};
  Run(*raw);
  return raw->finished ? TaskHandle{} : handle;
}

bool Scheduler::Ready(const Entry& e) const {
  switch (e.wait.kind) {
    case detail::WaitKind::Ready:
      return true;
    case detail::WaitKind::NextFrame:
      // The frame was recorded when the wait began, so the strict comparison keeps Run's loop from
      // resuming the task within the same frame.
      return time_.frameCount > e.wait.frame;
    case detail::WaitKind::GameTime:
      // A wait of 0.6f begun at time 0 ends at about 0.60000002; a clock reading 0.6 passes only
      // because the slack lifts it to 0.600001.
      return time_.time + kEpsilon >= e.wait.until;
    case detail::WaitKind::RealTime:
      return time_.unscaledTime + kEpsilon >= e.wait.until;
    case detail::WaitKind::Until:
      // An empty predicate keeps the task waiting until it is stopped.
      return e.wait.predicate && e.wait.predicate();
    case detail::WaitKind::EndOfFrame:
      return e.eofDue;
    case detail::WaitKind::Signal:
      return e.wait.signal && e.wait.signal->done;
  }
  return true;
}

void Scheduler::Run(Entry& e) {
  // The running test stops a task from being resumed again from inside its own execution.
  if (e.finished || e.running) return;
  Entry* previous = g_current;
  g_current = &e;
  e.running = true;
  ++depth_;
  while (!e.finished && !e.stopRequested) {
    bool ready = false;
    try {
      ready = Ready(e);
    } catch (const std::exception& ex) {
      platform::Logf("task wait failed: {}", ex.what());
      // A predicate that throws a standard exception ends its task, rather than being tried and
      // logged again each frame.
      e.stopRequested = true;
      break;
    }
    if (!ready) break;
    e.eofDue = false;
    // Reset before resuming, because the awaitable reached during resume() writes the next wait
    // here.
    e.wait = {};
    Task::Handle leaf = e.stack.back();
    leaf.resume();
    if (!leaf.done()) continue;  // awaiting: a new child (Ready) or a wait
    if (e.stack.size() == 1) {
      if (leaf.promise().error) {
        try {
          std::rethrow_exception(leaf.promise().error);
        } catch (const std::exception& ex) {
          platform::Logf("task failed: {}", ex.what());
        } catch (...) {
          platform::Log("task failed");
        }
      }
      e.finished = true;
      break;
    }
    e.stack.pop_back();  // the parent resumes now, in this loop: no recursion
    e.wait = {};
  }
  --depth_;
  // Must be cleared before Finish, which returns without doing anything while the entry is
  // running.
  e.running = false;
  g_current = previous;
  if (e.finished || e.stopRequested) Finish(e);
}

void Scheduler::Finish(Entry& e) {
  if (e.running) return;
  e.finished = true;
  // The handles go first, since they point into frames that are about to be destroyed.
  e.stack.clear();
  // The frames die when this local leaves scope, after the entry is marked finished and detached
  // from its owner, so destructors that call back into the scheduler find it already ended.
  Task root = std::move(e.root);  // destroys every frame of the chain
  if (e.owner) {
    --e.owner->taskCount_;
    e.owner = nullptr;
  }
}

void Scheduler::Stop(TaskHandle handle) {
  if (!handle.valid()) return;
  for (auto& e : entries_) {
    if (e->id != handle.id || e->finished) continue;
    e->stopRequested = true;
    Finish(*e);
    return;
  }
}

void Scheduler::StopAll(Component* owner) {
  if (!owner) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner != owner || e.finished) continue;
    e.stopRequested = true;
    Finish(e);
  }
}

bool Scheduler::IsRunning(TaskHandle handle) const {
  if (!handle.valid()) return false;
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->finished && !e->stopRequested;
  }
  return false;
}

size_t Scheduler::Count() const {
  size_t n = 0;
  for (const auto& e : entries_) n += !e->finished && !e->stopRequested;
  return n;
}

void Scheduler::RunFrame() {
  // The size is read again on each step, so tasks started during this phase are visited too; one
  // that awaited NextFrame in this frame is not ready yet.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.wait.kind == detail::WaitKind::EndOfFrame) continue;
    Run(e);
  }
  Compact();
}

void Scheduler::RunEndOfFrame() {
  // The count is fixed and marking is a separate pass, so a task that begins an end-of-frame wait
  // while others resume is left for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.wait.kind == detail::WaitKind::EndOfFrame) e.eofDue = true;
  }
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.eofDue) Run(e);
  }
  Compact();
}

void Scheduler::Compact() {
  // A nonzero depth means some Run still holds a reference to an entry, and erasing here could
  // free it.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void Scheduler::Clear() {
  for (auto& e : entries_) {
    e->stopRequested = true;
    // Finish skips running entries, so the flag is dropped to make it release this one as well.
    e->running = false;
    Finish(*e);
  }
  entries_.clear();
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  w.kind = detail::WaitKind::NextFrame;
  w.frame = Time::frameCount();
  detail::SetCurrentWait(std::move(w));
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  // A zero or negative duration still gives up one frame instead of continuing at once.
  if (seconds <= 0) {
    w.kind = detail::WaitKind::NextFrame;
    w.frame = Time::frameCount();
  } else {
    w.kind = detail::WaitKind::GameTime;
    w.until = Time::time() + seconds;
  }
  detail::SetCurrentWait(std::move(w));
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  if (seconds <= 0) {
    w.kind = detail::WaitKind::NextFrame;
    w.frame = Time::frameCount();
  } else {
    w.kind = detail::WaitKind::RealTime;
    w.until = Time::unscaledTime() + seconds;
  }
  detail::SetCurrentWait(std::move(w));
}

// A predicate that already holds lets Run continue in the same call, without a frame passing.
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  w.kind = detail::WaitKind::Until;
  w.predicate = predicate;
  detail::SetCurrentWait(std::move(w));
}

void WaitWhile::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  w.kind = detail::WaitKind::Until;
  // The predicate is copied into the lambda so the stored wait does not refer back to this
  // awaitable.
  auto p = predicate;
  w.predicate = [p] { return !p(); };
  detail::SetCurrentWait(std::move(w));
}

void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
  detail::Wait w;
  w.kind = detail::WaitKind::EndOfFrame;
  detail::SetCurrentWait(std::move(w));
}

}  // namespace engine
