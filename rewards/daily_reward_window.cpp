/*
 * Builds the daily reward's object tree and connects it to DailyAI, which runs it afterwards.
 * Templates are registered first, then come the cover with its counter, the touch blocker, the
 * window with its two boxes, and the two offer buttons, which start hidden. Taps on a box go to
 * DailyAI, while the offer buttons go to WatchAdForCoins and NTYButton. DailyAI has to exist
 * before the boxes are built, because they register themselves in its fields; its other references
 * are filled in at the end.
 */
#include "rewards/daily_reward_window.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "rewards/daily_ai.h"
#include "rewards/daily_choise_script.h"
#include "rewards/daily_reward_coins_panel.h"
#include "rewards/gift_box_art.h"
#include "rewards/nty_button.h"
#include "rewards/rewards_texts.h"
#include "rewards/wheel_art.h"
#include "services/ad_for_coins.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace rebus {

namespace {

namespace t = rewards_texts;
using engine::GameObject;
using engine::Vec3;

// DailyAI receives these two names as strings, so registration and the wiring at the end of the
// build must use the same constants.
constexpr char kCoinsPanelTemplate[] = "DailyCoinsPanel";
constexpr char kCloudTemplate[] = "DailyCloud";
constexpr engine::Vec2 kWindowSize{6.4f, 8.4f};
constexpr float kGiftSize = 2.4f;
// The boxes are centred at -1.5 and 1.5. With a size of 2.4 the left one spans -2.7 to -0.3, which
// leaves a gap of 0.6 between them and keeps both inside the window's half width of 3.2.
constexpr float kGiftX = 1.5f;

// All parts share the Tutorial band, so the offset alone orders them among themselves: cover 0,
// counter 1, window 2, its contents from 3 up, the cloud 8.
ui::Layer At(int offset) {
  return {ui::Band::Tutorial, offset};
}

// The Has checks make this callable on every build of the window: a name already registered is
// left as it is.
void RegisterTemplates() {
  if (!engine::Templates::Has(kCoinsPanelTemplate)) {
    // Three coins, each with a glow "Par" that shows while it flies, and the amount they make together.
    engine::Templates::Register(kCoinsPanelTemplate, [](GameObject& root) {
      auto* panel = root.AddComponent<DailyRewardCoinsPanel>();
      for (int k = 0; k < 3; ++k) {
        // For k = 0, 1, 2 the coins stand at x = -1.15, 0 and 1.15, with the middle one raised to
        // 0.55. Each is 0.02 further along z than the last, so no two share a depth.
        GameObject* coin = ui::MakeGroup(&root, "Coin_" + std::to_string(k),
                                         {-1.15f + 1.15f * k, k == 1 ? 0.55f : 0.3f, -0.02f * k});
        ui::AddSprite(coin, ui::DiscSprite(1.0f), {1.0f, 1.0f}, At(6))->color = ui::colors::kGold;
        ui::MakeLabel(coin, {.name = "Mark",
                             .text = "★",
                             .at = {0, 0.02f, -0.005f},
                             .size = 0.5f,
                             .paint = ui::colors::kPrimaryDark,
                             .layer = At(7)});
        // The glow is a child of the coin and so travels with it; offset 5 puts it behind the
        // coin's disc at 6.
        GameObject* glow = ui::MakeGroup(coin, "Par", {0, 0, 0.01f});
        ui::AddSprite(glow, WinGlowSprite(), {1.8f, 1.8f}, At(5));
        glow->SetActive(false);
        panel->coins.emplace_back(coin);
      }
      // The amount label is made without text; coinsText is the handle through which it gets
      // filled.
      panel->coinsText = ui::MakeLabel(&root, {.name = "Amount",
                                               .at = {0, -0.75f, -0.05f},
                                               .size = 0.8f,
                                               .paint = ui::Role::PrimaryDark,
                                               .layer = At(7)})
                             .text;
      ui::MakeLabel(&root,
                    {.name = "Word", .text = t::kCoinsWord, .at = {0, -1.45f, -0.05f}, .layer = At(7)});
    });
  }
  if (!engine::Templates::Has(kCloudTemplate)) {
    // A puff that grows and fades where the box was.
    engine::Templates::Register(kCloudTemplate, [](GameObject& root) {
      // Scaling from 0.4 to 1.5 takes the 3.0 wide puff from 1.2 to 4.5 units across in 0.9 s.
      root.transform().SetLocalScale({0.4f, 0.4f, 1});
      auto* puff = ui::AddSprite(&root, CloudPuffSprite(), {3.0f, 2.1f}, At(8));
      engine::DoScale(root.transform(), 1.5f, 0.9f).SetEase(engine::Ease::OutQuad);
      // InQuad starts slowly, so the puff stays mostly opaque while OutQuad does the larger part
      // of the growth early.
      engine::DoColor(*puff, engine::Color(1, 1, 1, 0), 0.9f).SetEase(engine::Ease::InQuad);
    });
  }
}

// A gift box under "Box_<i>": its picture (which slides to the middle when chosen) and its button.
ui::ButtonParts BuildGift(GameObject* window, int i, DailyAI* daily) {
  // The group sits on the window's middle line and the picture carries the sideways offset, so
  // moving the picture to local x = 0 centres it.
  GameObject* box = ui::MakeGroup(window, "Box_" + std::to_string(i), {0, -0.4f, -0.1f});
  const float x = i == 0 ? -kGiftX : kGiftX;
  GameObject* picture = ui::MakeGroup(box, "Gift", {x, 0, 0});
  ui::AddSprite(picture, GiftBoxSprite(i), {kGiftSize, kGiftSize}, At(3 + i));
  (i == 0 ? daily->box0Sprites : daily->box1Sprites).emplace_back(picture);

  ui::ButtonParts b;
  // The button is a sibling of the picture, so its touch area stays put when the picture slides.
  // Its name must remain "0" or "1", because onOpenDaily reads the box from it.
  b.object = ui::MakeGroup(box, i == 0 ? "0" : "1", {x, 0, -0.05f});
  b.object->AddComponent<engine::BoxCollider>(Vec3(kGiftSize, kGiftSize, 0.2f));
  b.button = b.object->AddComponent<engine::Button>();
  engine::Weak<DailyAI> weak(daily);
  GameObject* self = b.object;
  // The weak handle makes a tap do nothing once DailyAI is gone.
  b.button->onClick.Subscribe([weak, self] {
    if (DailyAI* d = weak.Get()) d->onOpenDaily(self);
  });
  (i == 0 ? daily->box0BTN : daily->box1BTN) = b.button;
  return b;
}

}  // namespace

