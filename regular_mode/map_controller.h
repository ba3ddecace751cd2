#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "regular_mode/map_links.h"
#include "regular_mode/map_stage_box.h"
#include "shell/mode_context.h"
#include "shell/ui/style.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace rebus {

class OpenPictavoScript;
class StageDisplayer;
class TopButtonsController;
namespace Animations {
class CoinsAwardAnimation;
}

// The stage map of the regular mode (the object "Controller"): the column of stage boxes with their locks
// and badges, opening a stage, going back, the unlock animation, the coin texts, the lock window, the rate
// request and the settings panel.
class MapController : public engine::Component {
 public:
  // Settings and references assigned by the scene.
  std::vector<engine::Transform*> Stages;  // index 0 is not a stage
  std::vector<engine::Button*> stageBtns;  // object names are the stage numbers
  StageColumn stageColumn;                 // the column's layout (rows of boxes under an optional top row)
  int MaxStages = 0;
  StageDisplayer* stageDisplayer = nullptr;
  OpenPictavoScript* lockWindow = nullptr;
  engine::GameObject* menuBG = nullptr;
  engine::GameObject* GameBG = nullptr;
  engine::GameObject* maskObject = nullptr;
  engine::SpriteRenderer* topBG = nullptr;
  // The bar's colour while a rebus shows: the same cream, so every screen's header reads alike.
  engine::Color topBGTransparentColor = ui::colors::kCream;
  engine::SpriteRenderer* settingsBackground = nullptr;
  engine::SpriteRenderer* darkBackground = nullptr;
  engine::GameObject* ADSBanner = nullptr;
  engine::GameObject* bannerPanel = nullptr;
  engine::GameObject* topPanel = nullptr;
  engine::GameObject* boxComingSoon = nullptr;
  engine::SpriteRenderer* SoundSprite = nullptr;
  engine::TextMesh* TopCoinTxt = nullptr;
  engine::TextMesh* coinPanelText = nullptr;  // "CoinTxt" of "CoinPanel"
  engine::GameObject* coinPanel = nullptr;    // "CoinPanel": where paid coins fly
  Animations::CoinsAwardAnimation* coinFlight = nullptr;
  engine::GameObject* buttonBackToMenu = nullptr;
  engine::GameObject* backButton = nullptr;  // "BackBTN" in "TopLeft"
  engine::GameObject* leftCornerMask = nullptr;
  engine::ScrollRect* _levelScroll = nullptr;
  engine::GameObject* stagesRoot = nullptr;       // "Stages": holds the stage view
  engine::GameObject* settingPanel = nullptr;     // "Setting" in "Center_1"
  engine::GameObject* tutorButton = nullptr;      // "TutorBtn"
  engine::GameObject* resetWindow = nullptr;      // "ResetWin"
  engine::GameObject* infoParent = nullptr;       // "Obj1"
  std::string otherGameLinks[2];                  // store pages of the other games
  engine::GameObject* infoPensil = nullptr;       // "InfoPensil"
  engine::GameObject* backForHint = nullptr;      // "BackForHint"
  engine::GameObject* rateWindow = nullptr;       // "RateWindow"
  engine::Color badgeColor = ui::colors::kPanel;  // "BackPass" of an unfinished stage
  float scalingSpeed = 0.3f;
  float panelAppearingSpeed = 0.6f;
  float settingsParkedY = 6.5f;
  // The outside services (the empty context when unset).
  const ModeContext* context = nullptr;
  // The top bar's buttons.
  TopButtonsController* topButtons = nullptr;
  // Links to the other parts of the scene.
  MapLinks links;

  // The player is on the map (not inside a stage).
  bool userInOriginalModeMenu = false;
  // A rebus strip is open inside a stage.
  static bool RebInGame;
  // Raised with true when a rebus strip opens and with false when it closes.
  engine::Event<bool> OnLevelOpened;

