/*
 * Fills one set of tables with colours, font sizes and layer bands on the first call to TheStyle,
 * and answers the lookups from it. The tables are arrays indexed by enum value with no range
 * check, so a new role, font or band needs its own entry here, and the last enumerators, which set
 * the array sizes, must stay last.
 */
#include "shell/ui/style.h"

namespace rebus::ui {

const Style& TheStyle() {
  static const Style style = [] {
    Style s{};
    auto role = [&s](Role r, engine::Color c) { s.roles[static_cast<int>(r)] = c; };
    role(Role::Sky, colors::kSky);
    role(Role::Cream, colors::kCream);
    role(Role::Surface, colors::kPanel);
    role(Role::Rim, colors::kPanelRim);
    role(Role::Primary, colors::kPrimary);
    role(Role::PrimaryDark, colors::kPrimaryDark);
    role(Role::Secondary, colors::kSecondary);
    role(Role::Text, colors::kText);
    role(Role::TextLight, colors::kTextLight);
    role(Role::Success, colors::kSuccess);
    role(Role::Danger, colors::kDanger);
    role(Role::Gold, colors::kGold);
    role(Role::Locked, colors::kLocked);
    role(Role::Backdrop, colors::kBackdrop);
    role(Role::Clear, engine::Color::Clear());
    auto font = [&s](Font f, float size) { s.fonts[static_cast<int>(f)] = size; };
    font(Font::Title, 0.62f);
    font(Font::Heading, 0.48f);
    font(Font::Button, 0.40f);
    font(Font::Body, 0.34f);
    font(Font::Small, 0.27f);
    // Order and depth are set separately: Grid sorts over Bar, 20 against 10, though its z is −1
    // against −2. From Scene to Front the orders are 10 apart, so an offset of 10 already reaches
    // the next band.
    auto band = [&s](Band b, int order, float depth) {
      s.bandOrders[static_cast<int>(b)] = order;
      s.bandDepths[static_cast<int>(b)] = depth;
    };
    band(Band::Background, -100, 20.f);
    band(Band::Scene, 0, 0.f);
    band(Band::Bar, 10, -2.f);
    band(Band::Grid, 20, -1.f);
    band(Band::Effects, 30, -9.f);
    band(Band::Overlay, 40, -10.f);
    band(Band::Backdrop, 50, -11.f);
    band(Band::Window, 60, -12.f);
    band(Band::Dialog, 70, -13.f);
    band(Band::PopUp, 80, -14.f);
    band(Band::Tutorial, 90, -19.f);
    band(Band::Front, 100, -20.f);
    band(Band::System, 32000, -90.f);
    return s;
  }();
  return style;
}

engine::Color ColorOf(Role role) {
  return TheStyle().roles[static_cast<int>(role)];
}

float SizeOf(Font font) {
  return TheStyle().fonts[static_cast<int>(font)];
}

// For example, {Band::Dialog, 2} gives 70 + 2 = 72, still under PopUp at 80.
int OrderOf(Layer layer) {
  return TheStyle().bandOrders[static_cast<int>(layer.band)] + layer.offset;
}

float DepthOf(Band band) {
  return TheStyle().bandDepths[static_cast<int>(band)];
}

}  // namespace rebus::ui
