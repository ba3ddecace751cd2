#include "shell/info_window.h"

#include "engine/game_object.h"
#include "engine/templates.h"
#include "shell/shell_texts.h"
#include "shell/ui/widgets.h"

namespace rebus {

void RegisterInfoWindowTemplate() {
  if (engine::Templates::Has("InfoWin")) return;
  engine::Templates::Register("InfoWin", [](engine::GameObject& root) {
    // Drawn above the settings backdrop and whatever it opens over.
    constexpr ui::Band kBand = ui::Band::PopUp;
    // Swallows taps all over the panel, so nothing behind it is pressed through a gap.
    ui::MakePanel(&root, {.name = "Panel", .size = {6.2f, 8.4f}, .layer = {kBand}, .blocksTouches = true});
    ui::MakeLabel(&root, {.name = "Title",
                          .text = texts::kAboutGame,
                          .at = {0, 3.45f, -0.05f},
                          .font = ui::Font::Heading,
                          .layer = {kBand, 1}});
    ui::MakeLabel(&root, {.name = "Body",
                          .text = texts::kInfoText,
                          .at = {0, 1.95f, -0.05f},
                          .layer = {kBand, 1},
                          .wrapWidth = 5.4f});
    ui::MakeLabel(
        &root,
        {.name = "OtherGames", .text = texts::kOtherGames, .at = {0, 0.35f, -0.05f}, .layer = {kBand, 1}});
    ui::MakeButton(&root, {.name = "OtherGame1BTN",
                           .label = texts::kOtherGame1,
                           .at = {0, -0.6f, -0.1f},
                           .size = {4.4f, 0.9f},
                           .paint = ui::Role::Secondary,
                           .layer = {kBand, 2}});
    ui::MakeButton(&root, {.name = "OtherGame2BTN",
                           .label = texts::kOtherGame2,
                           .at = {0, -1.7f, -0.1f},
                           .size = {4.4f, 0.9f},
                           .paint = ui::Role::Secondary,
                           .layer = {kBand, 2}});
    // The window's own way back to the settings panel (the back key does the same).
    ui::MakeButton(
        &root, {.name = "BackInfoBTN", .label = texts::kClose, .at = {0, -3.2f, -0.1f}, .layer = {kBand, 2}});
  });
}

}  // namespace rebus
