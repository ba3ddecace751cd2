/*
 * Joins the finished parts of the box-mode scene into a working whole by filling in component
 * references, hooks and event subscriptions. Control runs from a chosen box through PlayBoxOpening
 * to its laid-out rebuses, from a tapped rebus through PlayRebusOpening to the level view, and
 * from there through answers and hints to the level-complete window. LevelToLoad::isBeingOpened is
 * the shared guard that holds back taps while an opening runs. The parts must all exist and stand
 * at their final places before WireBoxScene runs, because some positions are read during wiring.
 */
#include <fmt/format.h>

#include <map>
#include <memory>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_download_progress.h"
#include "box_mode/box_list_previews.h"
#include "box_mode/box_marks_row.h"
#include "box_mode/box_mode_back_key.h"
#include "box_mode/box_scene_calls.h"
#include "box_mode/box_scene_parts.h"
#include "box_mode/box_spawner.h"
#include "box_mode/box_texts.h"
#include "box_mode/box_to_load.h"
#include "box_mode/complete_level.h"
#include "box_mode/connection_lost.h"
#include "box_mode/download_boxes.h"
#include "box_mode/download_levels.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/hint3_amount_of_letters.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/level_complete_window.h"
#include "box_mode/level_tile_image.h"
#include "box_mode/level_to_load.h"
#include "box_mode/save_to_disk.h"
#include "box_mode/send_answer.h"
#include "box_mode/snap_level_in_box.h"
#include "box_mode/star_burst.h"
#include "box_mode/tutorial_ai_4card.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "server/login_user.h"
#include "services/banners.h"
#include "shell/game_state.h"
#include "shell/mode_context.h"
#include "shell/mode_selector.h"
#include "shell/ui/widgets.h"

