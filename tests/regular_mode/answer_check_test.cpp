/*
 * Pins down how typed answers are judged: which near misses are recognised, how each mode
 * normalises text, and which answers count as correct. Normalisation and acceptance are tested
 * apart because they differ: ё may survive normalisation and still equal е when answers are
 * compared. The modes also treat case and spaces differently, so a change to one must not leak
 * into another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"

namespace rebus {
namespace {

// One row of the table: two texts and whether they are a single slip apart.
struct NearMissCase {
  const char* answer;
  const char* input;
  bool nearMiss;
};

class NearMissTest : public ::testing::TestWithParam<NearMissCase> {};

// Cyrillic letters take two bytes in UTF-8, so КОТЫ and КОТ are 8 and 6 bytes long but only one
// letter apart; counting bytes would miss that.
TEST_P(NearMissTest, IsSymmetricAndCountsCodePoints) {
  const NearMissCase& c = GetParam();
  CheckAlmostCorrectAnswer check;
  EXPECT_EQ(check.CheckIfAnswerIsAlmostCorrect(c.answer, c.input), c.nearMiss)
      << c.answer << " / " << c.input;
  // The same pair with its sides swapped must give the same verdict, whichever text is longer.
  EXPECT_EQ(check.CheckIfAnswerIsAlmostCorrect(c.input, c.answer), c.nearMiss)
      << c.input << " / " << c.answer;
}

// Letters are compared place by place from the front, without shifting. ОТ against КОТ therefore
// fails: О meets К and Т meets О, and a letter is left over as well. ЁЖ and ЕЖ are a near miss
// because this check does not treat the two letters as one.
INSTANTIATE_TEST_SUITE_P(Table, NearMissTest,
                         ::testing::Values(NearMissCase{"КОТ", "КИТ", true},     // one letter in place
                                           NearMissCase{"КОТ", "КОТЫ", true},    // one letter too many
                                           NearMissCase{"КОТЫ", "КОТ", true},    // one letter too few
                                           NearMissCase{"КОТ", "ОТ", false},     // missing at the front
                                           NearMissCase{"КОТ", "КТО", false},    // two positions differ
                                           NearMissCase{"КОТ", "КОТИК", false},  // two letters longer
                                           NearMissCase{"КОТ", "КОТ", false},    // correct is not a near miss
                                           NearMissCase{"", "К", true}, NearMissCase{"ЁЖ", "ЕЖ", true},
                                           NearMissCase{"КОТЫ", "КИТЫ", true},
                                           NearMissCase{"КОТЫ", "КОТА", true},
                                           NearMissCase{"КОТЫ", "КИТА", false}));

// The longer text goes first. Here the texts are already split into code points, and 2 stands for
// every larger distance too.
TEST(CompareLargerArrToSmallerTest, ReportsOneForNearMissAndTwoOtherwise) {
  CheckAlmostCorrectAnswer check;
  EXPECT_EQ(check.CompareLargerArrToSmaller(U"КОТЫ", U"КОТ"), 1);
  EXPECT_EQ(check.CompareLargerArrToSmaller(U"КИТ", U"КОТ"), 1);
  EXPECT_EQ(check.CompareLargerArrToSmaller(U"К", U""), 1);
  EXPECT_EQ(check.CompareLargerArrToSmaller(U"КОТИК", U"КОТ"), 2);
  // The same letters in another order: only the middle О matches, so two places differ.
  EXPECT_EQ(check.CompareLargerArrToSmaller(U"ТОК", U"КОТ"), 2);
}

struct NormalizeCase {
  const char* typed;
  const char* expected;
};

// Spaces inside the word go as well as those at its ends, and text made only of spaces becomes
// empty. Ё stays Ё at this stage.
TEST(NormalizeTest, RegularUpperCasesAndDropsEverySpace) {
  for (const NormalizeCase& c :
       {NormalizeCase{"кот ", "КОТ"}, NormalizeCase{"к о т", "КОТ"}, NormalizeCase{" ёлка", "ЁЛКА"},
        NormalizeCase{"КоТ", "КОТ"}, NormalizeCase{"   ", ""}}) {
    EXPECT_EQ(NormalizeRegularAnswer(c.typed), c.expected) << c.typed;
  }
}

// Here ё does become е, while spaces are kept, even the one at the end of "елка ".
TEST(NormalizeTest, BoxLowerCasesAndFoldsYo) {
  for (const NormalizeCase& c :
       {NormalizeCase{"Ёлка", "елка"}, NormalizeCase{"ЁЖИК", "ежик"}, NormalizeCase{"самолёт", "самолет"},
        NormalizeCase{"елка ", "елка "}, NormalizeCase{"Кот и пёс", "кот и пес"}}) {
    EXPECT_EQ(NormalizeBoxAnswer(c.typed), c.expected) << c.typed;
  }
}

// Neither mode drops spaces or folds ё; they differ only in the direction of the case change.
TEST(NormalizeTest, DailyOnlyLowerCasesAndWeeklyOnlyUpperCases) {
  EXPECT_EQ(NormalizeDailyAnswer("КоТ "), "кот ");
  EXPECT_EQ(NormalizeDailyAnswer("Ёж"), "ёж");
  EXPECT_EQ(NormalizeWeeklyAnswer("кот ёж"), "КОТ ЁЖ");
}

// The typed text is normalised first, so its spaces and case do not matter.
TEST(AnswerCheckTest, RegularMode) {
  EXPECT_TRUE(IsRegularAnswerCorrect("кот ", "КОТ"));
  EXPECT_TRUE(IsRegularAnswerCorrect("к о т", "КОТ"));
  EXPECT_FALSE(IsRegularAnswerCorrect("кит", "КОТ"));
  EXPECT_FALSE(IsRegularAnswerCorrect("", "КОТ"));
}

TEST(AnswerCheckTest, BoxModeAcceptsAnyListedAnswerButNeverAnEmptyText) {
  const std::vector<std::string> answers{"елка", "ель"};
  EXPECT_TRUE(IsBoxAnswerCorrect("Ёлка", answers));
  EXPECT_TRUE(IsBoxAnswerCorrect("ЕЛЬ", answers));
  // Box mode keeps spaces, so the one at the end makes this a different text.
  EXPECT_FALSE(IsBoxAnswerCorrect("елка ", answers));
  EXPECT_FALSE(IsBoxAnswerCorrect("сосна", answers));
  // An empty text is refused even when the list itself holds an empty answer.
  EXPECT_FALSE(IsBoxAnswerCorrect("", {"", "елка"}));
}

// A space at the end is enough to make an answer wrong in both modes.
TEST(AnswerCheckTest, DailyAndWeeklyKeepSpaces) {
  EXPECT_TRUE(IsDailyAnswerCorrect("Кот", "кот"));
  EXPECT_FALSE(IsDailyAnswerCorrect("кот ", "кот"));
  // Only the typed side has its case changed: "Кот" becomes "кот", which is not "КОТ". Daily
  // answers must therefore be stored in lower case, and weekly ones in upper case.
  EXPECT_FALSE(IsDailyAnswerCorrect("Кот", "КОТ"));
  EXPECT_TRUE(IsWeeklyAnswerCorrect("кот", "КОТ"));
  EXPECT_FALSE(IsWeeklyAnswerCorrect("кот ", "КОТ"));
}

// Players write ё or е as they please; a stored answer holds either (the server stores uploads with е).
TEST(AnswerCheckTest, YoAndYeCountAsOneLetterInEveryMode) {
  // Regular normalisation leaves Ё in place, so the comparison itself has to treat the letters as
  // equal, with ё on either side.
  EXPECT_TRUE(IsRegularAnswerCorrect("ёжик", "ЕЖИК"));
  EXPECT_TRUE(IsRegularAnswerCorrect("ежик", "ЁЖИК"));
  EXPECT_TRUE(IsDailyAnswerCorrect("Ёлка", "елка"));
  EXPECT_TRUE(IsDailyAnswerCorrect("елка", "ёлка"));
  EXPECT_TRUE(IsWeeklyAnswerCorrect("ёлка", "ЕЛКА"));
  // Folding ё does not loosen the rest: a text that is only the beginning of the answer is still
  // wrong.
  EXPECT_FALSE(IsRegularAnswerCorrect("ёж", "ЕЖИК"));
  // Two empty texts are equal, yet an empty input must not solve a rebus whose stored answer is
  // empty.
  EXPECT_FALSE(IsRegularAnswerCorrect("", ""));
  EXPECT_FALSE(IsDailyAnswerCorrect("", ""));
  EXPECT_FALSE(IsWeeklyAnswerCorrect("", ""));
}

}  // namespace
}  // namespace rebus
