/*
 * Opens and closes the windows around the map: lock window, rate request, settings with
 * information and reset, the daily rebus entry, and the bonus, video and loading overlays. Many of
 * them open by growing from zero scale and close by shrinking, with the final switch-off left to
 * the tween's completion callback. Opening and closing methods form pairs: what one disables, such
 * as scrolling, stage buttons or top buttons, the other has to enable again. The fades start from
 * and return to the colours saved in Awake.
 */
#include "regular_mode/map_controller.h"

#include <string>

#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "regular_mode/map_controller_detail.h"
#include "regular_mode/map_rules.h"
#include "regular_mode/open_pictavo_script.h"
#include "regular_mode/stage_displayer.h"
#include "services/ads_port.h"

namespace rebus {

using namespace map_detail;

// ---- Lock window ----

void MapController::onLockWin() {
  if (darkBackground) {
    darkBackground->gameObject().SetActive(true);
    // Starts fully transparent and fades up to the normal colour saved in Awake, not to the
    // sprite's current one, which an earlier fade may have changed.
    darkBackground->color = darkNormal_.WithAlpha(0);
    engine::DoColor(*darkBackground, darkNormal_, scalingSpeed);
  }
  if (lockWindow) {
    engine::GameObject& window = lockWindow->gameObject();
    window.SetActive(true);
    // Only x and y start at zero; z keeps its full size.
    window.transform().SetLocalScale({0, 0, 1});
    engine::DoScale(window.transform(), 1.f, scalingSpeed).SetTarget(&window);
  }
  Show(bannerPanel, false);
  // The boxes stay in place behind the window, so their buttons are switched off until
  // onBackLockWin has finished.
  for (engine::Button* button : stageBtns) {
    if (button) button->interactable = false;
  }
  DisableTopButtons();
  CallLink(Context().server.setUserOnMenu, false);
  if (lockWindow) {
    lockWindow->HideOrUnhideCheck();
    lockWindow->UpdateWording();
  }
}

void MapController::CloseBackLockPopUp() {
  onBackLockWin(false);
}

// The argument has no effect; whether an unlock is under way is read from unlockAnimating_.
void MapController::onBackLockWin(bool unlock) {
  (void)unlock;
  if (lockWindow) {
    engine::Weak<engine::GameObject> window(&lockWindow->gameObject());
    // The opening tween has the window as its target, so this stops it before the shrink starts;
    // otherwise both would drive the scale.
    engine::KillTweens(window.Get());
    engine::DoScale(window->transform(), 0.f, scalingSpeed).SetTarget(window.Get()).OnComplete([window] {
      if (window) window->SetActive(false);
    });
  }
  // Gives the map back to the player. It runs after the fade, or at once when there is no dark
  // background, so the controls return either way.
  auto finish = [this] {
    // Hidden with its colour back, so the next window that shows it (the hint window) is dimmed again.
    if (darkBackground) {
      darkBackground->gameObject().SetActive(false);
      darkBackground->color = darkNormal_;
    }
    // During an unlock animation the flag belongs to onUnlockNewstage, which lowers it at its own
    // end.
    if (!unlockAnimating_) SetBusy(false);
    if (_levelScroll) _levelScroll->SetEnabled(true);
    for (engine::Button* button : stageBtns) {
      if (button) button->interactable = true;
    }
    Show(bannerPanel, true);
    CallLink(Context().server.setUserOnMenu, true);
    EnableTopButtons();
    // The redraw is told about a running unlock, the same way onBack tells it.
    onCheckLockStage(unlockAnimating_);
  };
  if (darkBackground) {
    engine::DoColor(*darkBackground, darkNormal_.WithAlpha(0), scalingSpeed)
        .SetTarget(&gameObject())
        .OnComplete(finish);
  } else {
    finish();
  }
}

// ---- Rate request ----

void MapController::onRateWin() {
  Show(leftCornerMask, false);
  // The whole column is hidden here, not just its scrolling, so onRateUs has to activate the
  // object again.
  if (_levelScroll) _levelScroll->gameObject().SetActive(false);
  Show(backForHint, true);
  if (rateWindow) {
    rateWindow->SetActive(true);
    rateWindow->transform().SetLocalScale({0, 0, 1});
    engine::DoScale(rateWindow->transform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(rateWindow);
  }
}

void MapController::onRateUs(engine::Button* item) {
  // A null button is passed on as an empty name, so RatedValueFor decides that case too.
  onRateUs(item ? item->gameObject().name() : std::string());
}

void MapController::onRateUs(const std::string& itemName) {
  const auto value = RatedValueFor(itemName);
  if (value) Prefs().SetInt(kRated, *value);
  // An empty result does not compare equal to 2, so a name without a rating neither stores a value
  // nor opens the store page.
  if (value == 2) {
    Context().Ads().OpenLink(Context().gameStoreLink);
    Context().LogEvent("Rate Us pressed");
  }
  Prefs().Save();
  if (rateWindow) {
    // An answer can come while the window is still growing; the tween is stopped first so that it
    // cannot undo the reset scale. The window then closes without an animation.
    engine::KillTweens(rateWindow);
    rateWindow->transform().SetLocalScale({0, 0, 1});
    rateWindow->SetActive(false);
  }
  Show(backForHint, false);
  if (_levelScroll) _levelScroll->gameObject().SetActive(true);
  // Back on the map: the tap that asked for the rating left the busy flag set and the menu button hidden.
  Show(leftCornerMask, true);
  Show(buttonBackToMenu, true);
  SetBusy(false);
}

void MapController::onRateUs() {
  // Acts exactly like a tap on the button of that name.
  onRateUs(std::string("RateBtn"));
}

// ---- Settings panel ----

bool MapController::SettingsOpen() const {
  // The closing slide ends on settingsParkedY itself, so the exact comparison works. A panel still
  // sliding counts as open, and so does one that is switched off away from its parked height.
  return settingPanel && settingPanel->transform().localPosition().y != settingsParkedY;
}

void MapController::onSetting() {
  DisableTopButtons();
  // The marks are switched off under the panel; offSetting brings them back after its slide.
  if (stageDisplayer) stageDisplayer->EnableContainer(false);
  // The tutorial button appears once the key exists, whatever value it holds.
  if (tutorButton && Prefs().HasKey(keys::kTut)) tutorButton->SetActive(true);
  if (settingsBackground) {
    settingsBackground->gameObject().SetActive(true);
    settingsBackground->color = settingsNormal_.WithAlpha(0);
    engine::DoColor(*settingsBackground, settingsNormal_, panelAppearingSpeed);
  }
  if (settingPanel) {
    settingPanel->SetActive(true);
    engine::DoLocalMoveY(settingPanel->transform(), 0.f, panelAppearingSpeed).SetEase(engine::Ease::OutBack);
  }
}

void MapController::offSetting() {
  platform::Log("offSetting");
  if (!settingPanel) return;
  Show(topPanel, true);
  if (settingsBackground) {
    // The callback uses the plain sprite pointer only after this weak reference shows that its
    // object still exists.
    engine::Weak<engine::GameObject> back(&settingsBackground->gameObject());
    engine::SpriteRenderer* sprite = settingsBackground;
    const engine::Color normal = settingsNormal_;
    engine::DoColor(*settingsBackground, settingsBackground->color.WithAlpha(0), panelAppearingSpeed)
        .SetTarget(back.Get())
        .OnComplete([back, sprite, normal] {
          // Hidden with its colour back, for the tutorial that shows it next.
          if (!back) return;
          back->SetActive(false);
          sprite->color = normal;
        });
  }
  engine::Weak<engine::GameObject> panel(settingPanel);
  // The marks and top buttons come back when the slide ends, so taps cannot reach them while the
  // panel is still moving.
  engine::DoLocalMoveY(settingPanel->transform(), settingsParkedY, panelAppearingSpeed)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this, panel] {
        if (panel) panel->SetActive(false);
        if (stageDisplayer) stageDisplayer->EnableContainer(true);
        EnableTopButtons();
      });
}

