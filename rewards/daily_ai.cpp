/*
 * Runs the daily reward as a chain of timed steps guarded by stage_. Awake or a change of the
 * server day opens the window, a tap on a box starts its shaking and opening, and OpenBonus pays
 * the coins and may offer a doubling. onMoveCoins then sends the coins to the counter, and the
 * third PayPart closes the window. Tweens and callbacks can outlive the component, so they hold it
 * weakly and look it up again. Each entry point checks the stage first, which makes repeated taps
 * and late reports harmless.
 */
#include "rewards/daily_ai.h"

#include "core/prefs_keys.h"
#include "core/wallet.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_choise_script.h"
#include "rewards/daily_reward_coins_panel.h"
#include "server/server_controller.h"
#include "services/ads_ai.h"
#include "shell/scene_messages.h"

namespace rebus {

DailyAI* DailyAI::instace = nullptr;

namespace {
constexpr char kPlacement[] = "OpenPictavo";

engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

// The raw pointers are meant for use at once; callbacks that run later keep weak references
// instead.
std::vector<engine::GameObject*> Alive(const std::vector<engine::Weak<engine::GameObject>>& objects) {
  std::vector<engine::GameObject*> out;
  for (const auto& o : objects) {
    if (engine::GameObject* object = o.Get()) out.push_back(object);
  }
  return out;
}
}  // namespace

bool DailyAI::IsDue() {
  engine::PlayerPrefs& prefs = Prefs();
  const int day = prefs.GetInt(keys::kServerDay);
  // Day 0 means that no server day is known yet. The test is for a difference, not for a later
  // day, because the day of the month wraps: last taken on 31, day 1 is due.
  return day != 0 && prefs.GetInt(keys::kDailyRewardDay) != day;
}

void DailyAI::Awake() {
  instace = this;
  engine::PlayerPrefs& prefs = Prefs();
  platform::Logf("DailyD {} D {}", prefs.GetInt(keys::kDailyRewardDay), prefs.GetInt(keys::kServerDay));
  if (!prefs.HasKey(keys::kDailyRewardDay)) prefs.SetInt(keys::kDailyRewardDay, 0);
  // Kept before any fade changes it: OpenTask fades in to this colour and CloseWindow puts it
  // back.
  if (engine::SpriteRenderer* bg = dailyChoiseBackground.Get()) background_ = bg->color;
  if (IsDue()) {
    OpenWindow();
    return;
  }
  if (engine::GameObject* blocker = blockingCollider.Get()) blocker->SetActive(false);
  // The server day may arrive while the menu shows (the time service answers after the menu was built,
  // or the day turns): the reward opens then.
  dayWatch_ = &prefs;
  dayChanged_ = prefs.OnChanged.Subscribe([this](const std::string& key) {
    // The Hidden test keeps a change of day from starting a second reward while one is still
    // running.
    if (key == keys::kServerDay && stage_ == Stage::Hidden && IsDue()) OpenWindow();
  });
}

void DailyAI::OnDestroy() {
  if (instace == this) instace = nullptr;
  // Still null when the reward was due in Awake, as nothing was subscribed then. Otherwise the
  // stored prefs are touched only if they are still the engine's own.
  if (dayWatch_ != nullptr && dayWatch_ == engine::Engine::Get().prefs())
    dayWatch_->OnChanged.Unsubscribe(dayChanged_);
}

void DailyAI::OpenWindow() {
  dailyOpened = true;
  stage_ = Stage::Opening;
  // Switched on before the one-second wait in OpenTask, and off again when the window has grown to
  // full size.
  if (engine::GameObject* blocker = blockingCollider.Get()) blocker->SetActive(true);
  StartTask(OpenTask());
}

engine::Task DailyAI::OpenTask() {
  co_await engine::WaitSeconds(1.0);
  EnableModeButtons(false);
  if (engine::SpriteRenderer* bg = dailyChoiseBackground.Get()) {
    bg->transform().SetLocalScale(engine::Vec3::One());
    bg->gameObject().SetActive(true);
    bg->color = background_.WithAlpha(0);
    engine::DoColor(*bg, background_, 0.5f);
  }
  if (engine::GameObject* window = dailychoise.Get()) {
    window->SetActive(true);
    engine::Weak<DailyAI> self(this);
    engine::DoScale(window->transform(), 1.f, 0.6f).OnComplete([self] {
      DailyAI* d = self.Get();
      if (d == nullptr) return;
      if (engine::GameObject* blocker = d->blockingCollider.Get()) blocker->SetActive(false);
      // Boxes accept taps from here on, because onOpenDaily demands this stage.
      if (d->stage_ == Stage::Opening) d->stage_ = Stage::Choosing;
    });
  }
}

void DailyAI::EnableModeButtons(bool enabled) {
  if (!enabled) {
    // The list holds the buttons that this call switches off, so that enabling later touches those
    // and leaves the other mode buttons alone.
    disabledModeButtons_.clear();
    for (engine::GameObject* object : Alive(gameModeButtons)) {
      if (object->name() != "Button" || !object->activeInHierarchy()) continue;
      if (auto* button = object->GetComponent<engine::Button>()) {
        button->SetEnabled(false);
        disabledModeButtons_.emplace_back(button);
      }
    }
    return;
  }
  for (auto& button : disabledModeButtons_) {
    if (engine::Button* b = button.Get()) b->SetEnabled(true);
  }
  disabledModeButtons_.clear();
}

void DailyAI::onOpenDaily(engine::GameObject* item) {
  if (item == nullptr || stage_ != Stage::Choosing) return;
  const std::string& name = item->name();
  if (name != "0" && name != "1") {
    platform::Log("daily reward: unknown box " + name);
    return;
  }
  // Set before anything is animated, so a second tap, on either box, fails the stage check above.
  stage_ = Stage::BoxOpening;
  I = name == "0" ? 0 : 1;
  for (auto* button : {box0BTN.Get(), box1BTN.Get()}) {
    if (button) button->interactable = false;
  }
  const int r = engine::Engine::Get().random().Range(0, 100);
  // A draw above 60 gives the large amount; a running weekly rebus gives it whatever was drawn.
  BCoin = r > 60 || (isWeeklyActive && isWeeklyActive());

  engine::GameObject* window = dailychoise.Get();
  if (engine::GameObject* text = window ? window->Find("DChoiseTxt") : nullptr) text->SetActive(false);
  // The pictures of the box not chosen are hidden; those of the chosen one are shaken below.
  for (engine::GameObject* picture : Alive(I == 0 ? box1Sprites : box0Sprites)) picture->SetActive(false);
  engine::Sequence shake = engine::NewSequence();
  for (engine::GameObject* picture : Alive(I == 0 ? box0Sprites : box1Sprites)) {
    // All pictures slide to the middle together for 0.3 s, then shake for 0.8 s, so AfterShake
    // follows at about 1.1 s.
    shake.Insert(0, engine::DoLocalMoveX(picture->transform(), 0, 0.3f));
    shake.Insert(0.3f, engine::DoPunchRotation(picture->transform(), {0, 0, 10}, 0.8f, 15, 5));
  }
  engine::Weak<DailyAI> self(this);
  shake.AppendCallback([self] {
    if (DailyAI* d = self.Get()) d->AfterShake();
  });
  shake.SetTarget(&gameObject());
}

void DailyAI::AfterShake() {
  engine::GameObject* window = dailychoise.Get();
  engine::GameObject* box = window ? window->Find("Box_" + std::to_string(I)) : nullptr;
  engine::Weak<DailyAI> self(this);
  engine::Sequence open = engine::NewSequence();
  if (box) {
    // The box grows for 0.6 s and shrinks for 0.4 s. The callbacks below are placed at fixed times
    // on the same sequence: the sound at the turn, the clouds at 0.9 s and the bonus at 1.0 s,
    // when the box has finished.
    open.Append(engine::DoScale(box->transform(), 1.2f, 0.6f).SetEase(engine::Ease::InBack));
    open.Append(engine::DoScale(box->transform(), 0.8f, 0.4f));
  }
  open.InsertCallback(0.6f, [] { SendAudioMessage("onPlayOpenBox"); });
  open.InsertCallback(0.9f, [self] {
    DailyAI* d = self.Get();
    if (d == nullptr || d->cloudParticle.empty()) return;
    engine::GameObject* w = d->dailychoise.Get();
    engine::GameObject* center = w ? w->Find("Center") : nullptr;
    if (center == nullptr) center = engine::FindObject("Center");
    for (int k = 0; k < 2; ++k) {
      engine::GameObject* cloud = engine::Instantiate(d->cloudParticle, center);
      if (cloud == nullptr) continue;
      // The second cloud is the first one turned half round.
      if (k == 1) cloud->transform().SetLocalEulerAngles({0, 0, 180});
      // The cloud may be destroyed with its parent before the three seconds are over.
      engine::Weak<engine::GameObject> puff(cloud);
      engine::NewSequence().AppendInterval(3.f).AppendCallback([puff] {
        if (engine::GameObject* c = puff.Get()) engine::Destroy(c);
      });
    }
  });
  open.InsertCallback(1.0f, [self] {
    DailyAI* d = self.Get();
    if (d == nullptr) return;
    engine::GameObject* w = d->dailychoise.Get();
    if (engine::GameObject* b = w ? w->Find("Box_" + std::to_string(d->I)) : nullptr) b->SetActive(false);
    d->OpenBonus();
  });
  open.SetTarget(&gameObject());
  EnableModeButtons(true);
}

void DailyAI::ShowCounter(int notLanded) {
  // The wallet already holds the whole reward, so the label shows the balance less the part still
  // in flight.
  ShowCoinsOnLabel(coinsLabel.Get(), wallet::Balance() - notLanded);
}

void DailyAI::OpenBonus() {
  coins = BCoin ? 120 : 60;
  // PayPart counts its landings from zero to three.
  C = 0;
  // The reward is taken here, and paid here with the renewed spin: the flight that follows only animates.
  engine::PlayerPrefs& prefs = Prefs();
  // Marks the day as taken, so IsDue turns false before the video is offered.
  prefs.SetInt(keys::kDailyRewardDay, prefs.GetInt(keys::kServerDay));
  prefs.SetInt(keys::kFortuneCount, 1);
  wallet::Grant(coins);
  // Holds back the full amount: with 200 coins before and 60 granted, the label stays at 200 until
  // the coins land.
  ShowCounter(coins);
  stage_ = Stage::Bonus;

  engine::GameObject* window = dailychoise.Get();
  engine::GameObject* panel = coinsPanel.empty() ? nullptr : engine::Instantiate(coinsPanel, window);
  panel_ = panel;
  if (panel) {
    engine::DoScale(panel->transform(), 1.f, 0.3f);
    if (auto* p = panel->GetComponent<DailyRewardCoinsPanel>()) {
      if (engine::TextMesh* label = p->coinsText.Get()) label->text = std::to_string(coins);
    }
  }
  AdsAI* ads = adsAI ? adsAI : AdsAI::instanse;
  if (platform::IsNetworkReachable() && ads && ads->RewardedAvailable(kPlacement)) {
    // Set before the delay, so a video reported within the 1.2 s already counts; OfferStep then
    // finds another stage and offers nothing.
    stage_ = Stage::Offer;
    StartTask(Later(1.2, &DailyAI::OfferStep));
  } else {
    // Without a video the stage stays Bonus, which onMoveCoins accepts, and the coins leave after
    // half a second.
    StartTask(Later(0.5, &DailyAI::onMoveCoins));
  }
}

void DailyAI::OfferStep() {
  if (stage_ != Stage::Offer) return;
  if (offerDoubling) {
    offerDoubling();
  } else if (auto* script = engine::FindObjectOfType<DailyChoiseScript>()) {
    script->OfferDailyDoubling();
  }
}

// The stage can change during the wait, so the step itself must check that it is still wanted.
engine::Task DailyAI::Later(double seconds, void (DailyAI::*step)()) {
  co_await engine::WaitSeconds(seconds);
  (this->*step)();
}

void DailyAI::OnRewardReceivedAndButtonsDisabled() {
  // A repeated or late report of the video, or one after "no thanks", doubles nothing.
  if (stage_ != Stage::Offer) return;
  // Leaving Offer turns away a second report, while Bonus still lets the delayed onMoveCoins
  // through.
  stage_ = Stage::Bonus;
  // Grants the first amount once more and only then doubles the figure: 60 was paid, 60 is added,
  // and coins becomes 120. Doubling first would pay 180 in all.
  wallet::Grant(coins);
  coins *= 2;
  ShowCounter(coins);
  if (engine::GameObject* panel = panel_.Get()) {
    if (auto* p = panel->GetComponent<DailyRewardCoinsPanel>()) {
      if (engine::TextMesh* label = p->coinsText.Get()) label->text = std::to_string(coins);
    }
  }
  StartTask(Later(0.5, &DailyAI::onMoveCoins));
}

void DailyAI::onMoveCoins() {
  // Bonus is the timed start, Offer the refusal of the video. Whichever call comes first sets
  // Flying, and any later one returns here.
  if (stage_ != Stage::Bonus && stage_ != Stage::Offer) return;
  stage_ = Stage::Flying;
  coinsMoveIsStart = true;
  if (engine::GameObject* blocker = blockingCollider.Get()) blocker->SetActive(true);
  engine::Vec3 target;
  if (engine::GameObject* counter = coinTextTransform.Get()) target = counter->transform().position();
  // Keeps the flight's end on the z = 0 plane, whatever the depth of the counter.
  target.z = 0;
  auto* panel = panel_ ? panel_->GetComponent<DailyRewardCoinsPanel>() : nullptr;
  std::vector<engine::GameObject*> flying = panel ? Alive(panel->coins) : std::vector<engine::GameObject*>{};
  // Exactly three landings end the reward, so further coins in the panel are left out.
  if (flying.size() > 3) flying.resize(3);
  engine::Weak<DailyAI> self(this);
  for (size_t k = 0; k < flying.size(); ++k) {
    engine::GameObject* coin = flying[k];
    engine::Weak<engine::GameObject> c(coin);
    engine::DoMove(coin->transform(), target, 0.8f)
        .SetDelay(0.2f * static_cast<float>(k))
        .OnStart([c] {
          if (engine::GameObject* o = c.Get()) {
            if (engine::GameObject* effect = o->Find("Par")) effect->SetActive(true);
          }
        })
        .OnComplete([self, c] {
          if (DailyAI* d = self.Get()) d->PayPart(c.Get());
        });
  }
  coinsMoveIsStart = false;
  // Parts without a coin to animate (a panel short of coins) land at once.
  for (size_t k = flying.size(); k < 3; ++k) PayPart(nullptr);
}

void DailyAI::PayPart(engine::GameObject* coin) {
  ++C;
  // The possible totals 60, 120 and 240 divide evenly into 20, 40 and 80, so no remainder is lost.
  const int amount = coins / 3;
  platform::Logf("BCoin {} numberToAdd {}", BCoin ? "True" : "False", amount);
  // With 60 coins the label lags the balance by 40, then 20, then 0.
  ShowCounter(amount * (3 - C));
  if (coin) coin->transform().SetLocalScale({0, 0, 0});
  SendAudioMessage("onPlayCoin");
  // Only the third landing goes on to close the window.
  if (C < 3) return;
  if (engine::GameObject* panel = panel_.Get()) panel->SetActive(false);
  CloseWindow();
  engine::Weak<DailyAI> self(this);
  engine::NewSequence()
      .AppendInterval(0.9f)
      .AppendCallback([self] {
        DailyAI* d = self.Get();
        if (d == nullptr) return;
        if (engine::GameObject* blocker = d->blockingCollider.Get()) blocker->SetActive(false);
        Prefs().Save();
      })
      .SetTarget(&gameObject());
}

void DailyAI::CloseWindow() {
  stage_ = Stage::Closing;
  if (auto* buttons = engine::FindObjectOfType<ActivateSpecificAdButton>(true))
    buttons->DisableAllAdButtons();
  if (engine::GameObject* panel = panel_.Get()) engine::Destroy(panel);
  panel_.Reset();
  ServerController::isUserOnMenu = true;
  engine::Weak<DailyAI> self(this);
  // Shared by both ways out: after the window has shrunk, or at once when there is no window.
  auto finish = [self] {
    DailyAI* d = self.Get();
    if (d == nullptr) return;
    d->transform().SetLocalScale({0, 0, 0});
    if (engine::SpriteRenderer* bg = d->dailyChoiseBackground.Get()) bg->color = d->background_;
    d->dailyOpened = false;
    d->stage_ = Stage::Hidden;
    // Raised last, so listeners already find dailyOpened false and the stage Hidden.
    d->OnDailyRewardClosed.Invoke();
  };
  if (engine::SpriteRenderer* bg = dailyChoiseBackground.Get())
    engine::DoColor(*bg, background_.WithAlpha(0), 0.6f);
  if (engine::GameObject* window = dailychoise.Get()) {
    engine::DoScale(window->transform(), 0.f, 0.6f).SetEase(engine::Ease::InBack).OnComplete(finish);
  } else {
    finish();
  }
}

}  // namespace rebus
