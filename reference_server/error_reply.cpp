/*
 * Builds the JSON error records of the routes, so that failures share one shape. SendError puts
 * status and record on a response together, ErrorRecordText gives the bare text, and StatusTitle
 * supplies the usual title for a status.
 */
#include "reference_server/error_reply.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace refserver {

std::string ErrorRecordText(std::string_view title, std::string_view message) {
  nlohmann::ordered_json record;
  record["title"] = title;
  record["message"] = message;
  // Messages can echo request text, such as the date of a path. Bytes that are not valid UTF-8 are
  // replaced, where the default handler would throw.
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SendError(httplib::Response& res, int status, std::string_view title, std::string_view message) {
  res.status = status;
  res.set_content(ErrorRecordText(title, message), "application/json");
}

std::string_view StatusTitle(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 408:
      return "Request Timeout";
    case 411:
      return "Length Required";
    case 415:
      return "Unsupported Media Type";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      // Unlisted codes still get a title: 502 gives "Server Error", 418 gives "Error".
      return status >= 500 ? "Server Error" : "Error";
  }
}

}  // namespace refserver
