/*
 * Lays out the daily rebus screen, the hint window and the result window, and returns structs of
 * handles for the scene's wiring to pass on. The builders attach no game logic: the picture, the
 * inputs, the letter-count bubble and the backdrops start hidden and are left to the components
 * that receive them. Where parts overlap, a smaller z together with a higher layer places one in
 * front of another.
 */
#include "daily/daily_rebus_view.h"

#include "daily/daily_texts.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace rebus::daily {
namespace {

namespace t = daily_texts;

// Vertical layout around the picture: its 5.2 high frame centred at 1.55 reaches from -1.05 to
// 4.15, and the rim adds 0.15 on each side, to -1.2 and 4.3. The title at 4.7 and the field at
// -1.85 are centred outside these edges, so revisit them when the frame changes.
constexpr float kTitleY = 4.7f;
constexpr float kPictureY = 1.55f;
constexpr engine::Vec2 kFrame{6.3f, 5.2f};
constexpr float kRewardY = -3.2f;
constexpr float kFieldY = -1.85f;

}  // namespace

DailyRebusView BuildDailyRebusView(engine::GameObject* parent) {
  DailyRebusView view;
  view.screen = ui::MakeGroup(parent, "MainScreen");
  view.title = ui::MakeLabel(view.screen, {.name = "Title",
                                           .text = t::kTodayTitle,
                                           .at = {0, kTitleY, 0},
                                           .font = ui::Font::Heading,
                                           .paint = ui::Role::PrimaryDark});

  // The picture on a white card in a rim, as the regular mode shows its rebuses.
  ui::MakePanel(view.screen, {.name = "PictureRim",
                              .at = {0, kPictureY, 0},
                              .size = {kFrame.x + 0.3f, kFrame.y + 0.3f},
                              .paint = ui::Role::Rim,
                              .layer = {ui::Band::Scene, 0}});
  ui::MakePanel(view.screen, {.name = "PictureFrame",
                              .at = {0, kPictureY, -0.01f},
                              .size = kFrame,
                              .paint = engine::Color::White(),
                              .layer = {ui::Band::Scene, 1}});
  engine::GameObject* picture = ui::MakeGroup(view.screen, "Picture", {0, kPictureY, -0.02f});
  view.picture = picture->AddComponent<engine::SpriteRenderer>();
  view.picture->sortingOrder = ui::OrderOf({ui::Band::Scene, 2});
  picture->SetActive(false);
  // Leaves a margin of 0.1 inside the frame on each side: 6.3 by 5.2 becomes a box of 6.1 by 5.0.
  view.pictureBox = {kFrame.x - 0.2f, kFrame.y - 0.2f};

  // Unlike the picture and the inputs, this is left active, so a screen opened before its picture
  // is there shows the loading text.
  view.loading = ui::MakeGroup(view.screen, "Loading", {0, kPictureY, -0.03f});
  ui::MakeLabel(view.loading, {.name = "Text", .text = t::kLoading, .paint = ui::Role::Locked});

  // The answer field sits just above the keyboard, with the hint button left and the check right.
  view.inputs = ui::MakeGroup(view.screen, "InputObjects", {0, kFieldY, -0.05f});
  view.field = ui::MakeAnswerField(view.inputs, {.placeholder = t::kAnswer});
  view.inputs->SetActive(false);

  // What the rebus pays, below the field (the keyboard covers it while the player types).
  view.reward = ui::MakeLabel(view.screen, {.name = "Reward",
                                            .at = {0, kRewardY, 0},
                                            .font = ui::Font::Body,
                                            .paint = ui::Role::Text,
                                            .wrapWidth = 6.4f});

  // The letter-count bubble lies over the title while it shows.
  view.letterCount = ui::MakePanel(view.screen, {.name = "Hint3GO",
                                                 .at = {0, kTitleY, -0.06f},
                                                 .size = {7.0f, 0.95f},
                                                 .paint = ui::Role::Gold,
                                                 .radius = ui::sizes::kRadius,
                                                 .layer = {ui::Band::Scene, 8}});
  view.letterCountText = ui::MakeLabel(view.letterCount, {.name = "Hint3Text",
                                                          .at = {0, 0, -0.01f},
                                                          .font = ui::Font::Body,
                                                          .layer = {ui::Band::Scene, 9},
                                                          .wrapWidth = 6.6f})
                             .text;
  view.letterCount->SetActive(false);
  return view;
}

DailyHintView BuildDailyHintWindow(engine::GameObject* parent, int wholeWordPrice, int firstLetterPrice,
                                   int letterCountPrice) {
  DailyHintView view;
  view.backdrop = ui::MakeBackdrop(parent, {.name = "HintBackdrop", .at = {0, 0, -11.5f}});
  view.backdrop.object->SetActive(false);
  // The rows stand in the order of the price parameters, and WireScene connects the hint buttons
  // by these positions, 0 to 2. The window is not deactivated like its backdrop, since it starts
  // closed at scale 0.
  view.window =
      ui::MakeHintWindow(parent, {.name = "HintWindow",
                                  .at = {0, 0.3f, -12.f},
                                  .title = t::kHintsTitle,
                                  .hints = {{"WholeWord", t::kHintWholeWord, wholeWordPrice, {}},
                                            {"FirstLetter", t::kHintFirstLetter, firstLetterPrice, {}},
                                            {"LetterCount", t::kHintLetterCount, letterCountPrice, {}}},
                                  .freeLabel = t::kFree});
  // A child of the window, so it scales and moves with it as the window opens and closes.
  ui::MakeLabel(view.window.window, {.name = "FreeInfo",
                                     .text = t::kFreeHintsInfo,
                                     .at = {0, -2.3f, 0},
                                     .font = ui::Font::Small,
                                     .paint = ui::Role::Locked,
                                     .layer = {ui::Band::Dialog, 1},
                                     .wrapWidth = 5.4f});
  return view;
}

DailyResultView BuildDailyResultWindow(engine::GameObject* parent) {
  DailyResultView view;
  view.backdrop = ui::MakeBackdrop(parent, {.name = "BackForDailyChoise", .at = {0, 0, -14.f}});
  view.backdrop.object->SetActive(false);
  // The frame waits at its parked height instead of being deactivated, so just the backdrop is
  // switched off here.
  view.frame = ui::MakeLevelCompleteFrame(parent, {.name = "LevelComplete",
                                                   .parkedY = 5.f,
                                                   .depth = -15.f,
                                                   .congRest = {-5.54f, 0.107f, 18.79f},
                                                   .coinRest = {0.f, 0.4f, 0.f}});
  // The frame's score label holds a fixed line of text in this mode, written when the window is
  // built.
  view.frame.score.text->text = t::kSolvedToday;
  return view;
}

}  // namespace rebus::daily
