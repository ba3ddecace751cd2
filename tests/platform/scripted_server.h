#pragma once

// A small HTTP server on a loopback port, run on a thread of the test, whose replies a test scripts.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

// A request as the server received it.
struct SeenRequest {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string body;
  // The parts of a multipart body in the order they were sent (the body itself is then empty).
  std::vector<httplib::MultipartFormData> parts;

  bool Has(const std::string& name) const { return headers.find(name) != headers.end(); }
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class ScriptedServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // A plain server, or the given one (an SSL server).
  explicit ScriptedServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); };
    server_->Get(".*", dispatch);
    // Bodies are read here so that the parts of a multipart form keep their order.
    auto read = [this](const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader& reader) {
      httplib::Request full = req;
      std::vector<httplib::MultipartFormData> parts;
      if (req.is_multipart_form_data()) {
        reader(
            [&](const httplib::MultipartFormData& part) {
              parts.push_back(part);
              return true;
            },
            [&](const char* data, size_t size) {
              parts.back().content.append(data, size);
              return true;
            });
        for (const auto& part : parts) full.files.emplace(part.name, part);
      } else {
        reader([&](const char* data, size_t size) {
          full.body.append(data, size);
          return true;
        });
      }
      Dispatch(full, res, std::move(parts));
    };
    server_->Post(".*", read);
    server_->Put(".*", read);
    // One request per connection: clients that outlive the test do not hold the server open on stop.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    server_->stop();
    thread_.join();
  }

  // Replies to `method` on paths that match `pathPattern` (a regular expression); later scripts win.
  void On(const std::string& method, const std::string& pathPattern, Handler handler) {
    std::lock_guard lock(mutex_);
    scripts_.insert(scripts_.begin(), Script{method, std::regex(pathPattern), std::move(handler)});
  }
  // Replies with a fixed status, body and content type.
  void Reply(const std::string& method, const std::string& pathPattern, int status, std::string body,
             std::string contentType = "application/json") {
    On(method, pathPattern, [=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, contentType.c_str());
    });
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Every request received so far, in order of arrival.
  std::vector<SeenRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Waits (real time, at most `seconds`) until `count` requests have arrived.
  bool WaitForRequests(size_t count, double seconds = 5) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return seen_.size() >= count; });
  }

 private:
  struct Script {
    std::string method;
    std::regex path;
    Handler handler;
  };

  void Dispatch(const httplib::Request& req, httplib::Response& res,
                std::vector<httplib::MultipartFormData> parts = {}) {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(SeenRequest{req.method, req.path, req.headers, req.body, std::move(parts)});
      for (const auto& script : scripts_)
        if (script.method == req.method && std::regex_match(req.path, script.path)) {
          handler = script.handler;
          break;
        }
    }
    arrived_.notify_all();
    if (handler) {
      handler(req, res);
    } else {
      res.status = 404;
      res.set_content("<html><body>not scripted</body></html>", "text/html");
    }
  }

  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<Script> scripts_;
  std::vector<SeenRequest> seen_;
};

// A loopback port that accepts connections (the kernel completes them) and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 16);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port on which nothing listens: connections are refused.
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  int port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

}  // namespace testing_http
