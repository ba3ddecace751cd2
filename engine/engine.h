#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/internal/scheduler.h"
#include "engine/internal/world.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

class PlayerPrefs;

// Start-up settings of the engine.
struct EngineConfig {
  int screenWidth = 720;  // logical pixels
  int screenHeight = 1280;
  std::uint32_t seed = 1;  // of the engine's random numbers
};

// The services root: one per run, reachable through Engine::Get() while it exists. Backends feed input,
// call Step once a frame and draw BuildRenderList().
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (asserts that one exists).
  static Engine& Get();
  // The running engine or nullptr.
  static Engine* TryGet();

  // Runs one frame of game time dt (real time realDt): input, frame hooks, Start/Update, tasks, tweens,
  // the fixed steps that are due, end-of-frame tasks, deferred destroys, a queued scene load.
  void Step(double dt);
  void Step(double dt, double realDt);
  // True while Step runs.
  bool inFrame() const { return inFrame_; }

  // Application pause (true) or resume (false): OnApplicationPause on every component, then OnPause.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Quits once: OnApplicationQuit on every component, the OnQuit handlers, then the preferences are saved.
  void Quit();
  // Quit was called (backends stop their loop).
  bool quitting() const { return quitting_; }

  // The screen in pixels.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(int width, int height) {
    screenSize_ = Vec2(static_cast<float>(width), static_cast<float>(height));
  }
  // The frame's draw list (sprites and texts of active objects, in drawing order).
  RenderList BuildRenderList() const;

  // The services; each type's header declares what it offers.
  TimeState& time() { return *time_; }
  TweenManager& tweens() { return *tweens_; }
  SceneRegistry& scenes() { return *scenes_; }
  TemplateRegistry& templates() { return *templates_; }
  Input& input() { return *input_; }
  Audio& audio() { return *audio_; }
  Assets& assets() { return *assets_; }
  Random& random() { return *random_; }
  // The object trees and the task runner (engine/internal/; tests and benchmarks look inside).
  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  // The preferences store (nullptr until one is set).
  PlayerPrefs* prefs() { return prefs_.get(); }
  void SetPrefs(std::unique_ptr<PlayerPrefs> prefs);

  // Runs every frame right after input (the HTTP client polls here).
  Event<> OnFrameBegin;
  // Runs on Quit, before the preferences are saved.
  Event<> OnQuit;
  // Runs on pause (true) and resume (false), after the components.
  Event<bool> OnPause;

 private:
  std::unique_ptr<TimeState> time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<TemplateRegistry> templates_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PlayerPrefs> prefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneRegistry> scenes_;
  Vec2 screenSize_;
  mutable size_t lastDrawCount_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace engine
