/*
 * Keeps the main menu's mode buttons in step with the connection, starts the menu music and offers
 * the daily pop-up. Start launches two coroutines that run side by side: PollNetwork repeats
 * SetModesActive without end, while ShowDailyPopUp waits, checks its conditions and plays its
 * animation once.
 */
#include "shell/start_ui.h"

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/text.h"
#include "shell/audio_m.h"
#include "shell/button_4card_mode_state_changer.h"
#include "shell/button_daily_mode.h"
#include "shell/shell_texts.h"

namespace rebus {

namespace {
constexpr float kPopUpDelay = 0.5f;
constexpr float kTextScaleTime = 0.6f;
}  // namespace

void StartUI::Start() {
  if (!playerInfo) playerInfo = engine::FindObject("PlayerInfo");
  // PollNetwork waits before its first check, so the buttons get their first state here.
  SetModesActive();
  StartTask(PollNetwork());
  if (engine::GameObject* audio = engine::FindObject("AudioM")) {
    if (auto* manager = audio->GetComponent<AudioM>()) manager->PlayMenuMusic();
  }
  StartDailyPopUpTask();
}

void StartUI::SetModesActive() {
  const bool online = platform::IsNetworkReachable();
  if (button4CardMode) button4CardMode->EnableMode(online);
  if (buttonDailyMode) buttonDailyMode->EnableMode(online);
}

engine::Task StartUI::PollNetwork() {
  for (;;) {
    co_await engine::WaitSeconds(pollInterval);
    platform::Log("getting network state");
    SetModesActive();
  }
}

void StartUI::StartDailyPopUpTask() {
  if (dailyPopUp && dailyPopUpText) StartTask(ShowDailyPopUp());
}

engine::Task StartUI::ShowDailyPopUp() {
  co_await engine::WaitSeconds(kPopUpDelay);
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (!prefs || prefs->GetInt(keys::kMenuBrainWasShown) != 0) co_return;
  if (!buttonDailyMode || !buttonDailyMode->modeEnabled()) co_return;
  dailyPopUp->SetActive(true);
  dailyPopUpText->text.clear();
  engine::Transform& t = dailyPopUpText->transform();
  // Taken before the scale is zeroed, as it is the target the text grows back to.
  const engine::Vec3 full = t.localScale();
  t.SetLocalScale({0, 0, full.z});
  engine::DoScale(t, full, kTextScaleTime);
  const std::string text = texts::kDailyPopUp;
  // Counted in characters, since Cyrillic letters take two bytes: 31 characters at 0.03 s give
  // 0.93 s, where the 58 bytes would give 1.74 s.
  const float seconds = typingDelay * static_cast<float>(platform::Utf8Length(text));
  engine::DoText(*dailyPopUpText, text, seconds);
  // Set only once the pop-up is shown, so an attempt that stopped at a check above does not use it
  // up.
  prefs->SetInt(keys::kMenuBrainWasShown, 1);
}

void StartUI::CloseDailyPopUp() {
  if (dailyPopUp) dailyPopUp->SetActive(false);
}

bool StartUI::DailyPopUpShown() const {
  return dailyPopUp && dailyPopUp->activeInHierarchy();
}

}  // namespace rebus
