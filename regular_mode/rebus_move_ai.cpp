/*
 * Drives one stage's nine rebuses, shown either as a 3 by 3 grid or as a horizontal strip.
 * OpenStage loads the pictures and lays out the grid, onSetRebus turns it into the strip at the
 * tapped place, and onBackStage returns to the grid. On the strip, Update watches a swipe and
 * hands it to SlideToLevel, which mark taps and MoveRebusNext also reach; the slide's completion
 * clears the answer and fires OnRebusChanged. The flags Move, levelMoving and SlidingIsOn keep
 * these paths from overlapping, and the level manager holds the current stage and rebus.
 */
#include "regular_mode/rebus_move_ai.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <string>

#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "regular_mode/brain_hint.h"
#include "regular_mode/hint_window.h"
#include "regular_mode/keyboard_checker.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/regular_texts.h"
#include "regular_mode/tutorial_hint_orig_mode.h"
#include "shell/ui/style.h"

namespace rebus {

namespace {
constexpr engine::Color kAnswerColor = ui::colors::kText;
constexpr float kSnapSpeed = 10.f;  // units per second below which a swipe has stopped
constexpr engine::Vec3 kGridScale{0.25f, 0.25f, 1.f};

engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}
}  // namespace

void RebusMoveAI::Awake() {
  const float cellStep = 1.05f;
  for (int i = 0; i < 9; ++i) {
    // Places run left to right, top to bottom: i = 0 gives (-1.05, 1.05), i = 5 gives (1.05, 0)
    // and i = 8 gives (1.05, -1.05).
    PosRebArr[static_cast<size_t>(i)] = {(i % 3 - 1) * cellStep, (1 - i / 3) * cellStep, 1.f};
  }
  if (engine::GameObject* strip = engine::FindDescendant(gameObject(), "St")) St = &strip->transform();
  scrollArea = gameObject().GetComponentInChildren<engine::ScrollRect>(true);
  if (engine::GameObject* title = gameObject().Find("GridTitle"))
    gridTitle = title->GetComponent<engine::TextMesh>();
  if (engine::GameObject* progress = gameObject().Find("GridProgress"))
    gridProgress = progress->GetComponent<engine::TextMesh>();
  manager_ = NewGameManager::instance;
  if (!manager_) {
    platform::Log("stage view without a level manager");
    return;
  }
  manager_->stageView = this;
  hintStateSub_ = OnRebusChanged.Subscribe([this] {
    if (manager_) manager_->ChangeHintState();
  });
  tutorialSub_ = OnRebusChanged.Subscribe([this] {
    if (manager_ && manager_->hintTutorial) manager_->hintTutorial->TryToOpenHintTutorialOnSnap();
  });
  if (manager_->links.markClickedEvent) {
    markEvent_ = manager_->links.markClickedEvent();
    if (markEvent_)
      markSub_ = markEvent_->Subscribe([this](int place, float speed) { ChangeLevel(place, speed); });
  }
  if (manager_->playerDB) manager_->playerDB->GetHintStatus();
}

void RebusMoveAI::OnDestroy() {
  // The marks row may be gone already when the scene unloads: ask the link again before unsubscribing.
  NewGameManager* manager = NewGameManager::instance;
  engine::Event<int, float>* current =
      manager && manager->links.markClickedEvent ? manager->links.markClickedEvent() : nullptr;
  // A null or different event means the stored pointer may refer to a destroyed one, so it is
  // compared but not dereferenced.
  if (markEvent_ && current == markEvent_) markEvent_->Unsubscribe(markSub_);
  markEvent_ = nullptr;
  if (engine::GameObject* field = spawnedTextInput.Get()) engine::Destroy(field);
}

void RebusMoveAI::Start() {
  if (scrollArea) scrollArea->SetEnabled(false);
  StartTask(OpenStage());
}

// place is 0-based but the cells are named from 1, so place 0 is "R_1". Null means no strip or no
// such cell, and callers skip it.
engine::GameObject* RebusMoveAI::Cell(int place) const {
  return St ? St->gameObject().Find("R_" + std::to_string(place + 1)) : nullptr;
}

