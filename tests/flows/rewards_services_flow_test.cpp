// The outside services' parts of the main menu played on the real binary: an opened push, the screenshot
// for sharing, the leaderboard and the information links.
#include <fstream>

#include "tests/flows/rewards_flow_fixture.h"

namespace flows {
namespace {

using ServicesMenuFlow = RewardsFlow;

// The width and height a PNG file's header gives; {0, 0} when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
  // Only the first 24 bytes are needed: 8 of signature, 8 of chunk length and type, then width at
  // 16 and height at 20. A missing or shorter file fails the read and gives {0, 0}.
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(std::begin(kSignature), std::end(kSignature), head)) return {0, 0};
  // PNG numbers are big-endian. A width of 720 is stored as 00 00 02 D0, so 2 << 8 | 0xD0 gives
  // 512 + 208. The bytes must be unsigned, or 0xD0 would turn negative and spoil the result.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {be32(16), be32(20)};
}

TEST_F(ServicesMenuFlow, AnOpenedPushGrantsItsCoinsWhichFlyToTheCounterOrOpensTheDailyRebus) {
  StartAtMainMenu(2);
  // The amount travels as text inside the push data; the starting 100 plus 50 must give 150.
  EXPECT_EQ(
      Cmd({{"cmd", "push"}, {"body", "Монеты!"}, {"data", {{"givetousermonet", "+50 монет"}}}})["delivered"],
      true);
  EXPECT_EQ(IntPref("money"), 150) << "stored at once";
  Advance(0.1);
  EXPECT_EQ(TextAt("MainMenu/Top/CoinPanel/CoinTxt"), "100") << "the counter waits for the coin";
  EXPECT_FALSE(Node("CoinFlight")["children"].empty()) << "a coin is in the air";
  Advance(2.5);
  EXPECT_EQ(TextAt("MainMenu/Top/CoinPanel/CoinTxt"), "150");
  EXPECT_TRUE(Logged("push reward 50 coins, balance 150"));

  // The daily rebus mark: only once the player has solved a regular-mode rebus.
  Cmd({{"cmd", "push"}, {"body", "Новый ребус дня"}, {"data", {{"daily_rebus", "1"}}}});
  // The refusal is checked by the log line and by the scene staying at 1.
  Advance(1.0);
  EXPECT_TRUE(Logged("user haven't unlocked dailyRebus mode yet"));
  EXPECT_EQ(SceneIndex(), 1);
  // This pref stands in for a solved rebus. The push that follows is identical to the refused one,
  // so the pref alone accounts for the different outcome.
  SetIntPref("origModeFirstTutorial", 1);
  Cmd({{"cmd", "push"}, {"body", "Новый ребус дня"}, {"data", {{"daily_rebus", "1"}}}});
  EXPECT_TRUE(WaitUntil([&] { return SceneIndex() == 4; }, 3)) << "the daily rebus opens";
}

TEST_F(ServicesMenuFlow, TheScreenshotIsWrittenWhereThePlayerIsTold) {
  StartAtMainMenu(2);
  Click("MainMenu/Top/ShareBTN");
  Advance(0.2);
  ASSERT_TRUE(ActiveAt("MainMenu/ShareToast"));
  const std::string text = TextAt("MainMenu/ShareToast/Text");
  const std::string prefix = "Снимок экрана сохранён:\n";
  // Finding the prefix at position 0 is a starts-with test. It is fatal because the path is cut
  // off by the prefix's length and would be meaningless after another text.
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  const std::string path = text.substr(prefix.size());
  EXPECT_TRUE(path.ends_with("/shared img.png")) << path;
  // The file is opened by the very path shown to the player, so a wrong message fails here even if
  // the picture was written elsewhere.
  EXPECT_EQ(PngSize(path), (std::pair<int, int>{720, 1280}));
  Advance(5.5);
  EXPECT_FALSE(ActiveAt("MainMenu/ShareToast")) << "the message goes by itself";
}

TEST_F(ServicesMenuFlow, TheLeaderboardSignsInAndShowsThePlayersOwnScore) {
  StartAtMainMenu(2);
  SetIntPref("score", 4200);
  Click("MainMenu/Top/LeaderboardBTN");
  // The first opening needs time for the sign-in. The second one below has no such pause, which is
  // how the test shows that the sign-in is remembered.
  Advance(0.3);
  EXPECT_TRUE(Logged("Authentication successful"));
  const std::string board = PathOf("LeaderboardWin");
  ASSERT_TRUE(ActiveAt(board));
  EXPECT_EQ(TextAt(board + "/Rows/Row_1/Player"), "Вы");
  EXPECT_EQ(TextAt(board + "/Rows/Row_1/Score"), "4200");
  Cmd({{"cmd", "key"}, {"key", "back"}});
  EXPECT_FALSE(ActiveAt(board));
  Click("MainMenu/Top/LeaderboardBTN");  // signed in already: shown at once
  EXPECT_TRUE(ActiveAt(board));
  Click(board + "/CloseLeaderboardBtn");
  EXPECT_FALSE(ActiveAt(board));
}

TEST_F(ServicesMenuFlow, TheInformationLinksOpenFromTheSettingsAndCloseByTheBackKey) {
  StartAtMainMenu(2);
  Click("MainMenu/Top/SettingsBTN");
  Advance(1.0);
  Click("MainMenu/Center_1/Setting/InfoBtn");
  const std::string panel = "MainMenu/Center_1/InfoPanel";
  ASSERT_TRUE(ActiveAt(panel));
  EXPECT_FALSE(ActiveAt("MainMenu/Center_1/Setting"));
  // The order of the clicks matters, as the opened links are compared with an ordered array.
  for (const char* link : {"SocialBtn", "MakerBtn", "CreditsBtn"}) Click(panel + "/" + link);
  EXPECT_EQ(AdsState()["openedLinks"],
            Json::array({"https://example.com/social/rebus-game", "https://example.com/maker",
                         "https://example.com/image-credits"}));
  // The back key goes up one level at a time: from the information panel to the settings, then
  // from the settings to the menu, without leaving scene 1.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  EXPECT_FALSE(ActiveAt(panel));
  EXPECT_TRUE(ActiveAt("MainMenu/Center_1/Setting")) << "back to the settings";
  Cmd({{"cmd", "key"}, {"key", "back"}});
  Advance(1.0);
  EXPECT_FALSE(ActiveAt("MainMenu/Center_1/Setting"));
  EXPECT_EQ(SceneIndex(), 1);
}

}  // namespace
}  // namespace flows
