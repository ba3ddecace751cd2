/*
 * Registers builder functions under template names, so that level play can create its stage view,
 * answer field, effects, tutorial and rebus cards by name. The fixed builders assemble child
 * objects whose names act as a contract: the stage view and the scene's wiring look parts up by
 * them. The card builders are closures made while reading the content's JSON list, and they carry
 * their own name and colour. A picture goes into the engine's asset store under the same name as
 * its card, which is how the card finds its sprite. The two effects remove themselves through a
 * lifetime component on their root.
 */
#include "regular_mode/rebus_templates.h"

#include <filesystem>

#include "core/content_files.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "platform/records.h"
#include "regular_mode/rebus_move_ai.h"
#include "regular_mode/regular_texts.h"
#include "regular_mode/tutorial_ai.h"
#include "regular_mode/write_read_data.h"
#include "shell/shell_texts.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {

// Sizes below are in the units of "Stages", which is scaled so that 4 of them span the screen.
constexpr float kStageUnit = 4.f / 7.2f;  // one world unit
// Side of a square card in the cell's units; the tap area, the card background and the height of
// the strip's view share it, so they change together.
constexpr float kPictureSize = 3.4f;
// Equal to kPlaceWidth, so the view holds one place and a 3.4 card leaves 0.3 free on either side.
constexpr float kViewWidth = 4.f;

void BuildRebusStage(engine::GameObject& root) {
  root.AddComponent<RebusMoveAI>();
  // Over the grid: the stage's name and how much of it is solved (shown while the grid shows).
  engine::GameObject* title = ui::MakeLabel(&root, {.name = "GridTitle",
                                                    .at = {0.f, 2.25f, 0.f},
                                                    .size = ui::SizeOf(ui::Font::Title) * kStageUnit,
                                                    .paint = ui::Role::PrimaryDark,
                                                    .layer = {ui::Band::Scene, 3}});
  // Both labels start hidden and without text, because the stage's name and progress are known
  // only once a stage is open; ShowGridTitle fills them.
  title->SetActive(false);
  engine::GameObject* progress = ui::MakeLabel(&root, {.name = "GridProgress",
                                                       .at = {0.f, 1.85f, 0.f},
                                                       .size = ui::SizeOf(ui::Font::Body) * kStageUnit,
                                                       .layer = {ui::Band::Scene, 3}});
  progress->SetActive(false);
  engine::GameObject* area = engine::GameObject::Create("Scroll", &root);
  engine::GameObject* strip = engine::GameObject::Create("St", area);
  strip->transform().SetLocalPosition({0.f, 0.f, -0.1f});
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->viewportSize = {kViewWidth, kPictureSize};
  // The content is 36 wide, nine places of 4: scrolling by 32 reaches the last offset in kArrPos,
  // and one more view width shows the place there.
  scroll->SetContent(&strip->transform(), {kViewWidth + 32.f, kPictureSize});
  // Names count from 1 while places count from 0, so Cell(0) looks for "R_1". The cells get no
  // position here and start together at the strip's origin.
  for (int k = 1; k <= 9; ++k) {
    engine::GameObject* cell = engine::GameObject::Create("R_" + std::to_string(k), strip);
    // Grid size: a 3.4 card shrinks to 0.85, so three side by side take 2.55 of the 4 units. Sizes
    // and positions of the children below stay in card units and scale with the cell.
    cell->transform().SetLocalScale({0.25f, 0.25f, 1.f});
    engine::GameObject* item = engine::GameObject::Create(std::to_string(k), cell);
    item->AddComponent<engine::BoxCollider>(engine::Vec3{kPictureSize, kPictureSize, 0.2f});
    item->AddComponent<engine::Button>();
    // Solved mark of the grid, on the card's corner.
    engine::GameObject* passed = ui::MakePanel(cell, {.name = "Passed",
                                                      .at = {1.6f, 1.6f, -0.5f},
                                                      .size = {1.2f, 1.2f},
                                                      .paint = ui::Role::Success,
                                                      .radius = 0.6f,
                                                      .layer = {ui::Band::Grid}});
    ui::MakeLabel(passed, {.name = "Tick",
                           .text = "✓",
                           .size = 0.95f,
                           .paint = ui::Role::TextLight,
                           .layer = {ui::Band::Grid, 1}});
    passed->SetActive(false);
    // Solved sticker of the strip: a paper clip and a stamp, drawn over the card but under the top bar,
    // which they pass under as they drop in.
    engine::GameObject* sticker = engine::GameObject::Create("Passed_1", cell);
    // Built in its resting pose. The start and rest points share x, so a drop runs straight down,
    // from 2.6 to 1.45 for the clip and from 3 to -1.42 for the stamp.
    ui::MakePanel(sticker, {.name = "Skrepka",
                            .at = {kClipStart.x, kClipRestY, 0.f},
                            .size = {0.22f, 0.7f},
                            .paint = ui::Role::Locked,
                            .radius = 0.11f,
                            .layer = {ui::Band::Scene, 8}});
    engine::GameObject* ok = ui::MakePanel(sticker, {.name = "OK",
                                                     .at = {kStampStart.x, kStampRestY, kStampStart.z},
                                                     .size = {1.7f, 0.46f},
                                                     .paint = ui::Role::Success,
                                                     .radius = 0.12f,
                                                     .layer = {ui::Band::Scene, 9}});
    // The stamp's text is a child of the panel, so it takes on the same tilt.
    ok->transform().SetLocalEulerAngles({0.f, 0.f, 8.f});
    ui::MakeLabel(ok, {.name = "Text",
                       .text = regular_texts::kSolvedStamp,
                       .size = 0.3f,
                       .paint = ui::Role::TextLight,
                       .layer = {ui::Band::Scene, 10}});
    sticker->SetActive(false);
  }
}

