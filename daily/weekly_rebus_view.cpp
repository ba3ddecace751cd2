/*
 * Builds the scene objects of the weekly rebus and wires their taps to one TimeWeekly component.
 * BuildWeeklyRebus runs the builders in a fixed order while the object holding that component is
 * inactive, and activates it last. The buttons keep a raw pointer to the component and call its
 * methods, so it must live as long as they do. The component finds many of these objects by name,
 * so renaming one here breaks that link without a compile error. A small polling component swaps
 * the locked prompt in whenever the picture is visible and the answer field is not.
 */
#include "daily/weekly_rebus_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "daily/daily_art.h"
#include "daily/daily_texts.h"
#include "daily/time_weekly.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/package.h"
#include "shell/mode_context.h"
#include "shell/ui/dialog.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/widgets.h"

namespace rebus {
namespace {

namespace t = daily_texts;
using engine::GameObject;

// These positions depend on each other: the rim around the picture spans 1.55 ± 2.75, from −1.2 to
// 4.3, which leaves room for the title at 4.7 and the answer row at −1.85.
constexpr float kPictureY = 1.55f;
constexpr float kPictureSide = 4.9f;
constexpr float kFieldY = -1.85f;

// Limits the stored number to 0..4, so the label cannot read "5 / 4" or show a negative count;
// without a preferences store it reports none.
int Pencils() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  return prefs ? std::clamp(prefs->GetInt(keys::kPencils), 0, TimeWeekly::kPencilsToUnlock) : 0;
}

// While the answer field is locked: the pencils held and the way to buy the missing ones.
class WeeklyLockedInfo : public engine::Component {
 public:
  GameObject* field = nullptr;    // "TextInputWeek"
  GameObject* border = nullptr;   // "Border": the picture is on screen
  GameObject* content = nullptr;  // what shows while locked
  // Optional: when null, the prompt still shows and hides but its number is not refreshed.
  engine::TextMesh* count = nullptr;

