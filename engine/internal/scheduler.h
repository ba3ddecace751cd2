#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/task.h"

namespace engine {

class Component;
struct TimeState;

// Runs tasks: resumes each whose wait is over once a frame (and end-of-frame waiters at the end).
class Scheduler {
 public:
  explicit Scheduler(const TimeState& time);
  ~Scheduler();

  // Starts a task owned by `owner` (nullptr: owned by the engine) and runs it up to its first wait.
  TaskHandle Start(Task task, Component* owner = nullptr);
  // Stops a task; a task may stop itself (its frame is destroyed once it suspends).
  void Stop(TaskHandle handle);
  // Stops every task of a component.
  void StopAll(Component* owner);
  // Still running (not finished, not stopped).
  bool IsRunning(TaskHandle handle) const;
  // Number of running tasks.
  size_t Count() const;
  // Resumes every task whose wait is over (the frame's task phase).
  void RunFrame();
  // Resumes the tasks waiting for the end of the frame.
  void RunEndOfFrame();
  // Stops everything (engine shutdown).
  void Clear();

  // One started task (internal).
  struct Entry;

 private:
  void Run(Entry& entry);
  bool Ready(const Entry& entry) const;
  void Finish(Entry& entry);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
