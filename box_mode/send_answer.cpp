/*
 * Turns a submitted answer into its consequences. VerifyInput first rejects calls it cannot serve,
 * then splits into a correct and a wrong branch. A first solve is saved and paid at once, then
 * handed to the Solved task, which animates the page's marks and afterwards raises OnLevelGuessed;
 * a repeated solve raises that event directly and pays nothing. The solving_ flag spans the whole
 * animation, so further checks are ignored until it ends or the component is disabled. A wrong
 * answer leads to the hint tutorial or to the near-miss label, not to both.
 */
#include "box_mode/send_answer.h"

#include "box_mode/box_rules.h"
#include "box_mode/box_scene_calls.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/level_to_load.h"
#include "box_mode/tutorial_ai_4card.h"
#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"
#include "core/new_mode_player_database.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ads_port.h"
#include "shell/audio_m.h"

namespace PictavoNewModeUserPlaymode {
namespace {

constexpr int kSolvePrize = 10;
constexpr char kAdsWatched[] = "adsWatched";
const engine::Color kTextColor = engine::Color::FromBytes(99, 48, 2);
const engine::Color kWrongColor{1, 0, 0, 1};

}  // namespace

rebus::NewModePlayerDatabase* SendAnswer::Database() {
  // The search runs only while playerDB is unset, so a database assigned from outside is kept and
  // a found one is reused.
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void SendAnswer::OnDisable() {
  solving_ = false;  // a solve stopped half-way is in the store already (written with its prize)
}

void SendAnswer::VerifyInput() {
  rebus::NewModePlayerDatabase* db = Database();
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  LevelSO* rebus = levelToLoad ? levelToLoad->currentLevel : nullptr;
  // With solving_ set, a second press during the 0.7 s solve sequence does nothing: no second
  // prize and no counted mistake.
  if (!db || !box || !rebus || solving_) return;
  if (levelToLoad->rightAnswer.empty()) {
    platform::Log("no answer for this rebus");
    return;
  }
  const std::string typed = inputField ? inputField->text() : std::string();
  const int place = levelToLoad->currentLevelIndex;
  if (rebus::IsBoxAnswerCorrect(typed, levelToLoad->rightAnswer)) {
    if (gameStateChanger) gameStateChanger->EnableBlockingItem(true);
    if (showMarksRow) showMarksRow(false);
    levelToLoad->isBeingOpened = true;
    // Must be read before SaveCurrentBox below stores this solve; otherwise a first solve would
    // look like a repeat and earn nothing.
    const bool before = db->CheckIfLevelCompletedBefore(box->boxNumber, place);
    db->SetSODataFromPreferences(*box);
    rebus->isCompleted = true;
    // Runs for repeated solves too, so replaying a finished rebus still moves the ad counter.
    AdCounter();
    if (auto* audio = BoxAudio()) audio->onPlayLevelComplete();
    if (before) {
      OnLevelGuessed.Invoke(box->boxNumber, false);
      return;
    }
    // The solve is stored with its prize, so the prize is paid once even if the sequence never ends.
    db->SaveCurrentBox(*box);
    // Works on a copy, so the fallback start point, this page's clip, does not stick in coinFlight
    // and get reused for a later page.
    rebus::CoinFlightTarget flight = coinFlight;
    if (!flight.from && place < static_cast<int>(levelToLoad->loadedLevels.size()))
      flight.from = levelToLoad->loadedLevels[static_cast<size_t>(place)]->skrepka;
    rebus::GrantCoinsWithFlight(kSolvePrize, flight);
    solving_ = true;
    StartTask(Solved(box->boxNumber, place));
    return;
  }
  platform::Log("incorrect answer");
  auto* audio = BoxAudio();
  if (audio) audio->onPlayWrong();
  // Counted before the tutorial test below, so the third wrong answer already brings mistakesDone
  // to 3 and meets the limit.
  ++rebus->mistakesDone;
  if (inputBG) {
    auto* label = inputField ? inputField->label : nullptr;
    if (label) label->color = kWrongColor;
    if (audio) audio->onPlayWrong();
    // The tween may outlive the background object, so the callback reaches it through a weak
    // reference and skips the final straightening when it is gone.
    engine::Weak<engine::GameObject> background(inputBG);
    engine::DoPunchRotation(inputBG->transform(), {0, 0, 7}, 0.8f, 20, 2).OnComplete([background, label] {
      if (label) label->color = kTextColor;
      if (engine::GameObject* bg = background.Get()) engine::DoLocalRotate(bg->transform(), {0, 0, 0}, 0.01f);
    });
  }
  // The tutorial takes precedence: the return skips the near-miss test for this answer. Once the
  // stored hint tutorial state is non-zero, this branch is closed and wrong answers go on to that
  // test.
  if (!db->GetHintTutorialOpened() && rebus->mistakesDone >= 3) {
    StartTask(HintTutorialSoon());
    return;
  }
  const std::string normalized = rebus::NormalizeBoxAnswer(typed);
  // The near-miss test compares with the first accepted answer alone, while the correctness test
  // above receives the whole list.
  const std::string& answer = levelToLoad->rightAnswer.front();
  if (normalized.empty() || answer.empty()) return;
  const bool nearMiss = rebus::CheckAlmostCorrectAnswer().CheckIfAnswerIsAlmostCorrect(answer, normalized);
  platform::Log("selected answer: " + answer);
  platform::Log("corrected input: " + normalized);
  platform::Logf("only one symbol differs: {0}", nearMiss);
  if (nearMiss) StartTask(AlmostGuessed());
}

engine::Task SendAnswer::HintTutorialSoon() {
  co_await engine::WaitSeconds(0.1f);
  if (tutorial) tutorial->OpenHintTutorial();
}

engine::Task SendAnswer::Solved(int boxNumber, int place) {
  // A place outside loadedLevels gives a null page. The drop and the particles are then skipped,
  // but the waits still run and the solve is still reported.
  OpenedLevel* page = place >= 0 && place < static_cast<int>(levelToLoad->loadedLevels.size())
                          ? levelToLoad->loadedLevels[static_cast<size_t>(place)]
                          : nullptr;
  if (page) {
    for (auto [mark, rest] :
         {std::pair{page->skrepka, page->skrepkaTargetPos}, std::pair{page->paper, page->paperTargetPos}}) {
      if (!mark) continue;
      mark->SetActive(true);
      // Each mark keeps its x and z and starts from world height 10, then falls to its stored
      // local rest position. A page may lack either mark.
      engine::Vec3 at = mark->transform().position();
      mark->transform().SetPosition({at.x, 10, at.z});
      engine::DoLocalMove(mark->transform(), rest, 0.6f).SetEase(engine::Ease::OutBack);
    }
  }
  // Equals the drop time, so the clip's position read next is where it came to rest, and the
  // particles appear there.
  co_await engine::WaitSeconds(0.6f);
  if (levelCompleteParticles && page && page->skrepka) {
    const engine::Vec3 clip = page->skrepka->transform().position();
    levelCompleteParticles->transform().SetPosition({clip.x, 2.4f, clip.z});
    levelCompleteParticles->SetActive(true);
  }
  co_await engine::WaitSeconds(0.1f);
  // Cleared before the event, so a listener that leads to a new check is not turned away by the
  // guard in VerifyInput.
  solving_ = false;
  OnLevelGuessed.Invoke(boxNumber, true);
}

void SendAnswer::AdCounter() {
  BoxSO* box = levelToLoad ? levelToLoad->OpenBox() : nullptr;
  if (!box) return;
  engine::PlayerPrefs& prefs = BoxPrefs();
  if (!prefs.HasKey(kAdsWatched)) prefs.SetInt(kAdsWatched, 0);
  // Without an ads port this is false, so the counting rule is told that no interstitial is ready.
  const bool ready = ads && ads->IsInterstitialReady();
  const AdCount count =
      CountSolveForAds(box->boxNumber, platform::IsNetworkReachable(), prefs.GetInt(kAdsWatched), ready);
  if (count.showInterstitial) {
    ads->ShowInterstitial();
    ads->LoadInterstitial();
  }
  // The counter returned by CountSolveForAds is stored whether or not an ad was shown.
  prefs.SetInt(kAdsWatched, count.adsWatched);
}

void SendAnswer::EnableInputFieldButtons(bool enable) {
  ShowObject(hintButton, enable);
  ShowObject(checkButton, enable);
}

engine::Task SendAnswer::AlmostGuessed() {
  if (!almostGuessedGO) co_return;
  almostGuessedGO->SetActive(true);
  almostGuessedGO->transform().SetLocalScale({0, 0, 0});
  engine::DoScale(almostGuessedGO->transform(), 1.f, 0.3f);
  // The wait includes the 0.3 s growth, so the label stands at full size for about 0.7 s.
  co_await engine::WaitSeconds(1.f);
  almostGuessedGO->SetActive(false);
  almostGuessedGO->transform().SetLocalScale({0, 0, 0});
}

}  // namespace PictavoNewModeUserPlaymode
