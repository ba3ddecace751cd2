// The box catalogue, the content download and the save files against a scripted server: request order
// and headers, the sort orders, one completion and one file per box, and every failure ending in the
// connection-lost panel with nothing written and the player's progress untouched.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "box_mode/saved_box.h"
#include "engine/find.h"
#include "tests/box_mode/box_content_script.h"
#include "tests/box_mode/box_scene_fixture.h"

namespace {

using namespace box_test;
using testing_http::ScriptedServer;

int CountPath(const ScriptedServer& server, const std::string& prefix) {
  int n = 0;
  for (const auto& r : server.Requests()) n += r.path.rfind(prefix, 0) == 0;
  return n;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BoxDownload : public BoxSceneFixture {
 protected:
  ScriptedServer server;
};

TEST_F(BoxDownload, CatalogueFetchesTheBoxesOneAfterAnotherWithTheToken) {
  ScriptBoxServer(server, {.boxes = 3});
  // Each box request must arrive only after the one before has been answered.
  std::vector<int> boxRequestsSeenAtArrival;
  server.On("GET", R"(/multi-card-rebuses/(\d))", [&](const httplib::Request& req, httplib::Response& res) {
    boxRequestsSeenAtArrival.push_back(CountPath(server, "/multi-card-rebuses/") - 1);  // the count is one
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const int box = Numbers(req.path)[0];
    res.set_content(R"({"boxOrder":)" + std::to_string(box) + R"(,"rebuses":[]})", "application/json");
  });
  BuildScene(server.Url());
  ASSERT_TRUE(StepUntil([&] { return !dataReceived.empty(); }));
  StepFor(std::chrono::milliseconds(100));
  EXPECT_EQ(dataReceived, std::vector<int>{3});
  std::vector<std::string> paths;
  for (const auto& r : server.Requests())
    if (r.method == "GET") {
      paths.push_back(r.path);
      EXPECT_EQ(r.Header("Authorization"), "Bearer tok") << r.path;
    }
  EXPECT_EQ(paths, (std::vector<std::string>{"/multi-card-rebuses/boxes-count", "/multi-card-rebuses/1",
                                             "/multi-card-rebuses/2", "/multi-card-rebuses/3"}));
  EXPECT_EQ(boxRequestsSeenAtArrival, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(container->spawnedBoxes.size(), 3u);
  EXPECT_TRUE(container->spawnedBoxes[0]->accessible);
  EXPECT_FALSE(container->spawnedBoxes[1]->accessible);
  EXPECT_EQ(gameState->currentState, gameState->statePlaying);
}

TEST_F(BoxDownload, OpeningABoxOrdersPreviewsAndCardsAndSavesItOnce) {
  ScriptBoxServer(server, {.boxes = 2, .rebuses = 3, .cards = 3});
  BuildScene(server.Url());
  ASSERT_TRUE(OpenBox(1));
  ASSERT_TRUE(StepUntil([&] { return !boxesCompleted.empty(); }));
  StepFor(std::chrono::milliseconds(100));

  // Previews arrive 3, 1, 2; the rebuses are handed on 1, 2, 3 once all are in.
  EXPECT_EQ(previewsHandedOn, (std::vector<HandedOn>{{1, 0, 3}, {2, 0, 3}, {3, 0, 3}}));
  EXPECT_EQ(boxesCompleted, std::vector<int>{0});
  const BoxSO& box = container->boxes[0];
  ASSERT_EQ(box.levelsInBox.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const LevelSO& level = box.levelsInBox[static_cast<size_t>(k - 1)];
    EXPECT_EQ(level.name, "level " + std::to_string(k));
    EXPECT_EQ(level.inBoxOrder, k);
    EXPECT_EQ(level.rightAnswers, (std::vector<std::string>{"слово" + std::to_string(k), "ответ"}));
    EXPECT_EQ(level.levelPreviewImage.texture->width, 8 + k);  // the preview of entry k
    ASSERT_EQ(level.cards.size(), 3u);
    for (int c = 1; c <= 3; ++c) {  // listed 3, 1, 2; held 1, 2, 3
      const CardSO& card = level.cards[static_cast<size_t>(c - 1)];
      EXPECT_EQ(card.cardOrder, c);
      EXPECT_EQ(card.name, "Card_" + std::to_string(c));
      EXPECT_EQ(card.cardSprite.texture->width, 16 + c);
      EXPECT_EQ(card.cardSprite.texture->height, 16 + k);
    }
  }
  EXPECT_TRUE(Logged("Box completely downloaded"));
  EXPECT_TRUE(Logged("SO saved"));
  EXPECT_FALSE(ConnectionLostShown());

  // The file of box 1 carries index 0 and the content in order, pictures re-encoded at their sizes.
  SavedBoxRead saved = DecodeSavedBox(ReadFile(SaveFile(0)));
  ASSERT_TRUE(saved.box) << saved.error;
  EXPECT_FALSE(std::filesystem::exists(SaveFile(1)));
  EXPECT_EQ(saved.box->boxOrder, 1);
  ASSERT_EQ(saved.box->levels.size(), 3u);
  EXPECT_EQ(saved.box->levels[2].answers.front(), "слово3");
  EXPECT_EQ(platform::DecodeImage(saved.box->levels[2].cards[0].cardImage).width, 17);
  EXPECT_EQ(platform::DecodeImage(saved.box->levels[1].previewImage).width, 10);
}

TEST_F(BoxDownload, ALaterVisitReadsTheFileAndSendsNoRequest) {
  ScriptBoxServer(server, {});
  BuildScene(server.Url());
  ASSERT_TRUE(OpenBox(1));
  ASSERT_TRUE(StepUntil([&] { return !boxesCompleted.empty(); }));
  container->boxes[0].levelsInBox.clear();  // as in a new visit of the scene
  const size_t before = server.Requests().size();
  boxToLoad->ConvertTouchItemToInt(*container->spawnedBoxes[0]);
  StepFor(std::chrono::milliseconds(100));
  EXPECT_EQ(server.Requests().size(), before);
  EXPECT_EQ(diskReads, (std::vector<DiskRead>{{0, true}}));
  EXPECT_TRUE(Logged("loaded from file"));
  ASSERT_EQ(container->boxes[0].levelsInBox.size(), 3u);
  EXPECT_EQ(container->boxes[0].levelsInBox[1].rightAnswers.front(), "слово2");
  EXPECT_EQ(container->boxes[0].levelsInBox[1].cards[2].cardSprite.texture->width, 19);

  // In memory now: neither the file nor the server is asked again.
  boxToLoad->ConvertTouchItemToInt(*container->spawnedBoxes[0]);
  StepFor(std::chrono::milliseconds(50));
  EXPECT_EQ(diskReads.size(), 1u);
  EXPECT_EQ(server.Requests().size(), before);
}

// A save file that is truncated, or whose card picture is empty, is deleted and the box downloaded once more.
class RejectedSaveFile : public BoxDownload, public ::testing::WithParamInterface<const char*> {};

TEST_P(RejectedSaveFile, IsDeletedAndTheBoxDownloadedOnce) {
  SavedBox box{1, {}};
  for (int k = 1; k <= 3; ++k)
    box.levels.push_back({k, {"старое"}, Png(4, 4), {{1, Png(4, 4)}, {2, Png(4, 4)}}});
  std::string bytes;
  if (std::string(GetParam()) == "truncated") {
    bytes = EncodeSavedBox(box)->substr(0, 300);
  } else {
    box.levels[1].cards[1].cardImage.clear();
    bytes = *EncodeSavedBox(box);
  }
  platform::WriteWholeFile(SaveFile(0), bytes);
  ScriptBoxServer(server, {});
  BuildScene(server.Url());
  ASSERT_TRUE(OpenBox(1));
  ASSERT_TRUE(StepUntil([&] { return !boxesCompleted.empty(); }));
  StepFor(std::chrono::milliseconds(100));
  EXPECT_EQ(diskReads, (std::vector<DiskRead>{{0, false}}));
  EXPECT_TRUE(Logged("Save is corrupted"));
  EXPECT_TRUE(Logged("deleted box #0 file"));
  EXPECT_TRUE(Logged("reloading boxes, file is corrupted"));
  EXPECT_EQ(CountPath(server, "/multi-card-rebuses/1/"), 3);
  EXPECT_EQ(CountPath(server, "/pictures/p"), 3);
  SavedBoxRead saved = DecodeSavedBox(ReadFile(SaveFile(0)));
  ASSERT_TRUE(saved.box) << saved.error;
  EXPECT_EQ(saved.box->levels[0].answers.front(), "слово1");
}

// Leaving the scene while the card pictures are being prepared: nothing completes, no file is written,
// and the pictures' threads end with the scene rather than hanging it.
TEST_F(BoxDownload, LeavingWhilePicturesArePreparedWritesNothing) {
  ScriptBoxServer(server, {.rebuses = 3, .cards = 3});
  std::atomic<int> cardsAnswered = 0;
  const std::string big = Png(1800, 1800);
  server.On("GET", R"(/pictures/c(\d+)_(\d+)_(\d+)\.png)",
            [&](const httplib::Request&, httplib::Response& res) {
              res.set_content(big, "image/png");
              ++cardsAnswered;
            });
  BuildScene(server.Url());
  ASSERT_TRUE(OpenBox(1));
  ASSERT_TRUE(StepUntil([&] { return cardsAnswered == 9; }));
  Frame();  // the last replies are taken in and their pictures handed to the workers
  engine::Destroy(engine::FindObject("BoxScene", true));
  const auto left = std::chrono::steady_clock::now();
  Frame();
  EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(2));
  StepFor(std::chrono::milliseconds(300));
  EXPECT_EQ(engine::FindObject("BoxScene", true), nullptr);
  EXPECT_TRUE(boxesCompleted.empty());
  EXPECT_FALSE(Logged("SO saved"));
  EXPECT_FALSE(std::filesystem::exists(SaveFile(0)));
}

INSTANTIATE_TEST_SUITE_P(Files, RejectedSaveFile, ::testing::Values("truncated", "empty_card_picture"));

struct Failure {
  const char* name;
  std::function<void(ScriptedServer&)> script;
  bool duringCatalogue;  // the box list is never laid out
};

class BoxDownloadFailure : public BoxDownload, public ::testing::WithParamInterface<Failure> {};

// Whatever fails, the connection-lost panel replaces the loading screen, no file is written, every box's
// rebus list is empty and the progress in the store is as it was.
TEST_P(BoxDownloadFailure, ShowsConnectionLostAndKeepsEverythingSaved) {
  ScriptBoxServer(server, {.boxes = 2});
  GetParam().script(server);
  const std::string progress = R"({"orderNumber":2,"rebuses":[],"opened":false})";
  Prefs().SetString("NMOpenedBox2", progress);
  Prefs().SetInt("money", 123);
  BuildScene(server.Url());
  if (!GetParam().duringCatalogue) {
    ASSERT_TRUE(StepUntil([&] { return container->spawnedBoxes.size() == 2; }));
    // Box 2 was opened before (its record exists) and its content is in memory: it is emptied too.
    container->boxes[1].levelsInBox.push_back(LevelSO{});
    ASSERT_TRUE(OpenBox(1));
  }
  ASSERT_TRUE(StepUntil([&] { return ConnectionLostShown(); }));
  StepFor(std::chrono::milliseconds(300));
  EXPECT_EQ(gameState->currentState, gameState->statePlaying);
  EXPECT_FALSE(login->logined);
  EXPECT_TRUE(boxesCompleted.empty());
  EXPECT_FALSE(std::filesystem::exists(SaveFile(0)));
  for (const BoxSO& box : container->boxes) EXPECT_TRUE(box.levelsInBox.empty()) << box.name;
  EXPECT_EQ(Prefs().GetString("NMOpenedBox2"), progress);
  EXPECT_EQ(Prefs().GetInt("money"), 123);
  EXPECT_FALSE(Prefs().HasKey("NMOpenedBox1"));
  if (GetParam().duringCatalogue) {
    EXPECT_TRUE(container->spawnedBoxes.empty());
  } else {
    // The list takes taps again (under the panel, which blocks them while it is up).
    EXPECT_TRUE(container->spawnedBoxes[0]->GetComponent<engine::Button>()->interactable);
  }
}

const Failure kFailures[] = {
    {"card_picture_500", [](ScriptedServer& s) { s.Reply("GET", R"(/pictures/c1_2_2\.png)", 500, "{}"); },
     false},
    {"card_picture_not_an_image",
     [](ScriptedServer& s) { s.Reply("GET", R"(/pictures/c1_3_1\.png)", 200, "<html></html>", "text/html"); },
     false},
    {"preview_500", [](ScriptedServer& s) { s.Reply("GET", R"(/pictures/p1_2\.png)", 500, "{}"); }, false},
    {"empty_preview_address",
     [](ScriptedServer& s) {
       s.Reply("GET", "/multi-card-rebuses/1", 200,
               R"({"boxOrder":1,"rebuses":[{"inBoxOrder":1,"preview":"","done":""}]})");
     },
     false},
    {"rebus_reply_is_html",
     [](ScriptedServer& s) {
       s.Reply("GET", "/multi-card-rebuses/1/2", 200, "<html>oops</html>", "text/html");
     },
     false},
    {"rebus_reply_is_an_error_record",
     [](ScriptedServer& s) {
       s.Reply("GET", "/multi-card-rebuses/1/3", 401, R"({"title":"Unauthorized","message":"no token"})");
     },
     false},
    {"count_reply_is_not_a_count",
     [](ScriptedServer& s) { s.Reply("GET", "/multi-card-rebuses/boxes-count", 200, R"({"title":"x"})"); },
     true},
    {"box_reply_is_an_error_record",
     [](ScriptedServer& s) {
       s.Reply("GET", "/multi-card-rebuses/2", 500, R"({"title":"Error","message":"database"})");
     },
     true},
    {"login_fails", [](ScriptedServer& s) { s.Reply("POST", "/users/login", 500, "<html>down</html>"); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Table, BoxDownloadFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxDownload, OpeningABoxOfflineShowsConnectionLostAndSendsNothing) {
  ScriptBoxServer(server, {});
  BuildScene(server.Url());
  ASSERT_TRUE(StepUntil([&] { return !container->spawnedBoxes.empty(); }));
  const size_t before = server.Requests().size();
  platform::SetNetworkOverride(false);
  boxToLoad->ConvertTouchItemToInt(*container->spawnedBoxes[0]);
  StepFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(ConnectionLostShown());
  EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace
