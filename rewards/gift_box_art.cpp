/*
 * Draws the gift box and the cloud puff in code and hands back the keys they are registered under.
 * Both functions look their key up first, so a picture is drawn once and later calls return at
 * once. Shapes go on the canvas from back to front, so the order of the drawing calls decides what
 * covers what.
 */
#include "rewards/gift_box_art.h"

#include "rewards/art_canvas.h"
#include "shell/ui/style.h"

namespace rebus {

namespace {

engine::Color Darker(engine::Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

std::string GiftBoxSprite(int variant) {
  // Every variant but 0 shares key 1, in step with the colour choice below: variant 7 gives
  // "rewards/gift_box_1".
  const std::string key = "rewards/gift_box_" + std::to_string(variant == 0 ? 0 : 1);
  if (ArtRegistered(key)) return key;
  const engine::Color body = variant == 0 ? ui::colors::kPink : ui::colors::kSecondary;
  const engine::Color ribbon = ui::colors::kGold;
  ArtCanvas art(240, 240);
  // Shadow, body, lid.
  art.RoundRect(30, 214, 210, 230, 8, engine::Color(0, 0, 0, 0.18f));
  // The darker shape goes first and reaches past the lighter one: 4 units at each side and 8 at
  // the bottom stay visible as a shaded edge.
  art.RoundRect(34, 104, 206, 222, 14, Darker(body, 0.86f));
  art.RoundRect(38, 104, 202, 214, 12, body);
  art.RoundRect(22, 78, 218, 114, 12, Darker(body, 0.92f));
  art.RoundRect(24, 78, 216, 108, 11, body);
  // The ribbon down the middle and across the lid.
  art.RoundRect(106, 78, 134, 222, 4, Darker(ribbon, 0.92f));
  art.RoundRect(109, 78, 131, 222, 3, ribbon);
  // The bow: two loops and a knot.
  art.Triangle({120, 76}, {62, 34}, {70, 80}, Darker(ribbon, 0.9f));
  art.Triangle({120, 76}, {178, 34}, {170, 80}, Darker(ribbon, 0.9f));
  art.Disc(76, 50, 20, ribbon);
  art.Disc(164, 50, 20, ribbon);
  art.Disc(76, 50, 9, Darker(ribbon, 0.8f));
  art.Disc(164, 50, 9, Darker(ribbon, 0.8f));
  art.Disc(120, 74, 15, Darker(ribbon, 0.85f));
  // A light spot on the lid.
  art.RoundRect(40, 84, 90, 92, 4, engine::Color(1, 1, 1, 0.35f));
  return art.Register(key);
}

std::string CloudPuffSprite() {
  const std::string key = "rewards/cloud_puff";
  if (ArtRegistered(key)) return key;
  ArtCanvas art(200, 140);
  const engine::Color white(1, 1, 1, 0.92f);
  art.Disc(60, 86, 40, white);
  art.Disc(100, 64, 50, white);
  art.Disc(146, 84, 40, white);
  art.RoundRect(40, 80, 170, 124, 22, white);
  return art.Register(key);
}

}  // namespace rebus
