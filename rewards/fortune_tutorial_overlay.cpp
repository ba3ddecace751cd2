/*
 * Builds the tutorial's cover, text and hand, all switched off, and wires them with the given
 * wheel button into a FortuneTutorial, which later shows and animates them.
 */
#include "rewards/fortune_tutorial_overlay.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "rewards/fortune_tutorial.h"
#include "rewards/rewards_texts.h"
#include "shell/ui/widgets.h"

namespace rebus {

FortuneTutorial* BuildFortuneTutorialOverlay(engine::GameObject* parent, engine::GameObject* wheelButton,
                                             const FortuneTutorialDef& def) {
  engine::GameObject* root = ui::MakeGroup(parent, "FortuneTutorial");
  auto* tutorial = root->AddComponent<FortuneTutorial>();
  // The 0.82 alpha is the strength the cover fades up to: FortuneTutorial takes this colour as its
  // resting one and starts the fade from alpha 0.
  const ui::Shape cover = ui::MakeBackdrop(root, {.name = "TutorialBG",
                                                  .at = {0, 0, def.coverDepth},
                                                  .paint = ui::colors::kBackdrop.WithAlpha(0.82f),
                                                  .layer = {ui::Band::Tutorial}});
  cover->SetActive(false);
  const ui::Label text = ui::MakeLabel(root, {.name = "TutorialText",
                                              .text = rewards_texts::kWheelTutorial,
                                              .at = def.textAt,
                                              .font = ui::Font::Heading,
                                              .paint = ui::Role::TextLight,
                                              .layer = {ui::Band::Tutorial, 2},
                                              .wrapWidth = 6.4f});
  // Starts at scale zero because OpenTutorial() grows the text to 1 from whatever scale it has.
  text->transform().SetLocalScale({0, 0, 0});
  text->SetActive(false);
  // The hand points up at the button from below it (FortuneTutorial puts it there).
  const ui::Label hand =
      ui::MakeLabel(root, {.name = "Hand", .text = "👆", .size = 0.9f, .layer = {ui::Band::Tutorial, 3}});
  hand->SetActive(false);
  // FortuneTutorial::Awake() reads the button's place and order, the cover's colour and the hand's
  // start through these fields, so they have to be set before it runs.
  tutorial->wheelButton = wheelButton;
  tutorial->darkBackground = cover.sprite;
  tutorial->hintText = text.object;
  tutorial->hand = hand.object;
  return tutorial;
}

}  // namespace rebus
