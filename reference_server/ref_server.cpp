#include "reference_server/ref_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <functional>
#include <iostream>

#include "reference_server/account_routes.h"
#include "reference_server/content_seed.h"
#include "reference_server/daily_routes.h"
#include "reference_server/error_reply.h"
#include "reference_server/file_routes.h"
#include "reference_server/identity_routes.h"

namespace refserver {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;
constexpr int kListenBacklog = 512;

std::string UrlHost(const std::string& host) {
  if (host == "0.0.0.0" || host.empty()) return "127.0.0.1";
  if (host == "::") return "[::1]";
  if (host.find(':') != std::string::npos) return "[" + host + "]";
  return host;
}

// A server whose listen queue can be widened after binding (the library's own queue holds 5, which drops
// connections when many clients connect at once).
template <typename Base>
class WideBacklogServer : public Base {
 public:
  using Base::Base;
  void WidenBacklog(int backlog) { ::listen(this->svr_sock_, backlog); }
};

}  // namespace

RefServer::RefServer() = default;
RefServer::~RefServer() = default;

std::optional<std::string> RefServer::Setup(const ServerOptions& options) {
  ctx_ = std::make_unique<ServerContext>();
  if (options.startTime) ctx_->clock = ServerClock(*options.startTime);
  if (!options.configPath.empty())
    if (auto error = LoadServerConfig(options.configPath, ctx_->config)) return error;
  if (auto error = ctx_->store.Open(options.dbPath))
    return "cannot open database " + options.dbPath + ": " + *error;
  fs::path db(options.dbPath);
  ctx_->filesDir = db.parent_path() / (db.filename().string() + ".files");
  std::error_code ec;
  fs::create_directories(ctx_->filesDir / "pictures", ec);
  fs::create_directories(ctx_->filesDir / "storage", ec);
  if (!options.contentDir.empty()) {
    SeedResult seeded;
    if (auto error = SeedFromContent(options.contentDir, ctx_->filesDir, ctx_->store, seeded)) return error;
    for (const auto& reason : seeded.skipped) std::cerr << "daily set: skipped " << reason << "\n";
    std::cerr << "daily set: " << seeded.rebuses.size() << " rebuses from " << options.contentDir << "\n";
  }
  if (ctx_->store.RebusCount() == 0)
    std::cerr << "daily set is empty: give --content with daily/daily.json\n";
  ctx_->store.PurgeExpiredTokens(ctx_->clock.Now());
  if (!options.requestLog.empty())
    if (auto error = requestLog_.Open(options.requestLog)) return error;

  bool tls = !options.tlsCert.empty();
  std::function<void(int)> widenBacklog;
  if (tls) {
    auto ssl = std::make_unique<WideBacklogServer<httplib::SSLServer>>(options.tlsCert.c_str(),
                                                                       options.tlsKey.c_str());
    if (!ssl->is_valid())
      return "cannot use the TLS certificate " + options.tlsCert + " and key " + options.tlsKey;
    widenBacklog = [server = ssl.get()](int backlog) { server->WidenBacklog(backlog); };
    http_ = std::move(ssl);
  } else {
    auto plain = std::make_unique<WideBacklogServer<httplib::Server>>();
    widenBacklog = [server = plain.get()](int backlog) { server->WidenBacklog(backlog); };
    http_ = std::move(plain);
  }
  int threads = options.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_tcp_nodelay(true);
  RegisterRoutes();

  if (options.port == 0) {
    port_ = http_->bind_to_any_port(options.host);
    if (port_ <= 0) return "cannot listen on " + options.host;
  } else {
    if (!http_->bind_to_port(options.host, options.port))
      return "cannot listen on " + options.host + ":" + std::to_string(options.port);
    port_ = options.port;
  }
  widenBacklog(kListenBacklog);
  ctx_->publicUrl = !options.publicUrl.empty() ? options.publicUrl
                                               : std::string(tls ? "https" : "http") + "://" +
                                                     UrlHost(options.host) + ":" + std::to_string(port_);
  return std::nullopt;
}

void RefServer::RegisterRoutes() {
  RegisterAccountRoutes(*http_, *ctx_);
  RegisterDailyRoutes(*http_, *ctx_);
  RegisterIdentityRoutes(*http_, *ctx_);
  RegisterFileRoutes(*http_, *ctx_);
  // Refusals made by the HTTP layer itself (unknown path, oversized body, bad request line) get an error
  // record.
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string message = res.status == 413   ? "The body is larger than 1 MiB"
                              : res.status == 404 ? "No such endpoint"
                                                  : std::string(StatusTitle(res.status));
        SendError(res, res.status, StatusTitle(res.status), message);
        return httplib::Server::HandlerResponse::Handled;
      }));
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    SendError(res, 500, StatusTitle(500), "The server could not handle the request");
  });
  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    requestLog_.Write(req, res, ctx_->clock.Now());
  });
}

bool RefServer::Run() {
  return http_ && http_->listen_after_bind();
}

void RefServer::Stop() {
  if (http_) http_->stop();
}

}  // namespace refserver
