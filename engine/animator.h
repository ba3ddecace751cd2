#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

// A small state machine standing in for authored animations. Content registers states (a length and an
// action run on entry, e.g. a tween sequence) and which trigger enters which state; game code sets
// triggers and parameters and asks what plays. Entering a state with an unknown name just records it.
class Animator : public Component {
 public:
  // Declares a state: its length in seconds and what runs when it is entered.
  void AddState(std::string name, float length, std::function<void(Animator&)> onEnter = {});
  // A trigger that enters a state.
  void AddTransition(std::string trigger, std::string state);
  // The state entered when the component is enabled (empty: none).
  std::string defaultState;

  // Enters a state from its start.
  void Play(const std::string& state);
  // Sets a trigger: enters its state when one is declared; the trigger stays set until consumed or reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // Named parameters.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // The state playing (empty before any).
  const std::string& currentState() const { return current_; }
  // Seconds since the state was entered (game time).
  double stateTime() const;
  // The current state's length has not run out yet.
  bool isPlaying() const;
  // A declared state's length (0 when unknown).
  float StateLength(const std::string& state) const;

  // Raised with the state's name on every entry.
  Event<const std::string&> OnStateEntered;
  // Raised with the trigger's name on every SetTrigger.
  Event<const std::string&> OnTrigger;
  // Raised with a parameter's name when a bool, float or integer changes.
  Event<const std::string&> OnParameterChanged;

 protected:
  void OnEnable() override;

 private:
  struct State {
    float length = 0;
    std::function<void(Animator&)> onEnter;
  };
  std::map<std::string, State> states_;
  std::map<std::string, std::string> transitions_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::string current_;
  double enteredAt_ = 0;
};

}  // namespace engine
