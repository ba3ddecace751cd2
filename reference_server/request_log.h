#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace refserver {

// Appends one JSON line per request (time, method, path, headers, body, status) with secrets masked.
class RequestLog {
 public:
  // Opens the file for appending; an error text on failure.
  std::optional<std::string> Open(const std::string& path);
  // Whether a file is open.
  bool IsOpen() const { return out_.is_open(); }
  // Writes the line of a finished request; safe from several threads.
  void Write(const httplib::Request& req, const httplib::Response& res, long long unixSeconds);

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

// The log line of a request (without the trailing newline).
std::string RequestLogLine(const httplib::Request& req, const httplib::Response& res, long long unixSeconds);

}  // namespace refserver
