/*
 * Steps coroutine tasks through simulated frames to pin down when they start, resume, stop and
 * fail. Runner's task methods leave a trail in steps, or a time in stamp; a test hands one of them
 * to StartTask, moves the clock through the backend and checks the trail. The Tasks fixture gives
 * each test its own engine, backend and active Runner. Runner also logs its updates in the same
 * list, so tests that run frames mostly look at the last entry or search for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "engine/text_input.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/onscreen_keyboard.h"

using namespace engine;

namespace {

// Runs the task a test hands it and records when its steps ran.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  // -1 means that the wait has not ended yet.
  double stamp = -1;

  Task Timed() {
    steps.push_back("begin");
    co_await WaitSeconds(1.0);
    stamp = Time::time();
    steps.push_back("after 1s");
    co_await NextFrame();
    steps.push_back("next frame");
  }
  Task Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
  // Leaf(n) nests n + 1 coroutines and none of them suspends, so the whole chain finishes within
  // the first resume.
  Task Leaf(int depth) {
    if (depth > 0) co_await Leaf(depth - 1);
  }
  Task DeepChain() {
    // If each finished child resumed its parent through a nested call, the stack would grow with
    // this loop and overflow long before 200000.
    for (int i = 0; i < 200000; ++i) co_await Leaf(0);  // each finishes synchronously
    co_await Leaf(2000);                                // and a deep nesting
    steps.push_back("chain done");
  }
  // Taken by value, so the coroutine keeps its own copy for as long as it waits. Copies share
  // their state: completing the test's signal wakes this one.
  Task Waits(Signal<int> signal) {
    const int value = co_await signal;
    steps.push_back("got " + std::to_string(value));
  }
  Task EndOfFrameOrder() {
    co_await EndOfFrame();
    steps.push_back("end of frame");
  }
  Task StopsItself() {
    steps.push_back("before");
    // Cancels the task that is making the call. At the latest this takes effect at the next
    // co_await, which does not resume.
    StopAllTasks();
    co_await NextFrame();
    steps.push_back("never");
  }
  Task Fails() {
    // Suspends first, so the exception is thrown while a later frame resumes the task and not
    // inside StartTask.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Task CatchesChild() {
    try {
      co_await Fails();
    } catch (const std::exception& e) {
      steps.push_back(std::string("caught ") + e.what());
    }
  }
  Task RealTime() {
    co_await WaitRealSeconds(0.5);
    stamp = Time::unscaledTime();
  }

 protected:
  void Update() override { steps.push_back("update"); }
};

class Tasks : public ::testing::Test {
 protected:
  Tasks() {
    object = GameObject::Create("runner");
    runner = object->AddComponent<Runner>();
  }
  // Must come before run, which is built from it, and exist before the constructor body creates
  // the runner. Destruction goes in reverse, so the backend goes before the engine.
  Engine eng;
  HeadlessBackend run{eng};
  GameObject* object;
  Runner* runner;
};

TEST_F(Tasks, RunAtOnceThenResumeOnTheSimulatedClock) {
  runner->StartTask(runner->Timed());
  EXPECT_EQ(runner->steps, std::vector<std::string>{"begin"});
  run.Frames(59);
  EXPECT_EQ(runner->stamp, -1);  // 59/60 s: not yet
  run.Frames(1);
  EXPECT_NEAR(runner->stamp, 1.0, 1e-9);
  run.Frames(1);
  EXPECT_EQ(runner->steps.back(), "next frame");
}

TEST_F(Tasks, WaitSecondsFollowsTimeScaleButRealSecondsDoNot) {
  Time::SetTimeScale(0.5f);
  runner->StartTask(runner->Timed());
  // At half speed this gives 0.5 s of game time, so the 1 s wait needs two such advances. stamp
  // then reads 1.0, not 2.0.
  run.Advance(1.0);
  EXPECT_EQ(runner->stamp, -1);
  run.Advance(1.0);
  EXPECT_NEAR(runner->stamp, 1.0, 1e-9);
  runner->stamp = -1;
  runner->StartTask(runner->RealTime());
  // No frame runs between starting the task and this reading, so both begin at the same unscaled
  // time. The scale is still 0.5 and must not stretch the wait.
  const double start = Time::unscaledTime();
  run.Advance(0.5);
  EXPECT_NEAR(runner->stamp - start, 0.5, 1e-9);
}

TEST_F(Tasks, StopWhenTheComponentIsDisabledDeactivatedOrDestroyed) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    runner->steps.clear();
    const TaskHandle h = runner->StartTask(runner->Forever());
    run.Frames(2);
    EXPECT_TRUE(eng.scheduler().IsRunning(h));
    if (variant == 0) runner->SetEnabled(false);
    if (variant == 1) object->SetActive(false);
    // Has to be the last variant, since the fixture's runner cannot be used again after it.
    if (variant == 2) Destroy(object);
    run.Frames(1);
    EXPECT_FALSE(eng.scheduler().IsRunning(h));
    if (variant == 2) break;  // the runner is gone
    const auto ticks = std::count(runner->steps.begin(), runner->steps.end(), "tick");
    run.Frames(3);
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), ticks);
    // Undoes whichever stop this pass used; a disabled or inactive runner could not start the next
    // pass's task.
    runner->SetEnabled(true);
    object->SetActive(true);
  }
  EXPECT_EQ(eng.scheduler().Count(), 0u);
}

TEST_F(Tasks, AwakeMayStartTasks) {
  struct StartsEarly : Component {
    int frames = 0;
    Task Count() {
      for (;;) {
        ++frames;
        co_await NextFrame();
      }
    }
    void Awake() override { StartTask(Count()); }
  };
  GameObject* o = GameObject::Create("ServerTime");
  auto* c = o->AddComponent<StartsEarly>();
  run.Frames(2);
  // Awake runs inside AddComponent and the task runs at once up to its first wait, so the count is
  // 1 before any frame, plus 2 for the two frames.
  EXPECT_EQ(c->frames, 3);
  o->SetActive(false);
  run.Frames(2);
  EXPECT_EQ(c->frames, 3);
}

TEST_F(Tasks, InactiveComponentCannotStartTasks) {
  object->SetActive(false);
  EXPECT_FALSE(runner->StartTask(runner->Forever()).valid());
  // Calling Forever() only creates the task. Its body waits for StartTask, so a refused start
  // leaves not even the first "tick".
  EXPECT_TRUE(runner->steps.empty());
}

TEST_F(Tasks, StopOneTaskByHandleAndATaskMayStopItself) {
  const TaskHandle forever = runner->StartTask(runner->Forever());
  runner->StopTask(forever);
  run.Frames(2);
  // The single tick comes from StartTask itself, before the task was stopped.
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 1);

  runner->steps.clear();
  runner->StartTask(runner->StopsItself());
  run.Frames(2);
  EXPECT_EQ(std::find(runner->steps.begin(), runner->steps.end(), "never"), runner->steps.end());
  EXPECT_EQ(eng.scheduler().Count(), 0u);
}

TEST_F(Tasks, LongChainsOfSynchronousAwaitsDoNotRecurse) {
  runner->StartTask(runner->DeepChain());
  EXPECT_EQ(runner->steps.back(), "chain done");
}

TEST_F(Tasks, SignalResumesTheWaiterInTheTaskPhase) {
  Signal<int> signal;
  int thenValue = 0;
  signal.Then([&](const int& v) { thenValue = v; });
  runner->StartTask(runner->Waits(signal));
  run.Frames(3);
  EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "got 7"), 0);
  signal.Complete(7);
  // The Then callback has already run when Complete returns; the waiting task gets a frame to
  // resume.
  EXPECT_EQ(thenValue, 7);
  EXPECT_FALSE(signal.Complete(8));  // first completion wins
  run.Frames(1);
  EXPECT_EQ(runner->steps.back(), "got 7");
  // Completed before the wait: no suspension at all.
  runner->StartTask(runner->Waits(signal));
  EXPECT_EQ(runner->steps.back(), "got 7");
}

TEST_F(Tasks, EndOfFrameRunsAfterUpdates) {
  run.Frames(1);  // Start
  // Drops the first frame's "update" so that the exact comparison below covers one frame.
  runner->steps.clear();
  runner->StartTask(runner->EndOfFrameOrder());
  run.Frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"update", "end of frame"}));
}

TEST_F(Tasks, ExceptionsReachTheAwaitingTaskOrAreLogged) {
  runner->StartTask(runner->CatchesChild());
  // Fails needs one frame to reach its throw; the exception then passes through the co_await into
  // the parent's catch.
  run.Frames(2);
  EXPECT_NE(std::find(runner->steps.begin(), runner->steps.end(), "caught boom"), runner->steps.end());
  runner->StartTask(runner->Fails());
  run.Frames(2);  // logged, the loop goes on
  // With no parent to catch it, the failed task is removed from the scheduler as if it had
  // finished.
  EXPECT_EQ(eng.scheduler().Count(), 0u);
}

TEST_F(Tasks, WaitUntilChecksEveryFrame) {
  struct Waiter : Component {
    bool flag = false;
    bool done = false;
    Task Run() {
      // The lambda reads flag through this at each check, so a change made between frames is seen
      // in the next one.
      co_await WaitUntil([this] { return flag; });
      done = true;
    }
  };
  auto* w = object->AddComponent<Waiter>();
  w->StartTask(w->Run());
  run.Frames(5);
  EXPECT_FALSE(w->done);
  w->flag = true;
  run.Frames(1);
  EXPECT_TRUE(w->done);
}

}  // namespace