float RebusMoveAI::StripOffset() const {
  return St ? St->localPosition().x : 0.f;
}

engine::Task RebusMoveAI::OpenStage() {
  co_await engine::WaitSeconds(1.0);
  if (!manager_) co_return;
  const int stage = manager_->CurrentStage;
  for (int k = 1; k <= 9; ++k) {
    engine::GameObject* cell = Cell(k - 1);
    if (!cell) continue;
    if (engine::GameObject* item = cell->Find(std::to_string(k))) {
      if (auto* button = item->GetComponent<engine::Button>()) {
        // Old handlers are cleared so that one tap runs onSetRebus once. The item's name is its
        // number, which onSetRebus parses to learn the place.
        button->onClick.Clear();
        engine::Weak<engine::GameObject> itemRef(item);
        button->onClick.Subscribe([this, itemRef] {
          if (engine::GameObject* i = itemRef.Get()) onSetRebus(i);
        });
      }
    }
    const std::string name = "R" + std::to_string(stage) + "_" + std::to_string(k);
    if (engine::GameObject* picture = engine::Instantiate(name, cell)) {
      picture->transform().SetLocalPosition({0.f, 0.f, 9.2f});
      picture->transform().SetLocalScale(engine::Vec3::One());
      // The picture is loaded by stage, for example "R3_5", but renamed to "R1_5", because
      // TintBackground looks it up under that prefix whatever the stage.
      picture->SetName("R1_" + std::to_string(k));
    }
    cell->SetActive(false);
  }
  engine::GameObject* box = engine::FindObject("Stages_" + std::to_string(stage), true);
  if (box) {
    engine::NewSequence()
        .Append(engine::DoScale(box->transform(), 1.2f, 0.6f))
        .Append(engine::DoScale(box->transform(), 0.8f, 0.4f))
        .SetTarget(box);
  }
  // The waits follow the box's pulse: the sound plays at 0.6 s, when the scale peaks at 1.2, and
  // the cloud comes at 0.9 s. ScrollableArea goes off at 1.0 s, as the 0.6 + 0.4 s pulse ends.
  co_await engine::WaitSeconds(0.6);
  manager_->Context().Sound("onPlayOpenBox");
  co_await engine::WaitSeconds(0.3);
  if (engine::GameObject* cloud = engine::Instantiate(
          "OpenBox_cloud", transform().parent() ? &transform().parent()->gameObject() : nullptr)) {
    cloud->transform().SetLocalPosition({0.f, 0.f, -9.5f});
  }
  co_await engine::WaitSeconds(0.1);
  if (engine::GameObject* area = engine::FindObject("ScrollableArea", true)) area->SetActive(false);
  CallLink(manager_->Context().setStartStatus, 1);
  for (int k = 0; k < 9; ++k) {
    engine::GameObject* cell = Cell(k);
    if (!cell) continue;
    cell->SetActive(true);
    cell->transform().SetLocalPosition({0.f, 0.f, 1.f});
    cell->transform().SetLocalScale(kGridScale);
    engine::DoLocalMove(cell->transform(), PosRebArr[static_cast<size_t>(k)], 0.4f)
        .SetDelay(0.2f)
        .SetTarget(cell);
  }
  RefreshSolvedMarks();
  ShowGridTitle(true);
  gridReady_ = true;
  // Covers the 0.2 s delay and 0.4 s flight of the cells, so touch is switched on when they rest
  // and onSetRebus can record their final positions.
  co_await engine::WaitSeconds(0.6);
  manager_->Context().Sound("PlayOrigModeMusic");
  engine::Engine::Get().input().SetTouchEnabled(true);
  CallLink(manager_->links.showMoreBoxesSign);
}

