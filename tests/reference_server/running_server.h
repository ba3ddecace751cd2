#pragma once

#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/reference_server/server_process.h"

namespace refserver_test {

// The password the test config accepts for "admin" and "viewer".
inline constexpr const char* kAdminPassword = "test-only-Pa55word";
// The administrator's code the test config accepts in "/users/admins".
inline constexpr const char* kAdminCode = "271828";
// The device id the test config grants administrator rights to (the authoring tool's box side).
inline constexpr const char* kAdminBoxDevice = "admin-box-device";
// The fixed starting time of the server under test.
inline constexpr const char* kStartTime = "2021-05-03T14:30:12";

// A rebus-server on loopback with the fixture content, a test config and a request log in a temp folder.
struct RunningServer {
  TempDir dir;
  ServerProcess process;
  std::filesystem::path db;
  std::filesystem::path requestLog;

  std::vector<std::string> args;

  // Starts the server (extra arguments appended); false when it did not come up.
  bool Start(const std::vector<std::string>& extra = {});
  // Stops the server and starts it again on the same database, content folder (changed or not) and
  // arguments; false when it did not come up.
  bool Restart();
  // The content folder it seeds from.
  std::filesystem::path ContentDir() const { return dir.Path() / "content"; }
  // A client of the server with short time-outs.
  std::unique_ptr<httplib::Client> Client() const;
  // The server's own files folder ("pictures/", "storage/").
  std::filesystem::path FilesDir() const { return db.string() + ".files"; }
};

// Parses a reply body as JSON (discarded when it is not JSON).
nlohmann::json Json(const std::string& body);
// Whether a body is an error record with a non-empty message.
bool IsErrorRecord(const std::string& body);
// An administrator's token from the identity server's password grant; empty on failure.
std::string AdminGrantToken(httplib::Client& client);
// Creates the account of a device (if new) and logs it in; the bearer token, or empty on failure.
std::string LoginDevice(httplib::Client& client, const std::string& deviceId,
                        const std::string& timeZone = "UTC+3");
// The "Authorization: Bearer" header set for a token, with extra headers.
httplib::Headers Bearer(const std::string& token, httplib::Headers extra = {});

// A test suite that shares one running server; every test gets its own client.
template <typename Suite>
class SharedServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new RunningServer;
    ASSERT_TRUE(server->Start());
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(server, nullptr);
    client = server->Client();
  }
  static inline RunningServer* server = nullptr;
  std::unique_ptr<httplib::Client> client;
};

}  // namespace refserver_test
