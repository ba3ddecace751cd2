#pragma once

namespace engine {
class Button;
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class DailyAI;

// The daily reward's test scene, laid out as DailyAI expects it: "DailyReward" (DailyAI, DailyChoiseScript
// and NTYButton) with the window "DailyChoise" (scale 0:
// "DChoiseTxt", "Box_0" and "Box_1" each with a picture "Pic" and its button "0" / "1", and "Center"),
// the backdrop "DailyBG", the blocker "Blocker", the offer buttons "DoubleDaily" (asks for the
// "OpenPictavo" video) and "DailyNTY"; the coin counter "CoinPanel/CoinTxt" (a Coins counter) and the mode
// buttons "Modes/Button"; the root "Offers" (kept across scenes: ActivateSpecificAdButton and
// WatchAdForCoins). Templates "DailyCoinsPanel" (three coins "Coin_0".."Coin_2" with "Par", the label
// "Amount") and "Cloud". Sound manager "AudioM".
struct DailyScene {
  DailyAI* daily = nullptr;
  engine::GameObject* window = nullptr;
  engine::GameObject* blocker = nullptr;
  engine::Button* box0 = nullptr;
  engine::Button* box1 = nullptr;
  engine::GameObject* doubleButton = nullptr;
  engine::GameObject* noThanks = nullptr;
  engine::TextMesh* counter = nullptr;
  engine::Button* modeButton = nullptr;
};

// Builds the scene (inside a scene builder).
void BuildDailyScene();
// The objects of the loaded scene.
DailyScene FindDailyScene();

}  // namespace rebus
