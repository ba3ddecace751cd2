#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"

namespace engine {

class GameObject;

// The game's own Russian on-screen keyboard (ЙЦУКЕН), made of engine objects so every backend shows it:
// while a TextInput has the focus it lies along the bottom of the screen, above everything else; a tap on
// a letter key types that capital letter into the focused input, "⌫" deletes the last letter and the wide
// "Готово" key closes the keyboard the way Enter does (the input's OnKeyboardClosed). It hides as soon as
// no input has the focus. The whole panel swallows touches, so a tap between keys reaches nothing below.
// A pressed key shows it: it lights up and grows a little while the touch is held and for
// kFeedbackSeconds after the press.
class OnscreenKeyboard : public Component {
 public:
  // The name of the keyboard's root object.
  static constexpr const char* kObjectName = "OnscreenKeyboard";
  // The label of the backspace and the done keys.
  static constexpr const char* kBackspaceLabel = "⌫";
  static constexpr const char* kDoneLabel = "Готово";
  // How long a pressed key stays lit (and its letter shown above it) after a tap.
  static constexpr double kFeedbackSeconds = 0.15;

  // The letter rows, top first.
  static const std::vector<std::vector<std::string>>& Rows();

  // The keys are showing.
  bool isShown() const;
  // The key object with that label (a letter, kBackspaceLabel or kDoneLabel), nullptr when none.
  GameObject* FindKey(std::string_view label) const;
  // The panel holding the keys (inactive while hidden).
  GameObject* panel() const { return panel_.Get(); }
  // The label of the key lit as pressed now (empty when none).
  const std::string& litKey() const { return lit_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Key {
    std::string label;
    Weak<GameObject> object;
    Weak<SpriteRenderer> sprite;
    bool special = false;
  };
  void Build();
  void AddKey(GameObject* parent, std::string label, float x, float y, float width, bool special);
  void Press(const std::string& label);
  void Show(bool shown);
  void Place();

  Weak<GameObject> panel_;
  std::vector<Key> keys_;
  std::string lit_;
  std::string pressed_;      // the key tapped last
  double pressedUntil_ = 0;  // real time its feedback lasts to
};

// Creates the keyboard object, kept across scene loads (once: a second call returns the same keyboard).
OnscreenKeyboard* InstallOnscreenKeyboard();

}  // namespace engine
