/*
 * Pins the stored form of the progress records and the leniency of reading them back. The first
 * test compares platform::WriteRecord output with exact JSON text, the second sends a nested
 * OpenedBox through WriteRecord and platform::ReadRecord, and the third feeds ReadRecord
 * incomplete, mistyped and malformed text. The tests share no state.
 */
#include <gtest/gtest.h>

#include "core/progress_records.h"
#include "platform/records.h"

namespace rebus {
namespace {

TEST(ProgressRecordsTest, WriteCompactJsonInStoredMemberOrder) {
  EXPECT_EQ(platform::WriteRecord(RegModeRebusHint{true, 2, 8, 1, 0}),
            R"({"exists":true,"boxNumber":2,"rebusNumber":8,"hintWhatsDrawn":1,"hintFirstLetter":0})");
  OpenedBox box;
  box.orderNumber = 3;
  box.rebuses.push_back(Rebuses{1, {Cards{1, true}, Cards{2, false}}, true, false, true, false});
  EXPECT_EQ(platform::WriteRecord(box),
            R"({"orderNumber":3,"rebuses":[{"inBoxOrder":1,"cards":[{"number":1,"bought":true},)"
            R"({"number":2,"bought":false}],"completed":true,"hint1Bought":false,"hint2Bought":true,)"
            R"("hint3Bought":false}],"opened":false})");
  EXPECT_EQ(platform::WriteRecord(DailyModeHint{"2021-05-03", 1, 0, 1}),
            R"({"dateOfRebus":"2021-05-03","hintWhatsDrawn":1,"hintFirstLetter":0,"hint3Bought":1})");
  EXPECT_EQ(platform::WriteRecord(HintStatus{3, 2, 1}), R"({"hint1":3,"hint2":2,"hint3":1})");
}

TEST(ProgressRecordsTest, OpenedBoxRoundTrips) {
  OpenedBox box;
  box.orderNumber = 7;
  box.rebuses.push_back(Rebuses{1, {Cards{1, true}}, true, true, false, true});
  box.rebuses.push_back(
      Rebuses{2, {Cards{1, false}, Cards{2, true}, Cards{3, true}}, false, false, true, false});
  OpenedBox back;
  ASSERT_TRUE(platform::ReadRecord(platform::WriteRecord(box), back));
  // Comparing the rewritten text covers every written member at once; the checks below look at the
  // parsed members directly, so they don't depend on the writer.
  EXPECT_EQ(platform::WriteRecord(back), platform::WriteRecord(box));
  ASSERT_EQ(back.rebuses.size(), 2u);
  ASSERT_EQ(back.rebuses[1].cards.size(), 3u);
  EXPECT_TRUE(back.rebuses[1].cards[2].bought);
  EXPECT_TRUE(back.rebuses[0].hint3Bought);
}

TEST(ProgressRecordsTest, ReadingIsTolerant) {
  HintStatus status;
  // Members arrive out of order with an unknown array between them, and hint2 is absent, so it
  // keeps its 0.
  ASSERT_TRUE(platform::ReadRecord(R"({"hint3":1,"extra":[1,2],"hint1":2})", status));
  EXPECT_EQ(status.hint1, 2);
  EXPECT_EQ(status.hint2, 0);
  EXPECT_EQ(status.hint3, 1);

  OpenedBox box;
  // The string "yes" is no boolean: bought stays false, yet the card, its rebus and the box are
  // still read.
  ASSERT_TRUE(platform::ReadRecord(R"({"rebuses":[{"completed":true,"cards":[{"bought":"yes"}]}]})", box));
  EXPECT_EQ(box.orderNumber, 0);
  ASSERT_EQ(box.rebuses.size(), 1u);
  EXPECT_TRUE(box.rebuses[0].completed);
  ASSERT_EQ(box.rebuses[0].cards.size(), 1u);
  EXPECT_FALSE(box.rebuses[0].cards[0].bought);

  DailyModeHint daily;
  // "[1,2]" and "42" are valid JSON but not objects, so they fail like the truncated text.
  for (const char* notARecord : {"", "not json", "[1,2]", "{\"dateOfRebus\":", "42"}) {
    EXPECT_FALSE(platform::ReadRecord(notARecord, daily)) << notARecord;
  }
}

}  // namespace
}  // namespace rebus
