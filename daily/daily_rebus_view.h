#pragma once

// The objects of the daily rebus screen, laid out with the UI kit: the title, the picture in its frame,
// the loading indicator, the answer field with its check and hint buttons, the letter-count bubble, the
// hint window and the result window. The scene's wiring hands them to the components.

#include "engine/math.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/widgets.h"

namespace rebus::daily {

// The rebus screen "MainScreen".
struct DailyRebusView {
  engine::GameObject* screen = nullptr;
  ui::Label title;                            // "Title": today's or a past day's
  engine::SpriteRenderer* picture = nullptr;  // "Picture"
  engine::Vec2 pictureBox;                    // the picture is fitted into it
  engine::GameObject* loading = nullptr;      // "Loading"
  engine::GameObject* inputs = nullptr;       // "InputObjects": the answer field and its buttons
  ui::AnswerField field;
  ui::Label reward;                           // "Reward": what a solve pays
  engine::GameObject* letterCount = nullptr;  // "Hint3GO", the bubble of the letter-count hint
  engine::TextMesh* letterCountText = nullptr;
};

// Builds the rebus screen under `parent`.
DailyRebusView BuildDailyRebusView(engine::GameObject* parent);

// The hint window "HintWindow" (made closed, at scale 0) and the backdrop shown with it.
struct DailyHintView {
  ui::HintWindowParts window;
  ui::Shape backdrop;  // "HintBackdrop"
};

// Builds the hint window with its three hints (whole word, first letter, letter count) at their prices.
DailyHintView BuildDailyHintWindow(engine::GameObject* parent, int wholeWordPrice, int firstLetterPrice,
                                   int letterCountPrice);

// The result window "LevelComplete" (parked above the screen) and its backdrop "BackForDailyChoise".
struct DailyResultView {
  ui::LevelCompleteFrame frame;
  ui::Shape backdrop;
};

// Builds the result window under `parent` (the screens' "Center").
DailyResultView BuildDailyResultWindow(engine::GameObject* parent);

}  // namespace rebus::daily
