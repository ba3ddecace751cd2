/*
 * Checks the regular, daily, weekly and box rebuses and returns the faults as readable lines; an
 * empty list means that none was found. A fault does not end a check, so one rebus can add several
 * lines. The first three sets share CheckOne, which decodes the parts and compares the result with
 * the answer, while boxes have their own loop because their answer is spread over cards. Rules
 * about a whole set gather names, numbers and answers in maps and sets during the loop.
 * CheckAcrossSets then looks for clashes between the sets, which the separate checks mostly cannot
 * see.
 */
#include "tools/rebus_rules/content_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "tools/rebus_rules/rebus_decoder.h"
#include "tools/rebus_rules/rebus_reading.h"
#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {

namespace {

bool IsColour(const std::string& text) {
  static const std::regex colour("#[0-9A-Fa-f]{6}");
  // The whole text has to match: "#12AB3F" passes, "#12AB3" and "#12AB3F0" do not.
  return std::regex_match(text, colour);
}

// Two-digit number text: 1 → "01".
std::string TwoDigits(int n) {
  char buffer[16];
  // Two is the least width, not a limit: 7 gives "07" and 100 gives "100". The buffer has room for
  // any 32-bit int.
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// Faults shared by every set; `answer` is the upper-case form.
void CheckOne(const std::string& who, const std::string& answer, const std::string& hint,
              const std::vector<RebusPart>& parts, size_t maxLetters, std::vector<std::string>& faults) {
  // Length is counted in code points because a Russian letter takes two bytes in UTF-8, so nine
  // letters are 18 bytes. The test of cps has to come first, as the others read through it.
  auto cps = ToCodepoints(answer);
  if (!cps || cps->size() < 3 || cps->size() > maxLetters || !IsUpperRussianWord(*cps))
    faults.push_back(who + ": answer must be 3 to " + std::to_string(maxLetters) +
                     " Russian letters without Ё");
  // Rebuses that cannot be decoded report the decoder's error instead of a mismatch, since there
  // is no word to compare.
  DecodeResult read = DecodeRebus(parts);
  if (!read.Ok())
    faults.push_back(who + ": " + read.error);
  else if (read.word != answer)
    faults.push_back(who + ": reads as " + read.word + ", not " + answer);
  for (const auto& part : parts) {
    // The name is put in upper case to match the form of the answer.
    if (part.IsPicture() && UpperCase(part.picture) == answer)
      faults.push_back(who + ": the answer is the name of its own picture");
  }
  if (hint.empty()) faults.push_back(who + ": empty hint");
}

// Counts each picture name of the parts.
void CountPictures(const std::vector<RebusPart>& parts, std::map<std::string, int>& uses) {
  // Adds to the counts already there, so one map can gather many rebuses before CheckNameLimit
  // judges it. A picture drawn twice in one rebus counts twice.
  for (const auto& part : parts)
    if (part.IsPicture()) ++uses[part.picture];
}

// Emoji that readers who never saw the answers named otherwise than the set does: drawn, each one invites a
// word that its rebus does not accept.
struct Misread {
  // Compared with the result of PlainEmoji, so an entry written with a selector would never match.
  const char* emoji;   // without variation selectors
  const char* readAs;  // what the readers said
};
constexpr Misread kMisread[] = {
    {"\U0001F43F", "бурундук"},  // the squirrel has a chipmunk's stripes
    {"\U0001F3B5", "ноты"},      // two notes under one beam
    {"\U0001F400", "мышь"},      // the rat
    {"\u2796", "тире"},          // the minus sign is a dash
};

// The emoji without its variation selectors, as the font draws it.
std::string PlainEmoji(const std::string& emoji) {
  std::string plain = emoji;
  for (const std::string selector : {"\uFE0F", "\uFE0E"}) {
    // Searches again after each removal until no selector is left, wherever it stands in the text.
    for (size_t at; (at = plain.find(selector)) != std::string::npos;) plain.erase(at, selector.size());
  }
  return plain;
}

// Expects finished counts. A name over the limit gives one fault with its total: drawn three times
// with a limit of 2, it is reported once, not once per drawing.
void CheckNameLimit(const std::map<std::string, int>& uses, const std::string& where,
                    std::vector<std::string>& faults) {
  for (const auto& [name, count] : uses) {
    if (count > kPictureNameLimit)
      faults.push_back("\"" + name + "\" is drawn " + std::to_string(count) + " times in " + where +
                       " (at most " + std::to_string(kPictureNameLimit) + ")");
  }
}

}  // namespace

// Joins the words of the cards in their stored order. The first card that fails ends the reading
// and drops what was read before it. On success the error is left untouched, so callers pass an
// empty string and test that, not the result: a rebus without cards also gives an empty word.
std::string ReadBoxRebus(const BoxRebus& rebus, std::string& error) {
  std::string word;
  for (const auto& card : rebus.cards) {
    DecodeResult read = DecodeRebus(card.parts);
    if (!read.Ok()) {
      error = "card " + std::to_string(card.card) + ": " + read.error;
      return "";
    }
    word += read.word;
  }
  return word;
}

std::vector<std::string> CheckRegularSet(const std::vector<RegularRebus>& set) {
  std::vector<std::string> faults;
  // Stage → the valid places filled in it, kept in stage order for the gap check below.
  std::map<int, std::set<int>> places;
  std::set<std::string> answers;
  std::map<std::string, int> uses;
  for (const auto& rebus : set) {
    std::string who = "stage " + std::to_string(rebus.stage) + " place " + std::to_string(rebus.place) +
                      " (" + rebus.answer + ")";
    // The answer goes in as written, so it must already be in upper case to equal the decoded
    // word.
    CheckOne(who, rebus.answer, rebus.hint, rebus.parts, 9, faults);
    if (!IsColour(rebus.bg)) faults.push_back(who + ": bg must be #RRGGBB");
    CountPictures(rebus.parts, uses);
    if (!answers.insert(rebus.answer).second) faults.push_back(who + ": answer used twice");
    // The range is tested first, so a wrong place never enters the map; its stage can then also be
    // reported as not full.
    if (rebus.stage < 1 || rebus.place < 0 || rebus.place > 8)
      faults.push_back(who + ": stage counts from 1 and place is 0 to 8");
    else if (!places[rebus.stage].insert(rebus.place).second)
      faults.push_back(who + ": place used twice");
  }
  if (set.empty()) faults.push_back("the regular set is empty");
  // Stages come out in rising order. A gap is reported once, by its first missing stage: with
  // stages 1, 2 and 5 the fault names stage 3, and counting goes on from 6.
  int expected = 1;
  for (const auto& [stage, filled] : places) {
    if (stage != expected) faults.push_back("stage " + std::to_string(expected) + " is missing");
    // Nine entries prove that 0 to 8 are all filled, because the set holds no duplicates and
    // nothing outside that range.
    if (filled.size() != 9) faults.push_back("stage " + std::to_string(stage) + " does not have nine places");
    expected = stage + 1;
  }
  CheckNameLimit(uses, "the regular set", faults);
  return faults;
}

std::vector<std::string> CheckDailySet(const std::vector<DailyRebus>& daily,
                                       const std::vector<RegularRebus>& regular) {
  std::vector<std::string> faults;
  std::set<std::string> regularAnswers;
  // Taken as written; the lookup below uses upper case, the form regular answers must have.
  for (const auto& rebus : regular) regularAnswers.insert(rebus.answer);
  std::set<std::string> ids;
  std::set<std::string> answers;
  for (const auto& rebus : daily) {
    std::string who = rebus.id + " (" + rebus.answer + ")";
    // Daily answers are stored in lower case, but decoding and the comparisons with other answers
    // work on upper case.
    std::string upper = UpperCase(rebus.answer);
    if (LowerCase(rebus.answer) != rebus.answer) faults.push_back(who + ": daily answers are lower case");
    CheckOne(who, upper, rebus.hint, rebus.parts, 9, faults);
    if (!IsColour(rebus.bg)) faults.push_back(who + ": bg must be #RRGGBB");
    // An empty id is reported without being inserted, so the set holds real ids only.
    if (rebus.id.empty() || !ids.insert(rebus.id).second)
      faults.push_back(who + ": id missing or used twice");
    // The path follows from the id, so unique ids also mean unique picture paths.
    if (rebus.picture != "pictures/" + rebus.id + ".png")
      faults.push_back(who + ": picture must be pictures/" + rebus.id + ".png");
    if (!answers.insert(upper).second) faults.push_back(who + ": answer used twice");
    if (regularAnswers.count(upper)) faults.push_back(who + ": answer is already a regular rebus");
  }
  return faults;
}

std::vector<std::string> CheckWeeklySet(const std::vector<WeeklyRebus>& weekly) {
  // Accepts "w07" and "w123", but not "w7" or "W07".
  static const std::regex id("w[0-9]{2,3}");
  std::vector<std::string> faults;
  std::set<std::string> ids;
  std::set<std::string> answers;
  for (const auto& rebus : weekly) {
    std::string who = rebus.id + " (" + rebus.answer + ")";
    CheckOne(who, rebus.answer, rebus.hint, rebus.parts, 12, faults);
    // A malformed id is reported for its form alone and is not remembered as used.
    if (!std::regex_match(rebus.id, id) || !ids.insert(rebus.id).second)
      faults.push_back(who + ": id must be w and two or three digits, used once");
    if (rebus.picture != "pictures/" + rebus.id + ".jpg")
      faults.push_back(who + ": picture must be pictures/" + rebus.id + ".jpg");
    if (!answers.insert(rebus.answer).second) faults.push_back(who + ": answer used twice");
  }
  // An empty weekly set is a fault, while CheckDailySet accepts an empty daily set.
  if (weekly.empty()) faults.push_back("the weekly set is empty");
  return faults;
}

std::vector<std::string> CheckBoxes(const std::vector<Box>& boxes) {
  std::vector<std::string> faults;
  // This map and the next live outside the loop, so pictures and joined cards are compared across
  // all boxes, not within one.
  std::map<std::string, int> uses;
  std::map<std::string, std::string> joinedCards;  // a card of several elements, as it reads → whose it is
  if (boxes.empty()) faults.push_back("there are no boxes");
  for (size_t b = 0; b < boxes.size(); ++b) {
    const Box& box = boxes[b];
    const std::string boxName = "box " + std::to_string(box.box);
    // Position 0 must hold box 1; a box out of order is reported, and its contents are still
    // checked.
    if (box.box != static_cast<int>(b) + 1)
      faults.push_back(boxName + ": boxes are numbered 1, 2, 3 … in order; expected " +
                       std::to_string(b + 1));
    if (box.rebuses.size() != 9) faults.push_back(boxName + ": a box holds nine rebuses");
    for (size_t r = 0; r < box.rebuses.size(); ++r) {
      const BoxRebus& rebus = box.rebuses[r];
      // Box 3, rebus 7 gives "pictures/b03_r7". The stem uses the numbers stated in the data, not
      // the positions, so a wrong number does not by itself make matching paths fail.
      const std::string stem = "pictures/b" + TwoDigits(box.box) + "_r" + std::to_string(rebus.rebus);
      std::string who = boxName + " rebus " + std::to_string(rebus.rebus) + " (" +
                        (rebus.words.empty() ? std::string() : rebus.words[0]) + ")";
      if (rebus.rebus != static_cast<int>(r) + 1)
        faults.push_back(who + ": rebuses are numbered 1 to 9 in order");
      if (rebus.cards.size() < 2 || rebus.cards.size() > 4)
        faults.push_back(who + ": a rebus has 2 to 4 cards");
      if (rebus.preview != stem + ".png") faults.push_back(who + ": preview must be " + stem + ".png");
      if (rebus.hint.empty()) faults.push_back(who + ": empty hint");
      std::set<std::string> words;
      for (const auto& word : rebus.words) {
        // The letter check knows upper case only, so the word is converted for it; the comparison
        // with LowerCase catches capitals in the original.
        auto cps = ToCodepoints(UpperCase(word));
        if (LowerCase(word) != word || !cps || cps->size() < 3 || cps->size() > 12 ||
            !IsUpperRussianWord(*cps))
          faults.push_back(who + ": \"" + word + "\" must be 3 to 12 lower-case Russian letters without ё");
        if (!words.insert(word).second) faults.push_back(who + ": \"" + word + "\" is listed twice");
      }
      for (size_t c = 0; c < rebus.cards.size(); ++c) {
        const BoxCard& card = rebus.cards[c];
        const std::string cardName = who + " card " + std::to_string(card.card);
        if (card.card != static_cast<int>(c) + 1)
          faults.push_back(cardName + ": cards are numbered 1, 2 … in order");
        const std::string path = stem + "_c" + std::to_string(card.card) + ".png";
        if (card.picture != path) faults.push_back(cardName + ": picture must be " + path);
        bool drawn = std::any_of(card.parts.begin(), card.parts.end(),
                                 [](const RebusPart& p) { return p.IsPicture(); });
        if (!drawn) faults.push_back(cardName + ": a card shows at least one picture");
        CountPictures(card.parts, uses);
        // A picture alone may come back with the same signs, but a card that joins it with letters or
        // another picture, met again, makes the second rebus a copy of the first one's solution.
        if (card.parts.size() >= 2) {
          std::string reads;
          // The parts are joined in order, so the same elements the other way round make a
          // different key.
          for (const auto& part : card.parts) reads += (reads.empty() ? "" : " + ") + PartReading(part);
          // emplace keeps the earlier entry, so the fault can name the card where this reading was
          // first met.
          auto [first, fresh] = joinedCards.emplace(reads, cardName);
          if (!fresh) faults.push_back(cardName + ": \"" + reads + "\" is already drawn in " + first->second);
        }
        for (const auto& part : card.parts) {
          if (part.IsPicture() && !rebus.words.empty() && part.picture == rebus.words[0])
            faults.push_back(cardName + ": the answer is the name of its own picture");
        }
      }
      // A new string for each rebus, because ReadBoxRebus does not clear an old error.
      std::string error;
      std::string read = ReadBoxRebus(rebus, error);
      if (!error.empty())
        faults.push_back(who + ": " + error);
      else if (!rebus.words.empty() && read != UpperCase(rebus.words[0]))
        faults.push_back(who + ": reads as " + read + ", not " + UpperCase(rebus.words[0]));
    }
  }
  CheckNameLimit(uses, "the boxes", faults);
  return faults;
}

std::vector<std::string> CheckAcrossSets(const std::vector<RegularRebus>& regular,
                                         const std::vector<DailyRebus>& daily,
                                         const std::vector<WeeklyRebus>& weekly,
                                         const std::vector<Box>& boxes) {
  std::vector<std::string> faults;
  std::map<std::string, std::string> answerAt;  // upper-case answer → where it is
  // The first place to claim an answer keeps it, and later ones are compared with that place.
  // Upper case lets a daily "кот" meet a regular "КОТ".
  auto claim = [&](const std::string& answer, const std::string& where) {
    auto [it, fresh] = answerAt.emplace(UpperCase(answer), where);
    // The same place claiming a word twice is no clash here; CheckBoxes reports repeats inside one
    // rebus.
    if (!fresh && it->second != where)
      faults.push_back(UpperCase(answer) + " is the answer of " + it->second + " and of " + where);
  };
  std::map<std::string, std::string> emojiOf;  // picture name → emoji
  std::map<std::string, std::string> nameOf;   // emoji → picture name
  // Two maps hold the pairing both ways: one finds a name with two emoji, the other an emoji with
  // two names. Neither alone would find both.
  auto draw = [&](const std::vector<RebusPart>& parts) {
    for (const auto& part : parts) {
      if (!part.IsPicture()) continue;
      auto [e, newName] = emojiOf.emplace(part.picture, part.emoji);
      if (!newName && e->second != part.emoji)
        faults.push_back("\"" + part.picture + "\" is drawn as " + e->second + " and as " + part.emoji);
      // Runs for each picture drawn, so a misread emoji is reported at every use.
      for (const auto& misread : kMisread) {
        if (PlainEmoji(part.emoji) == misread.emoji)
          faults.push_back(part.emoji + " (\"" + part.picture + "\") reads as \"" + misread.readAs +
                           "\" too");
      }
      auto [n, newEmoji] = nameOf.emplace(part.emoji, part.picture);
      if (!newEmoji && n->second != part.picture)
        faults.push_back(part.emoji + " is named \"" + n->second + "\" and \"" + part.picture + "\"");
    }
  };
  for (const auto& rebus : regular) {
    claim(rebus.answer,
          "regular stage " + std::to_string(rebus.stage) + " place " + std::to_string(rebus.place));
    draw(rebus.parts);
  }
  for (const auto& rebus : daily) {
    claim(rebus.answer, "daily " + rebus.id);
    draw(rebus.parts);
  }
  for (const auto& rebus : weekly) {
    claim(rebus.answer, "weekly " + rebus.id);
    draw(rebus.parts);
  }
  for (const auto& box : boxes) {
    for (const auto& rebus : box.rebuses) {
      // All accepted words are claimed, so a second word of a box can also clash with an answer
      // elsewhere.
      for (const auto& word : rebus.words)
        claim(word, "box " + std::to_string(box.box) + " rebus " + std::to_string(rebus.rebus));
      for (const auto& card : rebus.cards) draw(card.parts);
    }
  }
  return faults;
}

// Sorts its own copy; the caller's set keeps its order.
std::vector<RegularRebus> InLevelOrder(std::vector<RegularRebus> set) {
  std::stable_sort(set.begin(), set.end(), [](const RegularRebus& a, const RegularRebus& b) {
    // Places run from 0 to 8, so stages do not overlap: stage 1 place 8 gives 17 and stage 2 place
    // 0 gives 18. The constant 8 of the level index is left out, as it does not change the order.
    // Equal keys keep their input order.
    return a.stage * 9 + a.place < b.stage * 9 + b.place;
  });
  return set;
}

}  // namespace rebus::content
