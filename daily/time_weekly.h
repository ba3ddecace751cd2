#pragma once

#include <functional>
#include <memory>
#include <string>

#include "daily/weekly_countdown.h"
#include "daily/weekly_names.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace platform {
class Package;
}

namespace rebus {

// What the weekly rebus asks of the regular-mode scene it is played in; unset links do nothing.
struct WeeklyLinks {
  std::function<void(bool unlock)> onBack;    // the map controller's "onBack"
  std::function<void()> onCoinPanel;          // "onCoinPanel"
  std::function<void()> offCoinPanel;         // "offCoinPanel"
  std::function<void()> onCoinUpdate;         // "onCoinUpdate"
  std::function<void()> levelCompleteWeekly;  // the level manager's weekly completion (result window)
};

// The weekly rebus, played over the stage map: the map's weekly block with its countdown, the week's
// content package (from the device, or downloaded and kept), the masked picture, the pencils that unlock
// the answer field and the answer check. It finds its scene objects by the names the game gives them
// ("Stages_0", "Center", "WeeklyRebusGame", "Border", "Maskss", "TextInputWeek", "TextBoxStart",
// "InputText", "InputBG", "BuyPenWin", "TopRight", "TopLeft", "CloudAnim", "NewRebTxt", "Drow", "W_reb",
// "CongTxt"); a missing one is skipped.
class TimeWeekly : public engine::Component {
 public:
  // The week number in use, taken from "WR" on activation.
  int Week = 0;
  // Address and device file name of the week's package.
  std::string webPath;
  std::string localPath;
  // The loaded package, or none.
  std::unique_ptr<platform::Package> contentPackage;
  // The answer read from the package (upper case).
  std::string WAnswer;
  // Shows the weekly picture.
  engine::SpriteRenderer* Weekly = nullptr;
  // The countdown text on the map's weekly block.
  engine::TextMesh* TimeTxt = nullptr;
  // The countdown.
  int hour = 0;
  int minute = 0;
  int sec = 0;
  // A download has finished; handled at the next frame.
  bool go = false;
  // Toggled by the wrong-answer colour flash.
  bool Wrong = false;
  // Settings: the storage base address, the package extension, the price of one pencil, the download's
  // time-out in seconds.
  std::string storageUrl;
  std::string packageExtension = ".pkg";
  int PricePecil = 50;
  double downloadTimeout = 30;
  // The regular-mode scene's side.
  WeeklyLinks links;

  // The live component, from the moment it starts.
  static TimeWeekly* instance;
  // The weekly rebus has been activated in this run.
  static bool WeeklyActive;
  // Pencils that unlock the answer field.
  static constexpr int kPencilsToUnlock = 4;
  // Name of the sprite asset that holds the weekly picture.
  static constexpr char kPictureSprite[] = "WeeklyRebusPicture";

  // Activation (the weekly block's animation event): the week number, the countdown, the active block.
  void onWeeklyActivated();
  // The weekly block was tapped: plays its opening animation, which activates.
  void onWeeklyActive();
  // Computes the package address and file name from Week.
  void onGetLinks();
  // Opens the weekly rebus: from the loaded package, the device file, or a download.
  void LocalLoad();
  // Downloads the package at webPath.
  void GetAsset();
  // Unloads and forgets the package.
  void UnloadAsset();
  // The check button.
  void onCheckAnswerWekly();
  // The pencil purchase window: open, buy, cancel, close.
  void onBuyPensilWin();
  void onBuyPen();
  void onCancelBuy();
  void offBuyPenWin();
  // Closes the download-failed window and returns to the map.
  void offNoServerWin();
  // The back key: closes the pencil window or the download-failed window, else leaves the weekly view
  // for the map; false when none of them is open.
  bool onBackKey();
  // Moves "CongTxt" to local height 3.88 in 1 s after 1 s.
  void onMoveCongTxtBack();
  // Stops the countdown (the map calls it on pause and resume).
  void onCancelTimers();
  // The time service failed: with noInternet the block shows its no-internet text and "--. --:--:--".
  void setWaitTime(int D, int H, int M, int S, bool noInternet);

  // The answer field is unlocked for the stored hour ("H" equals "DP").
  bool answerUnlocked() const;
  // The pencils needed: 4 − "Pensil".
  int pencilsNeeded() const;
  // The countdown is running.
  bool countdownRunning() const { return countdown_.valid(); }
  // A download is in flight.
  bool downloading() const { return downloading_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartCountdown();
  engine::Task Countdown();
  engine::Task RetrieveBundle(std::string url);
  engine::Task OpenWeeklyBlock();
  bool TakePackage(std::string bytes, const std::string& origin);
  void ShowPicture();
  void UnlockAnswerField();
  void ShowLoaded();
  void ShowDownloadFailed(const std::string& why);
  std::string DeviceFile() const;
  daily::WeeklyPackageNames Names() const;
  engine::GameObject* Named(const char* name) const;
  engine::GameObject* NamedUnder(const char* parent, const char* name) const;
  // Shows the map's back button over the weekly view in place of its home button.
  void ShowViewBackButton();

  engine::TaskHandle countdown_;
  bool downloading_ = false;
  bool buying_ = false;
  std::string mainAssetName_;
  engine::Event<>::Id noInternetSubscription_ = 0;
};

// The in-game countdown label: "Осталось: " + hours + "ч " + minutes + "м " + seconds + "с", counting
// the stored time left ("H" − 1, "M", "S") down once a second.
class TimerInGame : public engine::Component {
 public:
  // The label (the text on the same object when unset).
  engine::TextMesh* timerText = nullptr;
  int hour = 0;
  int minute = 0;
  int sec = 0;
  // The live label.
  static TimerInGame* instance;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task Tick();
};

}  // namespace rebus
