#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "reference_server/sqlite_store.h"
#include "reference_server/weekly_set.h"

namespace refserver {

// The weekly packages of the cloud storage. The first time a week is asked for, it gets entry
// (week − 85) modulo (size of the set) of the weekly set, and keeps that rebus from then on, also when
// the set grows or its order changes (while the rebus stays in the set).
class WeeklyPackages {
 public:
  explicit WeeklyPackages(SqliteStore& db) : db_(db) {}

  // Creates the table of the weeks' rebuses; an error text on failure.
  std::optional<std::string> CreateTables();
  // Takes the weekly set of the content (in order); packages built before are dropped.
  void SetContent(std::vector<WeeklyRebus> set);
  // The package of a week from 85 to 119; none for other weeks or without a weekly set.
  std::optional<std::string> Package(int week);
  // The id of the rebus a week has been given, if any.
  std::optional<std::string> AssignedId(int week);

 private:
  SqliteStore& db_;
  std::mutex mutex_;
  std::vector<WeeklyRebus> set_;
  std::map<int, std::string> built_;  // week → package bytes
};

}  // namespace refserver