void RebusMoveAI::RefreshSolvedMarks() {
  if (!manager_) return;
  for (int k = 0; k < 9; ++k) {
    engine::GameObject* cell = Cell(k);
    if (!cell) continue;
    // The key's presence marks a solve; its value is not read. "Passed" is the grid's mark, while
    // "Passed_1" belongs to the strip and is turned on in onSetRebus.
    const bool solved = Prefs().HasKey(keys::AllLevel(manager_->CurrentStage, k));
    if (engine::GameObject* mark = cell->Find("Passed")) mark->SetActive(solved);
    if (engine::GameObject* sticker = cell->Find("Passed_1")) sticker->SetActive(false);
  }
}

void RebusMoveAI::ShowGridTitle(bool shown) {
  if (!manager_) return;
  const int stage = manager_->CurrentStage;
  if (gridTitle) {
    gridTitle->text = fmt::format(fmt::runtime(regular_texts::kGridTitle), stage);
    gridTitle->gameObject().SetActive(shown);
  }
  if (gridProgress) {
    const int solved = std::clamp(Prefs().GetInt(keys::CompletedInStage(stage)), 0, 9);
    gridProgress->text = fmt::format(fmt::runtime(regular_texts::kGridProgress), solved);
    gridProgress->gameObject().SetActive(shown);
  }
}

