/*
 * Every solve is written to the player prefs before it is sent and erased once the server's
 * callback confirms it, so the stored list holds what still has to be delivered. ReportSolve adds
 * one entry and sends it; ResendPendingReports sends the whole list again. The date identifies an
 * entry, both when adding and when erasing. No list is cached: each change reads the stored text,
 * edits the result and writes it back.
 */
#include "daily/daily_reports.h"

#include <algorithm>

#include "daily/daily_keys.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/log.h"
#include "platform/records.h"
#include "server/server_controller.h"

namespace rebus::daily {
namespace {

struct StoredReports {
  std::vector<PendingReport> reports;
};

template <class V>
void Fields(StoredReports& r, V& v) {
  v("reports", r.reports);
}

}  // namespace

template <class V>
void Fields(PendingReport& r, V& v) {
  v("date", r.date);
  v("rebusWord", r.rebusWord);
}

namespace {

engine::PlayerPrefs* Prefs() {
  return engine::Engine::Get().prefs();
}

void Store(engine::PlayerPrefs& prefs, const std::vector<PendingReport>& reports) {
  if (reports.empty()) {
    prefs.DeleteKey(keys::kDailyPendingReports);
  } else {
    prefs.SetString(keys::kDailyPendingReports, platform::WriteRecord(StoredReports{reports}));
  }
  prefs.Save();
}

void Keep(const PendingReport& report) {
  engine::PlayerPrefs* prefs = Prefs();
  if (!prefs) return;
  auto reports = PendingReports(*prefs);
  // One entry per date: a second report of the same day leaves the first entry and its word as
  // they are.
  for (const auto& kept : reports)
    if (kept.date == report.date) return;
  reports.push_back(report);
  Store(*prefs, reports);
}

void Forget(const std::string& date) {
  engine::PlayerPrefs* prefs = Prefs();
  if (!prefs) return;
  auto reports = PendingReports(*prefs);
  const size_t before = reports.size();
  std::erase_if(reports, [&](const PendingReport& r) { return r.date == date; });
  if (reports.size() != before) Store(*prefs, reports);
}

}  // namespace

std::vector<PendingReport> PendingReports(const engine::PlayerPrefs& prefs) {
  StoredReports stored;
  const std::string text = prefs.GetString(keys::kDailyPendingReports);
  if (!text.empty() && !platform::ReadRecord(text, stored))
    platform::Log("Can't read the kept daily reports");
  return stored.reports;
}

void ReportSolve(ServerController& server, const std::string& date, const std::string& answer, bool today) {
  // Kept before the request starts, so the delivery callback finds an entry to erase and an
  // interrupted request leaves one to resend.
  Keep(PendingReport{date, answer});
  auto delivered = [date] { Forget(date); };
  auto undelivered = [date] { platform::Log("The solve of " + date + " is kept to be reported later"); };
  if (today) {
    server.StartTask(server.SetRebusDone(answer, delivered, undelivered));
  } else {
    server.StartTask(server.SetRebusDoneByDate(date, answer, delivered, undelivered));
  }
}

void ResendPendingReports(ServerController& server, std::function<void()> delivered) {
  engine::PlayerPrefs* prefs = Prefs();
  if (!prefs) return;
  // PendingReports returns a copy, so a callback that calls Forget can rewrite the stored list
  // without disturbing this loop. A failed resend has no callback; its entry simply stays.
  for (const auto& report : PendingReports(*prefs)) {
    const std::string date = report.date;
    server.StartTask(server.SetRebusDoneByDate(
        report.date, report.rebusWord,
        [date, delivered] {
          Forget(date);
          if (delivered) delivered();
        },
        nullptr));
  }
}

}  // namespace rebus::daily