 protected:
  void Update() override {
    // The links are set after the component is added, so an update with a link still null does
    // nothing.
    if (!field || !border || !content) return;
    // Visibility is derived from the two objects each time instead of being stored, so code that
    // shows the picture or unlocks the field need not know about this prompt. While the picture is
    // hidden, as during loading, the prompt stays hidden too.
    const bool locked = border->activeSelf() && !field->activeSelf();
    // SetActive is called on a change only, not on every frame.
    if (content->activeSelf() != locked) content->SetActive(locked);
    if (locked && count) {
      // Rewritten on every locked frame, so a pencil gained while the prompt is up appears without
      // any notification.
      count->text = "✎ " + std::to_string(Pencils()) + " / " + std::to_string(TimeWeekly::kPencilsToUnlock);
    }
  }
};

// The text of the pencil window's "Need" + n child.
std::string NeedText(int n) {
  // The index is the pencil count itself, so slot 0 is an unused filler and n must stay within
  // 0..4. Raising kPencilsToUnlock needs another entry here, or the loop in BuildPencilWindow
  // reads past the end.
  static constexpr const char* kWords[] = {"", "Нужен 1 карандаш", "Нужно 2 карандаша", "Нужно 3 карандаша",
                                           "Нужно 4 карандаша"};
  return kWords[n];
}

// Lays two faces over one panel: "WeeklyWait", whose tap activates the week, and "WeeklyActive",
// whose tap opens the rebus. The waiting face is the visible one at first, and TimeWeekly changes
// over later. The badge, the icons and the no-internet line belong to the panel itself, so
// switching faces does not hide them.
void BuildBlock(const WeeklySite& site, TimeWeekly* weekly) {
  const ui::Shape block = ui::MakePanel(site.column, {.name = "Stages_0",
                                                      .at = site.blockAt,
                                                      .size = kWeeklyBlockSize,
                                                      .paint = ui::colors::kViolet,
                                                      .layer = {ui::Band::Grid, 0}});
  const ui::Layer text{ui::Band::Grid, 3};
  // Makes a whole face tappable with a collider of the block's size. Each face gets its own, so
  // the handler that answers a tap depends on which face is active.
  auto tapArea = [&](GameObject* parent, std::function<void()> onTap) {
    parent->AddComponent<engine::BoxCollider>(engine::Vec3(kWeeklyBlockSize.x, kWeeklyBlockSize.y, 0.2f));
    parent->AddComponent<engine::Button>()->onClick.Subscribe(std::move(onTap));
  };

  // Waiting: a new rebus to open.
  GameObject* wait = ui::MakeGroup(block, "WeeklyWait", {0, 0, -0.02f});
  tapArea(wait, [weekly] { weekly->onWeeklyActive(); });
  ui::MakeLabel(wait, {.name = "Title",
                       .text = t::kWeeklyTitle,
                       .at = {-0.3f, 0.45f, 0},
                       .font = ui::Font::Heading,
                       .paint = ui::Role::TextLight,
                       .layer = text});
  ui::MakeLabel(wait, {.name = "Hint",
                       .text = t::kWeeklyWait,
                       .at = {-0.3f, -0.35f, 0},
                       .font = ui::Font::Body,
                       .paint = ui::Role::TextLight,
                       .layer = text});
  const ui::Shape badge = ui::MakePanel(block, {.name = "NewRebTxt",
                                                .at = {-2.25f, 0.82f, -0.03f},
                                                .size = {1.5f, 0.5f},
                                                .paint = ui::Role::Danger,
                                                .radius = 0.25f,
                                                .layer = {ui::Band::Grid, 4}});
  ui::MakeLabel(badge, {.name = "Text",
                        .text = t::kWeeklyNew,
                        .font = ui::Font::Small,
                        .paint = ui::Role::TextLight,
                        .layer = {ui::Band::Grid, 5}});
  ui::MakeLabel(block, {.name = "CloudAnim",
                        .text = "☁",
                        .at = {2.45f, 0.55f, -0.03f},
                        .size = 0.7f,
                        .paint = ui::Role::TextLight,
                        .layer = text});
  ui::MakeLabel(block, {.name = "Drow",
                        .text = "✎",
                        .at = {2.45f, -0.35f, -0.03f},
                        .size = 0.7f,
                        .paint = ui::Role::Gold,
                        .layer = text});
  ui::MakeGroup(block, "W_reb");  // the opening animation's holder (no clip: the block activates at once)

  // Active: the countdown and the way in.
  GameObject* active = ui::MakeGroup(block, "WeeklyActive", {0, 0, -0.02f});
  tapArea(active, [weekly] { weekly->LocalLoad(); });
  ui::MakeLabel(active, {.name = "Title",
                         .text = t::kWeeklyTitle,
                         .at = {-0.6f, 0.55f, 0},
                         .font = ui::Font::Heading,
                         .paint = ui::Role::TextLight,
                         .layer = text});
  ui::MakeLabel(active, {.name = "Left",
                         .text = t::kWeeklyLeft,
                         .at = {-1.3f, -0.35f, 0},
                         .font = ui::Font::Small,
                         .paint = ui::Role::TextLight,
                         .layer = text});
  ui::MakeLabel(active, {.name = "TimeTxt",
                         .text = "--:--:--",
                         .at = {0.55f, -0.35f, 0},
                         .font = ui::Font::Heading,
                         .paint = ui::Role::Gold,
                         .layer = text});
  // Calls the same method as a tap anywhere else on the active face; it only makes the way in
  // visible.
  ui::MakeButton(active, {.name = "Open",
                          .label = "›",
                          .at = {2.35f, 0, -0.01f},
                          .size = {0.9f, 0.9f},
                          .paint = ui::Role::Primary,
                          .layer = {ui::Band::Grid, 4},
                          .onClick = [weekly] { weekly->LocalLoad(); }});
  // Hidden only after its children are made; the countdown text keeps its "--:--:--" filler until
  // TimeWeekly writes to it.
  active->SetActive(false);
  ui::MakeLabel(block, {.name = "NoInternetTxt",
                        .text = t::kWeeklyNoInternet,
                        .at = {0, -0.85f, -0.03f},
                        .font = ui::Font::Small,
                        .paint = ui::Role::Gold,
                        .layer = {ui::Band::Grid, 5}})
      ->SetActive(false);
  // With no handler given, the icon is left out altogether, so there is no button that does
  // nothing.
  if (site.onPencilInfo) {
    ui::MakeIconButton(block, {.name = "PencilInfo",
                               .icon = "?",
                               .at = {2.75f, 0.8f, -0.05f},
                               .diameter = 0.55f,
                               .paint = ui::Role::Secondary,
                               .layer = {ui::Band::Grid, 6},
                               .onClick = site.onPencilInfo});
  }
}

// Stacks the picture from back to front by sorting order: rim 6, card 7, picture 8, tiles 9,
// question marks 10. The sides are 5.5, 5.1 and 4.9, which leaves a violet edge of 0.2 and a white
// margin of 0.1 around the picture.
void BuildPicture(GameObject* game, TimeWeekly* weekly) {
  GameObject* border = ui::MakeGroup(game, "Border", {0, kPictureY, 0});
  ui::MakePanel(border, {.name = "Rim",
                         .size = {kPictureSide + 0.6f, kPictureSide + 0.6f},
                         .paint = ui::colors::kViolet,
                         .layer = {ui::Band::Scene, 6}});
  ui::MakePanel(border, {.name = "Card",
                         .at = {0, 0, -0.01f},
                         .size = {kPictureSide + 0.2f, kPictureSide + 0.2f},
                         .paint = engine::Color::White(),
                         .layer = {ui::Band::Scene, 7}});
  GameObject* picture = ui::MakeGroup(border, "Picture", {0, 0, -0.02f});
  // The renderer is handed to TimeWeekly without a sprite, because the picture comes from the
  // week's package; its size is fixed here.
  weekly->Weekly = picture->AddComponent<engine::SpriteRenderer>();
  weekly->Weekly->size = {kPictureSide, kPictureSide};
  weekly->Weekly->sortingOrder = ui::OrderOf({ui::Band::Scene, 8});
  // Four tiles over the quarters of the picture; each pencil held lifts one.
  GameObject* masks = ui::MakeGroup(border, "Maskss", {0, 0, -0.03f});
  // A quarter of the side is the distance from the picture's centre to the centre of each
  // quadrant: 4.9 / 4 = 1.225.
  const float half = kPictureSide / 4;
  for (int n = 1; n <= TimeWeekly::kPencilsToUnlock; ++n) {
    // Odd numbers go left and even ones right, with 1 and 2 in the upper row: 1 is top left, 2 top
    // right, 3 bottom left and 4 bottom right. The layout holds four tiles, so a larger
    // kPencilsToUnlock would stack the extra ones on the lower row.
    const float x = (n % 2 == 1) ? -half : half;
    const float y = n <= 2 ? half : -half;
    GameObject* mask = ui::MakeGroup(masks, "Mask" + std::to_string(n), {x, y, 0});
    auto* tile = mask->AddComponent<engine::SpriteRenderer>(daily::kWeeklyMask);
    // Each tile is 2.41 wide while the centres are 2.45 apart, so a gap of 0.04 separates the
    // neighbours.
    tile->size = {kPictureSide / 2 - 0.04f, kPictureSide / 2 - 0.04f};
    tile->sortingOrder = ui::OrderOf({ui::Band::Scene, 9});
    ui::MakeLabel(mask, {.name = "Mark",
                         .text = "?",
                         .size = 0.9f,
                         .paint = ui::colors::kViolet,
                         .layer = {ui::Band::Scene, 10}});
  }
  // The frame starts hidden, and its active state also tells WeeklyLockedInfo that there is a
  // picture to unlock.
  border->SetActive(false);
}

// Puts the answer field and the locked prompt in the same place; WeeklyLockedInfo keeps the prompt
// hidden while the field is active. BuildPicture must have run before, because the prompt looks up
// "Border", and the pencil window must exist, because the buy button clears its message.
void BuildAnswer(GameObject* game, TimeWeekly* weekly, GameObject* notEnough) {
  GameObject* field = ui::MakeGroup(game, "TextInputWeek", {0, kFieldY, -0.05f});
  const ui::AnswerField answer = ui::MakeAnswerField(field, {.placeholder = t::kAnswer});
  answer.hint->SetActive(false);  // the weekly rebus has pencils, not hints
  answer.check.button->onClick.Subscribe([weekly] { weekly->onCheckAnswerWekly(); });
  // Closing the keyboard submits the answer just as the check button does, so the handler has to
  // cope with being reached from either.
  answer.input->OnKeyboardClosed.Subscribe([weekly] { weekly->onCheckAnswerWekly(); });
  answer.check->SetActive(false);
  field->SetActive(false);

  // While locked: the pencils held and the purchase of the missing ones.
  GameObject* locked = ui::MakeGroup(game, "Locked", {0, kFieldY, -0.05f});
  const ui::Label count = ui::MakeLabel(locked, {.name = "Pencils",
                                                 .at = {-2.2f, 0, 0},
                                                 .font = ui::Font::Heading,
                                                 .paint = ui::colors::kViolet,
                                                 .layer = {ui::Band::Scene, 11}});
  ui::MakeButton(locked, {.name = "PencilBtn",
                          .label = t::kBuyPencils,
                          .at = {1.2f, 0, 0},
                          .size = {3.6f, 0.9f},
                          .paint = ui::Role::Primary,
                          .layer = {ui::Band::Scene, 11},
                          .onClick = [weekly, notEnough] {
                            // Clears the message left by an earlier failed purchase. It sits at
                            // the same spot as the "Need" texts, so without this the two could
                            // overlap when the window opens again.
                            notEnough->SetActive(false);
                            weekly->onBuyPensilWin();
                          }});
  ui::MakeLabel(locked, {.name = "Why",
                         .text = t::kWeeklyLocked,
                         .at = {0, -1.2f, 0},
                         .font = ui::Font::Small,
                         .layer = {ui::Band::Scene, 11},
                         .wrapWidth = 6.4f});
  locked->SetActive(false);
  // The component sits on the game object and not on the prompt it hides, so switching the prompt
  // off does not switch off the polling that has to bring it back.
  auto* info = game->AddComponent<WeeklyLockedInfo>();
  info->field = field;
  info->border = game->Find("Border");
  info->content = locked;
  info->count = count.text;
}

// The close button and the back action share one method, so either way out leaves the same state
// behind.
void BuildDownloadFailed(GameObject* game, TimeWeekly* weekly) {
  ui::MakeDialog(game, {.name = "NoServerWin",
                        .position = engine::Vec3(0, 0.4f, -2.f),
                        .size = {6.4f, 4.6f},
                        .layer = {ui::Band::Dialog},
                        .title = t::kDownloadFailedTitle,
                        .titleY = 1.55f,
                        .body = t::kDownloadFailedText,
                        .bodyY = 0.35f,
                        .bodyWrap = 5.6f,
                        .buttons = {{.name = "CloseBtn",
                                     .label = t::kClose,
                                     .onClick = [weekly] { weekly->offNoServerWin(); }}},
                        .firstButtonY = -1.35f,
                        .onBack = [weekly] { weekly->offNoServerWin(); }});
}

// Builds the purchase window in front of its own backdrop, at depth −12 against −11, and returns
// the not-enough-coins label so that the prompt's buy button can reset it.
GameObject* BuildPencilWindow(GameObject* center, TimeWeekly* weekly) {
  ui::MakeBackdrop(center, {.name = "BackForHint", .at = {0, 0, -11.f}})->SetActive(false);
  const ui::DialogParts window =
      ui::MakeDialog(center, {.name = "BuyPenWin",
                              .position = engine::Vec3(0, 0.f, -12.f),
                              .size = {6.2f, 6.0f},
                              .layer = {ui::Band::Dialog},
                              .title = t::kBuyTitle,
                              .titleY = 2.05f,
                              .body = t::kBuyText,
                              .bodyY = 1.15f,
                              .bodyWrap = 5.4f,
                              .buttons = {{.name = "BuyBtn", .label = t::kBuyPencils},
                                          {.name = "CancelBtn",
                                           .label = t::kCancel,
                                           .paint = ui::Role::Secondary,
                                           .onClick = [weekly] { weekly->onCancelBuy(); }}},
                              .firstButtonY = -1.0f,
                              .onBack = [weekly] { weekly->onCancelBuy(); }});
  // One ready-made text for each possible shortage, all hidden and all at the same position, so no
  // more than one should be active at a time.
  std::vector<GameObject*> needs;
  for (int n = 1; n <= TimeWeekly::kPencilsToUnlock; ++n) {
    needs.push_back(ui::MakeLabel(window, {.name = "Need" + std::to_string(n),
                                           .text = NeedText(n),
                                           .at = {0, 0.5f, -0.05f},
                                           .font = ui::Font::Body,
                                           .paint = ui::colors::kViolet,
                                           .layer = {ui::Band::Dialog, 1}}));
    needs.back()->SetActive(false);
  }
  GameObject* notEnough = ui::MakeLabel(window, {.name = "NotEnoughCoins",
                                                 .text = t::kNotEnoughCoins,
                                                 .at = {0, 0.5f, -0.05f},
                                                 .font = ui::Font::Body,
                                                 .paint = ui::Role::Danger,
                                                 .layer = {ui::Band::Dialog, 1}});
  notEnough->SetActive(false);
  GameObject* price = ui::MakeGroup(window, "Price", {0, -0.1f, -0.05f});
  ui::MakeLabel(price, {.name = "PensilPrice",
                        .text = "0",
                        .at = {-0.25f, 0, 0},
                        .font = ui::Font::Heading,
                        .paint = ui::Role::PrimaryDark,
                        .layer = {ui::Band::Dialog, 1}});
  ui::MakePanel(price, {.name = "Coin",
                        .at = {0.55f, 0, 0},
                        .size = {0.42f, 0.42f},
                        .paint = ui::Role::Gold,
                        .radius = 0.21f,
                        .layer = {ui::Band::Dialog, 1}});
  // Too few coins buys nothing; the window says so instead of staying silent.
  window.buttons[0].button->onClick.Subscribe([weekly, needs, notEnough] {
    // Worked out at the tap and not when the window is built, because the shortage changes: with
    // one pencil held and a price of 50 it is 50 × 3 = 150. The list of texts is captured by copy,
    // since the local vector is gone by then.
    const int price = weekly->PricePecil * weekly->pencilsNeeded();
    // A balance equal to the price is enough. When the answer is already unlocked the coin test is
    // skipped and onBuyPen decides what happens.
    if (!weekly->answerUnlocked() && wallet::Balance() < price) {
      // The handler does not track which shortage text is showing, so it hides all of them before
      // the message takes their place.
      for (GameObject* need : needs) need->SetActive(false);
      notEnough->SetActive(true);
      return;
    }
    weekly->onBuyPen();
  });
  // The window is hidden by a zero scale and stays active, unlike the backdrop, which is switched
  // off; whatever opens it has to restore the scale.
  window.root->transform().SetLocalScale({0, 0, 0});
  return notEnough;
}

}  // namespace

