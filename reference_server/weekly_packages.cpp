/*
 * Gives each week a rebus, remembers the choice in the database and caches the built package in
 * memory. Package holds mutex_ throughout, including its database calls, so work run inside the
 * store must not call back into Package or SetContent.
 */
#include "reference_server/weekly_packages.h"

namespace refserver {

std::optional<std::string> WeeklyPackages::CreateTables() {
  return db_.With([](Database& db) -> std::optional<std::string> {
    if (!db.Exec(
            "CREATE TABLE IF NOT EXISTS weekly_weeks(week INTEGER PRIMARY KEY, weekly_id TEXT NOT NULL)"))
      return "cannot create the weekly table: " + db.LastError();
    return std::nullopt;
  });
}

void WeeklyPackages::SetContent(std::vector<WeeklyRebus> set) {
  std::lock_guard lock(mutex_);
  set_ = std::move(set);
  // Cached packages may hold pictures or answers of the old set; the weeks' ids stay in the table.
  built_.clear();
}

std::optional<std::string> WeeklyPackages::AssignedId(int week) {
  return db_.Read([&](Database& db) -> std::optional<std::string> {
    Statement& query = db.Cached("SELECT weekly_id FROM weekly_weeks WHERE week = ?1");
    query.Bind(1, int64_t{week});
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
  });
}

std::optional<std::string> WeeklyPackages::Package(int week) {
  if (week < kFirstWeek || week > kLastWeek) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (auto it = built_.find(week); it != built_.end()) return it->second;
  if (set_.empty()) return std::nullopt;
  const WeeklyRebus* rebus = nullptr;
  // The stored id is looked up in the current set; if two entries share an id, the later one wins.
  if (auto id = AssignedId(week))
    for (const WeeklyRebus& entry : set_)
      if (entry.id == *id) rebus = &entry;
  if (rebus == nullptr) {
    // A week asked for the first time, or whose rebus left the set.
    rebus = &set_[static_cast<size_t>(week - kFirstWeek) % set_.size()];
    // With three entries, week 90 gets index (90 - 85) % 3 = 2. REPLACE overwrites the row of a
    // rebus that is gone.
    db_.With([&](Database& db) {
      Statement& keep = db.Cached("INSERT OR REPLACE INTO weekly_weeks(week, weekly_id) VALUES(?1, ?2)");
      keep.Bind(1, int64_t{week}).Bind(2, rebus->id);
      return keep.Run();
    });
  }
  std::string package = BuildWeeklyPackage(week, *rebus);
  // A failed build is not cached, so the next request tries again.
  if (package.empty()) return std::nullopt;
  built_[week] = package;
  return package;
}

}  // namespace refserver
