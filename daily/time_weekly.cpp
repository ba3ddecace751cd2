/*
 * Runs the weekly puzzle over the map scene, plus a separate in-game countdown label. Opening the
 * puzzle turns the week number into a file name and address, then takes the package from memory,
 * the device or the network; TakePackage keeps the picture and answer that ShowPicture and the
 * answer check use. PlayerPrefs holds the shared state: the stored server time starts both
 * countdowns, and the stored hour and pencil count decide whether the answer field is open. A
 * package in memory is reused, so UnloadAsset must run before LocalLoad can open another week.
 */
#include "daily/time_weekly.h"

#include <filesystem>
#include <system_error>

#include "core/answer_normalization.h"
#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "daily/daily_scene.h"
#include "daily/weekly_package.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/text.h"
#include "server/ez_time.h"
#include "server/game_http.h"
#include "server/get_time.h"
#include "shell/audio_m.h"

namespace rebus {

TimeWeekly* TimeWeekly::instance = nullptr;
bool TimeWeekly::WeeklyActive = false;

using daily::Show;

namespace {

const engine::Color kInputTextColor = engine::Color::FromBytes(99, 48, 2);
const engine::Color kWrongColor{1.f, 0.f, 0.f, 1.f};

engine::PlayerPrefs* Prefs() {
  return engine::Engine::Get().prefs();
}

int PrefInt(const char* key) {
  engine::PlayerPrefs* prefs = Prefs();
  return prefs ? prefs->GetInt(key) : 0;
}

void Call(const std::function<void()>& link) {
  if (link) link();
}

}  // namespace

engine::GameObject* TimeWeekly::Named(const char* name) const {
  return daily::FindAnywhere(name);
}

engine::GameObject* TimeWeekly::NamedUnder(const char* parent, const char* name) const {
  return daily::FindBelow(daily::FindAnywhere(parent), name);
}

void TimeWeekly::ShowViewBackButton() {
  // The map's home button stands in the back button's place.
  Show(NamedUnder("Top", "BackToMainMenuBTN"), false);
  Show(NamedUnder("TopLeft", "BackBTN"), true);
}

void TimeWeekly::Awake() {
  if (!TimeTxt) {
    if (engine::GameObject* text = NamedUnder("Stages_0", "TimeTxt"))
      TimeTxt = text->GetComponent<engine::TextMesh>();
  }
}

void TimeWeekly::Start() {
  instance = this;
  // Activated before in this run: the block opens active at once, without its opening animation again.
  if (WeeklyActive) onWeeklyActivated();
}

void TimeWeekly::OnDestroy() {
  // Another instance may have taken the pointer since, and must keep it.
  if (instance == this) instance = nullptr;
  engine::Engine::Get().assets().RemoveSprite(kPictureSprite);
}

void TimeWeekly::OnEnable() {
  // The event is static and can outlive this component, so the handler holds a weak reference. An
  // id of 0 means not subscribed, which keeps a repeated enable from subscribing twice.
  if (!noInternetSubscription_) {
    engine::Weak<TimeWeekly> self(this);
    noInternetSubscription_ = EZ_Time::OnNoInternet.Subscribe([self] {
      if (auto* weekly = self.Get()) weekly->setWaitTime(0, 0, 0, 0, true);
    });
  }
}

void TimeWeekly::OnDisable() {
  if (noInternetSubscription_) EZ_Time::OnNoInternet.Unsubscribe(noInternetSubscription_);
  noInternetSubscription_ = 0;
  // Forget the handle and clear both flags: a downloading_ left true would make GetAsset return
  // early after the next enable, and a buying_ left true would block onBuyPen.
  countdown_ = {};
  downloading_ = false;
  buying_ = false;
}

// ---- The weekly block and its countdown ----

void TimeWeekly::onWeeklyActivated() {
  WeeklyActive = true;
  Week = PrefInt(keys::kWeeklyRebus);
  StartCountdown();
  if (daily::IsShown(NamedUnder("Center", "ScrollableArea"))) {
    Show(NamedUnder("Stages_0", "WeeklyActive"), true);
    Show(NamedUnder("Stages_0", "WeeklyWait"), false);
  }
}

void TimeWeekly::onWeeklyActive() {
  Show(NamedUnder("Stages_0", "NoInternetTxt"), false);
  StartTask(OpenWeeklyBlock());
}

// Waits half a second, then activates a hidden block in one of two ways: through the event in the
// Week_UP animation, or directly when the animator or clip is absent, so a scene without the
// animation still activates.
engine::Task TimeWeekly::OpenWeeklyBlock() {
  co_await engine::WaitSeconds(0.5);
  if (!daily::IsShown(NamedUnder("Stages_0", "WeeklyActive"))) {
    Show(Named("CloudAnim"), false);
    Show(Named("NewRebTxt"), false);
    Show(Named("Drow"), false);
    engine::GameObject* block = Named("W_reb");
    engine::Animator* animator = block ? block->GetComponent<engine::Animator>() : nullptr;
    if (animator && animator->StateLength("Week_UP") > 0) {
      animator->Play("Week_UP");  // its event activates
    } else {
      onWeeklyActivated();
    }
  }
  // Restarts the countdown for a block that was already open, for example after onCancelTimers.
  // After a direct activation this is a second start, which StartCountdown absorbs by stopping the
  // first task.
  if (WeeklyActive) StartCountdown();
}

void TimeWeekly::StartCountdown() {
  // Two running tasks would both decrement the same fields, and the clock would run at double
  // speed.
  if (countdown_.valid()) StopTask(countdown_);
  const daily::Countdown start = daily::StartCountdown(
      PrefInt(keys::kServerHour), PrefInt(keys::kServerMinute), PrefInt(keys::kServerSecond));
  hour = start.hour;
  minute = start.minute;
  sec = start.sec;
  countdown_ = StartTask(Countdown());
}

engine::Task TimeWeekly::Countdown() {
  while (true) {
    co_await engine::WaitSeconds(1);
    const daily::CountdownTick tick = daily::TickCountdown(daily::Countdown{hour, minute, sec});
    hour = tick.next.hour;
    minute = tick.next.minute;
    sec = tick.next.sec;
    if (tick.ended) {
      daily::SetText(TimeTxt, "");
      // Clearing the handle makes countdownRunning() false and keeps StartCountdown from stopping
      // a task that has finished.
      countdown_ = {};
      co_return;
    }
    daily::SetText(TimeTxt, daily::CountdownText(tick.next));
  }
}

void TimeWeekly::onCancelTimers() {
  if (countdown_.valid()) StopTask(countdown_);
  countdown_ = {};
}

void TimeWeekly::setWaitTime(int, int, int, int, bool noInternet) {
  if (!noInternet) return;
  Show(NamedUnder("Stages_0", "NoInternetTxt"), true);
  daily::SetText(TimeTxt, daily::kNoInternetCountdown);
}

// ---- The package ----

daily::WeeklyPackageNames TimeWeekly::Names() const {
  return daily::NamesOfWeek(Week, storageUrl, packageExtension);
}

void TimeWeekly::onGetLinks() {
  const daily::WeeklyPackageNames names = Names();
  webPath = names.webPath;
  localPath = names.localPath;
}

std::string TimeWeekly::DeviceFile() const {
  return platform::DataDir() + localPath;
}

void TimeWeekly::LocalLoad() {
  if (Week == 0) Week = PrefInt(keys::kWeeklyRebus);
  onGetLinks();
  engine::GameObject* game = NamedUnder("Center", "WeeklyRebusGame");
  if (contentPackage) {
    ShowViewBackButton();
    Show(NamedUnder("Center", "ScrollableArea"), false);
    Show(game, true);
    ShowPicture();
    return;
  }
  if (downloading_) return;
  Show(NamedUnder("TopRight", "SettingBtn"), false);
  Show(NamedUnder("Center", "ScrollableArea"), false);
  Show(game, true);
  Show(daily::FindBelow(game, "Loading"), true);

  std::string bytes;
  const std::string file = DeviceFile();
  if (platform::ReadWholeFile(file, bytes)) {
    if (TakePackage(std::move(bytes), file)) {
      platform::Log("Loaded local bundle - instantiating :: " + mainAssetName_);
      ShowPicture();
      ShowLoaded();
      return;
    }
    // A damaged copy is thrown away and the package fetched afresh.
    std::error_code error;
    std::filesystem::remove(file, error);
    platform::Log("The weekly package on the device is damaged and was removed: " + file);
  }
  GetAsset();
}

// Members change only after the package has opened, so a refused one leaves the previous package,
// answer and picture in place. The picture is registered under the fixed name kPictureSprite,
// which ShowPicture assigns to the renderer, so ShowPicture has to follow a successful call.
bool TimeWeekly::TakePackage(std::string bytes, const std::string& origin) {
  std::string why;
  auto content = daily::OpenWeeklyPackage(std::move(bytes), Names(), &why);
  if (!content) {
    platform::Log("The weekly package " + origin + " is refused: " + why);
    return false;
  }
  contentPackage = std::move(content->package);
  WAnswer = content->answer;
  mainAssetName_ = content->mainAssetName;
  engine::SpriteAsset asset;
  asset.width = content->picture.width;
  asset.height = content->picture.height;
  asset.rgba = std::move(content->picture.pixels);
  engine::Engine::Get().assets().RegisterSprite(kPictureSprite, std::move(asset));
  return true;
}

void TimeWeekly::GetAsset() {
  if (downloading_) return;
  StartTask(RetrieveBundle(webPath));
}

// Takes the URL by value because the coroutine frame must hold its own copy across the wait. The
// operation lives in the same frame, which keeps the reference captured by the wait condition
// valid.
engine::Task TimeWeekly::RetrieveBundle(std::string url) {
  downloading_ = true;
  platform::HttpRequest get;
  get.url = url;
  get.timeoutSeconds = downloadTimeout;
  platform::HttpOperation operation = GameHttp().Send(std::move(get));
  co_await engine::WaitUntil([&operation] { return operation.IsDone(); });
  downloading_ = false;
  const platform::HttpResponse& response = operation.Response();
  if (response.result != platform::HttpResult::Success) {
    ShowDownloadFailed(response.error.empty() ? "status " + std::to_string(response.status) : response.error);
    co_return;
  }
  // The file name comes from the URL actually fetched, not from the current localPath: a URL
  // ending in files/w3.pkg gives w3.pkg. This must precede DeviceFile(), which reads localPath.
  const size_t slash = url.find_last_of('/');
  localPath = slash == std::string::npos ? url : url.substr(slash + 1);
  const std::string file = DeviceFile();
  // The body is copied, not moved, because the same bytes are written to the device below. Writing
  // only after TakePackage accepts them keeps refused data from being stored.
  if (!TakePackage(response.body, url)) {
    std::error_code error;
    std::filesystem::remove(file, error);
    ShowDownloadFailed("the package is damaged");
    co_return;
  }
  // A failed write costs only the stored copy: the package is already in memory and is still
  // shown.
  if (!platform::WriteWholeFile(file, response.body))
    platform::Log("Can't keep the weekly package in " + file);
  ShowPicture();
  go = true;
}

void TimeWeekly::Update() {
  if (!go) return;
  go = false;
  ShowLoaded();
}

void TimeWeekly::ShowLoaded() {
  engine::GameObject* game = NamedUnder("Center", "WeeklyRebusGame");
  Show(daily::FindBelow(game, "Loading"), false);
  if (!daily::IsShown(game)) return;  // the player went back to the map while it loaded
  Show(NamedUnder("TopRight", "SettingBtn"), true);
  ShowViewBackButton();
}

void TimeWeekly::ShowDownloadFailed(const std::string& why) {
  platform::Log("The weekly package could not be downloaded: " + why);
  if (!daily::IsShown(NamedUnder("Center", "WeeklyRebusGame"))) return;  // back on the map already
  Show(daily::FindBelow(NamedUnder("Center", "WeeklyRebusGame"), "NoServerWin"), true);
}

void TimeWeekly::offNoServerWin() {
  engine::GameObject* game = NamedUnder("Center", "WeeklyRebusGame");
  Show(daily::FindBelow(game, "NoServerWin"), false);
  Show(daily::FindBelow(game, "Loading"), false);
  if (links.onBack) links.onBack(false);
  Show(NamedUnder("TopRight", "SettingBtn"), true);
}

bool TimeWeekly::onBackKey() {
  engine::GameObject* game = NamedUnder("Center", "WeeklyRebusGame");
  // The pencil window is tested first because onBuyPensilWin hides the game view, so the later
  // test of that view would report nothing open. While a purchase is closing the window, the key
  // is consumed without starting a second close.
  if (daily::IsShown(NamedUnder("Center", "BuyPenWin"))) {
    if (!buying_) onCancelBuy();
    return true;
  }
  if (daily::IsShown(daily::FindBelow(game, "NoServerWin"))) {
    offNoServerWin();
    return true;
  }
  if (!daily::IsShown(game)) return false;
  Show(daily::FindBelow(game, "Loading"), false);
  Show(NamedUnder("TopRight", "SettingBtn"), true);
  if (links.onBack) links.onBack(false);
  return true;
}

// WAnswer is emptied with the package, which makes onCheckAnswerWekly ignore the button until
// another package is loaded.
void TimeWeekly::UnloadAsset() {
  contentPackage.reset();
  WAnswer.clear();
  engine::Engine::Get().assets().RemoveSprite(kPictureSprite);
}

// ---- The picture, masks and pencils ----

bool TimeWeekly::answerUnlocked() const {
  // The key has to exist, so a value never stored can't count as a match. The unlock lasts while
  // the stored hour stays the same: unlocked at 14, the field is open while the hour reads 14 and
  // locked when it reads 15.
  engine::PlayerPrefs* prefs = Prefs();
  return prefs && prefs->HasKey(keys::kDayOfUnlock) &&
         prefs->GetInt(keys::kServerHour) == prefs->GetInt(keys::kDayOfUnlock);
}

// Clamped at both ends: 1 held gives 3, 6 held gives 0, and a negative count is treated as 0 and
// gives 4.
int TimeWeekly::pencilsNeeded() const {
  const int held = PrefInt(keys::kPencils);
  return held >= kPencilsToUnlock ? 0 : kPencilsToUnlock - (held < 0 ? 0 : held);
}

void TimeWeekly::ShowPicture() {
  if (!contentPackage) return;
  engine::GameObject* border = Named("Border");
  Show(border, true);
  if (!Weekly && border) Weekly = border->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (Weekly) {
    Weekly->sprite = kPictureSprite;
    Weekly->pivot = {0.5f, 0.5f};
  }
  if (answerUnlocked()) {
    UnlockAnswerField();
    return;
  }
  // Locked: the answer field waits for the pencils.
  Show(Named("TextInputWeek"), false);
  engine::GameObject* masks = daily::FindBelow(border, "Maskss");
  Show(masks, true);
  const int held = PrefInt(keys::kPencils);
  // Enough pencils are exchanged for the current hour: the hour is stored as the unlock and the
  // count returns to 0.
  if (held >= kPencilsToUnlock) {
    if (engine::PlayerPrefs* prefs = Prefs()) {
      prefs->SetInt(keys::kDayOfUnlock, prefs->GetInt(keys::kServerHour));
      prefs->SetInt(keys::kPencils, 0);
      prefs->Save();
    }
    UnlockAnswerField();
    return;
  }
  // Each pencil held removes one mask: with 2 held, Mask1 and Mask2 are hidden and the later ones
  // are left alone.
  for (int n = 1; n <= held; ++n) Show(daily::FindBelow(masks, ("Mask" + std::to_string(n)).c_str()), false);
}

void TimeWeekly::UnlockAnswerField() {
  engine::GameObject* field = Named("TextInputWeek");
  Show(field, true);
  Show(daily::FindBelow(field, "CheckAnswBtn"), true);
  Show(daily::FindBelow(Named("Border"), "Maskss"), false);
}

void TimeWeekly::onBuyPensilWin() {
  const int need = pencilsNeeded();
  Call(links.onCoinPanel);
  Show(NamedUnder("Center", "BackForHint"), true);
  Show(NamedUnder("Center", "WeeklyRebusGame"), false);
  engine::GameObject* window = NamedUnder("Center", "BuyPenWin");
  if (!window) return;
  Show(window, true);
  buying_ = false;
  engine::KillTweens(window);
  engine::DoScale(window->transform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(window);
  // Only the label matching the shortfall is shown. With 1 pencil held need is 3, so Need3
  // appears, and at the default price of 50 the text reads 150.
  for (int n = 1; n <= kPencilsToUnlock; ++n)
    Show(daily::FindBelow(window, ("Need" + std::to_string(n)).c_str()), n == need);
  if (engine::GameObject* price = daily::FindBelow(window, "PensilPrice"))
    daily::SetText(price->GetComponent<engine::TextMesh>(), std::to_string(PricePecil * need));
}

void TimeWeekly::onBuyPen() {
  // One purchase per opening of the window, and none once the field is open for this hour.
  if (buying_ || answerUnlocked()) return;
  engine::PlayerPrefs* prefs = Prefs();
  // Computed before the pencils are reset below, since the price depends on it. A failed spend
  // returns before any flag or pref changes.
  const int need = pencilsNeeded();
  if (!prefs || !wallet::TrySpend(*prefs, PricePecil * need)) return;
  // Stays true through the closing animation; offBuyPenWin clears it and, finding the hour
  // unlocked, opens the answer field.
  buying_ = true;
  prefs->SetInt(keys::kDayOfUnlock, prefs->GetInt(keys::kServerHour));
  prefs->SetInt(keys::kPencils, 0);
  prefs->Save();
  engine::GameObject* window = NamedUnder("Center", "BuyPenWin");
  engine::Weak<TimeWeekly> self(this);
  auto close = [self] {
    if (auto* weekly = self.Get()) weekly->offBuyPenWin();
  };
  if (window) {
    // Stop the opening tween first, or two tweens would scale the window at once. The view returns
    // from the completion callback, after the shrink; with no window it returns immediately.
    engine::KillTweens(window);
    engine::DoScale(window->transform(), 0.f, 0.2f).SetTarget(window).OnComplete(close);
  } else {
    close();
  }
  Call(links.onCoinUpdate);
  Call(links.offCoinPanel);
}

void TimeWeekly::onCancelBuy() {
  engine::GameObject* window = NamedUnder("Center", "BuyPenWin");
  engine::Weak<TimeWeekly> self(this);
  auto close = [self] {
    if (auto* weekly = self.Get()) weekly->offBuyPenWin();
  };
  if (window) {
    engine::KillTweens(window);
    engine::DoScale(window->transform(), 0.f, 0.2f).SetTarget(window).OnComplete(close);
  } else {
    close();
  }
  Call(links.offCoinPanel);
}

void TimeWeekly::offBuyPenWin() {
  Show(NamedUnder("Center", "WeeklyRebusGame"), true);
  Show(NamedUnder("Center", "BackForHint"), false);
  Show(NamedUnder("Center", "BuyPenWin"), false);
  buying_ = false;
  if (answerUnlocked() && contentPackage) UnlockAnswerField();
}

// ---- The answer ----

void TimeWeekly::onCheckAnswerWekly() {
  engine::GameObject* box = Named("TextBoxStart");
  engine::GameObject* label = daily::FindBelow(box, "InputText");
  // An empty WAnswer means no package is loaded, so the press is ignored instead of being judged
  // wrong.
  if (!daily::IsShown(label) || WAnswer.empty()) return;
  std::string typed;
  if (auto* input = box->GetComponent<engine::TextInput>()) {
    typed = input->text();
  } else if (auto* text = label->GetComponent<engine::TextMesh>()) {
    typed = text->text;
  }
  engine::GameObject* field = Named("TextInputWeek");
  if (IsWeeklyAnswerCorrect(typed, WAnswer)) {
    // Hiding the button stops a second press from reporting the completion again.
    Show(daily::FindBelow(field, "CheckAnswBtn"), false);
    Call(links.levelCompleteWeekly);
    return;
  }
  engine::GameObject* background = daily::FindBelow(field, "InputBG");
  engine::TextMesh* text = label->GetComponent<engine::TextMesh>();
  engine::Weak<engine::TextMesh> weakText(text);
  engine::Weak<TimeWeekly> self(this);
  if (background) {
    // A shake cut short could leave the background tilted, so the rotation is zeroed before a new
    // one starts. The callbacks run later and hold weak references, because the text, background
    // or component may be destroyed meanwhile.
    engine::KillTweens(background);
    background->transform().SetLocalEulerAngles({0, 0, 0});
    engine::Weak<engine::GameObject> weakBackground(background);
    engine::DoPunchRotation(background->transform(), {0, 0, 7}, 0.8f, 20, 2.f)
        .SetTarget(background)
        .OnStart([self, weakText] {
          if (auto* weekly = self.Get()) weekly->Wrong = !weekly->Wrong;
          if (auto* t = weakText.Get()) t->color = kWrongColor;
        })
        .OnComplete([self, weakText, weakBackground] {
          if (auto* weekly = self.Get()) weekly->Wrong = !weekly->Wrong;
          if (auto* t = weakText.Get()) t->color = kInputTextColor;
          if (auto* bg = weakBackground.Get()) engine::DoLocalRotate(bg->transform(), {0, 0, 0}, 0.01f);
        });
  }
  if (engine::GameObject* audio = Named("AudioM")) {
    if (auto* sound = audio->GetComponent<AudioM>()) sound->onPlayWrong();
  }
}

void TimeWeekly::onMoveCongTxtBack() {
  if (engine::GameObject* text = Named("CongTxt"))
    engine::DoLocalMoveY(text->transform(), 3.88f, 1.f).SetDelay(1.f).SetTarget(text);
}

// ---- The in-game label ----

TimerInGame* TimerInGame::instance = nullptr;

void TimerInGame::Start() {
  instance = this;
  if (!timerText) timerText = GetComponent<engine::TextMesh>();
  // The request is not awaited: the label starts from the time already in prefs, so it has
  // something to show without waiting for the reply.
  if (GetTime* time = GetTime::instanse) StartTask(EZ_Time::GetServerTime(time->url));
  const int H = PrefInt(keys::kServerHour);
  const int M = PrefInt(keys::kServerMinute);
  const int S = PrefInt(keys::kServerSecond);
  platform::Log("h " + std::to_string(H) + " m " + std::to_string(M) + " s " + std::to_string(S));
  const daily::Countdown start = daily::StartCountdown(H, M, S);
  hour = start.hour;
  minute = start.minute;
  sec = start.sec;
  daily::SetText(timerText, daily::InGameTimerText(start));
  StartTask(Tick());
}

void TimerInGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Ends itself at the first ended tick, leaving the label blank. The remaining time is held in
// hour, minute and sec between waits, so a change to those fields takes effect at the next tick.
engine::Task TimerInGame::Tick() {
  while (true) {
    co_await engine::WaitSeconds(1);
    const daily::CountdownTick tick = daily::TickInGameTimer(daily::Countdown{hour, minute, sec});
    hour = tick.next.hour;
    minute = tick.next.minute;
    sec = tick.next.sec;
    if (tick.ended) {
      daily::SetText(timerText, "");
      co_return;
    }
    daily::SetText(timerText, daily::InGameTimerText(tick.next));
  }
}

}  // namespace rebus
