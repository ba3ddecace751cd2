// The box mode's first visit: the catalogue from the server, the list's states, and box 1 downloaded into
// its save file.
#include <algorithm>

#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

// An absent path gives paths.size(), which is why callers compare the result with the size before
// using it as a position. Only the first request for a path counts.
size_t IndexOf(const std::vector<std::string>& paths, const std::string& path) {
  return static_cast<size_t>(std::find(paths.begin(), paths.end(), path) - paths.begin());
}

TEST_F(BoxFlowTest, FirstVisitListsTheBoxesAndDownloadsBoxOneIntoItsSaveFile) {
  LaunchGame();
  SkipTutorials();
  EnterBoxMode();

  // The expected list comes from the same content folder the server is seeded with, so the loops
  // below cover each seeded box.
  const size_t boxes = ContentBoxes().size();
  ASSERT_EQ(boxes, 10u);
  EXPECT_TRUE(FindAll("Box_11").empty());
  EXPECT_TRUE(ActiveAt(PathBelow("Box_1", "Opened")));
  EXPECT_EQ(TextAt(PathBelow("Box_1", "Count")), "9") << "an unopened box shows nine rebuses left";
  for (size_t n = 2; n <= boxes; ++n) {
    const std::string box = "Box_" + std::to_string(n);
    EXPECT_TRUE(ActiveAt(PathBelow(box, "Closed"))) << box << " is locked";
    EXPECT_FALSE(ActiveAt(PathBelow(box, "Opened"))) << box;
  }
  // The count, then every box record one after another.
  std::vector<std::string> paths = server->RequestPaths();
  // `last` carries the latest position through the loop. With the count at 0 and box 1 at 1, box 2
  // must be found at 2 or later.
  size_t last = IndexOf(paths, "/multi-card-rebuses/boxes-count");
  ASSERT_LT(last, paths.size());
  for (size_t n = 1; n <= boxes; ++n) {
    // Whole paths are compared, so box 1 is not mistaken for /multi-card-rebuses/10.
    const size_t at = IndexOf(paths, "/multi-card-rebuses/" + std::to_string(n));
    ASSERT_LT(at, paths.size()) << "box " << n << " was never asked for";
    EXPECT_GT(at, last) << "box " << n << " asked for out of order";
    last = at;
  }
  // Checked before the box is opened, so that the file found afterwards must come from this
  // download.
  EXPECT_FALSE(std::filesystem::exists(SaveFile(0)));

  OpenBox(1);
  EXPECT_TRUE(Logged("Box completely downloaded"));
  EXPECT_TRUE(Logged("SO saved"));
  EXPECT_TRUE(std::filesystem::exists(SaveFile(0))) << "box 1 is kept under the index 0";
  // The floor is 27000 bytes, 1000 for each of 27 pictures: nine previews and two cards for each
  // rebus.
  EXPECT_GT(std::filesystem::file_size(SaveFile(0)), 9u * 3u * 1000u) << "nine previews and their cards";
  // The earlier list is a copy taken before the download, so the log has to be read again.
  paths = server->RequestPaths();
  for (int k = 1; k <= 9; ++k) {
    EXPECT_LT(IndexOf(paths, "/multi-card-rebuses/1/" + std::to_string(k)), paths.size()) << "rebus " << k;
    EXPECT_LT(IndexOf(paths, "/pictures/boxes/b01_r" + std::to_string(k) + ".png"), paths.size());
    EXPECT_LT(IndexOf(paths, "/pictures/boxes/b01_r" + std::to_string(k) + "_c2.png"), paths.size());
  }
  for (int place = 1; place <= 9; ++place)
    EXPECT_TRUE(ClickableAt(PathOf("Level_" + std::to_string(place)))) << "thumbnail " << place;
  EXPECT_TRUE(StringPref("NMOpenedBox1").has_value()) << "the box's record is written when it is laid out";
  EXPECT_EQ(SceneIndex(), 3);
}

}  // namespace
}  // namespace flows
