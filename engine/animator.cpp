/*
 * Keeps named states, triggers and parameters in maps and moves between states when told to.
 * OnEnable or a trigger with a transition leads into Play, which records the state and its entry
 * time, runs the entry action and then tells listeners. Nothing advances per frame: whether a
 * state still plays is worked out on request from the game clock, so a state that runs out stays
 * current until another Play.
 */
#include "engine/animator.h"

#include "engine/internal/guard.h"
#include "engine/time.h"

namespace engine {

void Animator::AddState(std::string name, float length, std::function<void(Animator&)> onEnter) {
  states_[std::move(name)] = State{length, std::move(onEnter)};
}

void Animator::AddTransition(std::string trigger, std::string state) {
  transitions_[std::move(trigger)] = std::move(state);
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

// An undeclared name still becomes current and raises OnStateEntered, but has no action and length
// 0. If the action itself calls Play, the inner state's event comes before this one's.
void Animator::Play(const std::string& state) {
  current_ = state;
  enteredAt_ = Time::time();
  auto it = states_.find(state);
  if (it != states_.end() && it->second.onEnter) {
    // Runs a copy, because the action may redeclare its own state through AddState, which would
    // destroy the stored function while it runs.
    auto action = it->second.onEnter;
    detail::Guard("animation", [&] { action(*this); });
  }
  detail::Guard("OnStateEntered", [&] { OnStateEntered.Invoke(state); });
}

void Animator::SetTrigger(const std::string& name) {
  triggers_[name] = true;
  // Listeners run before the transition lookup, so they see the trigger set and can still declare
  // a transition for it.
  detail::Guard("OnTrigger", [&] { OnTrigger.Invoke(name); });
  auto it = transitions_.find(name);
  if (it != transitions_.end()) {
    triggers_[name] = false;  // consumed by the transition
    Play(it->second);
  }
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_[name] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  // The first set of a name raises the event even for false; repeating the same value afterwards
  // does not.
  auto [it, added] = bools_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  detail::Guard("OnParameterChanged", [&] { OnParameterChanged.Invoke(name); });
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
  auto [it, added] = floats_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  detail::Guard("OnParameterChanged", [&] { OnParameterChanged.Invoke(name); });
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
  auto [it, added] = ints_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  detail::Guard("OnParameterChanged", [&] { OnParameterChanged.Invoke(name); });
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

double Animator::stateTime() const {
  return current_.empty() ? 0.0 : Time::time() - enteredAt_;
}

// With length 0.5 entered at time 10, this holds at 10.4 and is false from 10.5 on.
bool Animator::isPlaying() const {
  return !current_.empty() && stateTime() < StateLength(current_);
}

float Animator::StateLength(const std::string& state) const {
  auto it = states_.find(state);
  return it == states_.end() ? 0.f : it->second.length;
}

}  // namespace engine
