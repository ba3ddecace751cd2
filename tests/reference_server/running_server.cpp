/*
 * Prepares a temp folder, runs the server on it and gives tests the helpers to talk to it. `Start`
 * fills in the paths and `args` that `Restart`, `FilesDir` and the log checks use, so it has to
 * come first. A client is tied to the port the process has when the client is made.
 */
#include "tests/reference_server/running_server.h"

namespace refserver_test {

bool RunningServer::Start(const std::vector<std::string>& extra) {
  auto content = dir.Path() / "content";
  MakeFixtureContent(content);
  auto config = dir.Path() / "config.json";
  WriteConfig(config, kAdminPassword, kAdminCode, kAdminBoxDevice);
  db = dir.Path() / "data" / "server.db";
  // Made here so that the database's folder is there before the server is launched.
  std::filesystem::create_directories(db.parent_path());
  requestLog = dir.Path() / "requests.jsonl";
  args = {"--db",     db.string(),     "--content",         content.string(), "--now",
          kStartTime, "--request-log", requestLog.string(), "--config",       config.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return process.Start(args);
}

// Reuses `args` with any extra ones and does not rebuild the fixture, so a test's edits to the
// content folder are what the server finds.
bool RunningServer::Restart() {
  process.Stop();
  return process.Start(args);
}

std::unique_ptr<httplib::Client> RunningServer::Client() const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", process.Port());
  client->set_connection_timeout(5);
  client->set_read_timeout(10);
  return client;
}

nlohmann::json Json(const std::string& body) {
  // The `false` turns parse exceptions off. `value()` still throws on anything that is not an
  // object, so check `is_object()` first where a reply may not be JSON.
  return nlohmann::json::parse(body, nullptr, false);
}

bool IsErrorRecord(const std::string& body) {
  auto json = Json(body);
  return json.is_object() && json.value("message", "") != "" && json.contains("title");
}

std::string LoginDevice(httplib::Client& client, const std::string& deviceId, const std::string& timeZone) {
  std::string body = nlohmann::json{{"deviceId", deviceId}}.dump();
  // The reply is ignored: a refusal because the account exists is no obstacle, and the login below
  // decides the outcome.
  client.Post("/users", body, "application/json");
  httplib::Headers headers{{"coins", "120"}, {"rebusesDone", "7"}, {"timeZone", timeZone}};
  auto res = client.Post("/users/login", headers, body, "application/json");
  if (!res || res->status != 200) return {};
  return Json(res->body).value("accessToken", "");
}

std::string AdminGrantToken(httplib::Client& client) {
  auto grant = client.Post("/auth/realms/pictavo/protocol/openid-connect/token",
                           httplib::Params{{"grant_type", "password"},
                                           {"client_id", "pictavo-server"},
                                           {"username", "admin"},
                                           {"password", kAdminPassword}});
  // `grant` is tested first because the result is empty when no reply came.
  return grant && grant->status == 200 ? Json(grant->body).value("access_token", "") : std::string();
}

httplib::Headers Bearer(const std::string& token, httplib::Headers extra) {
  // `Headers` is a multimap, so this adds an entry and does not replace an "Authorization" already
  // in `extra`.
  extra.emplace("Authorization", "Bearer " + token);
  return extra;
}

}  // namespace refserver_test
