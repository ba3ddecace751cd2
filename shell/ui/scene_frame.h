#pragma once

// The frame every scene is built in: one root, the camera, the background, and the top bar with the
// coin counter and the settings button.

#include <functional>
#include <string>

#include "shell/ui/widgets.h"

namespace engine {
class Camera;
}

namespace rebus::ui {

// The root, the camera "Main Camera" at z −10 and, unless left out, a flat "Background" at z 20.
struct SceneFrameDef {
  std::string root;
  Role sky = Role::Sky;  // the camera's clear colour and the background's
  bool background = true;
};

// A made frame.
struct SceneFrame {
  engine::GameObject* root = nullptr;
  engine::Camera* camera = nullptr;
  Shape background;
  operator engine::GameObject*() const { return root; }  // NOLINT: a handle stands for its object
  engine::GameObject* operator->() const { return root; }
};

// The top bar "Top": an optional flat bar "TopBG" across the screen, the scene's own buttons on the left
// (added by `addLeft`), the coin counter "CoinPanel"/"CoinTxt" and the settings button "SettingsBTN".
struct TopBarDef {
  engine::Vec3 at{0, 5.6f, -1.f};
  bool bar = false;
  std::function<void(engine::GameObject* top)> addLeft;
  engine::Vec3 coinsAt{-2.2f, 0, 0};
  bool coinsShowBalance = true;  // the counter follows the player's coins by itself
  engine::Vec3 settingsAt{2.9f, 0, 0};
  std::function<void()> onSettings;
};

// A made top bar.
struct TopBar {
  engine::GameObject* top = nullptr;
  Shape bar;
  CoinCounter coins;
  ButtonParts settings;
  operator engine::GameObject*() const { return top; }  // NOLINT
  engine::GameObject* operator->() const { return top; }
};

// Builds a scene's root with its camera and background.
SceneFrame MakeSceneFrame(const SceneFrameDef& def);
// Builds the top bar under `parent`.
TopBar MakeTopBar(engine::GameObject* parent, const TopBarDef& def);

}  // namespace rebus::ui
