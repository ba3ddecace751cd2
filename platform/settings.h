#pragma once

#include <optional>
#include <string>

namespace platform {

// Coin prices of the regular-mode hints.
struct Prices {
  int PriceWord = 350;
  int PriceLetter = 100;
  int PricePecil = 50;
};

// The administrator's code and credentials; never built in (see config/README.md).
struct AdminSettings {
  std::string code;
  std::string user;
  std::string password;
  std::string boxId;  // device identifier of the authoring tool's box-side account
};

// Store links of the other games shown by the info buttons.
struct StoreLinks {
  std::string otherGame1;
  std::string otherGame2;
};

// The information panel's links: the game's page on a social network, the maker's page, the image credits.
struct InfoLinkSettings {
  std::string social;
  std::string maker;
  std::string credits;
};

// Every outside address, key and price the game reads from its settings file.
struct Settings {
  std::string serverUrl;         // game server base
  std::string authServerUrl;     // identity server base
  std::string boxHost;           // box-mode game server base
  std::string timeServiceUrl;    // time service address
  std::string storageUrl;        // cloud storage base of the weekly content packages
  std::string packageExtension;  // file extension of a content package
  std::string adAppKey;          // ad application key
  std::string pushAppId;         // push application id
  StoreLinks storeLinks;
  InfoLinkSettings infoLinks;
  Prices prices;
  AdminSettings admin;
  std::string caFile;     // CA bundle for HTTPS; empty = the system store
  std::string fontDir;    // folder of the game's text font
  std::string emojiFont;  // colour emoji font file of the art pipeline
};

// Reads the settings file; on failure returns nullopt and sets error to a message naming the file and field.
// A "local.json" beside the file (untracked) may override any field, then the environment variables
// REBUS_ADMIN_CODE, REBUS_ADMIN_USER and REBUS_ADMIN_PASSWORD override the administrator's fields.
// The administrator's code and password are registered as log secrets.
std::optional<Settings> LoadSettings(const std::string& path, std::string* error);

// The settings file used when no --config is given: "config/default.json" found from the working folder
// or from the program's folder upwards; "config/default.json" when none is found.
std::string DefaultSettingsPath();

// Points every outside address at one server (game server, box host, identity server, url + "/time",
// url + "/storage").
void ApplyServerOverride(Settings& settings, const std::string& url);

}  // namespace platform
