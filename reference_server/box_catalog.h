#pragma once

#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "reference_server/sqlite_store.h"

namespace refserver {

// Limits of a box, as the box screens lay them out.
inline constexpr int kMaxRebusesInBox = 9;
inline constexpr int kMaxCardsInRebus = 4;
inline constexpr int kMaxBoxes = 1000;

// One picture card of a multi-card rebus.
struct BoxCard {
  int card = 0;         // place in the rebus, from 1
  std::string picture;  // file below the server's pictures folder ("boxes/b01_r1_c1.png")
};

// One multi-card rebus.
struct BoxRebus {
  int rebus = 0;                   // place in the box, from 1
  std::vector<std::string> words;  // accepted answers, lower case; the first is the main one
  std::string hint;
  std::string preview;  // file below the pictures folder; empty: the first card stands in
  std::vector<BoxCard> cards;
  bool uploaded = false;  // added by an administrator (content seeding leaves it alone)
};

// One box of multi-card rebuses.
struct Box {
  int box = 0;  // from 1
  std::vector<BoxRebus> rebuses;
  bool uploaded = false;
};

// Why a change to the catalogue was refused: an HTTP status and a message for the error record.
struct CatalogRefusal {
  int status = 400;
  std::string message;
};

// The boxes of multi-card rebuses: kept in memory for the player endpoints and stored in SQLite. Boxes
// are numbered 1…N, rebuses 1…9 and cards 1…4, always without gaps. Players see a rebus once it has a
// card, a box once its first rebus does, and the boxes up to the first they cannot see.
class BoxCatalog {
 public:
  explicit BoxCatalog(SqliteStore& db) : db_(db) {}

  // Creates the tables and loads the stored boxes; an error text on failure.
  std::optional<std::string> Load();
  // Stores the content set's boxes: new ones are added; boxes and rebuses that came from the content are
  // replaced by their new version; uploaded ones are kept, and a content box or rebus whose number an
  // upload holds is skipped with a reason.
  void Seed(const std::vector<Box>& content, std::vector<std::string>& skipped);

  // The number of boxes players see.
  int PlayerBoxCount() const;
  // Box `box` as players see it; none when they cannot see it.
  std::optional<Box> PlayerBox(int box) const;
  // Every box, also those players cannot see yet.
  std::vector<Box> All() const;
  // The preview picture of a rebus: its own, or else its first card's (empty without cards).
  static std::string PreviewOf(const BoxRebus& rebus);

  // Adds box `box`, which must be the next number; a refusal otherwise.
  std::optional<CatalogRefusal> AddBox(int box);
  // Adds rebus `rebus` (the next place, at most 9) to an existing box.
  std::optional<CatalogRefusal> AddRebus(int box, int rebus, const std::string& word);
  // Checks that card `card` may be added now (the next place, at most 4, of an existing rebus).
  std::optional<CatalogRefusal> CanAddCard(int box, int rebus, int card) const;
  // Adds card `card` with a stored picture file; a refusal when another upload took the place first.
  std::optional<CatalogRefusal> AddCard(int box, int rebus, int card, const std::string& picture);

 private:
  bool StoreBox(Database& db, const Box& box);
  std::optional<CatalogRefusal> CardRefusal(int box, int rebus, int card) const;

  SqliteStore& db_;
  mutable std::shared_mutex mutex_;
  std::vector<Box> boxes_;  // entry i is box i + 1
};

}  // namespace refserver
