/*
 * Turns a finished request and its response into one line of JSON and appends it to a file.
 * RequestLogLine builds the text from its arguments alone and sends query, headers and body
 * through the masking functions on the way; Write adds the newline and guards the file output with
 * the mutex. Until Open has succeeded, Write does nothing.
 */
#include "reference_server/request_log.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "reference_server/secret_mask.h"

namespace refserver {

namespace {

std::string QueryOf(const std::string& target) {
  size_t mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

}  // namespace

std::optional<std::string> RequestLog::Open(const std::string& path) {
  out_.open(path, std::ios::app | std::ios::binary);
  if (!out_) return "cannot open request log " + path;
  return std::nullopt;
}

void RequestLog::Write(const httplib::Request& req, const httplib::Response& res, long long unixSeconds) {
  if (!out_.is_open()) return;
  // Built before the lock is taken, so threads wait for each other only during the file output.
  std::string line = RequestLogLine(req, res, unixSeconds);
  std::lock_guard lock(mutex_);
  out_ << line << '\n';
  out_.flush();
}

std::string RequestLogLine(const httplib::Request& req, const httplib::Response& res, long long unixSeconds) {
  nlohmann::ordered_json line;
  line["time"] = unixSeconds;
  line["method"] = req.method;
  std::string path = req.path;
  // A target of "/a?x=1" yields "x=1"; with no '?' or nothing after it, the path is logged alone.
  std::string query = MaskQuery(QueryOf(req.target));
  if (!query.empty()) path += "?" + query;
  line["path"] = path;
  nlohmann::ordered_json headers = nlohmann::ordered_json::object();
  for (const auto& [name, value] : req.headers) {
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
      continue;
    // Headers may repeat; a later one with the same name replaces the earlier one here.
    headers[name] = MaskHeaderValue(name, value);
  }
  line["headers"] = headers;
  // The device id of an administrator's account carries the administrator's code.
  bool adminAccount =
      req.path == "/users/admins" ||
      (req.path == "/users/login" && res.body.find("\"scope\":\"admin\"") != std::string::npos);
  line["body"] = MaskBody(req.body, req.get_header_value("Content-Type"), adminAccount ? "deviceId" : "");
  line["status"] = res.status;
  // Without indentation the dump escapes line breaks inside texts, which keeps the record on one
  // line, and the replace handler swaps invalid UTF-8 for a substitute character instead of
  // throwing.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace refserver