DailyRewardParts BuildDailyRewardWindow(GameObject* parent, const DailyRewardDef& def) {
  RegisterTemplates();
  DailyRewardParts p;
  p.root = ui::MakeGroup(parent, "DailyReward", {0, 0, def.depth});

  const ui::Shape cover = ui::MakeBackdrop(p.root, {.name = "DailyBG", .at = {0, 0, 0.5f}, .layer = At(0)});
  cover->SetActive(false);
  // The cover's own counter stands where the top bar's is, in front of the cover.
  p.coins = ui::MakeCoinCounter(cover, {.at = {-2.2f, 5.6f, -1.f}, .layer = At(1), .showsBalance = true});

  // At z = -2 the blocker lies in front of the window at -0.5, and its 40 by 40 collider reaches
  // far past the window's 6.4 by 8.4.
  GameObject* blocker = ui::MakeGroup(p.root, "Blocker", {0, 0, -2.f});
  blocker->AddComponent<engine::BoxCollider>(Vec3(40.f, 40.f, 0.2f));

  const ui::Shape panel = ui::MakePanel(p.root, {.name = "DailyChoise",
                                                 .at = {0, 0.2f, -0.5f},
                                                 .size = kWindowSize,
                                                 .layer = At(2),
                                                 .blocksTouches = true});
  p.window = panel;
  // The window starts at zero scale, so it stays unseen until it is grown, although its object is
  // not switched off.
  p.window->transform().SetLocalScale({0, 0, 0});
  ui::MakeLabel(p.window, {.name = "Title",
                           .text = t::kDailyTitle,
                           .at = {0, 3.6f, -0.05f},
                           .font = ui::Font::Heading,
                           .paint = ui::Role::PrimaryDark,
                           .layer = At(3)});
  ui::MakeLabel(p.window,
                {.name = "DChoiseTxt", .text = t::kDailyChoose, .at = {0, 2.85f, -0.05f}, .layer = At(3)});
  // "Center" has the same x and y as the box groups, which makes it the spot a chosen picture
  // reaches at local x = 0.
  ui::MakeGroup(p.window, "Center", {0, -0.4f, -0.3f});

  p.daily = p.root->AddComponent<DailyAI>();
  p.box0 = BuildGift(p.window, 0, p.daily);
  p.box1 = BuildGift(p.window, 1, p.daily);

  p.root->AddComponent<DailyChoiseScript>();
  p.noThanks = p.root->AddComponent<NTYButton>();
  p.doubleButton = ui::MakeButton(p.window, {.name = "DoubleDaily",
                                             .label = t::kDoubleForVideo,
                                             .at = {0, -2.75f, -0.2f},
                                             .size = ui::sizes::kWideButton,
                                             .paint = ui::Role::Secondary,
                                             .layer = At(4),
                                             .onClick = [] {
                                               // Looked up at each press because the video
                                               // controller lives outside this window; if none is
                                               // found, the press does nothing.
                                               if (auto* watch = engine::FindObjectOfType<WatchAdForCoins>())
                                                 watch->DoubleWinPressedDailyChoise();
                                             }});
  // Nothing in this builder shows the offer buttons again; they are returned in the parts so that
  // the caller can hand them to the object that does.
  p.doubleButton->SetActive(false);
  engine::Weak<NTYButton> nty(p.noThanks);
  p.noThanksButton = ui::MakeButton(p.window, {.name = "DailyNTY",
                                               .label = t::kNoThanks,
                                               .at = {0, -3.7f, -0.2f},
                                               .size = {3.0f, 0.75f},
                                               .paint = ui::Role::Locked,
                                               .layer = At(4),
                                               .onClick = [nty] {
                                                 if (NTYButton* n = nty.Get()) n->DailyRewardNTY();
                                               }});
  p.noThanksButton->SetActive(false);

  p.daily->dailychoise = p.window;
  p.daily->dailyChoiseBackground = cover.sprite;
  p.daily->blockingCollider = blocker;
  p.daily->cloudParticle = kCloudTemplate;
  p.daily->coinsPanel = kCoinsPanelTemplate;
  p.daily->coinTextTransform = p.coins.object;
  p.daily->coinsLabel = p.coins.amount;
  return p;
}

}  // namespace rebus
