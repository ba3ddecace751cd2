/*
 * Pins down the order in which the engine calls game code, from waking to destruction, for single
 * objects, trees, templates and scene loads. Recorder components write their calls into a log that
 * the tests compare as a whole, so an extra or misplaced call fails just like a missing one.
 * Destruction and ordinary scene changes wait for the end of a frame, which is why state is
 * checked both before and after a frame is run. The remaining tests cover lookups by name, path
 * and type, and how transforms combine with their parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/onscreen_keyboard.h"
#include "tests/engine/recorder.h"

using namespace engine;
using enginetest::Recorder;
using Log = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  Log log;  // outlives the engine: teardown still records
  Engine eng;
  HeadlessBackend run{eng};
};

TEST_F(Lifecycle, AddingToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&log, "a");
  // Updates are logged on request, which keeps the other logs free of an entry per frame.
  r->recordUpdates = true;
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  // Start and the first Update fall in the same frame: two frames give one Start and two updates.
  run.Frames(2);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationParentsFirst) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  // The child gets its component before the parent does, yet the parent wakes first below: the
  // order follows the tree.
  child->AddComponent<Recorder>(&log, "child");
  parent->AddComponent<Recorder>(&log, "parent");
  run.Frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  // Waking happens inside SetActive, with no frame needed, and an object finishes Awake and
  // OnEnable before its child begins. Start is missing from these logs because no frame has run
  // since.
  EXPECT_EQ(log, (Log{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
  log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake never again; enable/disable on every change.
  EXPECT_EQ(log, (Log{"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&log, "a");
  // Nothing is logged for this, since the component was not enabled yet. Awake depends on the
  // object being active, while OnEnable and Start also need the component's own flag.
  r->SetEnabled(false);
  o->SetActive(true);
  run.Frames(2);
  EXPECT_EQ(log, (Log{"a.Awake"}));
  r->SetEnabled(true);
  run.Frames(1);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentStaysInactiveWhenItsOwnFlagIsSet) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>(&log, "child");
  child->SetActive(false);
  parent->SetActive(false);
  // Sets the child's own flag and nothing more. OnEnable waits until the parent is active as well.
  child->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->AddComponent<Recorder>(&log, "parent");
  child->AddComponent<Recorder>(&log, "child");
  // The raw pointer is dangling once the frame has ended, so the end of the object is read from a
  // weak handle.
  Weak<GameObject> weakChild(child);
  log.clear();

  Destroy(parent);
  EXPECT_TRUE(parent->destroyPending());
  EXPECT_TRUE(weakChild);  // still there until the frame ends
  EXPECT_TRUE(log.empty());
  run.Frames(1);
  EXPECT_FALSE(weakChild);
  // Objects waiting for destruction still live through the frame and even get their Start. Then
  // the whole tree is disabled before the first OnDestroy, so during OnDisable the other objects
  // still exist.
  EXPECT_EQ(log, (Log{"parent.Start", "child.Start", "parent.OnDisable", "child.OnDisable",
                      "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(FindObject("child"), nullptr);
  EXPECT_TRUE(SceneManager::GetRootObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&log, "a");
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // pending components are no longer found
  run.Frames(1);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(o->components().empty());
  EXPECT_TRUE(o->IsAlive());
}

TEST_F(Lifecycle, TemplateWakesOnlyOnceItsTreeIsBuilt) {
  // Awake of the root looks for a child the builder adds after the component.
  struct NeedsChild : Component {
    bool sawChild = false;
    void Awake() override { sawChild = gameObject().Find("Content/Label") != nullptr; }
  };
  Templates::Register("Panel", [](GameObject& root) {
    // On an active object this would wake the component at once, before Content and Label exist,
    // and sawChild would stay false. Waking is therefore held back until the builder returns.
    root.AddComponent<NeedsChild>();
    GameObject* content = GameObject::Create("Content", &root);
    GameObject::Create("Label", content);
  });
  GameObject* parent = GameObject::Create("Stages");
  GameObject* panel = Instantiate("Panel", parent);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->parent(), parent);
  EXPECT_TRUE(panel->GetComponent<NeedsChild>()->sawChild);
  // An unknown template name gives null.
  EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
  SceneManager::Register(0, "Loading", [this] {
    GameObject* audio = GameObject::Create("AudioM");
    audio->AddComponent<Recorder>(&log, "audio");
    // Marks the object to outlive the scene that created it; Bar is left unmarked and goes when
    // the scene does.
    DontDestroyOnLoad(audio);
    GameObject* bar = GameObject::Create("Bar");
    bar->AddComponent<Recorder>(&log, "bar");
  });
  SceneManager::Register(1, "Menu",
                         [this] { GameObject::Create("Menu")->AddComponent<Recorder>(&log, "menu"); });
  // This call switches at once, while LoadScene below only asks for a switch when the frame ends.
  ASSERT_TRUE(SceneManager::LoadSceneNow(0));
  Weak<GameObject> audio(FindObject("AudioM"));
  ASSERT_TRUE(audio);

  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);  // not before the frame ends
  EXPECT_NE(FindObject("Bar"), nullptr);
  log.clear();
  run.Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(FindObject("Bar"), nullptr);
  EXPECT_EQ(FindObject("AudioM"), audio.Get());
  EXPECT_NE(FindObject("Menu"), nullptr);
  // The old scene gets its full frame first, so both of its objects start. Bar is gone before the
  // new scene is built, the persistent object hears nothing of the switch, and the menu's Start is
  // left for the next frame.
  EXPECT_EQ(log, (Log{"audio.Start", "bar.Start", "bar.OnDisable", "bar.OnDestroy", "menu.Awake",
                      "menu.OnEnable"}));
  EXPECT_EQ(SceneManager::PersistentRoots(), std::vector<GameObject*>{audio.Get()});

  // An unknown index or name is refused with false.
  EXPECT_FALSE(SceneManager::LoadScene(9));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(Lifecycle, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
  struct FindsLater : Component {
    GameObject* found = nullptr;
    void Awake() override { found = FindObject("BuiltLater"); }
  };
  SceneManager::Register(3, "UserPlayMode", [] {
    // The component is added before the object it looks for exists, so found would be null if
    // Awake ran during the build.
    GameObject::Create("First")->AddComponent<FindsLater>();
    GameObject::Create("BuiltLater");
  });
  SceneManager::LoadSceneNow(3);
  auto* c = FindObjectOfType<FindsLater>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->found, FindObject("BuiltLater"));
}

TEST_F(Lifecycle, ExceptionsFromGameCodeStayInsideTheLoop) {
  struct Throws : Component {
    int updates = 0;
    void Update() override {
      // Counted before the throw, so 3 after three frames shows that the loop goes on and that the
      // failing component is still called.
      ++updates;
      throw std::runtime_error("bad data");
    }
  };
  auto* t = GameObject::Create("o")->AddComponent<Throws>();
  run.Frames(3);
  EXPECT_EQ(t->updates, 3);
}

// One scroll area sits two levels deep and active, the other on a hidden object, so a lookup's
// result shows whether it takes inactive objects into account.
class Lookups : public Lifecycle {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    center = GameObject::Create("Center", canvas);
    area = GameObject::Create("ScrollableArea", center);
    area->AddComponent<ScrollRect>();
    hidden = GameObject::Create("Hidden", canvas);
    hidden->AddComponent<ScrollRect>();
    hidden->SetActive(false);
  }
  GameObject* canvas = nullptr;
  GameObject* center = nullptr;
  GameObject* area = nullptr;
  GameObject* hidden = nullptr;
};

TEST_F(Lookups, ByNameFindsActiveObjectsOnly) {
  EXPECT_EQ(FindObject("ScrollableArea"), area);
  // A bare name is found at any depth, while a path with slashes is followed from a root object.
  EXPECT_EQ(FindObject("Canvas/Center/ScrollableArea"), area);
  EXPECT_EQ(FindObject("Hidden"), nullptr);
  EXPECT_EQ(FindObject("Nothing"), nullptr);
}

TEST_F(Lookups, ByPathBelowATransformFindsInactiveChildren) {
  EXPECT_EQ(canvas->transform().Find("Center/ScrollableArea"), &area->transform());
  EXPECT_EQ(canvas->Find("Hidden"), hidden);
  // Unlike FindObject, a search below a known transform ignores the active state, even of an
  // object in the middle of the path.
  center->SetActive(false);
  EXPECT_EQ(canvas->Find("Center/ScrollableArea"), area);
  EXPECT_EQ(canvas->Find("Center/Missing"), nullptr);
  EXPECT_EQ(canvas->Find("ScrollableArea"), nullptr);  // a path starts at the direct children
}

TEST_F(Lookups, ByTypeIncludesInactiveOnlyWhenAsked) {
  EXPECT_EQ(FindObjectsOfType<ScrollRect>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<ScrollRect>(true).size(), 2u);
  // The area's own flag stays on, but an inactive parent is enough to leave it out, so now neither
  // scroll area counts as active.
  center->SetActive(false);
  EXPECT_EQ(FindObjectOfType<ScrollRect>(), nullptr);
  EXPECT_EQ(FindObjectOfType<ScrollRect>(true), area->GetComponent<ScrollRect>());
  EXPECT_EQ(canvas->GetComponentInChildren<ScrollRect>(), nullptr);
  EXPECT_EQ(canvas->GetComponentsInChildren<ScrollRect>(true).size(), 2u);
}

TEST(TransformMath, WorldValuesComposeParents) {
  Engine eng;
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetLocalPosition({1, 2, -9.2f});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("c", parent);
  child->transform().SetLocalPosition({0.5f, -1, 9.2f});
  // The parent's scale applies to the child's offset before its position is added: x is 1 + 2 ·
  // 0.5 = 2, y is 2 − 2 · 1 = 0 and z is −9.2 + 9.2 = 0.
  EXPECT_EQ(child->transform().position(), Vec3(2, 0, 0));
  EXPECT_EQ(child->transform().lossyScale(), Vec3(2, 2, 1));

  parent->transform().SetLocalEulerAngles({0, 0, 90});
  const Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 1 + 2, 1e-5);  // (0.5, -1) rotated by 90° is (1, 0.5), scaled by 2
  EXPECT_NEAR(p.y, 2 + 1, 1e-5);

  // Takes a world position and works back through the parent's move, turn and scale to find the
  // local one.
  child->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 0, 1e-5);

  // Reparenting keeps the world position by default.
  GameObject* other = GameObject::Create("o");
  other->transform().SetLocalPosition({5, 5, 0});
  child->transform().SetParent(&other->transform());
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
  // Keeping world x at 0 under a parent at 5 makes the local x −5.
  EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-5);
  // With false the local values are kept, so the object moves in the world instead.
  child->transform().SetParent(&parent->transform(), false);
  EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-5);
  // A cycle is refused.
  parent->transform().SetParent(&child->transform());
  // The parent stays a root, as it was before the call.
  EXPECT_EQ(parent->parent(), nullptr);
}

}  // namespace
