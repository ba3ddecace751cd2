// The box mode's connection-lost panel against a real rebus-server: while it is up only its own buttons
// take touches, a retry that logs in closes it, and going back leaves the box mode.
#include <gtest/gtest.h>

#include "box_mode/connection_lost.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "platform/device.h"
#include "server/login_user.h"
#include "tests/daily/daily_fixture.h"
#include "tests/platform/scripted_server.h"
#include "tests/reference_server/running_server.h"

namespace daily_test {
namespace {

using engine::GameObject;

// ---- The box mode's connection-lost panel ----

class ConnectionLostBoxTest : public EngineTest {
 protected:
  // The data folder is set after the base class has run, so this one is in force whatever the base
  // chose. It lies inside the fixture's own temporary folder.
  void SetUp() override {
    EngineTest::SetUp();
    platform::SetDataDir((dir.Path() / "device").string());
  }

  // Scene 3 with a scroll area, two buttons (one already off), the account and the panel.
  void OpenBoxScene(const std::string& host) {
    engine::SceneManager::Register(2, "MapOfRebus", [] { GameObject::Create("Map"); });
    // The host is captured by copy because the builder is stored and may run after the argument is
    // gone. Running it fills in the fixture's pointers, which are null before that.
    engine::SceneManager::Register(3, "UserPlayMode", [this, host] {
      GameObject* root = GameObject::Create("Box");
      scroll = GameObject::Create("List", root)->AddComponent<engine::ScrollRect>();
      box = MakeButton("Box1", root);
      off = MakeButton("Off", root);
      // Switched off before the panel ever opens, so the test can tell restoring the earlier state
      // from simply enabling everything.
      off->GetComponent<engine::BoxCollider>()->SetEnabled(false);
      login = GameObject::Create("LoginUser", root)->AddComponent<rebus::LoginUser>();
      login->host = host;
      GameObject* panel = GameObject::Create("ConnectionLost", root);
      panel->SetActive(false);
      lost = panel->AddComponent<PictavoNewModeUserPlaymode::ConnectionLost>();
      retry = MakeButton("Retry", panel);
      lost->buttonRetryToConnect = &retry->gameObject();
      lost->buttonReturn = &MakeButton("Return", panel)->gameObject();
      menu = MakeButton("Menu", panel);
      lost->buttonBackToMenu = &menu->gameObject();
      lost->textOK = GameObject::Create("TextOK", panel);
      lost->loadingAnimation = GameObject::Create("Loading", panel);
      lost->background = GameObject::Create("Background", root);
      lost->background->SetActive(false);
    });
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(3));
    Frame();
  }
  // A button counts as blocked if either its own flag or its collider is off, so the tests do not
  // depend on which of the two the panel uses.
  static bool Touchable(engine::Button* button) {
    auto* collider = button->GetComponent<engine::BoxCollider>();
    return button->interactable && collider && collider->enabled();
  }
  // The collider is added along with the button because Touchable reports a button without one as
  // blocked.
  engine::Button* MakeButton(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::BoxCollider>(engine::Vec3(1, 1, 0.2f));
    return object->AddComponent<engine::Button>();
  }

  refserver_test::TempDir dir;
  engine::ScrollRect* scroll = nullptr;
  engine::Button* box = nullptr;
  engine::Button* off = nullptr;
  rebus::LoginUser* login = nullptr;
  PictavoNewModeUserPlaymode::ConnectionLost* lost = nullptr;
  engine::Button* retry = nullptr;
  engine::Button* menu = nullptr;
};

TEST_F(ConnectionLostBoxTest, WhileUpNothingElseReactsAndARetryThatLogsInClosesIt) {
  refserver_test::RunningServer refserver;
  ASSERT_TRUE(refserver.Start());
  // The real server is already running, but the account is first pointed at a port where nothing
  // listens, so the first retry must fail.
  OpenBoxScene("http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()));
  lost->gameObject().SetActive(true);
  EXPECT_EQ(lost->sceneNumber, 3);
  EXPECT_FALSE(Touchable(box));
  EXPECT_FALSE(scroll->enabled());
  EXPECT_TRUE(Touchable(retry));
  EXPECT_TRUE(Touchable(menu));
  EXPECT_TRUE(lost->textOK->activeSelf());

  // The server cannot be reached: after 2 s the label is back.
  lost->RetryToConnect();
  EXPECT_TRUE(lost->loadingAnimation->activeSelf());
  // The short wait leaves time for the refused connection to be reported; the 2.1 s then pass the
  // 2 s limit by a small margin.
  StepForMs(100);
  Advance(2.1);
  EXPECT_TRUE(lost->textOK->activeSelf());
  EXPECT_TRUE(lost->gameObject().activeSelf());

  // The same account object gets the working address, so the second retry has to read the host
  // again and recover from the failed attempt.
  login->host = refserver.process.BaseUrl();
  lost->RetryToConnect();
  ASSERT_TRUE(StepUntil([&] { return !lost->gameObject().activeSelf(); }));
  EXPECT_TRUE(login->logined);
  EXPECT_FALSE(lost->background->activeSelf());
  EXPECT_TRUE(Touchable(box));
  EXPECT_TRUE(scroll->enabled());
  EXPECT_FALSE(Touchable(off));  // what was off before the panel stays off
  // The engine stops while the server, a local of this test, is still running; the server goes
  // when the body ends.
  StopEngine();
  DropConnections();
}

TEST_F(ConnectionLostBoxTest, GoBackLeavesTheBoxMode) {
  OpenBoxScene("http://unused");
  lost->gameObject().SetActive(true);
  lost->GoBack();
  // A frame is stepped before the check, so a scene change that waits for the next frame is
  // counted as well.
  Frame();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

}  // namespace
}  // namespace daily_test
