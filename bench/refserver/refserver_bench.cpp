// Load benchmark of rebus-server: logins (100,000 by default), then GET "/calendar/today" (20,000), from
// 50 concurrent keep-alive clients on loopback, against a hello-world server of the same HTTP library
// measured in the same run. Prints the latency distribution of each phase, their ratios to the hello-world
// floor, and the size of the server's write-ahead log during and after the logins.
//
// usage: refserver_bench [clients] [logins] [todays]
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/records.h"
#include "tests/reference_server/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// Failed calls also leave their time in `millis`, so its size is the number of calls made, not of
// successes. `seconds` is the wall time of the whole phase, thread start and connecting included.
struct Phase {
  std::vector<double> millis;
  int failures = 0;
  double seconds = 0;
};

// Sorts the samples in place, which is why the phase is not const. The index is q times the size,
// cut to the last element: of 100,000 samples, 0.5 reads index 50,000, and 1.0 would read 100,000
// but is held at 99,999, the maximum.
double Quantile(Phase& phase, double q) {
  auto& v = phase.millis;
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

double Throughput(const Phase& phase) {
  return phase.seconds > 0 ? phase.millis.size() / phase.seconds : 0.0;
}

void Report(const char* name, Phase& phase) {
  std::printf(
      "%-16s requests %6zu  failures %d  median %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms  %.0f req/s\n",
      name, phase.millis.size(), phase.failures, Quantile(phase, 0.5), Quantile(phase, 0.9),
      Quantile(phase, 0.99), Quantile(phase, 1.0), Throughput(phase));
}

// For the latencies a value above 1 means slower than the floor; for throughput, slower is a value
// below 1.
void ReportRatio(const char* name, Phase& phase, Phase& floor) {
  std::printf("%-16s vs hello-world: median %.2fx  p99 %.2fx  throughput %.2fx\n", name,
              Quantile(phase, 0.5) / Quantile(floor, 0.5), Quantile(phase, 0.99) / Quantile(floor, 0.99),
              Throughput(phase) / Throughput(floor));
}

// The library's server with the listen queue widened after binding, as rebus-server's own loop has it (the
// library's queue of 5 drops connections when 50 clients connect at once).
class WideBacklogServer : public httplib::Server {
 public:
  // Calling listen again on the bound socket replaces the queue length, so this has to come after
  // the bind.
  void WidenBacklog() { ::listen(svr_sock_, 512); }
};

// The same library's server answering every login with a fixed token record.
struct HelloWorld {
  WideBacklogServer server;
  std::thread thread;
  int port = 0;
  explicit HelloWorld(int threads) {
    // A keep-alive connection occupies a pool thread while it is open, so `threads` must be larger
    // than the number of clients or some of them wait for a free one.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_tcp_nodelay(true);
    // With the default 2,000 logins per client, a connection reaches this limit during the phase
    // and the client has to connect again.
    server.set_keep_alive_max_count(1000);
    server.Post("/users/login", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"token_type":"Bearer","accessToken":"hello"})", "application/json");
    });
    // The socket must exist before its queue can be widened, and the queue must be wide before the
    // clients start. The constructor returns only once the server is running, so `port` can be
    // used at once.
    port = server.bind_to_any_port("127.0.0.1");
    server.WidenBacklog();
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HelloWorld() {
    // listen_after_bind returns only after the stop, so joining first would wait forever.
    server.stop();
    thread.join();
  }
};

