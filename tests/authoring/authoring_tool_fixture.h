/*
 * Runs the whole authoring tool without a window and lets a test use it as an editor would, by
 * tapping, typing and going back. SetUp scripts the server's answers and writes picture files;
 * Open then builds the scene and, with credentials, waits for the list and its pictures. The
 * helpers find objects by their path below AdminPanel, so they are of use only after Open.
 */
#pragma once

// The authoring tool's real scene on a headless engine, against a scripted server that serves a box list
// of two boxes with their pictures and accepts every upload.

#include <filesystem>
#include <string>

#include "authoring/authoring_panel.h"
#include "authoring/authoring_scene.h"
#include "authoring/box_container.h"
#include "authoring/prepare_level_to_send.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "tests/authoring/authoring_fixture.h"

namespace testing_authoring {

// Box 1: rebus 1 ("кошка", preview, two cards) and rebus 2 ("сом", no preview, one card); box 2: rebus 1
// ("лес", one card).
inline constexpr const char* kToolBoxList =
    R"({"boxes":[{"box":2,"rebuses":[{"inBoxOrder":1,"word":"лес","previewPicture":"@/pictures/b2r1.png",)"
    R"("cards":[{"picture":"@/pictures/b2r1c1.png","cardOrder":1}]}]},)"
    R"({"box":1,"rebuses":[{"inBoxOrder":1,"word":"кошка","previewPicture":"@/pictures/b1r1.png",)"
    R"("cards":[{"picture":"@/pictures/b1r1c1.png","cardOrder":1},{"picture":"@/pictures/b1r1c2.png","cardOrder":2}]},)"
    R"({"inBoxOrder":2,"word":"сом","previewPicture":"","cards":[{"picture":"@/pictures/b1r2c1.png","cardOrder":1}]}]}]})";

class AuthoringToolTest : public AuthoringFixture {
 protected:
  void SetUp() override {
    AuthoringFixture::SetUp();
    // Needs the engine that the base SetUp creates, so it comes after that call and is released
    // before the base TearDown.
    headless = std::make_unique<engine::HeadlessBackend>(*engine_);
    std::string list = kToolBoxList;
    // The server's address is known only at run time, so every '@' in the list is replaced by it:
    // "@/pictures/b2r1.png" becomes the address followed by "/pictures/b2r1.png". The search
    // restarts from the beginning each time and ends because the address holds no '@'.
    for (size_t at = list.find('@'); at != std::string::npos; at = list.find('@'))
      list.replace(at, 1, scripted.Url());
    scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"box-token-1"})");
    scripted.Reply("GET", "/admin-panel/multi-card-rebuses", 200, list);
    scripted.On("GET", "/pictures/.*", [](const httplib::Request& req, httplib::Response& res) {
      // A picture of its own colour and size for every name.
      const auto shade = static_cast<std::uint8_t>(std::hash<std::string>{}(req.path) % 200 + 30);
      // The shade lies between 30 and 229, so it fits a byte, and the width between 60 and 99.
      res.set_content(platform::EncodePng(SolidImage(60 + shade % 40, 50, shade)), "image/png");
    });
    // The width tells the files apart after an upload: card_2.png is 42 pixels wide and card_5.png
    // 45. The reddest, card_7.png, has 210, still within a byte.
    for (int i = 0; i < 8; ++i)
      WritePicture(dir / "pictures" / ("card_" + std::to_string(i) + ".png"), 40 + i, 40, 30 * i);
  }
  void TearDown() override {
    headless.reset();
    AuthoringFixture::TearDown();
  }

  // Builds the tool with or without the administrator's credentials and waits for the box list and its
  // pictures (with credentials).
  void Open(bool credentials = true) {
    PictavoNewMode::AuthoringToolConfig config;
    config.settings.serverUrl = config.settings.authServerUrl = config.settings.boxHost = scripted.Url();
    if (credentials) config.settings.admin = {kCode, kUser, kPassword, "box-device-1"};
    config.picturesFolder = (dir / "pictures").string();
    // The config is captured by value because the scene manager keeps the builder after this
    // function's local is gone.
    engine::SceneManager::Register(5, "AdminPanel",
                                   [config] { PictavoNewMode::BuildAuthoringScene(config); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
    Frame();
    if (!credentials) return;
    // The list must be checked first: with no boxes yet, AllPicturesArrived finds nothing lacking
    // and returns true.
    ASSERT_TRUE(StepUntil([&] { return Container().boxListReceived && AllPicturesArrived(); }))
        << StatusText();
    Frame();
  }

  static void WritePicture(const std::filesystem::path& file, int width, int height, int red) {
    std::filesystem::create_directories(file.parent_path());
    platform::WriteWholeFile(file.string(),
                             platform::EncodePng(SolidImage(width, height, static_cast<std::uint8_t>(red))));
  }

  bool AllPicturesArrived() {
    for (const auto& box : Container().levelBoxes)
      for (const auto& level : box->levelsInBox) {
        // Rebus 2 of box 1 has an empty previewPicture in kToolBoxList, so waiting for its preview
        // would never end. Change this exception together with that list.
        const bool hasPreview = !(box->boxNumber == 1 && level->inBoxOrder == 2);
        if (hasPreview && !level->levelPreviewImage) return false;
        for (const auto& card : level->cards)
          if (!card->cardSprite) return false;
      }
    return true;
  }

  // The second argument lets hidden objects be found too, which Shown needs to answer false for a
  // closed window. An unknown path fails the test but lets it go on, so callers check for null.
  engine::GameObject* Obj(const std::string& path) {
    engine::GameObject* object = engine::FindObject("AdminPanel/" + path, true);
    EXPECT_NE(object, nullptr) << path;
    return object;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* object = Obj(path);
    return object && object->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    engine::GameObject* object = Obj(path);
    auto* mesh = object ? object->GetComponent<engine::TextMesh>() : nullptr;
    return mesh ? mesh->text : std::string();
  }
  // Looks for the scene first, so that asking before it is built gives an empty text and not a
  // failed expectation.
  std::string StatusText() { return engine::FindObject("AdminPanel") ? Text("Footer/StatusLine/Text") : ""; }
  // Taps an object and expects it to take the tap.
  void Tap(const std::string& path) {
    engine::GameObject* object = Obj(path);
    ASSERT_NE(object, nullptr);
    // The tap goes through hit testing, so a window lying over the object takes it and the test
    // fails with that window's name.
    engine::GameObject* hit = headless->TapObject(object);
    EXPECT_EQ(hit, object) << path << " did not take the tap; " << (hit ? hit->name() : "nothing") << " did";
  }
  // Focuses a field, types and presses Enter.
  void Type(const std::string& fieldPath, const std::string& text) {
    Tap(fieldPath);
    headless->Type(text);
    headless->Key("enter");
  }
  void Back() { headless->Key("back"); }

  PictavoNewMode::BoxContainer& Container() {
    return *engine::FindObjectOfType<PictavoNewMode::BoxContainer>(true);
  }
  PictavoNewMode::PrepareLevelToSend& Prepare() {
    return *engine::FindObjectOfType<PictavoNewMode::PrepareLevelToSend>(true);
  }

  std::unique_ptr<engine::HeadlessBackend> headless;
};

}  // namespace testing_authoring