void RebusMoveAI::onSetRebus(engine::GameObject* touchItem) {
  if (!manager_ || !touchItem || !St) return;
  int k = 0;
  // stoi throws on a name without leading digits and on a number too large; both end as 0, which
  // the range check below rejects.
  try {
    k = std::stoi(touchItem->name());
  } catch (...) {
    k = 0;
  }
  if (k < 1 || k > 9) {
    platform::Logf("not a rebus place: {}", touchItem->name());
    return;
  }
  manager_->boxIsBeingOpened = true;
  CallLink(manager_->links.setRebInGame, true);
  ShowGridTitle(false);
  manager_->CurrentRebus = k - 1;
  St->SetLocalPosition({ArrPos[static_cast<size_t>(k - 1)], 0.f, St->localPosition().z});
  if (manager_->gameBackground) manager_->gameBackground->SetActive(true);

  engine::Weak<RebusMoveAI> self(this);
  for (int j = 1; j <= 9; ++j) {
    engine::GameObject* cell = Cell(j - 1);
    if (!cell) continue;
    // The grid position is saved before the cell is moved, since onBackStage puts the cell back
    // from RebPosArr.
    RebPosArr[static_cast<size_t>(j - 1)] = cell->transform().localPosition();
    engine::KillTweens(cell);
    cell->transform().SetLocalPosition({4.f * (j - 1), 0.f, 0.f});
    if (engine::GameObject* item = cell->Find(std::to_string(j))) {
      // With its collider off, a picture on the strip does not take the tap that opens it from the
      // grid; onBackStage turns it on again.
      if (auto* collider = item->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    }
    if (engine::GameObject* mark = cell->Find("Passed")) mark->SetActive(false);
    if (j == k) {
      // Only the tapped cell grows, from 0.25 to 1 in 0.3 s, while the others jump to full size.
      // boxIsBeingOpened, set above, is released when the growth ends.
      engine::DoScale(cell->transform(), 1.f, 0.3f).SetTarget(cell).OnComplete([self] {
        if (RebusMoveAI* v = self.Get()) {
          if (v->manager_) v->manager_->boxIsBeingOpened = false;
          v->levelMoving = false;
          v->SlidingIsOn = false;
        }
      });
    } else {
      cell->transform().SetLocalScale(engine::Vec3::One());
    }
  }
  transform().SetLocalPosition({0.f, 1.f, -9.2f});

  MakeAnswerField();

  Move = true;
  // Set to the new offset, or Update would measure the jump from the old place as a fast swipe.
  previousX_ = StripOffset();
  if (scrollArea) scrollArea->SetEnabled(true);
  manager_->onScoreStart();
  TintBackground(false);
  for (int j = 0; j < 9; ++j) {
    if (engine::GameObject* cell = Cell(j)) {
      if (engine::GameObject* sticker = cell->Find("Passed_1")) {
        sticker->SetActive(Prefs().HasKey(keys::AllLevel(manager_->CurrentStage, j)));
      }
    }
  }
  CallLink(manager_->links.openMarks, k - 1);
  CallLink(manager_->links.fadeTopBar);
  SetHintStatus();
  CallLink(manager_->links.levelLoaded);
  // Invoked last, so subscribers find the answer field, the current rebus and the hint window
  // already set up.
  OnRebusChanged.Invoke();
}

void RebusMoveAI::MakeAnswerField() {
  if (engine::GameObject* old = spawnedTextInput.Get()) engine::Destroy(old);
  engine::Transform* stages = transform().parent();
  engine::GameObject* field = engine::Instantiate("TextInput", stages ? &stages->gameObject() : nullptr);
  if (!field) return;
  field->SetName("TextInput");
  field->transform().SetLocalPosition({0.f, -1.f, 9.84f});
  field->transform().SetLocalScale(engine::Vec3::One());
  spawnedTextInput = field;
  engine::GameObject* bg = field->Find("InputBG");
  inputBG = bg;
  engine::GameObject* text = bg ? bg->Find("TextBoxStart/InputText") : nullptr;
  inputMesh = text ? text->GetComponent<engine::TextMesh>() : nullptr;
  engine::GameObject* box = bg ? bg->Find("TextBoxStart") : nullptr;
  textInput = box ? box->GetComponent<engine::TextInput>() : nullptr;
  const int children = field->transform().childCount();
  // The near-miss label is found by position, not by name: it must stay the last child of the
  // "TextInput" prefab.
  nearMissLabel = children > 0 ? &field->transform().GetChild(children - 1)->gameObject() : nullptr;
  if (nearMissLabel) nearMissLabel->SetActive(false);

  NewGameManager* manager = manager_;
  if (engine::GameObject* check = field->Find("CheckAnswBtn")) {
    if (auto* button = check->GetComponent<engine::Button>()) {
      // Clearing keeps a handler that came with the prefab from running as well. The new one looks
      // up NewGameManager::instance at the tap, so it does nothing once the manager has gone.
      button->onClick.Clear();
      button->onClick.Subscribe([] {
        if (NewGameManager::instance) NewGameManager::instance->onCheckAnswer();
      });
    }
  }
  if (engine::GameObject* hint = field->Find("HintBtn")) {
    if (auto* button = hint->GetComponent<engine::Button>()) {
      button->onClick.Clear();
      button->onClick.Subscribe([] {
        if (NewGameManager::instance) NewGameManager::instance->onShoeHints();
      });
    }
  }
  // The checker is looked up in the scene, not inside the field, so each newly made field has to
  // be handed to it.
  if (auto* checker = engine::FindObjectOfType<KeyboardChecker>(true)) {
    checker->regularCheck = [] {
      if (NewGameManager::instance) NewGameManager::instance->onCheckAnswer();
    };
    checker->SetTextInput(textInput.Get());
  }
  (void)manager;
}

// Copies the colour of the current picture's "BG": at once when opening from the grid, over 0.5 s
// when sliding. If a piece is missing the background stays as it is.
void RebusMoveAI::TintBackground(bool fade) {
  if (!manager_ || !manager_->gameBackground) return;
  engine::GameObject* cell = Cell(manager_->CurrentRebus);
  engine::GameObject* picture =
      cell ? cell->Find("R1_" + std::to_string(manager_->CurrentRebus + 1)) : nullptr;
  engine::GameObject* bg = picture ? picture->Find("BG") : nullptr;
  auto* source = bg ? bg->GetComponent<engine::SpriteRenderer>() : nullptr;
  auto* target = manager_->gameBackground->GetComponent<engine::SpriteRenderer>();
  if (!source || !target) return;
  if (fade) {
    engine::DoColor(*target, source->color, 0.5f).SetTarget(manager_->gameBackground);
  } else {
    target->color = source->color;
  }
}

void RebusMoveAI::Update() {
  // While a slide runs the strip belongs to its tween, so no second snap may start.
  if (!St || levelMoving || SlidingIsOn) return;
  const float x = St->localPosition().x;
  if (IsOnPlace(x) || !Move) return;
  const float dt = engine::Time::deltaTime();
  // A strip that moved 0.1 units in 0.02 s has speed 5, which is under kSnapSpeed, so it snaps
  // once the finger is up. A zero dt counts as standing still and avoids the division.
  const float speed = dt > 0.f ? std::fabs(x - previousX_) / dt : 0.f;
  previousX_ = x;
  if (speed < kSnapSpeed && !engine::Engine::Get().input().touchHeld()) {
    levelMoving = true;
    Move = false;
    if (scrollArea) scrollArea->SetEnabled(false);
    onPositionRebus(x);
  }
}

void RebusMoveAI::onPositionRebus(float contentEndPosition) {
  // Input is shut before the slide and opened again by its completion, so an answer is not typed
  // or checked while the rebus is changing.
  SetDefaultInputArea();
  SetInputEnabled(false);
  if (manager_) manager_->boxIsBeingOpened = true;
  SlideToLevel(SnapPlace(contentEndPosition), 0.5f);
}

void RebusMoveAI::ChangeLevel(int levelNumber, float /*speed*/) {
  SlideToLevel(levelNumber, 0.5f);
}

void RebusMoveAI::SlideToLevel(int levelNumber, float speed) {
  if (!manager_ || !St || levelNumber < 0 || levelNumber > 8) return;
  platform::Logf("sliding to level {}", levelNumber);
  // levelMoving stops Update, and the scroll area goes off so that it does not pull against the
  // tween. An earlier slide is killed below for the same reason.
  levelMoving = true;
  if (scrollArea) scrollArea->SetEnabled(false);
  CallLink(manager_->links.backToMenuButtons, false);
  CallLink(manager_->links.backToGridButton, true, false);
  CallLink(manager_->links.moveToMark, levelNumber);
  if (slide_.IsActive()) slide_.Kill();
  engine::Weak<RebusMoveAI> self(this);
  slide_ = engine::DoLocalMoveX(*St, ArrPos[static_cast<size_t>(levelNumber)], speed)
               .SetEase(engine::Ease::OutSine)
               .SetTarget(&St->gameObject())
               .OnComplete([self] {
                 // On arrival the answer is cleared and the flags are released before
                 // OnRebusChanged fires; input is enabled last, after the event.
                 RebusMoveAI* v = self.Get();
                 if (!v || !v->manager_) return;
                 v->Move = true;
                 v->previousX_ = v->StripOffset();
                 if (v->scrollArea) v->scrollArea->SetEnabled(true);
                 CallLink(v->manager_->links.backToGridButton, true, true);
                 v->ResetInput("Ответ");
                 v->levelMoving = false;
                 v->SlidingIsOn = false;
                 v->manager_->boxIsBeingOpened = false;
                 v->SetHintStatus();
                 v->OnRebusChanged.Invoke();
                 v->SetInputEnabled(true);
               });
  // CurrentRebus changes as the slide starts, not on arrival. A swipe that falls back to the same
  // place skips this block, so onScoreStart does not run again, though the arrival still clears
  // the typed answer.
  if (levelNumber != manager_->CurrentRebus) {
    manager_->CurrentRebus = levelNumber;
    ShowInputButtons(true);
    ResetInput("Ответ");
    manager_->onScoreStart();
    TintBackground(true);
    if (manager_->brainHint) manager_->brainHint->HideAllTexts();
  }
}

engine::Task RebusMoveAI::MoveRebusNext() {
  SlidingIsOn = true;
  ResetInput("Ответ");
  SetInputEnabled(false);
  if (manager_) CallLink(manager_->links.enableMarks, true);
  onPositionRebus(StripOffset() - kPlaceWidth);
  // Shorter than the 0.5 s slide: the task ends while the strip still moves, and SlidingIsOn is
  // cleared by the slide's completion, not here.
  co_await engine::WaitSeconds(0.35);
}

void RebusMoveAI::onBackStage(bool /*Unlock*/) {
  if (!manager_) return;
  CallLink(manager_->links.setRebInGame, false);
  if (manager_->gameBackground) {
    manager_->gameBackground->SetActive(false);
    // The grid shows on the plain background again, as when the stage opened.
    if (auto* sprite = manager_->gameBackground->GetComponent<engine::SpriteRenderer>()) {
      // A TintBackground fade may still be running; it is killed first, or it would paint over the
      // plain colour.
      engine::KillTweens(manager_->gameBackground);
      sprite->color = ui::colors::kCream;
    }
  }
  transform().SetLocalPosition({0.f, 0.3f, -9.2f});
  if (engine::GameObject* field = spawnedTextInput.Get()) engine::Destroy(field);
  // The references are emptied together, so later calls of ResetInput or SetInputEnabled return
  // without touching the destroyed field.
  spawnedTextInput.Reset();
  inputBG.Reset();
  inputMesh.Reset();
  textInput.Reset();
  nearMissLabel.Reset();
  if (slide_.IsActive()) slide_.Kill();
  if (scrollArea) scrollArea->SetEnabled(false);
  if (St) St->SetLocalPosition({0.f, 0.f, -0.1f});
  if (!Move) return;
  RefreshSolvedMarks();
  ShowGridTitle(true);
  for (int j = 0; j < 9; ++j) {
    engine::GameObject* cell = Cell(j);
    if (!cell) continue;
    cell->transform().SetLocalPosition(RebPosArr[static_cast<size_t>(j)]);
    cell->transform().SetLocalScale(kGridScale);
    if (engine::GameObject* item = cell->Find(std::to_string(j + 1))) {
      if (auto* collider = item->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    }
  }
}

void RebusMoveAI::onCanMove() {
  Move = true;
  if (manager_) CallLink(manager_->links.backToGridButton, true, true);
}

void RebusMoveAI::SetDefaultInputArea() {
  if (inputMesh) inputMesh->color = kAnswerColor;
  if (engine::GameObject* bg = inputBG.Get()) {
    engine::DoLocalRotate(bg->transform(), {0.f, 0.f, 0.f}, 0.01f).SetTarget(bg);
  }
}

void RebusMoveAI::SetHintStatus() {
  if (!manager_ || !manager_->playerDB || !manager_->hintWindowScript) return;
  // Counts of 2, 0 and 1 give the statuses true, false, true and the free uses 2, 0, 1. The status
  // methods number the hints from 1, SetFreeUses from 0.
  const HintStatus& status = manager_->playerDB->hintStatus;
  manager_->hintWindowScript->SetHint1Status(status.hint1 > 0);
  manager_->hintWindowScript->SetHint2Status(status.hint2 > 0);
  manager_->hintWindowScript->SetHint3Status(status.hint3 > 0);
  const int uses[] = {status.hint1, status.hint2, status.hint3};
  for (int i = 0; i < 3; ++i) manager_->hintWindowScript->SetFreeUses(i, uses[i]);
}

void RebusMoveAI::SetInputEnabled(bool enabled) {
  if (textInput) {
    textInput->interactable = enabled;
    if (!enabled) textInput->Blur();
  }
  engine::GameObject* field = spawnedTextInput.Get();
  if (!field) return;
  for (const char* name : {"CheckAnswBtn", "HintBtn"}) {
    if (engine::GameObject* b = field->Find(name)) {
      if (auto* button = b->GetComponent<engine::Button>()) button->interactable = enabled;
    }
  }
}

void RebusMoveAI::ResetInput(const std::string& placeholder) {
  if (!textInput) return;
  textInput->SetText("");
  if (textInput->placeholder) {
    if (auto* text = textInput->placeholder->GetComponent<engine::TextMesh>()) text->text = placeholder;
    textInput->placeholder->SetActive(true);
  }
}

void RebusMoveAI::ShowInputButtons(bool shown) {
  engine::GameObject* field = spawnedTextInput.Get();
  if (!field) return;
  // Changes whether the buttons are visible, where SetInputEnabled changes whether they answer;
  // the two states are independent.
  for (const char* name : {"CheckAnswBtn", "HintBtn"}) {
    if (engine::GameObject* b = field->Find(name)) b->SetActive(shown);
  }
}

}  // namespace rebus
