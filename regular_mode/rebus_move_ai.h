#pragma once

#include <array>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/tween.h"
#include "regular_mode/rebus_move_ai_snap.h"

namespace engine {
class GameObject;
class ScrollRect;
class TextInput;
class TextMesh;
class Transform;
}  // namespace engine

namespace rebus {

class NewGameManager;

// The stage view (template "Rebus_Stage"): the 3 × 3 grid of the stage's pictures, the horizontal strip
// the player swipes through, and the answer field below it.
class RebusMoveAI : public engine::Component {
 public:
  std::array<float, 9> ArrPos = kArrPos;
  std::array<engine::Vec3, 9> PosRebArr{};
  std::array<engine::Vec3, 9> RebPosArr{};
  bool Move = false;
  bool levelMoving = false;
  bool SlidingIsOn = false;

  // Parts of the template (found in Awake).
  engine::Transform* St = nullptr;           // the strip
  engine::ScrollRect* scrollArea = nullptr;  // the strip's scroll area
  engine::TextMesh* gridTitle = nullptr;     // "GridTitle": the stage's name over the grid
  engine::TextMesh* gridProgress = nullptr;  // "GridProgress": its rebuses solved
  // The answer field of the shown rebus and its parts (made by onSetRebus).
  engine::Weak<engine::GameObject> spawnedTextInput;
  // They read as null once the field is destroyed.
  engine::Weak<engine::GameObject> inputBG;
  engine::Weak<engine::TextMesh> inputMesh;
  engine::Weak<engine::TextInput> textInput;
  engine::Weak<engine::GameObject> nearMissLabel;

  // Raised when a rebus has been shown or the strip has settled on one.
  engine::Event<> OnRebusChanged;

  // A grid picture was tapped; the item's name is the place 1..9.
  void onSetRebus(engine::GameObject* touchItem);
  // Slides the strip to a place over `speed` seconds.
  void SlideToLevel(int levelNumber, float speed);
  // A mark was clicked: slides there in 0.5 s whatever the speed.
  void ChangeLevel(int levelNumber, float speed);
  // Snaps after a swipe stopped at strip offset x.
  void onPositionRebus(float contentEndPosition);
  // Moves to the next place (the strip slides left by one).
  engine::Task MoveRebusNext();
  // Leaves the strip for the grid (sent by the stage map).
  void onBackStage(bool Unlock);
  // Swiping and the back button to the grid are allowed again.
  void onCanMove();
  // The answer text back to its normal colour and the field's background rotation to zero over 0.01 s.
  void SetDefaultInputArea();
  // Tells the hint window which free hints are left.
  void SetHintStatus();

  // Enables or disables the answer field (typing and its buttons).
  void SetInputEnabled(bool enabled);
  // Empties the answer field and shows the placeholder with that text.
  void ResetInput(const std::string& placeholder);
  // Shows or hides the answer field's check and hint buttons.
  void ShowInputButtons(bool shown);
  // The cell "R_" + (place + 1).
  engine::GameObject* Cell(int place) const;
  // Strip offset of the shown place.
  float StripOffset() const;
  // The grid has been laid out (the opening animation has run).
  bool gridReady() const { return gridReady_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task OpenStage();
  void MakeAnswerField();
  void RefreshSolvedMarks();
  // Shows or hides the grid's title and progress (filled from the store).
  void ShowGridTitle(bool shown);
  void TintBackground(bool fade);

  NewGameManager* manager_ = nullptr;
  engine::Event<>::Id hintStateSub_ = 0, tutorialSub_ = 0;
  engine::Event<int, float>::Id markSub_ = 0;
  engine::Event<int, float>* markEvent_ = nullptr;
  engine::Tween slide_;
  float previousX_ = 0.f;
  bool gridReady_ = false;
};

}  // namespace rebus
