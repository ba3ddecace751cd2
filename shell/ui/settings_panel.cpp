/*
 * Builds the settings panel and keeps its look in step with what is switched on it.
 * MakeSettingsPanel registers the sound pictures, creates the rows and attaches two components:
 * SettingsRows watches which rows are active, and SoundSwitchLook watches the name of the sound
 * picture. Callers therefore just toggle a row or swap the sprite name, and the next Update
 * catches up. Showing and moving the panel, and opening the reset dialog, are left to the caller.
 */
#include "shell/ui/settings_panel.h"

#include <algorithm>
#include <cstdint>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/shell_texts.h"
#include "shell/ui/sprites.h"

namespace rebus::ui {

// DiscSprite registers the white disc before RegisterTintedSprite looks it up; with an unknown
// base nothing would be registered. The colour is baked into each copy, so swapping the sprite
// name alone recolours the icon.
void RegisterSoundButtonSprites() {
  RegisterTintedSprite("_0006_S_on", DiscSprite(sizes::kIconButton), colors::kSecondary);
  RegisterTintedSprite("_0005_S_off", DiscSprite(sizes::kIconButton), colors::kLocked);
}

// Lays the rows out again only when the set of active rows changes. The width and step are not
// part of that check, so changing either later has no effect until a row is shown or hidden.
void SettingsRows::Update() {
  // Which rows show, one bit each (checked every frame, so without allocating).
  std::uint64_t shown = 1;  // the leading bit tells a first layout from "no row shown"
  int count = 0;
  for (engine::GameObject* row : rows) {
    const bool on = row && row->activeSelf();
    // A null row counts as off. Rows on, on, off, on grow the mask 1, 11, 111, 1110, 11101 in
    // binary. The leading bit stays within 64 bits for up to 63 rows.
    shown = shown << 1 | (on ? 1u : 0u);
    count += on ? 1 : 0;
  }
  if (shown == shown_) return;
  shown_ = shown;
  // From the top edge: the title, the rows, the close button 1.25 under the last row, a margin; the panel
  // is centred on its object.
  const float height = 4.125f + static_cast<float>(std::max(count, 1) - 1) * step;
  // Three rows give a height of 4.125 + 2 × 1.2 = 6.525 and a top of 3.2625: the title at 2.4625,
  // the rows at 1.3125, 0.1125 and −1.0875.
  const float top = height / 2;
  auto place = [](engine::GameObject* object, float y) {
    if (!object) return;
    const engine::Vec3 p = object->transform().localPosition();
    object->transform().SetLocalPosition({p.x, y, p.z});
  };
  place(title, top - 0.8f);
  float y = top - 1.95f;
  for (engine::GameObject* row : rows) {
    if (!row || !row->activeSelf()) continue;
    place(row, y);
    y -= step;
  }
  // The loop has already stepped past the last row, so one step is added back before going down:
  // with three rows, −2.2875 + 1.2 − 1.25 = −2.3375.
  place(close, y + step - 1.25f);
  // Each height gets its own picture, as stretching one would distort the round corners.
  // RoundedSprite reuses a size it has already made.
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
    sprite->sprite = RoundedSprite({width, height}, sizes::kWindowRadius);
    sprite->size = {width, height};
  }
  if (auto* collider = gameObject().GetComponent<engine::BoxCollider>())
    collider->size = {width, height, 0.2f};
}

void SoundSwitchLook::Update() {
  if (!picture || picture->sprite == shown_) return;
  shown_ = picture->sprite;
  // Any name but the off picture's reads as on.
  const bool on = shown_ != "_0005_S_off";
  if (label) label->text = on ? texts::kSoundOn : texts::kSoundOff;
  if (glyph) glyph->text = on ? "🔊" : "🔇";
}