void BuildAnswerField(engine::GameObject& root) {
  ui::MakeAnswerField(&root, {.unit = kStageUnit,
                              .placeholder = regular_texts::kAnswerPlaceholder,
                              .nearMiss = regular_texts::kNearMiss});
}

void BuildCloud(engine::GameObject& root) {
  for (int i = 0; i < 6; ++i) {
    // 1.0472 radians is 60 degrees, which spreads six puffs evenly over a circle; puff 3 drifts to
    // about (-1.6, 0).
    const float angle = static_cast<float>(i) * 1.0472f;
    engine::GameObject* puff = engine::GameObject::Create("Puff", &root);
    auto* sprite = puff->AddComponent<engine::SpriteRenderer>(ui::DiscSprite(1.2f));
    sprite->color = engine::Color(1.f, 1.f, 1.f, 0.9f);
    sprite->sortingOrder = ui::OrderOf({ui::Band::Effects});
    engine::DoLocalMove(puff->transform(), {std::cos(angle) * 1.6f, std::sin(angle) * 1.6f, 0.f}, 0.8f)
        .SetTarget(puff);
    engine::DoFade(*sprite, 0.f, 0.8f).SetTarget(puff);
  }
  // Must outlast the 0.8 s drift and fade above, or the puffs would vanish while still visible.
  root.AddComponent<RebusTemplatesLifetime>(1.f);
}

void BuildStickerParticles(engine::GameObject& root) {
  for (int i = 0; i < 5; ++i) {
    // 72 degrees in radians, for five evenly spread stars.
    const float angle = static_cast<float>(i) * 1.2566f;
    engine::GameObject* star = ui::MakeLabel(
        &root,
        {.name = "Star", .text = "★", .size = 0.4f, .paint = ui::Role::Gold, .layer = {ui::Band::Grid, 5}});
    engine::DoLocalMove(star->transform(), {std::cos(angle) * 0.9f, std::sin(angle) * 0.9f, 0.f}, 0.6f)
        .SetTarget(star);
    engine::DoFade(*star->GetComponent<engine::TextMesh>(), 0.f, 0.6f).SetTarget(star);
  }
  // Leaves 0.2 s of margin after the stars' 0.6 s fade.
  root.AddComponent<RebusTemplatesLifetime>(0.8f);
}

void BuildTutorial(engine::GameObject& root) {
  // Above the settings backdrop it opens over, and above every other window.
  ui::MakePanel(&root, {.name = "Panel", .size = {6.4f, 9.f}, .layer = {ui::Band::Front}});
  // The pages share this group while the buttons hang on the root, so sliding the group moves the
  // text and leaves the buttons in place.
  engine::GameObject* content = ui::MakeGroup(&root, "Content");
  for (int i = 0; i < 2; ++i) {
    // The second page sits 5.848116 to the right, so moving the group left by that distance puts
    // it where the first one was.
    engine::GameObject* page = ui::MakeLabel(content, {.name = "Page_" + std::to_string(i + 1),
                                                       .text = texts::kTutorialPages[i],
                                                       .at = {5.848116f * static_cast<float>(i), 0.5f, 0.f},
                                                       .layer = {ui::Band::Front, 1},
                                                       .wrapWidth = 5.4f});
    page->SetActive(i == 0);  // the page off the panel shows only while the pages slide
  }
  // On the first page: the way on to the second, beside the close button.
  ui::MakeButton(&root, {.name = "NextPageBtn",
                         .label = texts::kNextPage,
                         .at = {-1.55f, -3.6f, 0.4f},
                         .size = {2.8f, 0.95f},
                         .paint = ui::Role::Secondary,
                         .layer = {ui::Band::Front, 2}});
  const ui::ButtonParts back = ui::MakeButton(&root, {.name = "BackTutBtn",
                                                      .label = regular_texts::kUnderstood,
                                                      .at = {1.55f, -3.6f, 0.4f},
                                                      .size = {2.8f, 0.95f},
                                                      .layer = {ui::Band::Front, 2}});
  // Starts hidden. The scene's closeFirstTutorial link clicks this button by name and only while
  // it is active, so until it is shown the tutorial cannot be closed that way.
  back.object->SetActive(false);
  root.AddComponent<TutorialAI>();
}

