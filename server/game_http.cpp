#include "server/game_http.h"

#include <cassert>
#include <memory>

#include "engine/engine.h"
#include "engine/task.h"

namespace rebus {
namespace {

struct GameHttpState {
  std::unique_ptr<platform::HttpClient> client;
  platform::HttpClientOptions options;
  // Lives as long as the poll handler in the engine's frame hook, so it expires with that engine.
  std::weak_ptr<int> attached;
};

GameHttpState& State() {
  static GameHttpState state;
  return state;
}

platform::HttpClientOptions WithEngineSuspension(platform::HttpClientOptions options) {
  // Hands the wait to the scheduler, which resumes the task in a frame's task phase once the request ended.
  options.suspendAwaiter = [](std::function<bool()> isDone) {
    engine::WaitUntil(std::move(isDone)).await_suspend(std::noop_coroutine());
  };
  return options;
}

}  // namespace

platform::HttpClient& GameHttp() {
  GameHttpState& state = State();
  engine::Engine* running = engine::Engine::TryGet();
  if (state.client && (!running || !state.attached.expired())) return *state.client;
  state.client = std::make_unique<platform::HttpClient>(WithEngineSuspension(state.options));
  if (running) {
    auto marker = std::make_shared<int>(0);
    state.attached = marker;
    platform::HttpClient* client = state.client.get();
    running->OnFrameBegin.Subscribe([marker, client] { client->Poll(); });
  }
  return *state.client;
}

void ConfigureGameHttp(platform::HttpClientOptions options) {
  GameHttpState& state = State();
  state.options = std::move(options);
  if (state.client) state.client->SetOptions(WithEngineSuspension(state.options));
}

}  // namespace rebus