SettingsPanelParts MakeSettingsPanel(engine::GameObject* parent, const SettingsPanelDef& def) {
  RegisterSoundButtonSprites();
  SettingsPanelParts parts;
  parts.center = MakeGroup(parent, "Center_1", {0, 0, def.depth});
  parts.backdrop = MakeBackdrop(parts.center, {.name = "SettingsBackground", .layer = {Band::Dialog}});
  parts.backdrop.object->SetActive(false);

  constexpr engine::Vec2 kPanel{6.f, 7.6f};
  parts.panel = MakePanel(parts.center, {.name = "Setting",
                                         .at = {0, def.parkedY, -0.5f},
                                         .size = kPanel,
                                         .layer = {Band::Dialog, 1},
                                         .blocksTouches = true});
  engine::GameObject* panel = parts.panel;
  MakeLabel(panel, {.name = "Title",
                    .text = texts::kSettingsTitle,
                    .at = {0, 3.1f, -0.05f},
                    .font = Font::Title,
                    .layer = {Band::Dialog, 2}});

  // The rows, top to bottom, then the close button at the foot.
  float y = 1.8f;
  // Calls must run top to bottom, since each one moves y down. A hidden row takes up a place here
  // too, but these heights are provisional: SettingsRows restacks the active rows on its first
  // Update.
  auto row = [&](const char* name, const char* label, Role role, const std::function<void()>& onClick) {
    ButtonParts button = MakeButton(panel, {.name = name,
                                            .label = label,
                                            .at = {0, y, -0.1f},
                                            .size = sizes::kWideButton,
                                            .paint = role,
                                            .layer = {Band::Dialog, 3},
                                            .onClick = onClick});
    y -= 1.2f;
    return button;
  };
  parts.sound = row("SoundBtn", texts::kSound, Role::Primary, def.onSound);
  engine::GameObject* icon = MakeGroup(parts.sound, "SoundIcon", {-1.7f, 0.04f, -0.02f});
  parts.soundIcon = icon->AddComponent<engine::SpriteRenderer>("_0006_S_on");
  parts.soundIcon->size = {0.75f, 0.75f};
  parts.soundIcon->sortingOrder = OrderOf({Band::Dialog, 5});
  const Label glyph = MakeLabel(icon, {.name = "Glyph",
                                       .text = "🔊",
                                       .at = {0, 0, -0.01f},
                                       .size = 0.42f,
                                       .paint = Role::TextLight,
                                       .layer = {Band::Dialog, 6}});
  // Shifts the words right to make room for the icon at −1.7.
  Place(&parts.sound.label->gameObject(), {0.35f, 0.04f, -0.01f});
  auto* look = parts.sound.object->AddComponent<SoundSwitchLook>();
  look->picture = parts.soundIcon;
  look->label = parts.sound.label;
  look->glyph = glyph.text;
  if (def.onInfo) parts.info = row("InfoBtn", texts::kAboutGame, Role::Secondary, def.onInfo);
  parts.tutor = row("TutorBtn", texts::kHowToPlay, Role::Secondary, def.onTutorial);
  parts.tutor.object->SetActive(false);
  parts.reset = row("ResetBtn", texts::kResetProgress, Role::Danger, def.onReset);
  parts.close = MakeButton(panel, {.name = "CloseBtn",
                                   .label = texts::kClose,
                                   .at = {0, -3.0f, -0.1f},
                                   .layer = {Band::Dialog, 3},
                                   .onClick = def.onClose});
  auto* rows = panel->AddComponent<SettingsRows>();
  // The order here is the order on screen. Without onInfo the information button is never made,
  // and SettingsRows passes over a null entry.
  rows->rows = {parts.sound, parts.info, parts.tutor, parts.reset};
  // Looked up by the name given to the label above, so the two strings must match; SettingsRows
  // leaves a null title unplaced without complaint.
  rows->title = panel->Find("Title");
  rows->close = parts.close;
  rows->width = kPanel.x;
  panel->SetActive(false);

  parts.resetDialog = MakeDialog(parts.center, {.name = "ResetWin",
                                                .position = engine::Vec3(0, 0, -1.f),
                                                .size = {6.f, 4.6f},
                                                .layer = {Band::Dialog, 6},
                                                .body = texts::kResetQuestion,
                                                .bodyY = 1.2f,
                                                .buttons = {{.name = "YesBtn",
                                                             .label = texts::kResetYes,
                                                             .paint = Role::Danger,
                                                             .onClick = def.onConfirmReset},
                                                            {.name = "NoBtn",
                                                             .label = texts::kCancel,
                                                             .paint = Role::Secondary,
                                                             .onClick = def.onCancelReset}},
                                                .firstButtonY = -0.2f,
                                                .buttonStep = 1.15f});

  if (def.tutorialHolder) {
    parts.tutorialBackdrop = MakeBackdrop(
        parts.center, {.name = "TutorialBackground", .at = {0, 0, -1.f}, .layer = {Band::Dialog, 4}});
    parts.tutorialBackdrop->SetActive(false);
    parts.tutorialHolder = MakeGroup(parts.center, "TutorialHolder", {0, 0, -1.5f});
  }
  return parts;
}

}  // namespace rebus::ui
