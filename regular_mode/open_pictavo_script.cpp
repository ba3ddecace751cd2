/*
 * Counts rewarded videos for the locked stage box whose window is open and opens the next stage on
 * the fourth. While enabled it listens to the ad event, and a reward goes to
 * AddCounterToChoosedStage, which works on the StageDictionary entry named after stage. The check
 * marks and CountOfOpenBox use that same count, so stage has to be set before the window is
 * refreshed or a video is rewarded.
 */
#include "regular_mode/open_pictavo_script.h"

#include <cstdlib>

#include "core/prefs_keys.h"
#include "core/saturating.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/map_rules.h"
#include "services/ad_reward_events.h"
#include "services/ads_port.h"

namespace rebus {

void OpenPictavoScript::Awake() {
  if (!mapController) return;
  const auto& stages = mapController->Stages;
  // The first and last entries are left out: with 5 stages, indexes 1 to 3 are registered.
  for (size_t i = 1; i + 1 < stages.size(); ++i) {
    if (stages[i]) StageDictionary[stages[i]->gameObject().name()] = 0;
  }
}

void OpenPictavoScript::OnEnable() {
  // rewardEvent_ doubles as the subscribed flag, so enabling twice does not count one video twice.
  if (!mapController || rewardEvent_ || !mapController->Context().AdEvents()) return;
  rewardEvent_ = &mapController->Context().AdEvents()->OnWatchedAdToUnlockBox;
  rewardSub_ = rewardEvent_->Subscribe([this] { AddCounterToChoosedStage(); });
}

void OpenPictavoScript::OnDisable() {
  if (rewardEvent_ && rewardSub_) rewardEvent_->Unsubscribe(rewardSub_);
  rewardEvent_ = nullptr;
  rewardSub_ = 0;
}

int OpenPictavoScript::CountOfOpenBox() const {
  if (!stage) return 0;
  auto it = StageDictionary.find(stage->name());
  return it == StageDictionary.end() ? 0 : it->second;
}

void OpenPictavoScript::HideOrUnhideCheck() {
  const int count = CountOfOpenBox();
  for (size_t i = 0; i < checkImages.size(); ++i) {
    if (checkImages[i]) checkImages[i]->SetActive(static_cast<int>(i) < count);
  }
}

void OpenPictavoScript::UpdateWording() {
  if (!stage) return;
  const std::string& name = stage->name();
  // Finds the number at the end of the name: "Stage12" gives digits 5 and tapped 12. In an
  // all-digit name npos + 1 wraps to 0 and the whole name is read; without trailing digits tapped
  // is 0.
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  const int tapped = digits < name.size() ? std::atoi(name.c_str() + digits) : 0;
  const LockWindowWording wording =
      LockWindowTextFor(tapped, engine::Engine::Get().prefs()->GetInt(keys::kLastStage));
  if (title) title->text = wording.title;
  if (text) text->text = wording.text;
}

void OpenPictavoScript::ShowAdsForUnlocking() {
  if (mapController && mapController->Context().Ads().IsRewardedVideoAvailable()) {
    mapController->Context().Ads().ShowRewardedVideo("DoubleWin");
  } else {
    NoADS();
  }
}

void OpenPictavoScript::SetButtonsInteractable(bool on) {
  for (engine::GameObject* object : {buttonWatch, buttonBack}) {
    if (!object) continue;
    if (auto* button = object->GetComponent<engine::Button>()) button->interactable = on;
  }
}

void OpenPictavoScript::NoADS() {
  if (!NoADSObject) return;
  NoADSObject->SetActive(true);
  NoADSObject->transform().SetLocalScale({0, 0, 1});
  engine::DoScale(NoADSObject->transform(), 1.f, 0.5f);
  SetButtonsInteractable(false);
}

void OpenPictavoScript::HideNoADS() {
  SetButtonsInteractable(true);
  if (!NoADSObject) return;
  engine::Weak<engine::GameObject> panel(NoADSObject);
  engine::DoScale(NoADSObject->transform(), 0.f, 0.4f).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void OpenPictavoScript::HidePop() {
  if (mapController) mapController->CloseBackLockPopUp();
}

void OpenPictavoScript::AddCounterToChoosedStage() {
  if (!stage) return;
  addedPrize = true;
  int& count = StageDictionary[stage->name()];
  // The first three rewards raise the count from 0 to 3 and light marks 0 to 2. The fourth finds
  // 3, lights mark 3, opens the stage and restarts the count at 0.
  if (count < 3) {
    ++count;
    if (count - 1 < static_cast<int>(checkImages.size()) && checkImages[count - 1]) {
      checkImages[count - 1]->SetActive(true);
    }
  } else {
    engine::PlayerPrefs& prefs = *engine::Engine::Get().prefs();
    // The last mark fills as the window closes on the stage it opened.
    if (count < static_cast<int>(checkImages.size()) && checkImages[count])
      checkImages[count]->SetActive(true);
    if (mapController) mapController->CloseBackLockPopUp();
    // Stored before onUnlockNewstage is called, so that code reading LastStage from there on gets
    // the new value.
    prefs.SetInt(keys::kLastStage, AddSaturating(prefs.GetInt(keys::kLastStage), 1));
    prefs.Save();
    if (mapController) mapController->onUnlockNewstage();
    count = 0;
  }
  platform::Logf("{}", count);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  s.AppendInterval(0.5f);
  s.AppendCallback([this] { SetPrizeToFalse(); });
}

}  // namespace rebus
