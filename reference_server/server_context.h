#pragma once

#include <filesystem>
#include <string>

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
  std::filesystem::path filesDir;  // holds "pictures/" and "storage/"
  std::string publicUrl;           // scheme, host and port that absolute addresses start with
};

}  // namespace refserver
