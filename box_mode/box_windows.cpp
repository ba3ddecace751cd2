/*
 * Builds the box mode's windows, overlays and screen states from the shared ui widgets and wires
 * them to the components that run them. Each builder makes a group under the given root, creates
 * the shapes and labels, stores pointers to them in the component's fields and leaves showing them
 * to that component or to the caller. Button callbacks into components hold weak handles, so a
 * click that comes after a component is gone does nothing. Position z and the layer band and order
 * together settle what lies over what; a more negative z is used for what should be in front.
 */
#include "box_mode/box_windows.h"

#include <string>

#include "box_mode/box_download_progress.h"
#include "box_mode/box_texts.h"
#include "box_mode/connection_lost.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/level_complete_window.h"
#include "box_mode/star_burst.h"
#include "box_mode/tutorial_ai_4card.h"
#include "box_mode/unlock_box.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "shell/game_state.h"
#include "shell/ui/rebus_play.h"
#include "shell/ui/sprites.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {
namespace {

namespace ui = rebus::ui;
namespace t = rebus::box_texts;
using engine::GameObject;
using engine::Vec3;

// Dark brown at 200 of 255 alpha, about 78% opaque, so the game stays faintly visible beneath the
// tutorial's bands and its full-size dark layer.
constexpr engine::Color kOverlay = engine::Color::FromBytes(20, 12, 4, 200);

// Bobs its object up and down while it is shown, from where it rests.
class Bob : public engine::Component {
 protected:
  // Starts from the local origin each time, so the object must rest at its parent's origin; any
  // other offset belongs on the parent.
  void OnEnable() override {
    transform().SetLocalPosition({});
    // Rises 0.25 in half a second and comes back in the next half, without end. The tween is
    // tagged with the game object because OnDisable finds it by that tag.
    engine::DoLocalMoveY(transform(), 0.25f, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(&gameObject());
  }
  void OnDisable() override {
    // Kill first, then reset: a tween still running would move the object off its rest position
    // again, and the next OnEnable would add a second one on top.
    engine::KillTweens(&gameObject());
    transform().SetLocalPosition({});
  }
};

// A pointing hand that bobs in its holder (the tutorial moves the holder).
GameObject* MakeHand(GameObject* parent, const std::string& name, const std::string& glyph, Vec3 at,
                     int order) {
  // Two objects keep two movements apart: the holder takes the position the tutorial gives it,
  // while Bob animates only the glyph's local y inside it.
  GameObject* holder = ui::MakeGroup(parent, name, at);
  ui::Label hand = ui::MakeLabel(holder, {.name = "Glyph",
                                          .text = glyph,
                                          .size = 0.9f,
                                          .paint = ui::Role::TextLight,
                                          .layer = {ui::Band::Tutorial, order}});
  hand->AddComponent<Bob>();
  holder->SetActive(false);
  return holder;
}

}  // namespace

// The holder stays active and only the blocker is switched off here, so HintWindow4Card keeps
// running while its window is closed. The three prices are handed on to the hint buttons as given,
// in the order word, letter, count.
BoxHintParts BuildBoxHintWindow(GameObject* root, int wordPrice, int letterPrice, int countPrice) {
  BoxHintParts parts;
  GameObject* holder = ui::MakeGroup(root, "HintWindow4Card");
  auto* hints = holder->AddComponent<HintWindow4Card>();
  parts.hints = hints;
  // At z -11.9 it sits just behind the window at -12, so it covers the game but not the window's
  // own buttons.
  const ui::Shape blocker = ui::MakeBackdrop(holder, {.name = "HintBlocker", .at = {0, 0, -11.9f}});
  blocker->SetActive(false);
  hints->blockingCollider = blocker;
  engine::Weak<HintWindow4Card> weak(hints);
  // Turns a member function into a plain callback. Both the weak handle and the member pointer are
  // copied into the inner lambda, so it stays valid after this builder returns.
  auto call = [weak](void (HintWindow4Card::*handler)()) {
    return [weak, handler] {
      if (HintWindow4Card* h = weak.Get()) (h->*handler)();
    };
  };
  // The order of the hints matters: entry 0 goes with BuyHint1, entry 1 with BuyHint2 and entry 2
  // with BuyHint3, and the loop below fills hints->buttons by the same index.
  const ui::HintWindowParts window = ui::MakeHintWindow(
      holder, {.at = {0, 0.6f, -12.f},
               .title = t::kHintsTitle,
               .hints = {{"WordBtn", t::kHintWord, wordPrice, call(&HintWindow4Card::BuyHint1)},
                         {"LetterBtn", t::kHintLetter, letterPrice, call(&HintWindow4Card::BuyHint2)},
                         {"CountBtn", t::kHintCount, countPrice, call(&HintWindow4Card::BuyHint3)}},
               .onClose = call(&HintWindow4Card::CloseHintWindow),
               .freeLabel = t::kFree});
  hints->window = window.window;
  // Bounded by both lists, so if one is longer its extra entries are left as they are instead of
  // being read or written out of range.
  for (size_t i = 0; i < window.hints.size() && i < hints->buttons.size(); ++i) {
    const ui::HintButtonParts& b = window.hints[i];
    hints->buttons[i] = {b.button.object, b.price.object, b.coin, b.free.object};
  }
  // Placed at z -14, in front of the hint window at -12. The OK button needs no handler because it
  // is marked as closing the dialog; the parts go back to the caller, since HintWindow4Card gets
  // no pointer to them here.
  parts.notEnoughCoins =
      ui::MakeDialog(holder, {.name = "NotEnoughCoins",
                              .position = Vec3(0, 0.6f, -14.f),
                              .size = {6.4f, 4.2f},
                              .paint = ui::Role::Cream,
                              .layer = {ui::Band::PopUp},
                              .body = t::kNotEnoughCoins,
                              .bodyY = 0.7f,
                              .bodyWrap = 5.6f,
                              .buttons = {{.name = "OkBtn", .label = t::kOk, .closes = true}},
                              .firstButtonY = -1.0f});
  return parts;
}

// Visibility is nested: the holder, the button block, the stars and each button start switched off
// separately, so activating the holder alone shows neither buttons nor stars.
BoxLevelCompleteParts BuildBoxLevelComplete(GameObject* root) {
  BoxLevelCompleteParts parts;
  parts.holder = ui::MakeGroup(root, "LevelCompleteWin");
  ui::MakeBackdrop(parts.holder, {.name = "LevelCompleteBack", .at = {0, 0, -11.f}});
  constexpr float kDepth = -15.f;
  // The frame is parked at y 9, while windowPosition below gives its place on screen, y 0.6 at the
  // same depth. Both use kDepth so that the move between them changes only the height.
  const ui::LevelCompleteFrame frame = ui::MakeLevelCompleteFrame(
      parts.holder, {.parkedY = 9.f, .depth = kDepth, .congRest = {-10.f, 0, 0}, .coinRest = {0, 0.4f, 0}});
  auto* window = parts.holder->AddComponent<LevelCompleteWindow>();
  parts.window = window;
  window->background = frame.window;
  window->gzText = frame.cong;
  window->coinsGO = frame.coins;
  window->coinsText = frame.coins.amount;
  window->windowPosition = {0, 0.6f, kDepth};
  // The text is a child of a holder that rests off to the side, so the centre has to be given in
  // the holder's own space: a holder at x -10 gives 10, and -10 + 10 puts the text at the frame's
  // x 0.
  window->gzTextCentre = -frame.congHolder->transform().localPosition().x;
  // The frame comes with a score line, a glow and a crown; this window goes without the score and
  // keeps the other two.
  frame.score->SetActive(false);
  frame.glow->SetActive(true);
  frame.crown->SetActive(true);

  GameObject* stars = ui::MakeGroup(frame.window, "Stars", {0, 1.2f, -0.2f});
  // The burst is configured while its object is being built and then hidden with it; the window
  // gets the object, not the component, and starts the effect through that.
  auto* burst = stars->AddComponent<StarBurst>();
  burst->count = 16;
  burst->radius = 2.6f;
  burst->duration = 1.2f;
  burst->layer = {ui::Band::Window, 8};
  stars->SetActive(false);
  window->starParticles = stars;

  GameObject* block = ui::MakeGroup(frame.window, "ButtonBlock", {0, 0, -0.1f});
  auto* buttons = block->AddComponent<LevelCompleteButton>();
  parts.buttons = buttons;
  // The window and its button block point at each other, so both links have to be set before
  // either is used.
  window->buttons = buttons;
  buttons->window = window;
  engine::Weak<LevelCompleteButton> weak(buttons);
  // Makes one hidden button in the block's single row at y -2.05. It captures by reference because
  // it is called only within this function, but the click callback inside copies what it needs, as
  // it outlives the call.
  auto offer = [&](const char* name, const char* label, ui::Role role, float x,
                   void (LevelCompleteButton::*handler)()) {
    ui::ButtonParts b = ui::MakeButton(block, {.name = name,
                                               .label = label,
                                               .at = {x, -2.05f, 0.f},
                                               .size = {2.7f, 0.9f},
                                               .paint = role,
                                               .layer = {ui::Band::Window, 6},
                                               .onClick =
                                                   [weak, handler] {
                                                     if (LevelCompleteButton* l = weak.Get()) (l->*handler)();
                                                   },
                                               .fontSize = ui::SizeOf(ui::Font::Body)});
    b->SetActive(false);
    return b.object;
  };
  // This button and the next form a pair: centres at -1.45 and 1.45 with a width of 2.7 cover -2.8
  // to -0.1 and 0.1 to 2.8, which leaves a gap of 0.2 between them.
  buttons->buttonX2 = offer("DoubleBtn", t::kDoubleForVideo, ui::Role::Secondary, -1.45f,
                            &LevelCompleteButton::ClickButtonx2);
  buttons->noTY =
      offer("NoThanksBtn", t::kNoThanks, ui::Role::Locked, 1.45f, &LevelCompleteButton::ClickButtonNoTY);
  // Centred, it covers -1.35 to 1.35 and so overlaps both buttons of the pair; it is an
  // alternative to them, not a third choice. It shares the handler of the no-thanks button, so
  // both ways on from the window run the same code.
  buttons->buttonNext =
      offer("NextBtn", t::kNext, ui::Role::Primary, 0.f, &LevelCompleteButton::ClickButtonNoTY);
  block->SetActive(false);
  parts.holder->SetActive(false);
  return parts;
}

// Several parts are hidden by a scale of zero instead of being deactivated: the dark background,
// the panel and the no-video notice. To show one of these its scale must be raised; SetActive
// alone changes nothing visible.
void BuildUnlockWindows(GameObject* root, UnlockBox& unlock) {
  engine::Weak<UnlockBox> weak(&unlock);
  auto call = [weak](void (UnlockBox::*handler)()) {
    return [weak, handler] {
      if (UnlockBox* u = weak.Get()) (u->*handler)();
    };
  };
  const ui::Shape dark = ui::MakeBackdrop(root, {.name = "UnlockBack", .at = {0, 0, -11.5f}});
  dark->transform().SetLocalScale({0, 0, 0});
  unlock.darkBackground = dark.sprite;
  // A copy of the colour as built, which stays available as the reference once the sprite's own
  // colour has been changed.
  unlock.darkBackgroundColor = dark.sprite->color;

  const ui::DialogParts panel = ui::MakeDialog(root, {.name = "OpenBoxPanel",
                                                      .position = Vec3(0, 0.3f, -12.f),
                                                      .size = {6.2f, 6.6f},
                                                      .layer = {ui::Band::Window},
                                                      .title = t::kUnlockTitle,
                                                      .titleY = 2.6f,
                                                      .body = t::kUnlockText,
                                                      .bodyY = 1.45f,
                                                      .bodyWrap = 5.4f,
                                                      .buttons = {{.name = "WatchBtn",
                                                                   .label = t::kWatchVideo,
                                                                   .onClick = call(&UnlockBox::ShowAds),
                                                                   .size = ui::sizes::kWideButton},
                                                                  {.name = "CloseBoxBtn",
                                                                   .label = t::kClose,
                                                                   .paint = ui::Role::Secondary,
                                                                   .onClick = call(&UnlockBox::ClosePopUp)}},
                                                      .firstButtonY = -1.35f,
                                                      .buttonStep = 1.2f});
  unlock.panel = panel;
  // The indices follow the order of the buttons list above, watch first and close second;
  // reordering that list means changing these two lines as well.
  unlock.buttonWatch = panel.buttons[0];
  unlock.buttonBack = panel.buttons[1];
  // Subtracting 1.5 centres the four marks on the panel: x runs -1.5, -0.5, 0.5, 1.5. With marks
  // 0.7 wide that leaves gaps of 0.3, and a radius of 0.35, half the size, makes them round.
  for (int i = 0; i < 4; ++i) {
    const float x = (i - 1.5f) * 1.0f;
    // Both lists are appended to, so entry i stands for mark i only if they were empty on entry;
    // call this once for each UnlockBox.
    unlock.uncheckedImages.push_back(ui::MakePanel(panel, {.name = "Unchecked_" + std::to_string(i + 1),
                                                           .at = {x, 0.1f, -0.05f},
                                                           .size = {0.7f, 0.7f},
                                                           .paint = ui::Role::Rim,
                                                           .radius = 0.35f,
                                                           .layer = {ui::Band::Window, 1}}));
    // Lies exactly over the unchecked mark, one layer higher, so ticking a box only needs this
    // object switched on while the unchecked one can stay where it is.
    GameObject* check = ui::MakePanel(panel, {.name = "Checked_" + std::to_string(i + 1),
                                              .at = {x, 0.1f, -0.05f},
                                              .size = {0.7f, 0.7f},
                                              .paint = ui::Role::Success,
                                              .radius = 0.35f,
                                              .layer = {ui::Band::Window, 2}});
    // A child of the check, so the tick appears and disappears with it.
    ui::MakeLabel(check, {.name = "Mark",
                          .text = "✓",
                          .at = {0, 0, -0.01f},
                          .font = ui::Font::Button,
                          .paint = ui::Role::TextLight,
                          .layer = {ui::Band::Window, 3}});
    check->SetActive(false);
    unlock.checkedImages.push_back(check);
  }
  // A child of the panel, so its position is relative to it and it shrinks and grows with it. At
  // 5.9 by 6.3 on a panel of 6.2 by 6.6 it leaves a rim of 0.15 on each side, and order 6 lifts it
  // over the marks.
  const ui::DialogParts noAds = ui::MakeDialog(
      panel,
      {.name = "NoADS",
       .position = Vec3(0, 0, -0.3f),
       .size = {5.9f, 6.3f},
       .paint = ui::Role::Cream,
       .layer = {ui::Band::Window, 6},
       .body = t::kNoVideo,
       .bodyY = 0.7f,
       .bodyWrap = 5.2f,
       .buttons = {{.name = "OkBtn", .label = t::kOk, .onClick = call(&UnlockBox::HideNoAdsAvailable)}},
       .firstButtonY = -0.9f});
  noAds.root->transform().SetLocalScale({0, 0, 1});
  unlock.NoAdsAvailableGameObj = noAds;
  // The notice inside is scaled on its own, so enlarging the panel does not bring the notice up
  // with it.
  panel.root->transform().SetLocalScale({0, 0, 0});

  // Its z of -13.8 lies between the unlock panel at -12 and the new-box pop-up at -14.2, and order
  // -1 draws it below the pop-up's band, so it can cover the panel while the pop-up stays in
  // front.
  const ui::Shape blocker =
      ui::MakeBackdrop(root, {.name = "BlockingItem", .at = {0, 0, -13.8f}, .layer = {ui::Band::PopUp, -1}});
  blocker->SetActive(false);
  unlock.blockingItem = blocker;

  // Built without the dialog's own touch blocking; the collider and button added below make the
  // card itself react instead.
  const ui::DialogParts popUp = ui::MakeDialog(
      root,
      {.name = "NewBoxPopUp",
       .position = Vec3(0, 0.3f, -14.2f),
       .size = {6.f, 5.0f},
       .layer = {ui::Band::PopUp},
       .title = t::kNewBoxTitle,
       .titleY = 0.55f,
       .titleFont = ui::Font::Title,
       .body = t::kNewBoxText,
       .bodyY = -0.3f,
       .bodyWrap = 5.2f,
       .buttons = {{.name = "ShowBtn", .label = t::kNewBoxShow, .onClick = call(&UnlockBox::PopUpClicked)}},
       .firstButtonY = -1.45f,
       .blocksTouches = false});
  // The same 6 by 5 as the card, so a tap anywhere on it counts and not just one on the button.
  // Keep the two sizes equal when changing either.
  popUp.root->AddComponent<engine::BoxCollider>(Vec3{6.f, 5.0f, 0.2f});
  popUp.root->AddComponent<engine::Button>()->onClick.Subscribe(call(&UnlockBox::PopUpClicked));
  ui::MakeLabel(
      popUp,
      {.name = "Gift", .text = "🎁", .at = {0, 1.65f, -0.05f}, .size = 1.0f, .layer = {ui::Band::PopUp, 2}});
  unlock.newBoxUnlockedPopUp = popUp;
}

// Only the holder is switched to show or hide the panel; ConnectionLost runs its own set-up when
// the holder is activated. The menu action comes from the caller and is moved into the button, so
// it is used up here.
ConnectionLost* BuildConnectionLost(GameObject* root, std::function<void()> toMenu) {
  GameObject* holder = ui::MakeGroup(root, "ConnectionLost");
  auto* lost = holder->AddComponent<ConnectionLost>();
  engine::Weak<ConnectionLost> weak(lost);
  lost->background =
      ui::MakeBackdrop(holder, {.name = "LostBack", .at = {0, 0, -15.f}, .layer = {ui::Band::PopUp, 4}});
  const ui::DialogParts panel = ui::MakeDialog(holder, {.name = "LostPanel",
                                                        .position = Vec3(0, 0.3f, -15.5f),
                                                        .size = {6.2f, 5.0f},
                                                        .layer = {ui::Band::PopUp, 5},
                                                        .title = t::kConnectionLostTitle,
                                                        .titleY = 1.75f,
                                                        .body = t::kConnectionLostText,
                                                        .bodyY = 0.6f,
                                                        .bodyWrap = 5.4f,
                                                        .buttons = {{.name = "RetryBtn",
                                                                     .label = t::kRetry,
                                                                     .onClick =
                                                                         [weak] {
                                                                           if (ConnectionLost* l = weak.Get())
                                                                             l->RetryToConnect();
                                                                         }},
                                                                    {.name = "MenuBtn",
                                                                     .label = t::kToMenu,
                                                                     .paint = ui::Role::Secondary,
                                                                     .onClick = std::move(toMenu)}},
                                                        .firstButtonY = -0.75f});
  // The panel stays on inside the hidden holder, so activating the holder is enough to show it.
  panel.root->SetActive(true);
  // With buttonReturn left null, the panel has two buttons; ConnectionLost skips a null button
  // when it switches touches.
  lost->buttonRetryToConnect = panel.buttons[0];
  lost->buttonBackToMenu = panel.buttons[1];
  // The label's object and the dots below take turns on the same retry button: ConnectionLost
  // shows one and hides the other, so the button itself never has to go.
  lost->textOK = &panel.buttons[0].label->gameObject();
  lost->loadingAnimation = ui::MakeLabel(panel.buttons[0], {.name = "Waiting",
                                                            .text = "• • •",
                                                            .at = {0, 0.04f, -0.01f},
                                                            .font = ui::Font::Button,
                                                            .paint = ui::Role::TextLight,
                                                            .layer = {ui::Band::PopUp, 8}});
  lost->loadingAnimation->SetActive(false);
  holder->SetActive(false);
  return lost;
}

// Everything sits near z -19, in front of the other windows built here, and in the tutorial band.
// The bands, texts and hands are hidden one by one under an active holder, so each step can show
// just what it needs.
FortuneOverlayParts BuildTutorialOverlays(GameObject* root, TutorialAI4Card& tutorial) {
  constexpr float kZ = -19.f;
  GameObject* holder = ui::MakeGroup(root, "Tutorial4Card");
  engine::Weak<TutorialAI4Card> weak(&tutorial);

  const ui::Shape band = ui::MakePanel(holder, {.name = "LowBand",
                                                .at = {0, -5.05f, kZ},
                                                .size = {7.2f, 2.7f},
                                                .paint = kOverlay,
                                                .radius = 0.3f,
                                                .layer = {ui::Band::Tutorial}});
  // Covers the whole band, so a tap anywhere on it closes the first-start message.
  band->AddComponent<engine::BoxCollider>(Vec3{7.2f, 2.7f, 0.2f});
  band->AddComponent<engine::Button>()->onClick.Subscribe([weak] {
    // Within this statement t is the component and hides the text namespace alias of the same
    // name.
    if (TutorialAI4Card* t = weak.Get()) t->CloseFirstStartLowTutorial();
  });
  tutorial.darkLowBackground = band;
  // Both lines of text are children of the band, so switching the band switches them too.
  tutorial.lowText = ui::MakeLabel(band, {.name = "LowText",
                                          .text = t::kFirstStart,
                                          .at = {0, 0.5f, -0.05f},
                                          .font = ui::Font::Body,
                                          .paint = ui::Role::TextLight,
                                          .layer = {ui::Band::Tutorial, 1},
                                          .wrapWidth = 6.4f});
  tutorial.lowTextNext = ui::MakeLabel(band, {.name = "LowTextNext",
                                              .text = t::kFirstStartNext,
                                              .at = {0, -0.5f, -0.05f},  // clear of the banner below
                                              .font = ui::Font::Small,
                                              .paint = ui::Role::Gold,
                                              .layer = {ui::Band::Tutorial, 1}});
  band->SetActive(false);

  const ui::Shape dark = ui::MakeFlat(holder, {.name = "DarkFull",
                                               .at = {0, 0, kZ},
                                               .size = {40, 40},
                                               .paint = kOverlay,
                                               .layer = {ui::Band::Tutorial}});
  dark->SetActive(false);
  tutorial.darkFullLVLBackground = dark;
  // Hangs on the holder and not on the dark layer, so the two must be switched separately. Order
  // 101 keeps it above the dark layer, and the hands at 102 come above the text.
  tutorial.hintText = ui::MakeLabel(holder, {.name = "HintTutorialText",
                                             .text = t::kHintTutorial,
                                             .at = {0, -0.45f, kZ - 0.5f},
                                             .font = ui::Font::Heading,
                                             .paint = ui::Role::TextLight,
                                             .layer = {ui::Band::Tutorial, 101},
                                             .wrapWidth = 6.f});
  tutorial.hintText->SetActive(false);

  // Takes the same place and size as the first-start band, so showing both would stack two
  // translucent layers. No click handler is attached here, so a tap does not close it.
  const ui::Shape buyBand = ui::MakePanel(holder, {.name = "BuyCardBand",
                                                   .at = {0, -5.05f, kZ},
                                                   .size = {7.2f, 2.7f},
                                                   .paint = kOverlay,
                                                   .radius = 0.3f,
                                                   .layer = {ui::Band::Tutorial}});
  tutorial.buyCardTutorialLowBG = buyBand;
  tutorial.buyCardTutorialText1 = ui::MakeLabel(buyBand, {.name = "BuyCardText",
                                                          .text = t::kBuyCardTutorial,
                                                          .at = {0, 0.3f, -0.05f},
                                                          .font = ui::Font::Body,
                                                          .paint = ui::Role::TextLight,
                                                          .layer = {ui::Band::Tutorial, 1},
                                                          .wrapWidth = 6.4f});
  buyBand->SetActive(false);

  // One unit in front of the dark layer and half a unit in front of the texts. The x and y of zero
  // are only a start; the tutorial moves the holder to its target.
  tutorial.handAnimated = MakeHand(holder, "HandAnimated", "👆", {0, 0, kZ - 1.f}, 102);
  tutorial.handOnLevelCompleteGO = MakeHand(holder, "HandOnLevelComplete", "👉", {2.6f, -3.2f, kZ - 1.f}, 102);
  tutorial.textScale = {1, 1, 1};

  // These two are returned and not stored in the tutorial, so the caller has to keep the pointers
  // to show them, though they live under the same holder.
  FortuneOverlayParts fortune;
  fortune.text = ui::MakeLabel(holder, {.name = "FortuneText",
                                        .text = t::kFortuneTutorial,
                                        .at = {0, 2.6f, kZ - 0.5f},
                                        .font = ui::Font::Heading,
                                        .paint = ui::Role::TextLight,
                                        .layer = {ui::Band::Tutorial, 101},
                                        .wrapWidth = 6.f});
  fortune.text->SetActive(false);
  fortune.hand = MakeHand(holder, "FortuneHand", "👆", {0, 0, kZ - 1.f}, 102);
  return fortune;
}

// Hands back two things: the download indicator as the result and the GameState component through
// the reference, whose earlier value is overwritten.
BoxDownloadProgress* BuildGameStates(GameObject* root, rebus::GameState*& gameState) {
  GameObject* states = ui::MakeGroup(root, "GameState");
  gameState = states->AddComponent<rebus::GameState>();
  GameObject* loading = ui::MakeGroup(states, "Loading", {0, -0.4f, -8.f});
  ui::MakePanel(loading, {.name = "Rim",
                          .size = {6.5f, 2.1f},
                          .paint = ui::Role::Rim,
                          .radius = 0.45f,
                          .layer = {ui::Band::Overlay}});
  // Smaller than the rim by 0.14 both ways and slightly in front of it, which leaves an even
  // border of 0.07.
  ui::MakePanel(loading, {.name = "Card",
                          .at = {0, 0, -0.02f},
                          .size = {6.36f, 1.96f},
                          .radius = 0.4f,
                          .layer = {ui::Band::Overlay}});
  ui::Label label = ui::MakeLabel(loading, {.name = "LoadingText",
                                            .text = t::kLoading,
                                            .at = {0, 0.35f, -0.05f},
                                            .font = ui::Font::Button,
                                            .layer = {ui::Band::Overlay, 1}});
  constexpr float kBar = 5.2f;
  // Larger than the fill by 0.12 both ways, 5.32 by 0.42 around 5.2 by 0.3, so 0.06 of the track
  // shows on every side of a full bar.
  ui::MakePanel(loading, {.name = "Track",
                          .at = {0, -0.4f, -0.05f},
                          .size = {kBar + 0.12f, 0.42f},
                          .paint = ui::Role::Rim,
                          .radius = 0.21f,
                          .layer = {ui::Band::Overlay, 1}});
  GameObject* fill = ui::MakeGroup(loading, "Fill", {-kBar / 2, -0.4f, -0.1f});
  auto* sprite = fill->AddComponent<engine::SpriteRenderer>(ui::RoundedSprite({kBar, 0.3f}, 0.15f));
  sprite->size = {kBar, 0.3f};
  // The pivot is on the left edge and the object stands at the track's left end, x -2.6, so a
  // change of width grows the bar to the right: half of 5.2 would reach from -2.6 to 0.
  sprite->pivot = {0, 0.5f};
  sprite->color = ui::colors::kPrimary;
  sprite->sortingOrder = ui::OrderOf({ui::Band::Overlay, 2});
  auto* progress = loading->AddComponent<BoxDownloadProgress>();
  progress->label = label.text;
  progress->fill = fill;
  // The width of a full bar; it comes from the same constant as the track, so full progress ends
  // exactly at the track's end.
  progress->fillWidth = kBar;
  loading->SetActive(false);
  gameState->stateLoading = loading;
  gameState->statePlaying = ui::MakeGroup(states, "Playing");
  GameObject* animation = ui::MakeGroup(states, "PlayingAnimation");
  animation->AddComponent<rebus::StatePlayingAnimation>();
  animation->SetActive(false);
  gameState->statePlayingAnimation = animation;
  // Comes last because the switch needs the three state objects to be assigned already.
  gameState->SetStatePlaying();
  return progress;
}

}  // namespace PictavoNewModeUserPlaymode
