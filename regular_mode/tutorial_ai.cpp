/*
 * Runs a two-page tutorial from wiring its buttons to destroying its own object. Start decides
 * once whether this is the first showing, and that sets both the timed page turn and the close
 * routine behind the back button. The timer and the next button meet in onFirstTutorial, and both
 * ways of closing end in onBackSett.
 */
#include "regular_mode/tutorial_ai.h"

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/tween_shortcuts.h"
#include "regular_mode/new_game_manager.h"

namespace rebus {

void TutorialAI::Start() {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  // Without a store the showing counts as the first. The click handler copies this value, so
  // closing follows the choice made here.
  const bool firstShowing = !prefs || !prefs->HasKey(keys::kTut);
  if (engine::GameObject* back = gameObject().Find("BackTutBtn")) {
    back->SetActive(true);
    engine::Vec3 p = back->transform().localPosition();
    back->transform().SetLocalPosition({p.x, p.y, 0.4f});
    if (auto* button = back->GetComponent<engine::Button>()) {
      button->onClick.Clear();
      engine::Weak<TutorialAI> self(this);
      button->onClick.Subscribe([self, firstShowing] {
        if (TutorialAI* t = self.Get()) firstShowing ? t->onBack() : t->onBackSett();
      });
    }
  }
  if (engine::GameObject* next = gameObject().Find("NextPageBtn")) {
    if (auto* button = next->GetComponent<engine::Button>()) {
      engine::Weak<TutorialAI> self(this);
      button->onClick.Subscribe([self] {
        if (TutorialAI* t = self.Get()) {
          t->StopTask(t->slideTask_);
          t->onFirstTutorial();
        }
      });
    }
  }
  if (firstShowing) slideTask_ = StartTask(SlideLater());
}

engine::Task TutorialAI::SlideLater() {
  co_await engine::WaitSeconds(3.0);
  onFirstTutorial();
}

void TutorialAI::onFirstTutorial() {
  // The timer and the button can both arrive here; a second run would restart the slide.
  if (slid_) return;
  slid_ = true;
  // The way on goes; the close button takes the middle.
  if (engine::GameObject* next = gameObject().Find("NextPageBtn")) next->SetActive(false);
  if (engine::GameObject* back = gameObject().Find("BackTutBtn")) {
    const engine::Vec3 p = back->transform().localPosition();
    back->transform().SetLocalPosition({0.f, p.y, p.z});
  }
  engine::GameObject* pages = gameObject().Find("Content");
  if (!pages) return;
  engine::GameObject* first = pages->Find("Page_1");
  // Activated before the slide so that it is seen coming in; the first page stays until the slide
  // ends.
  if (engine::GameObject* second = pages->Find("Page_2")) second->SetActive(true);
  engine::Weak<engine::GameObject> firstRef(first);
  engine::DoLocalMoveX(pages->transform(), pageX, 1.f).SetTarget(pages).OnComplete([firstRef] {
    if (engine::GameObject* page = firstRef.Get()) page->SetActive(false);  // off the panel now
  });
}

void TutorialAI::onBack() {
  // closed_ is only tested here and set in onBackSett; setting it here would make the call below
  // return before destroying the object.
  if (closed_) return;
  StopTask(slideTask_);
  if (engine::PlayerPrefs* prefs = engine::Engine::Get().prefs()) {
    prefs->SetInt(keys::kTut, 1);
    prefs->Save();
  }
  if (engine::GameObject* shade = engine::FindObject("BackForHint_1", true)) shade->SetActive(false);
  NewGameManager* manager = NewGameManager::instance;
  if (manager) {
    CallLink(manager->links.showTopButtonGroups, true);
    CallLink(manager->links.enableTopButtons, true);
    manager->isTutorial = false;
  }
  onBackSett();
  // The object has already been passed to Destroy, so this uses the local pointer and no member.
  if (manager) manager->spawnedTutorial.Reset();
}

void TutorialAI::onBackSett() {
  if (closed_) return;
  closed_ = true;
  if (NewGameManager* manager = NewGameManager::instance) {
    manager->isTutorial = false;
    CallLink(manager->links.enableTopButtons, true);
    CallLink(manager->links.showSettingsPanel);
    CallLink(manager->links.showSettingsBackdrop, false);
  }
  engine::Destroy(&gameObject());
}

}  // namespace rebus
