// Load benchmark of rebus-server: 2,000 logins, then 20,000 GET "/calendar/today", from 50 concurrent
// keep-alive clients on loopback. Prints the latency distribution of each phase.
//
// usage: refserver_bench [clients] [logins] [todays]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/refserver/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
  std::vector<double> millis;
  int failures = 0;
  double seconds = 0;
};

void Report(const char* name, Phase& phase) {
  auto& v = phase.millis;
  std::sort(v.begin(), v.end());
  auto at = [&](double q) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
  };
  std::printf(
      "%-16s requests %6zu  failures %d  median %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms  %.0f req/s\n",
      name, v.size(), phase.failures, at(0.5), at(0.9), at(0.99), v.empty() ? 0.0 : v.back(),
      phase.seconds > 0 ? v.size() / phase.seconds : 0.0);
}

// Runs `perClient` calls on each of `clients` threads, each with its own keep-alive connection.
template <typename Call>
Phase RunPhase(int port, int clients, int perClient, Call call) {
  Phase phase;
  std::mutex mutex;
  std::vector<std::thread> threads;
  auto start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(5);
      client.set_read_timeout(10);
      std::vector<double> local;
      int failures = 0;
      for (int i = 0; i < perClient; ++i) {
        auto t0 = Clock::now();
        bool ok = call(client, c, i);
        local.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!ok) ++failures;
      }
      std::lock_guard lock(mutex);
      phase.millis.insert(phase.millis.end(), local.begin(), local.end());
      phase.failures += failures;
    });
  }
  for (auto& t : threads) t.join();
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return phase;
}

}  // namespace

int main(int argc, char** argv) {
  int clients = argc > 1 ? std::atoi(argv[1]) : 50;
  int logins = argc > 2 ? std::atoi(argv[2]) : 2000;
  int todays = argc > 3 ? std::atoi(argv[3]) : 20000;
  if (clients <= 0 || logins < clients || todays < clients) {
    std::fprintf(stderr, "usage: refserver_bench [clients] [logins >= clients] [todays >= clients]\n");
    return 2;
  }
  refserver_test::TempDir dir;
  refserver_test::MakeFixtureContent(dir.Path() / "content");
  refserver_test::ServerProcess server;
  if (!server.Start({"--db", (dir.Path() / "bench.db").string(), "--content",
                     (dir.Path() / "content").string(), "--threads", std::to_string(clients + 14)})) {
    std::fprintf(stderr, "rebus-server did not start (%s)\n", refserver_test::ServerBinary().c_str());
    return 1;
  }
  int port = server.Port();

  // Accounts are made beforehand; the measured phase is the login alone.
  std::vector<std::string> tokens(clients);
  RunPhase(port, clients, 1, [&](httplib::Client& client, int c, int) {
    auto res = client.Post("/users", nlohmann::json{{"deviceId", "bench-" + std::to_string(c)}}.dump(),
                           "application/json");
    return res && res->status == 201;
  });
  Phase login = RunPhase(port, clients, logins / clients, [&](httplib::Client& client, int c, int) {
    httplib::Headers headers{{"coins", "100"}, {"rebusesDone", "9"}, {"timeZone", "UTC+3"}};
    auto res =
        client.Post("/users/login", headers,
                    nlohmann::json{{"deviceId", "bench-" + std::to_string(c)}}.dump(), "application/json");
    if (!res || res->status != 200) return false;
    tokens[c] = nlohmann::json::parse(res->body, nullptr, false).value("accessToken", "");
    return !tokens[c].empty();
  });
  Phase today = RunPhase(port, clients, todays / clients, [&](httplib::Client& client, int c, int) {
    auto res = client.Get("/calendar/today", {{"Authorization", "Bearer " + tokens[c]}});
    return res && res->status == 200 && res->body.find("\"today\"") != std::string::npos;
  });
  std::printf("rebus-server on loopback, %d concurrent clients\n", clients);
  Report("login", login);
  Report("calendar/today", today);
  server.Stop();
  return login.failures + today.failures == 0 ? 0 : 1;
}
