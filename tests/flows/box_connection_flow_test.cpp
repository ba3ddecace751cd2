// A card picture answered with HTTP 500 (a scripted proxy in front of a real rebus-server): the
// connection-lost panel, no save file, every box's content dropped, and a retry that brings it all back.
#include <httplib.h>

#include <atomic>

#include "tests/flows/box_flow_fixture.h"
#include "tests/platform/scripted_server.h"

namespace flows {
namespace {

constexpr char kFailingCard[] = "/pictures/boxes/b01_r2_c1.png";

int Count(const std::vector<std::string>& paths, const std::string& path) {
  int n = 0;
  for (const std::string& p : paths) n += p == path;
  return n;
}

// Passes every request on to the real server, except the failing card while `fail` holds.
class Proxy {
 public:
  explicit Proxy(testing_http::ScriptedServer& front) {
    auto pass = [this](const httplib::Request& req, httplib::Response& res) {
      if (fail && req.path == kFailingCard) {
        res.status = 500;
        res.set_content("<html><body>server error</body></html>", "text/html");
        return;
      }
      httplib::Client client("127.0.0.1", port);
      httplib::Headers headers;
      for (const char* name : {"Authorization", "Content-Type", "coins", "rebusesDone", "timeZone"})
        if (req.has_header(name)) headers.emplace(name, req.get_header_value(name));
      const httplib::Result got = req.method == "POST" ? client.Post(req.path, headers, req.body,
                                                                     req.get_header_value("Content-Type"))
                                                       : client.Get(req.path, headers);
      if (!got) {
        res.status = 502;
        return;
      }
      res.status = got->status;
      res.set_content(got->body, got->get_header_value("Content-Type"));
    };
    front.On("GET", ".*", pass);
    front.On("POST", ".*", pass);
  }
  int port = 0;
  std::atomic<bool> fail{true};
};

TEST_F(BoxFlowTest, ACardPictureAnsweredWith500ShowsConnectionLostAndKeepsNothing) {
  testing_http::ScriptedServer front;
  Proxy proxy(front);
  BoxServer real;
  ASSERT_TRUE(real.Start({"--public-url", front.Url()})) << "pictures are addressed through the proxy";
  proxy.port = real.Port();

  LaunchGame(front.Url());
  SkipTutorials();
  EnterBoxMode(front.Url());
  ClickBox(1);
  ASSERT_TRUE(WaitReal([&] { return ActiveAt(PathOf("ConnectionLost")); })) << "no connection-lost panel";
  EXPECT_TRUE(Logged("error while downloading images"));
  Advance(1.0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile(0))) << "nothing is written";
  EXPECT_TRUE(FindAll("Level_1").empty()) << "the box never opened";
  EXPECT_TRUE(ActiveAt(PathOf("AllBoxes")));
  EXPECT_EQ(TextAt(PathBelow("Box_1", "Count")), "9");
  EXPECT_FALSE(StringPref("NMOpenedBox1").has_value()) << "the progress store is not touched";
  EXPECT_FALSE(ClickableAt(PathOf("Box_1"))) << "only the panel's buttons take taps";

  // The server is back: the retry logs in again and the panel goes; box 1's content was dropped, so it is
  // downloaded once more, now in full.
  proxy.fail = false;
  Click(PathOf("RetryBtn"));
  ASSERT_TRUE(WaitReal([&] { return !ActiveAt(PathOf("ConnectionLost")); }))
      << "the retry did not close the panel";
  OpenBox(1);
  const std::vector<std::string> paths = real.RequestPaths();
  EXPECT_EQ(Count(paths, "/multi-card-rebuses/1/2"), 2) << "rebus 2 fetched again";
  EXPECT_TRUE(std::filesystem::exists(SaveFile(0)));
}

TEST_F(BoxFlowTest, TheBackKeyOnTheConnectionLostPanelLeavesForTheMenu) {
  LaunchGame("http://127.0.0.1:9");  // nothing listens: the box-mode login fails
  SkipTutorials();
  ReachMainMenu();
  Cmd({{"cmd", "network"}, {"online", true}});
  Advance(2.5);
  Click(PathOf("BTN4Card"));
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 3; }, 5));
  ASSERT_TRUE(WaitReal([&] { return ActiveAt(PathOf("ConnectionLost")); }));
  Back(2.0);
  EXPECT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 3));
}

}  // namespace
}  // namespace flows