void MapController::onSound() {
  const float before = Prefs().GetFloat(kVolume);
  // A stored volume other than 0 turns to 0, and 0 turns to 1, so the button is a plain on and off
  // switch.
  const float volume = before != 0.f ? 0.f : 1.f;
  // The engine's audio and the context's audio link are set separately and have to get the same
  // value.
  engine::Engine::Get().audio().SetVolume(volume);
  CallLink(Context().audio.setVolume, volume);
  if (SoundSprite) SoundSprite->sprite = before != 0.f ? kSoundOff : kSoundOn;
  Prefs().SetFloat(kVolume, volume);
  Prefs().Save();
}

void MapController::onInfo() {
  // The panel is hidden but not moved, so SettingsOpen still returns true; that is how onCloseInfo
  // knows to show it again.
  Show(settingPanel, false);
  if (engine::GameObject* info = engine::Instantiate("InfoWin", infoParent)) {
    // InfoWindow looks the window up by this name.
    info->SetName("InfoWin");
    info->transform().SetLocalPosition({0, 0, -8.47f});
    engine::Weak<MapController> self(this);
    if (engine::GameObject* back = info->Find("BackInfoBTN")) {
      if (auto* button = back->GetComponent<engine::Button>()) {
        // The window is a separate object, so its handlers reach the map through a weak reference.
        button->onClick.Subscribe([self] {
          if (MapController* map = self.Get()) map->onCloseInfo();
        });
      }
    }
    for (int game = 0; game < 2; ++game) {
      // Object names count from 1 and links from 0: game 0 belongs to "OtherGame1BTN".
      engine::GameObject* link = info->Find("OtherGame" + std::to_string(game + 1) + "BTN");
      auto* button = link ? link->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      button->onClick.Subscribe([self, game] {
        if (MapController* map = self.Get()) map->onOtherGame(game);
      });
    }
  }
}

engine::GameObject* MapController::InfoWindow() const {
  engine::GameObject* info = infoParent ? infoParent->Find("InfoWin") : nullptr;
  // A window that has been closed can still be found until its destruction is carried out; it
  // already counts as gone.
  return info && !info->destroyPending() ? info : nullptr;
}

void MapController::onCloseInfo() {
  // Back to the panel it was opened from; a panel parked above the screen stays hidden.
  if (SettingsOpen()) Show(settingPanel, true);
  if (engine::GameObject* info = InfoWindow()) engine::Destroy(info);
}

bool MapController::ResetDialogOpen() const {
  return resetWindow && resetWindow->activeInHierarchy();
}

void MapController::onOtherGame(int game) {
  // otherGameLinks has two entries, so the index is checked before it is used; a game without a
  // link does nothing.
  if (game < 0 || game > 1 || otherGameLinks[game].empty()) return;
  Context().Ads().OpenLink(otherGameLinks[game]);
  if (game == 0) CallLink(Context().server.sendClickToServer);
}

void MapController::onReset() {
  Show(resetWindow, true);
  Show(settingPanel, false);
}

void MapController::onConfirmReset() {
  // Keeps the coins, flushes, and loads scene 0.
  NewModePlayerDatabase(Prefs()).ClearAllPlayerData();
}

void MapController::onCancelReset() {
  Show(resetWindow, false);
  Show(settingPanel, true);
}

void MapController::onTutorial() {
  CallLink(links.openFirstTutorial);
  Show(settingPanel, false);
}

void MapController::onInfoPensil() {
  Show(backForHint, true);
  if (infoPensil) {
    infoPensil->SetActive(true);
    infoPensil->transform().SetLocalScale({0, 0, 1});
    engine::DoScale(infoPensil->transform(), 1.f, 0.3f);
  }
  // Scrolling stays off until offInfoPensil; the column itself remains visible, unlike in
  // onRateWin.
  if (_levelScroll) _levelScroll->SetEnabled(false);
}

void MapController::offInfoPensil() {
  Show(backForHint, false);
  if (infoPensil) {
    engine::Weak<engine::GameObject> panel(infoPensil);
    // The panel is switched off only after it has shrunk, otherwise the animation would not be
    // seen.
    engine::DoScale(infoPensil->transform(), 0.f, 0.3f).OnComplete([panel] {
      if (panel) panel->SetActive(false);
    });
  }
  if (_levelScroll) _levelScroll->SetEnabled(true);
}

void MapController::onCenter() {
  if (settingsBackground) settingsBackground->gameObject().SetActive(false);
}

// ---- Daily rebus entry ----

