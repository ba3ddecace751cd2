/*
 * Builds the widgets of a rebus screen and hands back pointers to their parts, so that a mode can
 * fill in texts and switch pieces on and off. The three builders work alike: they create a panel,
 * hang its parts on layers counted from the definition's layer, and leave the pieces that depend
 * on play inactive. The answer field also installs a filter that cuts typed text into UTF-8
 * sequences and drops the Latin letters. No state is kept here between calls.
 */
#include "shell/ui/rebus_play.h"

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"
#include "shell/ui/sprites.h"

namespace rebus::ui {
namespace {

Layer Above(Layer layer, int steps) {
  return {layer.band, layer.offset + steps};
}

engine::GameObject* MakeDisc(engine::GameObject* parent, const std::string& name, float diameter,
                             engine::Color colour, Layer layer, engine::Vec3 at) {
  engine::GameObject* object = MakeGroup(parent, name, at);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>(DiscSprite(diameter));
  sprite->color = colour;
  sprite->sortingOrder = OrderOf(layer);
  return object;
}

}  // namespace

// Whether the UTF-8 sequence is a letter of the Latin script (plain, accented or extended).
bool IsLatinLetter(std::string_view sequence) {
  // Goes through unsigned char because plain char may be signed, and a byte above 0x7F would then
  // widen to a negative number and spoil the shifts below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) {
    const char c = sequence[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  char32_t code = 0;
  if (sequence.size() == 2) {
    // Joins five bits of the lead byte with six of the next: "é" is C3 A9, so 3 << 6 | 0x29 gives
    // 0xE9, a Latin letter. The Cyrillic "Ж", D0 96, gives 0x416 and falls outside the ranges
    // below.
    code = static_cast<char32_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
  } else if (sequence.size() == 3) {
    // Four bits, then six and six: "Ạ" is E1 BA A0 and gives 0x1EA0.
    code = static_cast<char32_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
  } else {
    // An empty sequence or one of four bytes counts as no Latin letter, so the filter keeps emoji
    // and the like.
    return false;
  }
  const bool latin1 = code >= 0xC0 && code <= 0xFF && code != 0xD7 && code != 0xF7;  // not × and ÷
  // Besides the accented letters of Latin-1, these are the blocks Latin Extended-A and B (0x100 to
  // 0x24F) and Latin Extended Additional (0x1E00 to 0x1EFF).
  return latin1 || (code >= 0x100 && code <= 0x24F) || (code >= 0x1E00 && code <= 0x1EFF);
}

// Digits, spaces, punctuation and other scripts pass unchanged and in order: "кoт1" typed with a
// Latin "o" becomes "кт1". A Latin letter is dropped, not swapped for its Cyrillic lookalike.
std::string RefuseLatinLetters(std::string_view typed) {
  std::string kept;
  kept.reserve(typed.size());
  const std::vector<size_t> bounds = engine::Utf8Boundaries(typed);
  // Each neighbouring pair of boundaries encloses one sequence. Writing the test as i + 1 < size
  // also avoids the unsigned wrap that size - 1 would give for an empty list.
  for (size_t i = 0; i + 1 < bounds.size(); ++i) {
    const std::string_view sequence = typed.substr(bounds[i], bounds[i + 1] - bounds[i]);
    if (!IsLatinLetter(sequence)) kept.append(sequence);
  }
  return kept;
}

AnswerField MakeAnswerField(engine::GameObject* parent, const AnswerFieldDef& def) {
  const float u = def.unit;
  // At unit 1 the field is 4.6 by 0.95; at 4 / 7.2 it is about 2.56 by 0.53. Every size and offset
  // below takes the same factor, so the proportions hold.
  const engine::Vec2 size{4.6f * u, 0.95f * u};
  AnswerField field;
  field.background =
      MakePanel(parent, {.name = "InputBG", .size = size, .radius = 0.25f * u, .layer = def.layer});
  engine::GameObject* box = MakeGroup(field.background, "TextBoxStart");
  // The collider covers the same width and height as the background, so the whole field takes the
  // tap and not just the text.
  box->AddComponent<engine::BoxCollider>(engine::Vec3{size.x, size.y, 0.2f});
  field.text =
      MakeLabel(box, {.name = "InputText", .size = SizeOf(Font::Heading) * u, .layer = Above(def.layer, 1)});
  field.placeholder = MakeLabel(box, {.name = "Placeholder",
                                      .text = def.placeholder,
                                      .size = SizeOf(Font::Heading) * u,
                                      .paint = Role::Locked,
                                      .layer = Above(def.layer, 1)});
  field.input = box->AddComponent<engine::TextInput>();
  // The input gets the text component of the label but the whole Label as its placeholder; both
  // must be made before this point.
  field.input->label = field.text.text;
  field.input->placeholder = field.placeholder;
  field.input->characterLimit = def.characterLimit;
  field.input->filter = RefuseLatinLetters;
  // Half the field plus 0.6: at unit 1 the buttons are centred 2.9 to either side, and their
  // radius of 0.45 leaves a gap of 0.15 beside the field.
  const float buttonX = size.x / 2 + 0.6f * u;
  field.check = MakeIconButton(parent, {.name = "CheckAnswBtn",
                                        .icon = "✓",
                                        .at = {buttonX, 0.f, 0.f},
                                        .diameter = 0.9f * u,
                                        .paint = Role::Success,
                                        .layer = Above(def.layer, 2)});
  field.hint = MakeIconButton(parent, {.name = "HintBtn",
                                       .icon = "?",
                                       .at = {-buttonX, 0.f, 0.f},
                                       .diameter = 0.9f * u,
                                       .paint = Role::Primary,
                                       .layer = Above(def.layer, 2)});
  field.nearMiss = MakeLabel(parent, {.name = "AlmostLabel",
                                      .text = def.nearMiss,
                                      .at = {0.f, -0.8f * u, 0.f},
                                      .size = SizeOf(Font::Body) * u,
                                      .paint = Role::PrimaryDark,
                                      .layer = Above(def.layer, 3)});
  // Made hidden; whoever judges the answer switches it on.
  field.nearMiss.object->SetActive(false);
  return field;
}

HintWindowParts MakeHintWindow(engine::GameObject* parent, const HintWindowDef& def) {
  HintWindowParts parts;
  parts.window =
      MakePanel(parent, {.name = def.name, .at = def.at, .size = {6.2f, 6.8f}, .layer = def.layer});
  engine::GameObject* window = parts.window;
  // The window starts both at scale 0 and inactive, so opening it takes two steps: activate it and
  // bring its scale up. Doing just one leaves it invisible.
  window->transform().SetLocalScale({0.f, 0.f, 0.f});
  parts.title = MakeLabel(window, {.name = "Title",
                                   .text = def.title,
                                   .at = {0.f, 2.75f, 0.f},
                                   .font = Font::Title,
                                   .layer = Above(def.layer, 1)});
  // Hints go down by 1.3: three of them stand at 1.5, 0.2 and -1.1. A fourth would land at -2.4,
  // on top of the video button at -2.45, so a longer list needs a new layout.
  float y = 1.5f;
  for (const HintEntryDef& entry : def.hints) {
    HintButtonParts hint;
    hint.button = MakeButton(window, {.name = entry.name,
                                      .label = entry.label,
                                      .at = {0.f, y, 0.f},
                                      .size = {5.2f, 1.0f},
                                      .layer = Above(def.layer, 2),
                                      .onClick = entry.onClick,
                                      .fontSize = SizeOf(Font::Body)});
    y -= 1.3f;
    // Moves the caption left of centre to make room for the price and the coin on the right.
    Place(&hint.button.label->gameObject(), {-0.6f, 0.f, 0.f});
    hint.price = MakeLabel(hint.button, {.name = "Price",
                                         .text = std::to_string(entry.price),
                                         .at = {1.55f, 0.f, 0.f},
                                         .font = Font::Button,
                                         .paint = Role::TextLight,
                                         .layer = Above(def.layer, 4)});
    hint.coin =
        MakeDisc(hint.button, "Coin", 0.42f, ColorOf(Role::Gold), Above(def.layer, 4), {2.15f, 0.f, 0.f});
    // Takes the same space as the price and the coin. To show a hint as free, hide those two and
    // activate this one; otherwise they overlap.
    hint.free = MakeLabel(hint.button, {.name = "Free",
                                        .text = def.freeLabel,
                                        .at = {1.75f, 0.f, 0.f},
                                        .font = Font::Small,
                                        .paint = Role::TextLight,
                                        .layer = Above(def.layer, 4)});
    hint.free.object->SetActive(false);
    // Keeps the order of `def.hints`, so an index means the same hint in both lists.
    parts.hints.push_back(hint);
  }
  // Without a label no button is made and `parts.video` stays empty, so callers must check it
  // before use.
  if (!def.videoLabel.empty()) {
    parts.video = MakeButton(window, {.name = "VideoBtn",
                                      .label = def.videoLabel,
                                      .at = {0.f, -2.45f, 0.f},
                                      .paint = Role::Secondary,
                                      .layer = Above(def.layer, 2),
                                      .onClick = def.onVideo});
  }
  parts.close = MakeIconButton(window, {.name = "BackHintBtn",
                                        .icon = "✕",
                                        .at = {2.7f, 3.0f, 0.f},
                                        .diameter = 0.8f,
                                        .paint = Role::Danger,
                                        .layer = Above(def.layer, 2),
                                        .onClick = def.onClose});
  // Comes after all the children are built; they keep their own active flags, so "Free" stays
  // hidden when the window is activated.
  window->SetActive(false);
  return parts;
}

LevelCompleteFrame MakeLevelCompleteFrame(engine::GameObject* parent, const LevelCompleteFrameDef& def) {
  LevelCompleteFrame f;
  const engine::Vec2 kSize = def.size;
  // With the default height of 5.6 this is 2.8. A taller window gains its extra space at the foot,
  // where the offers go.
  const float top = kSize.y / 2;  // every part keeps its distance from the top edge
  f.window = MakePanel(
      parent, {.name = def.name, .at = {0.f, def.parkedY, def.depth}, .size = kSize, .layer = def.layer});
  engine::GameObject* window = f.window;
  // A soft glow behind the crown, drawn on the window and kept inside its top edge.
  f.glow = MakeDisc(window, "LCAnim", 1.3f, ColorOf(Role::Gold).WithAlpha(0.3f), Above(def.layer, 1),
                    {0.f, top - 0.7f, 0.f});
  f.glow->SetActive(false);
  f.like = MakeLabel(window, {.name = "likeS",
                              .text = "👍",
                              .at = {-2.2f, top - 0.5f, 0.f},
                              .size = 0.8f,
                              .paint = Role::Primary,
                              .layer = Above(def.layer, 2)});
  // The glow, thumbs-up and crown are switched off one by one, so activating the window does not
  // reveal them; each must be activated by itself.
  f.like->SetActive(false);
  f.crown = MakeLabel(window, {.name = "Krone",
                               .text = "♛",
                               .at = {0.f, top - 0.6f, 0.f},
                               .size = 1.0f,
                               .paint = Role::Gold,
                               .layer = Above(def.layer, 2)});
  f.crown->SetActive(false);
  // The texts and the coin line move in holders, so their own positions are the window's steps. The big
  // text comes to rest 0.2 to the right of its holder; the holder makes up for it.
  f.congHolder = MakeGroup(window, "CongHolder", {-0.2f, top - 1.55f, 0.f});
  f.cong = MakeLabel(f.congHolder, {.name = "LCongTxt",
                                    .at = def.congRest,
                                    .font = Font::Title,
                                    .paint = Role::PrimaryDark,
                                    .layer = Above(def.layer, 3)});
  // Below the big text: the word and its reading (when asked for), then the score and the coin line.
  const float lines = def.answerLines ? 1.35f : 0.f;
  // The extra lines push the score and coins down by 1.35. At the default size the word stands at
  // 0.4, its reading at -0.2 and the score at -0.9; without them the score stands at 0.45.
  if (def.answerLines) {
    f.answer = MakeLabel(window, {.name = "AnswerTxt",
                                  .at = {0.f, top - 2.4f, 0.f},
                                  .font = Font::Heading,
                                  .layer = Above(def.layer, 3)});
    f.reading = MakeLabel(window, {.name = "ReadingTxt",
                                   .at = {0.f, top - 3.0f, 0.f},
                                   .font = Font::Small,
                                   .paint = Role::Secondary,
                                   .layer = Above(def.layer, 3),
                                   .wrapWidth = kSize.x - 0.6f});
  }
  f.score = MakeLabel(window, {.name = "LScoreTxt",
                               .at = {0.f, top - 2.35f - lines, 0.f},
                               .font = Font::Heading,
                               .layer = Above(def.layer, 3)});
  if (def.answerLines) {
    // Has the very position of the score line, so it is meant to replace the score and not to join
    // it: show one and hide the other. Wrapping at the width less 0.6 leaves 0.3 on each side.
    f.note = MakeLabel(window, {.name = "NoteTxt",
                                .at = {0.f, top - 2.35f - lines, 0.f},
                                .paint = Role::PrimaryDark,
                                .layer = Above(def.layer, 3),
                                .wrapWidth = kSize.x - 0.6f});
    f.note.object->SetActive(false);
  }
  // Stands 1.05 below the score with or without the answer lines, since both subtract `lines`.
  f.coinHolder = MakeGroup(window, "CoinHolder", {0.f, top - 3.4f - lines, 0.f});
  f.coins =
      MakeCoinCounter(f.coinHolder, {.name = "CoinLC", .at = def.coinRest, .layer = Above(def.layer, 4)});
  // As large as the window but two steps below its panel in sorting order, unlike the other parts,
  // which go above it.
  f.shade = MakeFlat(window, {.name = "LBackSH",
                              .size = kSize,
                              .paint = engine::Color(0.f, 0.f, 0.f, 0.25f),
                              .layer = Above(def.layer, -2)});
  f.shade.object->SetActive(false);
  window->SetActive(false);
  // Each offer brings its own position and layer; neither is shifted to suit the window's size or
  // `answerLines`. All start hidden, and `f.offers` keeps their order, so the caller picks by
  // index which to show.
  for (const ButtonDef& offer : def.offers) {
    ButtonParts button = MakeButton(window, offer);
    button.object->SetActive(false);
    f.offers.push_back(button);
  }
  return f;
}

}  // namespace rebus::ui
