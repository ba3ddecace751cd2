/*
 * Pins the decision rules behind the stage map with literal inputs and results: lock pictures,
 * badge text, the focus value to store, scroll positions and the rate request. The larger tables
 * are run by one loop each, so a new case is a new row. None of the rule tests builds a scene;
 * stored progress is passed in as plain values or a lambda.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "regular_mode/map_rules.h"
#include "regular_mode/map_stage_count.h"

namespace rebus {
namespace {

using Kind = StageLook::Kind;

// expected names only the stages worth checking; a stage left out is not compared.
struct LookCase {
  int lastStage;
  bool unlock;
  std::map<int, StageLook> expected;  // stage → look
};

TEST(MapRules, StageLooksFollowLastStage) {
  const StageLook open{Kind::Open, 0};
  const StageLook untouched{Kind::Untouched, 0};
  // Lock pictures run 1 to 4 and start over: with LastStage 4, stage 8 gets 4, stage 9 gets 1, and
  // stage 14 gets (14 − 4 − 1) % 4 + 1 = 2.
  auto lock = [](int k) { return StageLook{Kind::Locked, k}; };
  const LookCase cases[] = {
      {4,
       false,
       {{1, open},
        {4, open},
        {5, lock(1)},
        {6, lock(2)},
        {7, lock(3)},
        {8, lock(4)},
        {9, lock(1)},
        {14, lock(2)}}},
      {1, false, {{1, open}, {2, lock(1)}, {3, lock(2)}}},
      // While the newest stage waits for its unlock animation it and the next one keep their looks.
      {5, true, {{4, open}, {5, untouched}, {6, untouched}, {7, lock(1)}}},
      {14, false, {{1, open}, {2, open}, {14, open}}},
      {14, true, {{14, open}}},
  };
  for (const auto& c : cases) {
    const auto looks = PlanStageLooks(c.lastStage, 14, c.unlock);
    // Stages count from 1 and the vector from 0, so stage 14 is read at index 13. The assert stops
    // the test before a short result is indexed.
    ASSERT_EQ(looks.size(), 14u);
    for (const auto& [stage, want] : c.expected) {
      SCOPED_TRACE("LastStage " + std::to_string(c.lastStage) + " stage " + std::to_string(stage));
      EXPECT_EQ(looks[stage - 1].kind, want.kind);
      EXPECT_EQ(looks[stage - 1].lockPicture, want.lockPicture);
    }
  }
}

TEST(MapRules, BadgeShowsRebusesSolvedOfNineOrSolvedMark) {
  EXPECT_TRUE(BadgeFor(9).done);
  EXPECT_EQ(BadgeFor(9).counter, "");
  EXPECT_FALSE(BadgeFor(6).done);
  EXPECT_EQ(BadgeFor(6).counter, "6/9");
  EXPECT_EQ(BadgeFor(0).counter, "0/9");
  EXPECT_EQ(BadgeFor(-3).counter, "0/9");  // a damaged count never shows a negative
}

TEST(MapRules, FocusKeyTable) {
  struct Case {
    int lastStage;
    std::map<int, int> completed;
    std::optional<int> write;
  };
  const Case cases[] = {
      {5, {{1, 4}}, std::nullopt},  // stage 1 has progress: key left alone
      {5, {{1, 0}, {2, 3}}, 2},     // first stage with progress
      {5, {{3, 7}}, 3},
      {5, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 2},  // none
      {5, {{5, 3}}, 2},                          // the last open stage itself is not looked at
      {1, {{1, 4}}, 2},
  };
  for (const auto& c : cases) {
    // A stage missing from the row reads as 0 solved. In the last row stage 1 is itself the last
    // open stage, so its 4 is passed over and the fallback 2 is written.
    auto completed = [&](int stage) {
      auto it = c.completed.find(stage);
      return it == c.completed.end() ? 0 : it->second;
    };
    EXPECT_EQ(FocusToWrite(c.lastStage, completed), c.write) << "LastStage " << c.lastStage;
  }
}

TEST(MapRules, ScrollValues) {
  // Stages 0 and 1 would give a negative (stage − 2) / 16 and are held at 0.
  EXPECT_FLOAT_EQ(StageScrollValue(0, 16), 0.f);
  EXPECT_FLOAT_EQ(StageScrollValue(1, 16), 0.f);
  EXPECT_FLOAT_EQ(StageScrollValue(2, 16), 0.f);
  EXPECT_FLOAT_EQ(StageScrollValue(5, 16), 3.f / 16.f);
  EXPECT_FLOAT_EQ(LastStageScrollValue(3), 0.0625f);
  EXPECT_FLOAT_EQ(LastStageScrollValue(2), 0.f);
  EXPECT_FLOAT_EQ(LastStageScrollValue(10), 40.f / 185.f);
}

TEST(MapRules, RateRequestAndAnswers) {
  // A stored 1 silences stage 10 but not stage 20; a stored 2 silences stage 20 as well.
  EXPECT_TRUE(ShouldAskToRate(10, false, 0));
  EXPECT_FALSE(ShouldAskToRate(10, true, 1));
  EXPECT_TRUE(ShouldAskToRate(20, true, 1));
  EXPECT_TRUE(ShouldAskToRate(20, false, 0));
  EXPECT_FALSE(ShouldAskToRate(20, true, 2));
  EXPECT_FALSE(ShouldAskToRate(11, false, 0));
  EXPECT_EQ(RatedValueFor("RateBtn"), 2);
  EXPECT_EQ(RatedValueFor("rate"), 2);
  EXPECT_EQ(RatedValueFor("LaterBtn"), 1);
  EXPECT_EQ(RatedValueFor("Other"), std::nullopt);
}

TEST(MapStageCount, CountsDistinctStageElements) {
  // St1, St2 and St10 make 3: the second St2 is not counted again, and Start and Stx have no
  // number after "St".
  EXPECT_EQ(CountStagesInLevels("<levels><St1><a>A</a></St1><St2><a>B</a></St2><St2><a>C</a></St2>"
                                "<St10><a>D</a></St10><Start/><Stx/></levels>"),
            3);
  EXPECT_EQ(CountStagesInLevels("not xml <<<"), 0);
  const char* root = std::getenv("REBUS_SOURCE_DIR");
  // The real content is checked only if the variable is set, so the test also runs without a
  // source tree.
  if (root) {
    EXPECT_GT(LoadMaxStages(std::string(root) + "/content"), 0);
  }
  EXPECT_EQ(LoadMaxStages("/nonexistent-folder"), 0);
}

}  // namespace
}  // namespace rebus
