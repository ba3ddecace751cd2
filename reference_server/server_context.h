#pragma once

#include <filesystem>
#include <string>

#include "reference_server/attempt_limiter.h"
#include "reference_server/box_catalog.h"
#include "reference_server/game_store.h"
#include "reference_server/server_clock.h"
#include "reference_server/server_config.h"
#include "reference_server/sqlite_store.h"
#include "reference_server/weekly_packages.h"

namespace refserver {

// What every request handler shares.
struct ServerContext {
  SqliteStore db;
  GameStore store{db};
  BoxCatalog boxes{db};
  WeeklyPackages weekly{db};
  ServerClock clock;
  ServerConfig config;
  // Wrong administrator codes: 5 per client address in 15 minutes, 30 from all addresses in an hour.
  AttemptLimiter codeAttempts{5, 15 * 60, 30, 60 * 60};
  // Logins of unknown devices (an administrator's account is its device id and code): 60 per address in
  // 10 minutes.
  AttemptLimiter unknownLogins{60, 10 * 60, 0, 0};
  std::filesystem::path filesDir;  // holds "pictures/" and "storage/"
  std::string publicUrl;           // scheme, host and port that absolute addresses start with
};

}  // namespace refserver
