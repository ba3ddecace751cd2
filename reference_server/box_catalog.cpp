/*
 * Keeps the boxes in a vector that mirrors three SQLite tables. Load fills the vector, Seed merges
 * the content set into it, and the Add methods append one entry each. Changes follow one pattern:
 * build a changed copy of the box, store it whole in a transaction, and replace the entry in
 * memory only if that succeeded, so a failed write leaves memory as it was. Readers share the
 * mutex and writers hold it alone, from the check of the next number to the update, so two
 * requests cannot take the same place.
 */
#include "reference_server/box_catalog.h"

#include <mutex>

#include <nlohmann/json.hpp>

namespace refserver {

namespace {

// Deleting a rebus row takes its cards along through ON DELETE CASCADE, which SQLite applies only
// on connections with foreign keys switched on. StoreBox depends on this.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS boxes(
  box INTEGER PRIMARY KEY,
  uploaded INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS box_rebuses(
  box INTEGER NOT NULL REFERENCES boxes(box) ON DELETE CASCADE,
  rebus INTEGER NOT NULL,
  words TEXT NOT NULL,
  hint TEXT NOT NULL DEFAULT '',
  preview TEXT NOT NULL DEFAULT '',
  uploaded INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(box, rebus));
CREATE TABLE IF NOT EXISTS box_cards(
  box INTEGER NOT NULL,
  rebus INTEGER NOT NULL,
  card INTEGER NOT NULL,
  picture TEXT NOT NULL,
  PRIMARY KEY(box, rebus, card),
  FOREIGN KEY(box, rebus) REFERENCES box_rebuses(box, rebus) ON DELETE CASCADE);
)sql";

std::string WordsText(const std::vector<std::string>& words) {
  // Invalid UTF-8 is replaced rather than reported, since dump would otherwise throw in the middle
  // of a transaction.
  return nlohmann::json(words).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> ReadWords(const std::string& text) {
  // Parsing without exceptions yields a discarded value for bad text, which is no array, so the
  // result is an empty list. Entries that are not strings are dropped.
  auto json = nlohmann::json::parse(text, nullptr, false);
  std::vector<std::string> words;
  if (json.is_array())
    for (const auto& word : json)
      if (word.is_string()) words.push_back(word.get<std::string>());
  return words;
}

bool Visible(const BoxRebus& rebus) {
  return !rebus.cards.empty();
}

}  // namespace

std::optional<std::string> BoxCatalog::Load() {
  // The catalogue's mutex is taken before the store is entered, here as in Seed and the Add
  // methods; taking them in the opposite order elsewhere could deadlock.
  std::unique_lock lock(mutex_);
  return db_.With([&](Database& db) -> std::optional<std::string> {
    if (!db.Exec(kSchema)) return "cannot create the box tables: " + db.LastError();
    boxes_.clear();
    Statement boxes = db.Prepare("SELECT box, uploaded FROM boxes ORDER BY box");
    while (boxes.Step()) {
      // Stored boxes are numbered without gaps; should the file say otherwise, the rest is not shown.
      if (boxes.Int(0) != static_cast<int64_t>(boxes_.size()) + 1) break;
      boxes_.push_back(Box{static_cast<int>(boxes.Int(0)), {}, boxes.Int(1) != 0});
    }
    // The sort order matters: a row is accepted only if its number is one more than the entries
    // already in its list.
    Statement rebuses =
        db.Prepare("SELECT box, rebus, words, hint, preview, uploaded FROM box_rebuses ORDER BY box, rebus");
    while (rebuses.Step()) {
      int64_t box = rebuses.Int(0);
      if (box < 1 || box > static_cast<int64_t>(boxes_.size())) continue;
      auto& list = boxes_[box - 1].rebuses;
      // After a gap no later rebus of the box fits: with 1, 2 and 4 stored, 4 is compared with 3
      // and left out.
      if (rebuses.Int(1) != static_cast<int64_t>(list.size()) + 1) continue;
      list.push_back(BoxRebus{static_cast<int>(rebuses.Int(1)),
                              ReadWords(rebuses.Text(2)),
                              rebuses.Text(3),
                              rebuses.Text(4),
                              {},
                              rebuses.Int(5) != 0});
    }
    Statement cards = db.Prepare("SELECT box, rebus, card, picture FROM box_cards ORDER BY box, rebus, card");
    while (cards.Step()) {
      int64_t box = cards.Int(0), rebus = cards.Int(1);
      if (box < 1 || box > static_cast<int64_t>(boxes_.size())) continue;
      auto& list = boxes_[box - 1].rebuses;
      // Leaves out the cards of rebuses that were not loaded; without this test the index below
      // could run past the list.
      if (rebus < 1 || rebus > static_cast<int64_t>(list.size())) continue;
      auto& cardList = list[rebus - 1].cards;
      if (cards.Int(2) != static_cast<int64_t>(cardList.size()) + 1) continue;
      cardList.push_back(BoxCard{static_cast<int>(cards.Int(2)), cards.Text(3)});
    }
    return std::nullopt;
  });
}

// Replaces all the stored rows of one box, so it must run inside a transaction: a failure halfway
// would otherwise leave the box without its rebuses.
bool BoxCatalog::StoreBox(Database& db, const Box& box) {
  Statement& clear = db.Cached("DELETE FROM box_rebuses WHERE box = ?1");
  clear.Bind(1, int64_t{box.box});
  // The box row has to exist before its rebuses are inserted, because they refer to it. An upsert
  // keeps an existing row in place and changes only its flag.
  Statement& upsert = db.Cached(
      "INSERT INTO boxes(box, uploaded) VALUES(?1, ?2) ON CONFLICT(box) DO UPDATE SET uploaded = "
      "excluded.uploaded");
  upsert.Bind(1, int64_t{box.box}).Bind(2, int64_t{box.uploaded});
  if (!clear.Run() || !upsert.Run()) return false;
  Statement& rebus = db.Cached(
      "INSERT INTO box_rebuses(box, rebus, words, hint, preview, uploaded) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  Statement& card = db.Cached("INSERT INTO box_cards(box, rebus, card, picture) VALUES(?1, ?2, ?3, ?4)");
  for (const BoxRebus& r : box.rebuses) {
    // The cached statement is used once for each rebus, and SQLite refuses new bindings on a
    // statement that has run and was not reset.
    rebus.Reset();
    rebus.Bind(1, int64_t{box.box}).Bind(2, int64_t{r.rebus}).Bind(3, WordsText(r.words)).Bind(4, r.hint);
    rebus.Bind(5, r.preview).Bind(6, int64_t{r.uploaded});
    if (!rebus.Run()) return false;
    for (const BoxCard& c : r.cards) {
      card.Reset();
      card.Bind(1, int64_t{box.box}).Bind(2, int64_t{r.rebus}).Bind(3, int64_t{c.card}).Bind(4, c.picture);
      if (!card.Run()) return false;
    }
  }
  return true;
}

void BoxCatalog::Seed(const std::vector<Box>& content, std::vector<std::string>& skipped) {
  std::unique_lock lock(mutex_);
  for (const Box& fresh : content) {
    size_t index = static_cast<size_t>(fresh.box - 1);
    if (index > boxes_.size()) break;  // the content is read in order without gaps, so this cannot happen
    // Works on a copy, so the entry in memory stays valid until the merged box is stored.
    Box merged = fresh;
    merged.uploaded = false;
    if (index < boxes_.size()) {
      const Box& stored = boxes_[index];
      if (stored.uploaded) {
        skipped.push_back("box " + std::to_string(fresh.box) + ": an uploaded box holds its number");
        continue;
      }
      // Uploaded rebuses keep their places; rebuses no longer in the content are kept, so nothing is lost.
      merged.rebuses.clear();
      // With three rebuses in the content and four stored, the second of them uploaded, the result
      // is content 1, stored 2, content 3, stored 4, and a skip reason is noted for 2.
      size_t count = std::max(fresh.rebuses.size(), stored.rebuses.size());
      for (size_t k = 0; k < count; ++k) {
        bool inContent = k < fresh.rebuses.size();
        if (k < stored.rebuses.size() && (stored.rebuses[k].uploaded || !inContent)) {
          if (inContent && stored.rebuses[k].uploaded)
            skipped.push_back("box " + std::to_string(fresh.box) + " rebus " + std::to_string(k + 1) +
                              ": an uploaded rebus holds its place");
          merged.rebuses.push_back(stored.rebuses[k]);
        } else {
          merged.rebuses.push_back(fresh.rebuses[k]);
        }
      }
    }
    // Each box has its own transaction, so a failure does not undo the boxes stored before it.
    if (!db_.Transaction([&](Database& db) { return StoreBox(db, merged); })) {
      skipped.push_back("box " + std::to_string(fresh.box) + ": could not be stored");
      continue;
    }
    if (index < boxes_.size())
      boxes_[index] = std::move(merged);
    else
      boxes_.push_back(std::move(merged));
  }
}

std::string BoxCatalog::PreviewOf(const BoxRebus& rebus) {
  if (!rebus.preview.empty()) return rebus.preview;
  return rebus.cards.empty() ? std::string() : rebus.cards.front().picture;
}

// Counts only the unbroken run from box 1: if boxes 1, 2 and 4 have a card in their first rebus
// and box 3 has none, the count is 2.
int BoxCatalog::PlayerBoxCount() const {
  std::shared_lock lock(mutex_);
  int count = 0;
  while (count < static_cast<int>(boxes_.size()) && !boxes_[count].rebuses.empty() &&
         Visible(boxes_[count].rebuses.front()))
    ++count;
  return count;
}

std::optional<Box> BoxCatalog::PlayerBox(int box) const {
  // PlayerBoxCount takes the mutex itself, so it is called before the lock below; a thread must
  // not lock a std::shared_mutex it already holds.
  if (box < 1 || box > PlayerBoxCount()) return std::nullopt;
  std::shared_lock lock(mutex_);
  Box visible = boxes_[box - 1];
  size_t shown = 0;
  while (shown < visible.rebuses.size() && Visible(visible.rebuses[shown])) ++shown;
  // Cuts the copy at the first rebus without cards, so later ones stay hidden even if they have
  // some. The stored box is untouched.
  visible.rebuses.resize(shown);
  return visible;
}

std::vector<Box> BoxCatalog::All() const {
  std::shared_lock lock(mutex_);
  return boxes_;
}

std::optional<CatalogRefusal> BoxCatalog::AddBox(int box) {
  std::unique_lock lock(mutex_);
  // With three boxes the next is 4: a request for 2 is a conflict (409), one for 5 would leave a
  // gap (400).
  int next = static_cast<int>(boxes_.size()) + 1;
  if (box < 1 || box > kMaxBoxes)
    return CatalogRefusal{400, "\"boxOrder\" must be a number from 1 to " + std::to_string(kMaxBoxes)};
  if (box < next) return CatalogRefusal{409, "Box " + std::to_string(box) + " exists already"};
  if (box > next)
    return CatalogRefusal{400, "Boxes are numbered without gaps: the next box is " + std::to_string(next)};
  Box added{box, {}, true};
  if (!db_.Transaction([&](Database& db) { return StoreBox(db, added); }))
    return CatalogRefusal{500, "The box could not be stored"};
  boxes_.push_back(std::move(added));
  return std::nullopt;
}

std::optional<CatalogRefusal> BoxCatalog::AddRebus(int box, int rebus, const std::string& word) {
  std::unique_lock lock(mutex_);
  if (box < 1 || box > static_cast<int>(boxes_.size()))
    return CatalogRefusal{404, "There is no box " + std::to_string(box)};
  Box changed = boxes_[box - 1];
  int next = static_cast<int>(changed.rebuses.size()) + 1;
  // Tested before the comparison with `next`, so a full box, whose next place would be 10, answers
  // a request for 10 with the allowed range.
  if (rebus < 1 || rebus > kMaxRebusesInBox)
    return CatalogRefusal{400,
                          "\"inBoxOrder\" must be a number from 1 to " + std::to_string(kMaxRebusesInBox)};
  if (rebus < next)
    return CatalogRefusal{
        409, "Box " + std::to_string(box) + " has a rebus " + std::to_string(rebus) + " already"};
  if (rebus > next)
    return CatalogRefusal{400, "Rebuses are numbered without gaps: the next rebus of box " +
                                   std::to_string(box) + " is " + std::to_string(next)};
  // Starts without cards, so players do not see the rebus until AddCard gives it one.
  changed.rebuses.push_back(BoxRebus{rebus, {word}, {}, {}, {}, true});
  if (!db_.Transaction([&](Database& db) { return StoreBox(db, changed); }))
    return CatalogRefusal{500, "The rebus could not be stored"};
  boxes_[box - 1] = std::move(changed);
  return std::nullopt;
}

// Does not lock: the caller must hold the mutex, shared in CanAddCard and exclusive in AddCard.
std::optional<CatalogRefusal> BoxCatalog::CardRefusal(int box, int rebus, int card) const {
  if (box < 1 || box > static_cast<int>(boxes_.size()))
    return CatalogRefusal{404, "There is no box " + std::to_string(box)};
  const auto& rebuses = boxes_[box - 1].rebuses;
  if (rebus < 1 || rebus > static_cast<int>(rebuses.size()))
    return CatalogRefusal{404, "Box " + std::to_string(box) + " has no rebus " + std::to_string(rebus)};
  int next = static_cast<int>(rebuses[rebus - 1].cards.size()) + 1;
  if (card < 1 || card > kMaxCardsInRebus)
    return CatalogRefusal{400,
                          "\"cardOrder\" must be a number from 1 to " + std::to_string(kMaxCardsInRebus)};
  if (card < next)
    return CatalogRefusal{409, "Rebus " + std::to_string(rebus) + " of box " + std::to_string(box) +
                                   " has a card " + std::to_string(card) + " already"};
  if (card > next)
    return CatalogRefusal{400, "Cards are numbered without gaps: the next card of rebus " +
                                   std::to_string(rebus) + " is " + std::to_string(next)};
  return std::nullopt;
}

std::optional<CatalogRefusal> BoxCatalog::CanAddCard(int box, int rebus, int card) const {
  // The lock ends with this call, so the answer may be out of date by the time a card is added.
  std::shared_lock lock(mutex_);
  return CardRefusal(box, rebus, card);
}

std::optional<CatalogRefusal> BoxCatalog::AddCard(int box, int rebus, int card, const std::string& picture) {
  std::unique_lock lock(mutex_);
  // Checked again under the exclusive lock, which is held until the card is in memory. This also
  // makes the two indexes below valid.
  if (auto refusal = CardRefusal(box, rebus, card)) return refusal;
  Box changed = boxes_[box - 1];
  changed.rebuses[rebus - 1].cards.push_back(BoxCard{card, picture});
  if (!db_.Transaction([&](Database& db) { return StoreBox(db, changed); }))
    return CatalogRefusal{500, "The card could not be stored"};
  boxes_[box - 1] = std::move(changed);
  return std::nullopt;
}

}  // namespace refserver