// Returns the component already awake, with the rebus view itself still hidden. The holder belongs
// to site.center, so the caller gets a pointer to use and not to delete.
TimeWeekly* BuildWeeklyRebus(const WeeklySite& site, const ModeContext& context) {
  // Comes first because the mask tiles built below name a sprite from this set.
  daily::RegisterDailySprites();
  GameObject* holder = ui::MakeGroup(site.center, "Weekly");
  holder->SetActive(false);  // wakes once everything below is made
  auto* weekly = holder->AddComponent<TimeWeekly>();
  // The settings are copied while the holder is inactive, so they are in place before the
  // component starts.
  weekly->storageUrl = context.settings.storageUrl;
  // An empty setting keeps the component's own default, ".pkg".
  if (!context.settings.packageExtension.empty())
    weekly->packageExtension = context.settings.packageExtension;
  weekly->PricePecil = context.settings.prices.PricePecil;

  BuildBlock(site, weekly);
  GameObject* game = ui::MakeGroup(site.center, "WeeklyRebusGame", {0, 0, -1.f});
  ui::MakeLabel(game, {.name = "CongTxt",
                       .text = t::kWeeklyTitle,
                       .at = {0, 4.7f, 0},
                       .font = ui::Font::Heading,
                       .paint = ui::colors::kViolet});
  // Placed at the picture's height, since it stands in for the picture while that is hidden.
  ui::MakeLabel(
      game,
      {.name = "Loading", .text = t::kWeeklyLoading, .at = {0, kPictureY, -0.1f}, .paint = ui::Role::Locked})
      ->SetActive(false);
  BuildPicture(game, weekly);
  // Built before the answer row, which needs the label returned here for its buy button.
  GameObject* notEnough = BuildPencilWindow(site.center, weekly);
  BuildAnswer(game, weekly, notEnough);
  BuildDownloadFailed(game, weekly);
  // Hidden before the holder wakes, so the player first sees the map with only the weekly block on
  // it.
  game->SetActive(false);
  holder->SetActive(true);
  return weekly;
}

}  // namespace rebus