namespace PictavoNewModeUserPlaymode {
namespace {

namespace ui = rebus::ui;
namespace t = rebus::box_texts;
using engine::GameObject;
using engine::Vec3;

constexpr float kContainerSlide = 8.f;  // off the screen's left edge
// Used both for the cards' flight and for the wait before FinishOpening, so the opening ends when
// the cards have arrived.
constexpr float kCardsIn = 0.5f;

// At quit while the scene is loaded: unlocks whose animation never showed count as shown.
class BoxModeQuit : public engine::Component {
 public:
  // Both pointers are set in WireBackKey; levelsNumber is read at quit, not when the scene is
  // wired.
  rebus::NewModePlayerDatabase* db = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  void OnApplicationQuit() override {
    if (db && levelToLoad) UnlockBox::SetAllAnimationsShown(*db, levelToLoad->levelsNumber);
  }
};

// A null button, or an object without a Button component, is skipped silently, so optional buttons
// can be passed without a check.
void Subscribe(engine::GameObject* button, std::function<void()> onClick) {
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(std::move(onClick));
}

// The box's opening: the list slides away, a copy of the box comes to the middle and shakes, then the
// box's rebuses are laid out.
void PlayBoxOpening(const std::shared_ptr<BoxSceneParts>& parts, int index) {
  BoxSceneParts& s = *parts;
  BoxContainer* container = s.list.boxContainer;
  // Without a spawned box there is nothing to animate, so the opening is finished at once and the
  // guard, title and buttons are left untouched.
  if (!container || index < 0 || index >= static_cast<int>(container->spawnedBoxes.size())) {
    s.boxToLoad->FinishOpening(index);
    return;
  }
  Box* box = container->spawnedBoxes[static_cast<size_t>(index)];
  // Blocks the back button, rebus taps and mark clicks until OnBoxLaidOut clears it in
  // WireBoxList.
  s.levelToLoad->isBeingOpened = true;
  s.views->HideButtons();
  s.gameState->SetStatePlaying();
  // The index counts from 0 and the title from 1, so index 2 is shown as 3.
  s.boxView.title->text = fmt::format("{} {}", t::kBox, index + 1);

  // Scale and list position are taken before the animation changes them; the last callback puts
  // both back.
  const Vec3 boxScale = box->transform().localScale();
  engine::Transform& content = s.list.container->transform();
  const Vec3 contentAt = content.localPosition();
  // The copy hangs under its own holder at the scene root, not in the list content, so it stays in
  // place while the list slides away. Destroying the holder later removes the copy with it.
  GameObject* temp = GameObject::Create("temp", s.root);
  GameObject* copy = engine::Instantiate("Box", temp);
  copy->transform().SetPosition(box->transform().position());
  if (Box* copied = copy->GetComponent<Box>()) {
    // The new copy comes from the "Box" template, so number and picture have to be carried over.
    // pixelsPerUnit goes along with the sprite to keep the picture at the same size.
    copied->boxNumber = box->boxNumber;
    if (copied->boxNumberText) copied->boxNumberText->text = std::to_string(box->boxNumber);
    if (copied->previewPicture && box->previewPicture) {
      copied->previewPicture->sprite = box->previewPicture->sprite;
      copied->previewPicture->pixelsPerUnit = box->previewPicture->pixelsPerUnit;
    }
    if (copied->boxSprite) copied->boxSprite->SetImage(*copied, true);
  }
  // Scaling the original to zero hides it behind its copy while leaving the object active.
  box->transform().SetLocalScale({0, 0, 0});
  engine::SpriteRenderer* bg = s.boxView.background->GetComponent<engine::SpriteRenderer>();

  // The callbacks run seconds later, when the holder or the box may already be destroyed, so they
  // hold weak references and check them.
  engine::Weak<GameObject> tempRef(temp);
  engine::Weak<Box> boxRef(box);
  engine::Sequence seq = engine::NewSequence();
  seq.SetTarget(temp);
  // The steps follow one another: 1 s slide, 0.2 s pause, background, 0.5 s move to the middle, 2
  // s shake, then the clean-up, about 3.7 s after the start. The callbacks capture the shared
  // pointer by value because this function has returned long before they run.
  seq.Append(engine::DoLocalMoveX(content, contentAt.x - kContainerSlide, 1.f))
      .AppendInterval(0.2f)
      .AppendCallback([parts, bg] {
        ShowObject(parts->list.masks, false);
        parts->boxView.background->SetActive(true);
        if (bg) {
          // Alpha goes to 0 before the fade starts, so the background comes up from transparent.
          // The fade is not appended to the sequence and therefore runs alongside the copy's move.
          bg->color = bg->color.WithAlpha(0);
          engine::DoFade(*bg, 1.f, 0.5f);
        }
      })
      .Append(engine::DoMove(copy->transform(), {0, 0.2f, -9.6f}, 0.5f))
      .Append(engine::DoPunchRotation(copy->transform(), {0, 0, 15}, 2.f, 20, 2.f))
      .AppendCallback([parts, tempRef, boxRef, boxScale, contentAt, index] {
        // The list is hidden by now, so content and original box can return to their saved state
        // unseen, ready for the next visit to the list.
        parts->list.container->transform().SetLocalPosition(contentAt);
        if (Box* b = boxRef.Get()) b->transform().SetLocalScale(boxScale);
        GameObject* steam = ui::MakeGroup(parts->boxView.openedBox, "Steam", {0, 0, -0.69f});
        // The group is switched off while StarBurst is added, so the radius is already set when
        // the burst becomes active.
        steam->SetActive(false);
        steam->AddComponent<StarBurst>()->radius = 2.4f;
        steam->SetActive(true);
        // A sequence of its own removes the burst after 1 s, so the rebuses need not wait for it.
        engine::Sequence gone = engine::NewSequence();
        gone.AppendInterval(1.f).AppendCallback([steam = engine::Weak<GameObject>(steam)] {
          if (GameObject* o = steam.Get()) engine::Destroy(o);
        });
        if (GameObject* o = tempRef.Get()) engine::Destroy(o);
        parts->views->ShowButtons();
        // Comes last, when the copy is gone and the buttons hidden at the start are back.
        parts->boxToLoad->FinishOpening(index);
      });
}

// The opening of a rebus: every page's cards at their places, the chosen page's flying out from the
// middle; the marks row opens on the rebus.
void PlayRebusOpening(BoxSceneParts& s, int chosen) {
  LevelToLoad* view = s.levelToLoad;
  // Cards are counted per page first, since both the places and the scale of a card depend on how
  // many cards share its page.
  std::map<int, int> cardsOnPage;
  for (LevelTileImage* tile : view->loadedCards) ++cardsOnPage[tile->levelNumber];
  for (LevelTileImage* tile : view->loadedCards) {
    const std::vector<Vec3> places = CardPlaces(cardsOnPage[tile->levelNumber]);
    // A card number beyond the known places falls back to the page's origin instead of reading
    // past the vector.
    const Vec3 place = tile->cardNumber < static_cast<int>(places.size())
                           ? places[static_cast<size_t>(tile->cardNumber)]
                           : Vec3{};
    const float scale = CardScale(cardsOnPage[tile->levelNumber]);
    engine::Transform& card = tile->transform();
    // Pages other than the chosen one are not being looked at, so their cards go straight to the
    // final place and scale.
    if (tile->levelNumber != chosen) {
      card.SetLocalPosition(place);
      card.SetLocalScale({scale, scale, 1});
      continue;
    }
    // The start is 30% of the way out from the middle: a place at (1, 2) starts at (0.3, 0.6). z
    // is kept whole so the cards' depth order does not change in flight.
    card.SetLocalPosition({place.x * 0.3f, place.y * 0.3f, place.z});
    card.SetLocalScale({0.6f * scale, 0.6f * scale, 1});
    // OutBack carries the card slightly past its place before it settles.
    engine::DoLocalMove(card, place, kCardsIn).SetEase(engine::Ease::OutBack);
    engine::DoScale(card, scale, kCardsIn);
  }
  std::vector<bool> solved;
  // Without an open box the list stays empty, and the marks row is opened with no solved flags.
  if (BoxSO* box = view->OpenBox())
    for (const LevelSO& rebus : box->levelsInBox) solved.push_back(rebus.isCompleted);
  s.levelView.marks->OpenMarks(view->levelsNumber, chosen, solved);
  // The text is a run-time format string, so a placeholder that does not fit these two numbers
  // shows up only here, as an exception. Index 2 of 9 passes 3 and 9.
  s.levelView.title->text = fmt::format(fmt::runtime(t::kRebusNumber), chosen + 1, view->levelsNumber);
  engine::Weak<LevelToLoad> weak(view);
  engine::Sequence seq = engine::NewSequence();
  seq.SetTarget(s.levelView.view);
  // Waits out the card flight before the view is told that the opening is over; the weak reference
  // covers a view destroyed in between.
  seq.AppendInterval(kCardsIn).AppendCallback([weak] {
    if (LevelToLoad* v = weak.Get()) v->FinishOpening();
  });
}

void WireDownloads(BoxSceneParts& s) {
  GameObject* lostObject = &s.connectionLost->gameObject();
  // The window's state is read each time login asks, so the hook needs no update when the window
  // opens or closes.
  s.login->connectionLostShowing = [lostObject] { return lostObject->activeSelf(); };
  rebus::GameState* state = s.gameState;
  s.login->showLoading = [state] { state->SetStateLoading(); };
  s.connectionLost->loginUser = s.login;

  s.downloadBoxes->loginUser = s.login;
  s.downloadBoxes->boxContainer = s.list.boxContainer;
  s.downloadBoxes->gameState = s.gameState;
  // Box and rebus downloads share one connection-lost window, the same one whose state login reads
  // above.
  s.downloadBoxes->connectionLost = s.connectionLost;
  s.downloadLevels->loginUser = s.login;
  s.downloadLevels->downloadBoxes = s.downloadBoxes;
  s.downloadLevels->gameState = s.gameState;
  s.downloadLevels->saveToDisk = s.saveToDisk;
  s.downloadLevels->connectionLost = s.connectionLost;
  s.downloadLevels->boxContainer = s.list.boxContainer;
  s.saveToDisk->boxToLoad = s.boxToLoad;
  s.listPreviews->downloadBoxes = s.downloadBoxes;
  s.listPreviews->boxContainer = s.list.boxContainer;
  s.progress->boxToLoad = s.boxToLoad;
  s.progress->downloadBoxes = s.downloadBoxes;
  s.progress->boxContainer = s.list.boxContainer;
}

void WireBoxList(const std::shared_ptr<BoxSceneParts>& parts) {
  BoxSceneParts& s = *parts;
  BoxSpawner* spawner = s.spawner;
  spawner->downloadBoxes = s.downloadBoxes;
  spawner->boxContainer = s.list.boxContainer;
  spawner->boxToLoad = s.boxToLoad;
  spawner->playerDB = s.db;
  spawner->gameState = s.gameState;
  spawner->scrollableArea = s.list.scroll;
  spawner->container = s.list.container;
  spawner->boxHeight = kBoxHeight;
  spawner->contentTrim = -0.3f;
  spawner->topMargin = 0.15f;
  s.updateBoxes->boxContainer = s.list.boxContainer;
  s.updateBoxes->playerDB = s.db;
  s.updateBoxes->scrollableArea = s.list.scroll;
  s.updateBoxes->gameStateChanger = s.views;

  BoxToLoad* boxes = s.boxToLoad;
  boxes->boxContainer = s.list.boxContainer;
  boxes->downloadBoxes = s.downloadBoxes;
  boxes->downloadLevels = s.downloadLevels;
  boxes->saveToDisk = s.saveToDisk;
  boxes->unlockBox = s.unlockBox;
  boxes->gameStateChanger = s.views;
  boxes->gameState = s.gameState;
  boxes->playerDB = s.db;
  boxes->ads = &s.context->Ads();
  boxes->scrollableArea = s.list.scroll;
  boxes->levelsParent = s.boxView.levelsParent;
  boxes->rebusPositions = ThumbnailPlaces();
  // The hook owns a copy of the shared pointer, which keeps the parts alive for as long as
  // BoxToLoad holds it.
  boxes->openingAnimation = [parts](int index) { PlayBoxOpening(parts, index); };
  GameObject* levelView = s.levelView.view;
  LevelToLoad* view = s.levelToLoad;
  boxes->onLevelTapped = [levelView, view](Level& level) {
    // A second tap is ignored while an opening runs or once the level view is active. Activating
    // the view before loading makes this check hold from the first tap on.
    if (view->isBeingOpened || levelView->activeSelf()) return;
    levelView->SetActive(true);
    view->LoadAllLevels(level.levelNumber);
  };
  // Ends the guard set in PlayBoxOpening; without it the back button and rebus taps would stay
  // blocked.
  boxes->OnBoxLaidOut.Subscribe([view](int) { view->isBeingOpened = false; });

  GameStateChanger* views = s.views;
  views->allBoxes = s.list.allBoxes;
  views->openedBox = s.boxView.openedBox;
  views->openedLevel = levelView;
  views->masks = s.list.masks;
  views->backButton = s.backButton;
  views->settingsButton = s.top.settings;
  views->backToMenuButton = s.menuButton;
  views->inputBlocker = s.inputBlocker;
  views->boxToLoad = boxes;
  views->gameState = s.gameState;
  // The on-screen place is whatever position the box view has now, so it must not have been moved
  // aside before wiring. With x at 0, the off-screen place is x = -15.
  views->OnScreen = s.boxView.openedBox->transform().localPosition();
  views->OffScreen = views->OnScreen + Vec3{-15, 0, 0};
  BoxMarksRow* marks = s.levelView.marks;
  views->levelOpened = [levelView] { return levelView->activeSelf(); };
  // The level and its marks are closed while the view is still active, and the view is switched
  // off last. That also makes levelOpened report false and lets the next rebus tap through.
  views->closeLevel = [view, marks, levelView] {
    view->CloseLevel();
    marks->CloseMarks();
    levelView->SetActive(false);
  };
  GameObject* boxBackground = s.boxView.background;
  // Counterpart to PlayBoxOpening, which switches this background on.
  views->OnReturnToAllBoxes.Subscribe([boxBackground] { boxBackground->SetActive(false); });
  // Going back halfway through an opening would leave its remaining steps running over the list,
  // so the tap is dropped.
  Subscribe(s.backButton, [views, view] {
    if (!view->isBeingOpened) views->GoBack();
  });
  rebus::ModeSelector* selector = s.selector;
  Subscribe(s.menuButton, [selector] { selector->GoBackToMainMenu(); });

  rebus::BannerEnabler* banner = s.bannerEnabler;
  banner->lowBanner = s.lowBanner;
  spawner->OnSavesRetrieved.Subscribe([banner](rebus::NewModePlayerDatabase& store) {
    // No saves at all means the banner is not told anything; an empty list still reports, with
    // both flags false.
    if (!store.newModeSaves) return;
    bool any = false;
    // Saves count from 0 and box numbers from 1, so element 0 is asked for as box 1.
    for (size_t i = 0; i < store.newModeSaves->size(); ++i)
      any = any || store.CheckIfSavedBoxExists(static_cast<int>(i) + 1);
    // The emptiness test must stand before front(), which is undefined on an empty list.
    banner->OnSavedBoxesRetrieved(any, !store.newModeSaves->empty() && store.newModeSaves->front().opened);
  });
  boxes->OnBoxLaidOut.Subscribe([banner](int) { banner->OnBoxOpened(); });
}

void WireLevelView(const std::shared_ptr<BoxSceneParts>& parts) {
  BoxSceneParts& s = *parts;
  LevelToLoad* view = s.levelToLoad;
  SnapLevelInBox* snap = s.levelView.snapper;
  BoxMarksRow* marks = s.levelView.marks;
  SendAnswer* answer = s.sendAnswer;
  HintWindow4Card* hints = s.hint.hints;
  const ui::AnswerField& field = s.levelView.field;
  const rebus::ModeContext& context = *s.context;

  view->loadedBox = s.boxToLoad;
  view->gameStateChanger = s.views;
  view->unlockBox = s.unlockBox;
  view->tutorial = s.tutorial;
  view->playerDB = s.db;
  view->ads = &context.Ads();
  view->textInputArea = field.input;
  view->hintWindow = hints;
  view->scroll = s.levelView.scroll;
  view->levelSnap = snap;
  view->pageWidth = kPageWidth;
  view->content = s.levelView.content;
  // Prices are taken from the settings once, here, so a later change to the settings does not
  // reach the view by itself.
  view->hint1Price = context.settings.prices.PriceWord;
  view->hint2Price = context.settings.prices.PriceLetter;
  view->openingTransition = [parts](int chosen) { PlayRebusOpening(*parts, chosen); };
  view->snapToLevel = [snap](int index, float seconds) { snap->SnapToLevel(index, seconds); };
  view->showInputButtons = [answer](bool on) { answer->EnableInputFieldButtons(on); };
  view->showMarksRow = [marks](bool on) { marks->EnableContainer(on); };

  GameObject* back = s.backButton;
  GameObject* check = field.check;
  GameObject* hintButton = field.hint;
  engine::TextInput* input = field.input;
  snap->levelToLoad = view;
  // The back button is switched through its colliders, while check and hint go through the
  // widgets' own interactable state.
  snap->enableButtons = [back, check, hintButton](bool on) {
    SetTouchable(back, on);
    ui::SetInteractable(check, on);
    ui::SetInteractable(hintButton, on);
  };
  snap->enableAnswerField = [input](bool on) { input->interactable = on; };
  snap->moveMarksTo = [marks](int index) { marks->MoveToMark(index); };
  TutorialAI4Card* tutorial = s.tutorial;
  engine::TextMesh* title = s.levelView.title;
  // One handler serves both events below, so the title changes when a rebus is opened from the box
  // and again whenever a swipe heads for another page.
  auto showTitle = [view, title](int index) {
    title->text = fmt::format(fmt::runtime(t::kRebusNumber), index + 1, view->levelsNumber);
  };
  view->OnLevelOpenedFromLVLSelector.Subscribe(showTitle);
  snap->OnGoingToSnap.Subscribe(showTitle);
  // The view takes over the new index first, because the tutorial works on the same view and
  // should find it on the page just reached.
  snap->OnSnappedLevelChanged.Subscribe([view, tutorial](int index) {
    view->SetCurrentSwipedLevel(index);
    tutorial->TryToOpenHintTutorialOnSnap(index);
    tutorial->TryToOpenBuyCardTutorial(index);
  });
  marks->OnMarkClicked.Subscribe([view, snap, marks](int index) {
    // Clicking the mark of the current rebus, or any mark during an opening, does nothing.
    if (!view->isBeingOpened && index != marks->current()) snap->SnapToLevel(index, 0.5f);
  });
  s.levelView.hint3Display->levelToLoad = view;

  answer->inputField = input;
  answer->levelToLoad = view;
  answer->gameStateChanger = s.views;
  answer->tutorial = tutorial;
  answer->playerDB = s.db;
  answer->ads = &context.Ads();
  answer->almostGuessedGO = field.nearMiss;
  answer->inputBG = field.background;
  answer->levelCompleteParticles = s.levelView.particles;
  answer->hintButton = hintButton;
  answer->checkButton = check;
  // Hiding the marks row also closes the third hint; showing the row again does not bring the hint
  // back.
  answer->showMarksRow = [marks, hints](bool on) {
    marks->EnableContainer(on);
    if (!on) hints->CloseHint3();
  };
  // Names no start object for the coins, unlike the flight in WireLevelComplete, which starts from
  // the window.
  answer->coinFlight = {
      .counter = s.top.coins, .counterLabel = s.top.coins.amount, .animation = s.coinFlight};
  Subscribe(check, [answer] { answer->VerifyInput(); });
  // Closing the keyboard counts as submitting the answer, except when nothing was typed. The check
  // button has no such test and passes empty input on to VerifyInput.
  input->OnKeyboardClosed.Subscribe([answer, input] {
    if (!input->text().empty()) answer->VerifyInput();
  });
  Subscribe(hintButton, [hints] { hints->ShowHintWindow(); });
  rebus::BannerEnabler* banner = s.bannerEnabler;
  // The event's own arguments are ignored; the mark is found through currentLevelIndex, so the
  // view must still be on the solved rebus when this fires.
  answer->OnLevelGuessed.Subscribe([marks, view, banner](int, bool) {
    marks->SetSolved(view->currentLevelIndex, true);
    banner->OnLevelCompleted();
  });
  view->onMoveToNext = [banner] { banner->OnNextRebus(); };

  hints->levelToLoad = view;
  hints->sendAnswer = answer;
  hints->tutorial = tutorial;
  hints->playerDB = s.db;
  hints->hint3GO = s.levelView.hint3;
  rebus::ui::Dialog* notEnough = s.hint.notEnoughCoins.dialog;
  hints->showNotEnoughCoins = [notEnough] { notEnough->Open(); };
  hints->closeNotEnoughCoins = [notEnough] { notEnough->Close(); };
}

void WireLevelComplete(BoxSceneParts& s) {
  CompleteLevel* complete = s.completeLevel;
  complete->sendAnswer = s.sendAnswer;
  complete->levelToLoad = s.levelToLoad;
  complete->tutorial = s.tutorial;
  complete->playerDB = s.db;
  complete->ads = &s.context->Ads();
  complete->levelCompleteWindow = s.complete.holder;
  LevelCompleteWindow* window = s.complete.window;
  // The coins fly from the window's coin object to the counter in the top bar.
  complete->coinFlight = {.from = window->coinsGO,
                          .counter = s.top.coins,
                          .counterLabel = s.top.coins.amount,
                          .animation = s.coinFlight};
  // Window and CompleteLevel point at each other, so both must exist before this function runs.
  window->completeLevel = complete;
  window->levelToLoad = s.levelToLoad;
  window->gameStateChanger = s.views;
  LevelCompleteButton* buttons = s.complete.buttons;
  buttons->buttonBack = s.backButton;
  buttons->completeLevel = complete;
  buttons->levelToLoad = s.levelToLoad;
  buttons->ads = &s.context->Ads();
  buttons->rewardEvents = s.context->AdEvents();
}

void WireUnlockAndTutorial(BoxSceneParts& s) {
  UnlockBox* unlock = s.unlockBox;
  unlock->boxContainer = s.list.boxContainer;
  unlock->scrollableArea = s.list.scroll;
  unlock->gameStateChanger = s.views;
  unlock->playerDB = s.db;
  unlock->ads = &s.context->Ads();
  unlock->rewardEvents = s.context->AdEvents();
  LevelToLoad* view = s.levelToLoad;
  unlock->OnPopUpBoxUnlockedDisplayed.Subscribe([view] { view->UnblockScroll(); });

  TutorialAI4Card* tutorial = s.tutorial;
  tutorial->levelToLoad = view;
  tutorial->unlockBox = unlock;
  tutorial->playerDB = s.db;
  tutorial->hintButton = s.levelView.field.hint;
  // Computed once from the button's world position: a button at (2, -4, 0) puts the hand at (2.25,
  // -4.95, -10). It does not follow a button moved afterwards.
  tutorial->hintHandAt = s.levelView.field.hint->transform().position() + Vec3{0.25f, -0.95f, -10.f};
  // Games without the wheel stop here, so wiring that every game needs has to stand above this
  // line.
  if (!s.fortuneButton) return;
  rebus::NewModePlayerDatabase* db = s.db;
  const rebus::ModeContext* context = s.context;
  // The tutorial is closed before the wheel opens, so its overlay does not stay up over the wheel.
  // The context is held as a plain pointer and must outlive the button.
  Subscribe(s.fortuneButton, [db, tutorial, context] {
    if (db->GetFortuneTutorialOpened() == 1) tutorial->CloseFortuneTutorial();
    if (context->openFortuneWheel) context->openFortuneWheel();
  });
  GameObject* button = s.fortuneButton;
  GameObject* dark = tutorial->darkFullLVLBackground;
  // The overlay parts are copied so that the hook does not depend on the scene parts staying
  // alive.
  FortuneOverlayParts fortune = s.fortune;
  const Vec3 handAt = button->transform().position() + Vec3{0.3f, -0.95f, -15.f};
  tutorial->fortuneOverlay = [button, dark, fortune, handAt](bool on) {
    ShowObject(dark, on);
    ShowObject(fortune.text, on);
    ShowObject(fortune.hand, on);
    if (on) {
      fortune.hand->transform().SetPosition(handAt);
      // The button is made touchable when the overlay comes up; taking the overlay down does not
      // switch it off again.
      SetTouchable(button, true);
    }
    // The lift is relative, which keeps the order among the button's own sprites and texts: 5 and
    // 6 become 105 and 106, then 5 and 6 again. Calls must therefore alternate between on and off,
    // as two in a row would shift the button twice.
    constexpr int kLift = 100;
    for (auto* sprite : button->GetComponentsInChildren<engine::SpriteRenderer>(true))
      sprite->sortingOrder += on ? kLift : -kLift;
    for (auto* text : button->GetComponentsInChildren<engine::TextMesh>(true))
      text->sortingOrder += on ? kLift : -kLift;
  };
}

void WireBackKey(BoxSceneParts& s) {
  BoxModeBackKey* key = s.backKey;
  key->views = s.views;
  key->boxToLoad = s.boxToLoad;
  key->levelToLoad = s.levelToLoad;
  key->hintWindow = s.hint.hints;
  key->levelComplete = s.complete.window;
  key->levelCompleteButtons = s.complete.buttons;
  key->unlockBox = s.unlockBox;
  key->tutorial = s.tutorial;
  key->connectionLost = s.connectionLost;
  rebus::ModeSelector* selector = s.selector;
  key->toMainMenu = [selector] { selector->GoBackToMainMenu(); };
  // Sits on the scene root, so it lives exactly as long as the scene does.
  auto* quit = s.root->AddComponent<BoxModeQuit>();
  quit->db = s.db;
  quit->levelToLoad = s.levelToLoad;
}

}  // namespace

// Two helpers take the shared pointer because their animation hooks need the whole set of parts
// later. The others get a plain reference and must copy single pointers into their lambdas, never
// capture the reference itself. A second call would subscribe each handler again and add another
// quit component.
void WireBoxScene(const std::shared_ptr<BoxSceneParts>& parts) {
  BoxSceneParts& s = *parts;
  WireDownloads(s);
  WireBoxList(parts);
  WireLevelView(parts);
  WireLevelComplete(s);
  WireUnlockAndTutorial(s);
  WireBackKey(s);
}

}  // namespace PictavoNewModeUserPlaymode
