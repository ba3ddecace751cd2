/*
 * Assembles the server in Setup and then leaves serving to the connection layer. Setup works in
 * dependency order: clock and configuration, database and tables, seeding from content, TLS,
 * routes, and last the listening socket, whose port goes into the public URL. The first step to
 * report an error ends it, and Run must follow only a Setup that succeeded. The context is shared
 * by the route handlers and both log callbacks, so requests, refusals and token expiry go by one
 * clock.
 */
#include "reference_server/ref_server.h"

#include <httplib.h>

#include <functional>
#include <iostream>

#include "reference_server/account_routes.h"
#include "reference_server/admin_routes.h"
#include "reference_server/box_content.h"
#include "reference_server/box_routes.h"
#include "reference_server/content_seed.h"
#include "reference_server/daily_routes.h"
#include "reference_server/error_reply.h"
#include "reference_server/file_routes.h"
#include "reference_server/identity_routes.h"

namespace refserver {

namespace fs = std::filesystem;

// Bodies of the administrator's uploads; ordinary requests keep to the connection layer's 1 MiB.
constexpr size_t kMaxUploadBytes = 8 * 1024 * 1024;

namespace {

// Makes a host that a client can connect to out of the one listened on. Wildcard addresses become
// loopback, and an IPv6 address gets brackets so that its colons are not taken for the port
// separator.
std::string UrlHost(const std::string& host) {
  if (host == "0.0.0.0" || host.empty()) return "127.0.0.1";
  if (host == "::") return "[::1]";
  if (host.find(':') != std::string::npos) return "[" + host + "]";
  return host;
}

}  // namespace

RefServer::RefServer() = default;
RefServer::~RefServer() = default;

std::optional<std::string> RefServer::Setup(const ServerOptions& options) {
  ctx_ = std::make_unique<ServerContext>();
  // Set before the purge below and before any request, which read the time from this clock.
  if (options.startTime) ctx_->clock = ServerClock(*options.startTime);
  if (!options.configPath.empty())
    if (auto error = LoadServerConfig(options.configPath, ctx_->config)) return error;
  if (auto error = ctx_->db.Open(options.dbPath))
    return "cannot open database " + options.dbPath + ": " + *error;
  if (auto error = ctx_->store.CreateTables()) return "database " + options.dbPath + ": " + *error;
  if (auto error = ctx_->boxes.Load()) return "database " + options.dbPath + ": " + *error;
  if (auto error = ctx_->weekly.CreateTables()) return "database " + options.dbPath + ": " + *error;
  fs::path db(options.dbPath);
  // The files live beside the database and are named after it: "data/game.db" gets
  // "data/game.db.files", so two databases in one directory do not share pictures.
  ctx_->filesDir = db.parent_path() / (db.filename().string() + ".files");
  std::error_code ec;
  fs::create_directories(ctx_->filesDir / "pictures", ec);
  fs::create_directories(ctx_->filesDir / "storage", ec);
  // Without a content directory the server runs on what the database already holds, and the weekly
  // content is not set here. Skipped entries are only reported, while a returned error ends Setup.
  if (!options.contentDir.empty()) {
    SeedResult seeded;
    if (auto error = SeedFromContent(options.contentDir, ctx_->filesDir, ctx_->store, seeded)) return error;
    for (const auto& reason : seeded.skipped) std::cerr << "daily set: skipped " << reason << "\n";
    std::cerr << "daily set: " << seeded.rebuses.size() << " rebuses from " << options.contentDir << "\n";
    std::vector<Box> boxes;
    std::vector<std::string> skipped;
    if (auto error = ReadBoxSet(options.contentDir, boxes, skipped)) return error;
    CopyBoxPictures(options.contentDir, ctx_->filesDir, boxes);
    ctx_->boxes.Seed(boxes, skipped);
    for (const auto& reason : skipped) std::cerr << "box set: skipped " << reason << "\n";
    std::cerr << "box set: " << boxes.size() << " boxes from " << options.contentDir << "\n";
    std::vector<WeeklyRebus> weekly;
    std::vector<std::string> weeklySkipped;
    if (auto error = ReadWeeklySet(options.contentDir, weekly, weeklySkipped)) return error;
    for (const auto& reason : weeklySkipped) std::cerr << "weekly set: skipped " << reason << "\n";
    std::cerr << "weekly set: " << weekly.size() << " rebuses from " << options.contentDir << "\n";
    ctx_->weekly.SetContent(std::move(weekly));
  }
  // Only a warning: the server still starts.
  if (ctx_->store.RebusCount() == 0)
    std::cerr << "daily set is empty: give --content with daily/daily.json\n";
  ctx_->store.PurgeExpiredTokens(ctx_->clock.Now());
  if (!options.requestLog.empty())
    if (auto error = requestLog_.Open(options.requestLog)) return error;

  bool tls = !options.tlsCert.empty();
  if (tls)
    if (auto error = tls_.Load(options.tlsCert, options.tlsKey)) return error;
  routes_ = std::make_unique<RoutedServer>();
  // The library knows one limit for all paths, so it gets the larger one. The connection layer
  // applies the smaller limit to paths outside uploadPaths before a request gets this far.
  routes_->set_payload_max_length(kMaxUploadBytes);
  RegisterRoutes();
  FrontLimits limits;
  limits.threads = options.threads;
  limits.latency = std::chrono::milliseconds(options.latencyMs);
  limits.head = std::chrono::milliseconds(options.headTimeoutMs);
  limits.idle = std::chrono::milliseconds(options.idleTimeoutMs);
  limits.maxConnectionsPerAddress = options.maxConnectionsPerClient;
  limits.maxUploadBytes = kMaxUploadBytes;
  limits.uploadPaths = {"/admin-panel/multi-card-rebuses/cards", "/admin-panel/rebuses/daily"};
  front_ =
      std::make_unique<HttpFront>(*routes_, limits, tls ? tls_.Get() : nullptr,
                                  [this](const std::string& method, const std::string& target, int status) {
                                    // A request refused by the connection layer never reaches the
                                    // library's logger, so a minimal request and reply are built
                                    // here to put it in the same log.
                                    httplib::Request req;
                                    req.method = method;
                                    req.target = target;
                                    // "/a?b=1" gives "/a"; without a question mark find returns
                                    // npos and the whole target is the path.
                                    req.path = target.substr(0, target.find('?'));
                                    httplib::Response res;
                                    res.status = status;
                                    requestLog_.Write(req, res, ctx_->clock.Now());
                                  });
  if (auto error = front_->Bind(options.host, options.port)) return error;
  port_ = front_->Port();
  ctx_->publicUrl = !options.publicUrl.empty() ? options.publicUrl
                                               : std::string(tls ? "https" : "http") + "://" +
                                                     UrlHost(options.host) + ":" + std::to_string(port_);
  return std::nullopt;
}

void RefServer::RegisterRoutes() {
  RegisterAccountRoutes(*routes_, *ctx_);
  RegisterDailyRoutes(*routes_, *ctx_);
  RegisterBoxRoutes(*routes_, *ctx_);
  RegisterAdminRoutes(*routes_, *ctx_);
  RegisterIdentityRoutes(*routes_, *ctx_);
  RegisterFileRoutes(*routes_, *ctx_);
  // Refusals made by the HTTP layer itself (unknown path, oversized body, bad request line) get an error
  // record.
  routes_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A handler that has already written its own error body keeps it; only empty replies are
        // filled in.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string message = res.status == 413   ? "The body is larger than the limit"
                              : res.status == 404 ? "No such endpoint"
                                                  : std::string(StatusTitle(res.status));
        SendError(res, res.status, StatusTitle(res.status), message);
        return httplib::Server::HandlerResponse::Handled;
      }));
  // The exception's own text is not sent, so internal details stay out of the reply.
  routes_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    SendError(res, 500, StatusTitle(500), "The server could not handle the request");
  });
  routes_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    requestLog_.Write(req, res, ctx_->clock.Now());
  });
}

bool RefServer::Run() {
  // front_ is null until Setup has built it; Run then reports false, and Stop does nothing.
  return front_ && front_->Run();
}

void RefServer::Stop() {
  if (front_) front_->Stop();
}

}  // namespace refserver