uintmax_t FileSize(const std::filesystem::path& file) {
  // The error code form does not throw: a log file that does not exist counts as size 0.
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// Runs `perClient` calls on each of `clients` threads, each with its own keep-alive connection.
template <typename Call>
Phase RunPhase(int port, int clients, int perClient, Call call) {
  Phase phase;
  std::mutex mutex;
  std::vector<std::thread> threads;
  auto start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    // Only `c` is copied. The rest is captured by reference, which holds because all threads are
    // joined before this function returns.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(5);
      client.set_read_timeout(10);
      // Samples are gathered per thread and merged once at the end, so no timed call waits for the
      // mutex.
      std::vector<double> local;
      int failures = 0;
      for (int i = 0; i < perClient; ++i) {
        // The time covers the whole callback: building the request, the round trip and checking
        // the reply. A client's first call also pays for the connection.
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
  int logins = argc > 2 ? std::atoi(argv[2]) : 100000;
  int todays = argc > 3 ? std::atoi(argv[3]) : 20000;
  // atoi gives 0 for text that is not a number, which is refused here. Requiring at least one call
  // per client keeps the divisions below from giving 0; their remainder is dropped, so 100 logins
  // over 30 clients run as 3 each, 90 in all.
  if (clients <= 0 || logins < clients || todays < clients) {
    std::fprintf(stderr, "usage: refserver_bench [clients] [logins >= clients] [todays >= clients]\n");
    return 2;
  }
  // The last argument 0 keeps a value already set in the environment.
  setenv("REBUS_SOURCE_DIR", REBUS_BENCH_SOURCE_DIR, 0);
  refserver_test::TempDir dir;
  refserver_test::MakeFixtureContent(dir.Path() / "content");
  refserver_test::ServerProcess server;
  // The same thread count as the hello-world server gets below, so the ratios compare like with
  // like.
  if (!server.Start({"--db", (dir.Path() / "bench.db").string(), "--content",
                     (dir.Path() / "content").string(), "--threads", std::to_string(clients + 14)})) {
    std::fprintf(stderr, "rebus-server did not start (%s)\n", refserver_test::ServerBinary().c_str());
    return 1;
  }
  int port = server.Port();
  auto wal = dir.Path() / "bench.db-wal";

  // Accounts are made beforehand; the measured phase is the login alone.
  std::vector<std::string> tokens(clients);
  RunPhase(port, clients, 1, [&](httplib::Client& client, int c, int) {
    // The login phase uses the same device ids, so each client logs in to the account it made
    // here.
    auto res = client.Post("/users", nlohmann::json{{"deviceId", "bench-" + std::to_string(c)}}.dump(),
                           "application/json");
    return res && res->status == 201;
  });
  std::atomic<bool> loggingIn{true};
  std::atomic<uintmax_t> largestWal{0};
  std::thread walWatch([&] {
    while (loggingIn) {
      // Only this thread writes the maximum, so a separate load and store are enough. It samples
      // every 20 ms, so a shorter peak can be missed.
      largestWal = std::max<uintmax_t>(largestWal, FileSize(wal));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  Phase login = RunPhase(port, clients, logins / clients, [&](httplib::Client& client, int c, int) {
    httplib::Headers headers{{"coins", "100"}, {"rebusesDone", "9"}, {"timeZone", "UTC+3"}};
    auto res =
        client.Post("/users/login", headers,
                    nlohmann::json{{"deviceId", "bench-" + std::to_string(c)}}.dump(), "application/json");
    if (!res || res->status != 200) return false;
    // Each thread writes only its own element of a vector sized beforehand, so no lock is needed.
    // The token of a client's last login is the one the calendar phase sends.
    tokens[c] = platform::ParseJson(res->body).value_or(platform::Json()).value("accessToken", "");
    return !tokens[c].empty();
  });
  loggingIn = false;
  walWatch.join();
  uintmax_t walAfter = FileSize(wal);
  Phase today = RunPhase(port, clients, todays / clients, [&](httplib::Client& client, int c, int) {
    auto res = client.Get("/calendar/today", {{"Authorization", "Bearer " + tokens[c]}});
    return res && res->status == 200 && res->body.find("\"today\"") != std::string::npos;
  });
  // An idle pause before the last reading shows whether the log shrinks once the load is gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  uintmax_t walSettled = FileSize(wal);
  // Stopped before the hello-world run so that the two servers do not compete for the processor.
  server.Stop();

  Phase hello;
  {
    HelloWorld floor(clients + 14);
    // Sends the same headers and body as the real login, so the client's own share of the time is
    // alike in both.
    hello = RunPhase(floor.port, clients, logins / clients, [&](httplib::Client& client, int c, int) {
      auto res =
          client.Post("/users/login", {{"coins", "100"}, {"rebusesDone", "9"}, {"timeZone", "UTC+3"}},
                      nlohmann::json{{"deviceId", "bench-" + std::to_string(c)}}.dump(), "application/json");
      return res && res->status == 200;
    });
  }

  std::printf("rebus-server on loopback, %d concurrent clients\n", clients);
  Report("hello-world", hello);
  Report("login", login);
  Report("calendar/today", today);
  ReportRatio("login", login, hello);
  ReportRatio("calendar/today", today, hello);
  std::printf("write-ahead log after %zu logins: %.1f MiB (largest seen %.1f MiB, %.1f MiB 1.5 s later)\n",
              login.millis.size(), walAfter / 1048576.0, largestWal / 1048576.0, walSettled / 1048576.0);
  // Exit code 1 means at least one measured call failed, or the server did not start; 2 is a usage
  // error.
  return login.failures + today.failures + hello.failures == 0 ? 0 : 1;
}