  // A stage button was tapped.
  void onButtonStage(engine::Button* item);
  // Taps the button of stage n.
  void onButtonStage(int n);
  // The opening animation of a stage.
  void onLoadSt();
  // Raises OnLevelOpened(true).
  void LevelLoaded();
  // The back button: onBack(false).
  void OnBackBtn();
  // Back one level: rebus strip → grid → map.
  void onBack(bool Unlock);
  // Returns the column and redraws the map.
  void onSetScrollBack(bool Unlock);
  // The unlock animation of the newest stage.
  void onUnlockNewstage();
  // Draws locks and badges.
  void onCheckLockStage(bool Unlock);
  void onSetLocked(bool Unlock);
  void onSetPassedLevels();
  void onSetNUmStages();
  // Scrolls the column.
  void MoveToStageBeingOpened(int targetStage);
  void MoveToLastStage();
  // Shows "money" on the coin texts.
  void onCoinUpdate();
  void onCoinPanel() {}
  void offCoinPanel();
  // Rewarded video for coins ("MonetReward"); the reward handler adds 25 coins.
  void onShowVideo();
  void ReceiveFreeCoinsReward();
  // The lock window.
  void onLockWin();
  void CloseBackLockPopUp();
  void onBackLockWin(bool unlock);
  // The rate request.
  void onRateWin();
  void onRateUs(engine::Button* item);
  void onRateUs(const std::string& itemName);
  void onRateUs();
  // The settings panel.
  void onSetting();
  void offSetting();
  void onSound();
  void onInfo();
  void onCloseInfo();
  // The information window while it is open ("InfoWin" in "Obj1"), or nullptr.
  engine::GameObject* InfoWindow() const;
  // The reset confirmation is showing.
  bool ResetDialogOpen() const;
  void onReset();
  void onConfirmReset();
  void onCancelReset();
  void onTutorial();
  void onInfoPensil();
  void offInfoPensil();
  void onCenter();
  // The information window's links to the maker's other games (0 or 1); the first also counts the click on
  // the game server.
  void onOtherGame(int game);
  // Daily rebus entry.
  void LoadRebusOnly();
  void ShowDaily();
  void ShowCalendar();
  void ShowDailyByCalendar();
  // Small windows.
  void offBonusWin();
  void VideoNonComp();
  void offVideoNonCompWin();
  void onLoadingAnim();
  void offLoadingAnim();
  // The open stage is 3 or higher.
  bool CheckIfCanShowBanner() const;
  // Interstitial "BetweenRebus" when ready.
  void onAdsFullScreen();

  // The top buttons (TopButtonsController): disabled, enabled as the map or a stage shows them, all.
  void DisableTopButtons();
  void EnableTopButtons();
  void EnableAllTopButtons();
  // The mode context, or the empty one.
  const ModeContext& Context() const { return context ? *context : EmptyModeContext(); }
  // The settings panel is away from its parked height.
  bool SettingsOpen() const;
  // Makes room for a block at the top of the stage column (the weekly rebus's "Stages_0") `height` high
  // and returns the local y in the column's "Content" to centre it on.
  float ReserveTopRow(float height);
  // The stage whose box the stage view was opened for (0 on the map).
  int openedStage() const { return openedStage_; }
  // The box object of stage n, or nullptr.
  engine::GameObject* StageBox(int n) const;
  // Stage n's box shows as open.
  bool IsStageOpen(int n) const;

  void OnApplicationPause(bool paused) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpenStageBox(int n);
  void LockStageBox(int n, int picture);
  void SetBusy(bool busy);
  bool Busy() const;
  int Money() const;
  engine::Task LoadStageLater();

  engine::Color topBGNormal_;
  engine::Color darkNormal_;
  engine::Color settingsNormal_;
  bool unlockAnimating_ = false;
  engine::Vec3 openedBoxHome_;
  std::vector<float> boxHomeX_;  // each box's x in the column, taken when a stage opens
  int openedStage_ = 0;
  std::uint64_t freeCoinsSub_ = 0;
  engine::Event<>* freeCoinsEvent_ = nullptr;
};

}  // namespace rebus
