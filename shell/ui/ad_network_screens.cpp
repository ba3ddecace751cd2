/*
 * Builds three advertisement screens as object trees under one root and returns the handles needed
 * to run them. Each builder leaves its screen hidden, hangs the drawn pieces under it and stores
 * in the shared parts struct what has to be reached later, such as close buttons, texts and the
 * progress bar. Nothing here shows a screen, counts time or reacts to a click; that is left to the
 * holder of the parts. Positions count from the centre of the parent, and for the outermost pieces
 * from the centre of the screen.
 */
#include "shell/ui/ad_network_screens.h"

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus::ui {

namespace {

using engine::GameObject;
using engine::Vec3;

// Half of it gives the edges: x runs from -3.6 to 3.6 and y from -6.4 to 6.4. The positions below
// are fixed numbers fitted to these edges, so a new size means moving them too.
constexpr engine::Vec2 kScreen{7.2f, 12.8f};
constexpr engine::Color kVideoCard = engine::Color::FromBytes(18, 18, 30);
constexpr engine::Color kVideoFrame = engine::Color::FromBytes(44, 46, 72);
constexpr engine::Color kPosterCard = engine::Color::FromBytes(36, 22, 58);  // opaque: nothing shows through

// The pieces share the System band and differ only by offset: 0 for a card or the banner, higher
// for what lies on it. A text needs a higher offset than the panel under it, or the panel could
// cover it.
Layer At(int offset) {
  return {Band::System, offset};
}

// A full-screen card that swallows every touch beneath it.
GameObject* Card(GameObject& root, const char* name, engine::Color colour) {
  GameObject* card = MakeFlat(
      &root,
      {.name = name, .at = {0, 0, DepthOf(Band::System)}, .size = kScreen, .paint = colour, .layer = At(0)});
  // The collider, as large as the screen, is what catches the touches; without it a tap beside the
  // close button would reach the buttons of the game below.
  card->AddComponent<engine::BoxCollider>(Vec3(kScreen.x, kScreen.y, 0.2f));
  // Hidden before the callers add children. An inactive parent hides those too, so switching the
  // card alone shows or hides the whole screen.
  card->SetActive(false);
  return card;
}

// The small "Реклама" tag of an ad's corner.
void AdTag(GameObject* card, Vec3 at) {
  // The radius is half of the height 0.5, which rounds the ends fully. At the x of -2.45 that both
  // callers pass, the left edge is at -2.45 - 0.85 = -3.3, which is 0.3 inside the screen.
  const Shape tag = MakePanel(card, {.name = "AdTag",
                                     .at = at,
                                     .size = {1.7f, 0.5f},
                                     .paint = Role::Gold,
                                     .radius = 0.25f,
                                     .layer = At(2)});
  MakeLabel(tag, {.name = "Text",
                  .text = "Реклама",
                  .at = {0, 0.01f, -0.01f},
                  .font = Font::Small,
                  .paint = Role::Text,
                  .layer = At(3)});
}

// A close button whose own text the network rewrites ("Close").
engine::Button* CloseButton(GameObject* card, engine::Vec2 size, Vec3 at, engine::TextMesh** label) {
  // The radius follows the height, so the same code gives a long pill for 2.9 x 0.75 and a circle
  // for 0.9 x 0.9.
  const Shape close = MakePanel(card, {.name = "Close",
                                       .at = at,
                                       .size = size,
                                       .paint = engine::Color(1, 1, 1, 0.22f),
                                       .radius = size.y / 2,
                                       .layer = At(2),
                                       .blocksTouches = true});
  // The text sits on the button's own object instead of a MakeLabel child, so size, colour and
  // drawing order are set by hand; offset 3 lifts it over the panel at 2. The cross stays until
  // someone writes through the label handed back, which must not be a null pointer.
  auto* text = close->AddComponent<engine::TextMesh>("✕");
  text->fontSize = SizeOf(Font::Body);
  text->color = ColorOf(Role::TextLight);
  text->sortingOrder = OrderOf(At(3));
  *label = text;
  // The button is returned without a click handler; the holder of the parts attaches one.
  return close->AddComponent<engine::Button>();
}

// The frame reaches down to 1.3 - 1.8 = -0.5 and the track begins at -1.05 + 0.08 = -0.97, so
// moving or enlarging one of them means checking the gap to the other.
void BuildVideo(GameObject& root, LocalAdScreenParts& parts) {
  GameObject* card = Card(root, "Video", kVideoCard);
  AdTag(card, {-2.45f, 5.75f, -0.05f});
  // The width leaves room for a longer text than the cross. The right edge is at 1.95 + 1.45 =
  // 3.4, just inside 3.6, and the z of -0.1 puts the button in front of the pieces at -0.05.
  parts.videoCloseButton = CloseButton(card, {2.9f, 0.75f}, {1.95f, 5.75f, -0.1f}, &parts.videoClose);
  // The video's frame with its play mark and a title.
  const Shape frame = MakePanel(card, {.name = "Frame",
                                       .at = {0, 1.3f, -0.05f},
                                       .size = {6.4f, 3.6f},
                                       .paint = kVideoFrame,
                                       .radius = 0.3f,
                                       .layer = At(1)});
  const Shape play = MakePanel(frame, {.name = "Play",
                                       .at = {0, 0.2f, -0.01f},
                                       .size = {1.3f, 1.3f},
                                       .paint = engine::Color(1, 1, 1, 0.18f),
                                       .radius = 0.65f,
                                       .layer = At(2)});
  MakeLabel(play, {.name = "Mark",
                   .text = "▶",
                   .at = {0.06f, 0.02f, -0.01f},
                   .size = 0.7f,
                   .paint = Role::TextLight,
                   .layer = At(3)});
  MakeLabel(frame, {.name = "Title",
                    .text = "Тестовое видео",
                    .at = {0, -1.25f, -0.01f},
                    .font = Font::Body,
                    .paint = engine::Color(1, 1, 1, 0.75f),
                    .layer = At(3)});
  // How much has played: the bar grows from the left.
  GameObject* track = MakePanel(card, {.name = "Track",
                                       .at = {0, -1.05f, -0.05f},
                                       .size = {6.4f, 0.16f},
                                       .paint = engine::Color(1, 1, 1, 0.2f),
                                       .radius = 0.08f,
                                       .layer = At(1)});
  // A child of the track, so x = -3.2 is the left end of the 6.4 wide track, not a place on the
  // card.
  const Shape played = MakeFlat(track, {.name = "Played",
                                        .at = {-3.2f, 0, -0.01f},
                                        .size = {6.4f, 0.16f},
                                        .paint = Role::Primary,
                                        .layer = At(2)});
  // The pivot in the middle of the left edge keeps that edge in place: at half width the bar
  // covers -3.2 to 0. With a centred pivot the full bar would cover -6.4 to 0, half of it outside
  // the track.
  played.sprite->pivot = {0, 0.5f};
  // Handed over at full width, so the bar reads as finished until its holder sets another width.
  parts.played = played;
  // Created without text; the words come later through the handle kept in the parts.
  parts.countdown = MakeLabel(card, {.name = "Countdown",
                                     .at = {0, -1.8f, -0.05f},
                                     .font = Font::Heading,
                                     .paint = Role::TextLight,
                                     .layer = At(2)})
                        .text;
  MakeLabel(card, {.name = "Hint",
                   .text = "Досмотрите видео до конца,\nчтобы получить награду",
                   .at = {0, -3.1f, -0.05f},
                   .font = Font::Small,
                   .paint = engine::Color(1, 1, 1, 0.6f),
                   .layer = At(2)});
  parts.video = card;
}

void BuildInterstitial(GameObject& root, LocalAdScreenParts& parts) {
  GameObject* card = Card(root, "Interstitial", kPosterCard);
  AdTag(card, {-2.45f, 5.75f, -0.05f});
  // Small and round, with the right edge at 2.85 + 0.45 = 3.3. It shares y = 5.75 with the tag, so
  // both form one row above the poster, whose top is at 0.3 + 4.1 = 4.4.
  parts.interstitialCloseButton =
      CloseButton(card, {0.9f, 0.9f}, {2.85f, 5.75f, -0.1f}, &parts.interstitialClose);
  const Shape poster = MakePanel(card, {.name = "Poster",
                                        .at = {0, 0.3f, -0.05f},
                                        .size = {6.0f, 8.2f},
                                        .paint = Role::Cream,
                                        .radius = 0.5f,
                                        .layer = At(1)});
  MakeLabel(poster,
            {.name = "Picture", .text = "🧩", .at = {0, 1.9f, -0.01f}, .size = 2.2f, .layer = At(2)});
  MakeLabel(poster, {.name = "Title",
                     .text = "Головоломки\nкаждый день",
                     .at = {0, -0.9f, -0.01f},
                     .font = Font::Title,
                     .paint = Role::PrimaryDark,
                     .layer = At(2)});
  MakeLabel(poster, {.name = "Text",
                     .text = "Реклама между ребусами",
                     .at = {0, -2.4f, -0.01f},
                     .font = Font::Body,
                     .layer = At(2)});
  // Centred 0.8 above the poster's lower edge at -4.1; a taller button size has to fit into that
  // space.
  const Shape cta = MakePanel(poster, {.name = "Cta",
                                       .at = {0, -3.3f, -0.01f},
                                       .size = sizes::kWideButton,
                                       .paint = Role::Primary,
                                       .radius = sizes::kRadius,
                                       .layer = At(2)});
  MakeLabel(cta, {.name = "Text",
                  .text = "Подробнее",
                  .at = {0, 0.03f, -0.01f},
                  .font = Font::Button,
                  .paint = Role::TextLight,
                  .layer = At(3)});
  parts.interstitial = card;
}

void BuildBanner(GameObject& root, LocalAdScreenParts& parts) {
  // The service's 400 x 60 banner along the bottom edge.
  const Shape banner = MakePanel(&root, {.name = "Banner",
                                         .at = {0, -kScreen.y / 2 + 0.3f, DepthOf(Band::System)},
                                         .size = {4.f, 0.6f},
                                         .paint = Role::Surface,
                                         .radius = 0.12f,
                                         .layer = At(0),
                                         .blocksTouches = true});
  // The left edge is at -1.55 - 0.35 = -1.9, just inside the strip's -2; the text beside it is
  // centred at 0.3 instead of 0 to make room.
  const Shape tag = MakePanel(banner, {.name = "AdTag",
                                       .at = {-1.55f, 0, -0.01f},
                                       .size = {0.7f, 0.4f},
                                       .paint = Role::Gold,
                                       .radius = 0.1f,
                                       .layer = At(1)});
  MakeLabel(tag, {.name = "Text", .text = "Ad", .at = {0, 0.01f, -0.01f}, .size = 0.22f, .layer = At(2)});
  MakeLabel(banner, {.name = "Text",
                     .text = "🧩 Головоломки каждый день",
                     .at = {0.3f, 0.01f, -0.01f},
                     .size = 0.21f,
                     .layer = At(1)});
  // The whole strip is one button; the tag and the text get none of their own.
  parts.bannerButton = banner->AddComponent<engine::Button>();
  banner->SetActive(false);
  parts.banner = banner;
}

}  // namespace

// The builders do not depend on each other and write different fields of the parts, so their order
// is free.
LocalAdScreenParts BuildAdNetworkScreens(engine::GameObject& root) {
  LocalAdScreenParts parts;
  BuildVideo(root, parts);
  BuildInterstitial(root, parts);
  BuildBanner(root, parts);
  return parts;
}

}  // namespace rebus::ui