void MapController::LoadRebusOnly() {
  NewModePlayerDatabase db(Prefs());
  // When today's rebus is solved, the calendar opens and the request stays set. Otherwise the
  // request is cleared before the rebus opens, so that it is used once and the next entry goes to
  // the regular mode.
  if (db.GetShouldOpenDailyRebus()) {
    if (AskLink(links.isDailySolvedToday)) {
      ShowCalendar();
    } else {
      db.SetSHOULDNTOpenDailyRebus();
      ShowDaily();
    }
    return;
  }
  platform::Log("opening regular mode");
}

void MapController::ShowDaily() {
  CallLink(links.showDailyMain);
  Show(buttonBackToMenu, false);
}

void MapController::ShowCalendar() {
  CallLink(links.showDailyCalendar);
  Show(buttonBackToMenu, true);
}

void MapController::ShowDailyByCalendar() {
  ShowDaily();
}

// ---- Small windows ----

void MapController::offBonusWin() {
  // The hint backdrop and the daily refresh are dealt with only inside a rebus strip; on the map
  // just the bonus objects change.
  if (RebInGame) {
    Show(backForHint, false);
    CallLink(Context().server.refreshDailyAvailability);
  }
  Show(engine::FindObject("BackForBonus", true), false);
  if (engine::GameObject* win = engine::FindObject("BonusCoinWin", true)) {
    // The coin texts are refreshed after the window has shrunk, or at once when there is no
    // window, so the new balance shows in both cases.
    engine::DoScale(win->transform(), 0.f, 0.1f).OnComplete([this] { onCoinUpdate(); });
  } else {
    onCoinUpdate();
  }
}

void MapController::VideoNonComp() {
  if (links.hintWindow) {
    // The hint window is shrunk to nothing but stays active; offVideoNonCompWin only has to scale
    // it up again.
    if (engine::GameObject* hint = links.hintWindow()) engine::DoScale(hint->transform(), 0.f, 0.1f);
  }
  Show(engine::FindObject("BackForBonus", true), true);
  if (engine::GameObject* win = engine::FindObject("NonCompVideoWin", true)) {
    win->SetActive(true);
    engine::DoScale(win->transform(), 1.f, 0.3f);
  }
}

void MapController::offVideoNonCompWin() {
  if (links.hintWindow) {
    if (engine::GameObject* hint = links.hintWindow()) engine::DoScale(hint->transform(), 1.f, 0.3f);
  }
  Show(engine::FindObject("BackForBonus", true), false);
  // The window is scaled away without being switched off, so the next VideoNonComp grows it from
  // zero.
  if (engine::GameObject* win = engine::FindObject("NonCompVideoWin", true))
    engine::DoScale(win->transform(), 0.f, 0.1f);
}

void MapController::onLoadingAnim() {
  engine::GameObject* load = engine::FindObject("LoadTime", true);
  engine::GameObject* back = engine::FindObject("BackForLoad", true);
  Show(load, true);
  Show(back, true);
  // The overlay objects may be destroyed during the wait, so the callback checks them again.
  engine::Weak<engine::GameObject> weakLoad(load), weakBack(back);
  engine::Sequence s = engine::NewSequence();
  s.SetTarget(&gameObject());
  // The overlay goes away by itself after 4 seconds, even if offLoadingAnim is not called; calling
  // that earlier hides it sooner.
  s.AppendInterval(4.f);
  s.AppendCallback([weakLoad, weakBack] {
    if (weakLoad) weakLoad->SetActive(false);
    if (weakBack) weakBack->SetActive(false);
  });
}

void MapController::offLoadingAnim() {
  Show(engine::FindObject("LoadTime", true), false);
  Show(engine::FindObject("BackForLoad", true), false);
}

bool MapController::CheckIfCanShowBanner() const {
  // The field starts at 0 and keeps the last opened stage after the player returns to the map, so
  // 3 gives true there as well.
  return openedStage_ >= 3;
}

void MapController::onAdsFullScreen() {
  // Without a ready interstitial the call does nothing and play goes on.
  if (Context().Ads().IsInterstitialReady()) Context().Ads().ShowInterstitial("BetweenRebus");
}

}  // namespace rebus
