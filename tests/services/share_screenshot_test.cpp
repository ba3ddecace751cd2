/*
 * Drives the screenshot sharing component through a software-rendered frame and checks the file it
 * leaves on disk. The fixture plugs the renderer into the services' capture callback and builds a
 * scene with a red sprite and a component that owns a text label. ShareFriend only requests the
 * picture; the file is written when the frame ends, so both tests run one frame before they look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/sdl_backend/offscreen.h"
#include "engine/camera.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/image.h"
#include "services/share_screenshot.h"
#include "tests/services/services_fixture.h"

namespace rebus {
namespace {

class ShareTest : public ServicesTest {
 protected:
  void SetUp() override {
    // The screen as the software renderer draws it.
    services.captureScreen = [this] { return engine::sdl::RenderToImage(eng); };
    eng.assets().RegisterSprite("red", {"", 1, 1, {255, 0, 0, 255}});
    LoadScene([] {
      engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
      engine::GameObject* red = engine::GameObject::Create("Red");
      auto* sprite = red->AddComponent<engine::SpriteRenderer>("red");
      sprite->size = {7.2f, 12.8f};
      engine::GameObject* share = engine::GameObject::Create("Share");
      share->AddComponent<ShareScreenshot>()->pathLabel = share->AddComponent<engine::TextMesh>();
    });
    // Both tests use the same static path, and a file left from an earlier run would make the test
    // that expects no file fail.
    std::filesystem::remove(ShareScreenshot::FilePath());
  }
};

TEST_F(ShareTest, TheWholeScreenIsWrittenToSharedImgPngAndItsPathShown) {
  auto* share = engine::FindObjectOfType<ShareScreenshot>();
  std::string shared;
  share->OnShared.Subscribe([&](const std::string& path) { shared = path; });
  // The old content is no image, so the load below succeeds only if the file was replaced.
  ASSERT_TRUE(platform::WriteWholeFile(ShareScreenshot::FilePath(), "an older one"));
  share->ShareFriend();
  EXPECT_TRUE(shared.empty()) << "written at the end of the frame";
  headless.Frames(1);
  ASSERT_EQ(shared, ShareScreenshot::FilePath());
  EXPECT_EQ(std::filesystem::path(shared).filename(), "shared img.png");
  const platform::Image image = platform::LoadImageFile(shared);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 1280);
  // Byte offset of row 640, column 360 with four bytes per pixel: (460800 + 360) * 4 = 1844640.
  // Offsets 0, 1 and 3 from there are red, green and alpha.
  const size_t centre = (640 * 720 + 360) * 4;
  EXPECT_EQ(image.pixels[centre], 255);
  EXPECT_EQ(image.pixels[centre + 1], 0);
  EXPECT_EQ(image.pixels[centre + 3], 255);
  EXPECT_NE(share->pathLabel->text.find(shared), std::string::npos);
}

TEST_F(ShareTest, WithoutAScreenNothingIsWritten) {
  // Takes away the callback that SetUp installed, so the request has no picture to write.
  services.captureScreen = {};
  auto* share = engine::FindObjectOfType<ShareScreenshot>();
  share->ShareFriend();
  headless.Frames(1);
  EXPECT_FALSE(std::filesystem::exists(ShareScreenshot::FilePath()));
}

}  // namespace
}  // namespace rebus
