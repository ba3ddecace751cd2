#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http_request.h"

namespace platform {

// Percent-encodes a text for a URL-encoded form or a query (unreserved characters stay, blank is "%20").
std::string UrlEncode(std::string_view text);

// One field of an HTML form.
using FormField = std::pair<std::string, std::string>;

// Sets an "application/x-www-form-urlencoded" body of the fields, in their order.
void SetFormBody(HttpRequest& request, const std::vector<FormField>& fields);

// One part of a multipart form: a field, or a file when `fileName` is given.
struct MultipartPart {
  std::string name;
  std::string data;
  std::string fileName;
  std::string contentType;
};

// Sets a "multipart/form-data" body of the parts with the given boundary (one is drawn when empty).
void SetMultipartBody(HttpRequest& request, const std::vector<MultipartPart>& parts,
                      std::string boundary = "");

// Sets a raw body and, when `contentType` is not empty, its "Content-Type" header.
void SetRawBody(HttpRequest& request, std::string body, std::string_view contentType = "");

}  // namespace platform