struct RebusEntry {
  int stage = 0;
  int place = 0;
  std::string bg;
};

}  // namespace

// The size is tested before text[0] is read, which also covers the empty string passed for an
// entry without "bg". "#FF8000" becomes 0xFF8000 and is split by shifts into 255, 128 and 0.
engine::Color ParseHexColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return engine::Color::White();
  try {
    const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    return engine::Color::FromBytes(static_cast<int>((value >> 16) & 0xff),
                                    static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff));
  } catch (...) {
    // stoul throws when it finds no hex digit at the start, as in "#zzzzzz"; bad content then
    // costs a colour and not the whole load.
    return engine::Color::White();
  }
}

void RebusTemplatesLifetime::Start() {
  StartTask(Run());
}

// Waits without blocking the frame, then destroys the object holding the component, not just the
// component.
engine::Task RebusTemplatesLifetime::Run() {
  co_await engine::WaitSeconds(seconds);
  engine::Destroy(&gameObject());
}

// The fixed templates are registered before the list is read, so they exist even when the list is
// unusable and the result is 0.
int RegisterRebusTemplates(const std::string& contentDir) {
  engine::Templates::Register("Rebus_Stage", BuildRebusStage);
  engine::Templates::Register("TextInput", BuildAnswerField);
  engine::Templates::Register("OpenBox_cloud", BuildCloud);
  engine::Templates::Register("Par_Sticker", BuildStickerParticles);
  engine::Templates::Register("Tutorial", BuildTutorial);

  const std::optional<platform::Json> rebuses =
      platform::ParseJson(ReadTextFile(contentDir + "/rebuses.json"));
  if (!rebuses || !rebuses->is_array()) {
    platform::Logf("no rebus list in {}", contentDir);
    return 0;
  }
  int count = 0;
  engine::Assets& assets = engine::Engine::Get().assets();
  for (const platform::Json& item : *rebuses) {
    // An unusable entry is skipped without being counted, and reading goes on with the next one.
    if (!item.is_object() || !item.contains("stage") || !item.contains("place")) continue;
    const int stage = item.value("stage", 0);
    const int place = item.value("place", -1);
    if (stage < 1 || place < 0 || place > 8) continue;
    // Stages count from 1 and places from 0 in the list, but the name uses place + 1: stage 2,
    // place 0 gives "R2_1".
    const std::string name = "R" + std::to_string(stage) + "_" + std::to_string(place + 1);
    const engine::Color colour = ParseHexColor(item.value("bg", std::string()));
    const std::string picture = contentDir + "/pictures/" + name + ".png";
    // With an error code the file test reports a missing picture as false instead of throwing. The
    // template is registered either way.
    std::error_code ec;
    if (std::filesystem::is_regular_file(picture, ec))
      assets.RegisterSprite(name, engine::SpriteAsset{picture, 512, 512, {}});
    // The name and colour are captured by value because the builder runs long after this loop
    // iteration has ended.
    engine::Templates::Register(name, [name, colour](engine::GameObject& root) {
      ui::MakePanel(&root, {.name = "BG",
                            .at = {0.f, 0.f, 0.05f},
                            .size = {kPictureSize, kPictureSize},
                            .paint = colour,
                            .radius = ui::sizes::kRadius,
                            .layer = {ui::Band::Scene, 1}});
      engine::GameObject* art = ui::MakeGroup(&root, "Picture");
      auto* sprite = art->AddComponent<engine::SpriteRenderer>(name);
      // The art is 3.128 wide, which leaves a rim of about 0.136 of the card's colour on each
      // side.
      sprite->size = {kPictureSize * 0.92f, kPictureSize * 0.92f};
      sprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 2});
    });
    // Counts registered entries, with or without a picture; a repeated stage and place counts
    // again.
    ++count;
  }
  return count;
}

}  // namespace rebus
