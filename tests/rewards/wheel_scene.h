#pragma once

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace rebus {

class FortuneScript;
class FortuneTutorial;
class WheelControllerNew;

// The objects of the wheel's test scene, laid out as the components expect them: "WheelWindow" (always
// active, FortuneScript) holding the window "Fortune" (hidden) whose first child is the wheel body
// "Wheel" (WheelControllerNew, sector items under "Holder", highlight areas under "WinAreas"), then the
// background "FortuneBG", the spin button "SpinBtn" (FortuneButtonState) and the close button "Close"
// with "WonText"; a touch barrier "Barrier", the other canvas "Canvas" and, for the map's tutorial, the
// wheel's top-bar button "FortuneBTN" with "TutorialBG", "TutorialText" and "Hand"; the coin counter
// "CoinPanel" (outside the canvas the window hides) the prize's coins fly to ("CoinFlight").
struct WheelScene {
  FortuneScript* window = nullptr;
  WheelControllerNew* wheel = nullptr;
  FortuneTutorial* tutorial = nullptr;
  engine::GameObject* fortune = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* barrier = nullptr;
  engine::Button* spinButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::SpriteRenderer* spinImage = nullptr;
  engine::TextMesh* wonText = nullptr;
};

// The template position of sector item 0 ("WheelSector") and of its highlight area ("WheelWinArea").
inline constexpr float kSectorRadius = 2.2f;
inline constexpr float kWinAreaRadius = 1.6f;

// Builds the scene's objects in the active scene (call inside a scene builder).
WheelScene BuildWheelScene();
// The objects of the loaded scene.
WheelScene FindWheelScene();

}  // namespace rebus
