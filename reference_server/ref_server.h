#pragma once

#include <memory>
#include <optional>
#include <string>

#include "reference_server/http_front.h"
#include "reference_server/request_log.h"
#include "reference_server/server_context.h"
#include "reference_server/server_options.h"
#include "reference_server/tls_context.h"

namespace refserver {

// The whole server: storage, seeding, routes and the listening socket.
class RefServer {
 public:
  RefServer();
  ~RefServer();

  // Opens the database, reads the configuration, seeds from content, registers the routes and binds the
  // port; an error text on failure.
  std::optional<std::string> Setup(const ServerOptions& options);
  // The bound port.
  int Port() const { return port_; }
  // Serves until Stop; false when the server could not run.
  bool Run();
  // Stops a running server (any thread).
  void Stop();

 private:
  void RegisterRoutes();

  std::unique_ptr<ServerContext> ctx_;
  std::unique_ptr<RoutedServer> routes_;
  std::unique_ptr<HttpFront> front_;
  TlsContext tls_;
  RequestLog requestLog_;
  int port_ = 0;
};

}  // namespace refserver
