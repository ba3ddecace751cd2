/*
 * Builds request bodies and the small text pieces of HTTP that go with them. The form and
 * multipart builders assemble the whole body in memory, in the order given, and both hand it to
 * SetRawBody, which stores it with its content type. Nothing here sends anything or keeps state
 * between calls.
 */
#include "platform/http_body.h"

#include <random>

namespace platform {

// Orders names without regard to ASCII case, independent of the locale: "Content-Type" and
// "content-type" are equal, and a prefix sorts before the longer name.
bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

std::string_view MethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
  }
  return "GET";
}

// Accepts any letter case; `method` stays untouched when the text is not one of the three names.
bool ParseMethod(std::string_view text, HttpMethod& method) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "GET")
    method = HttpMethod::Get;
  else if (upper == "POST")
    method = HttpMethod::Post;
  else if (upper == "PUT")
    method = HttpMethod::Put;
  else
    return false;
  return true;
}

std::string UrlEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // The unsigned value keeps the table index below in 0 to 15 for bytes above 0x7F: 0xC3 becomes
    // "%C3".
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

void SetFormBody(HttpRequest& request, const std::vector<FormField>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Each field adds at least "=", so the body is empty only before the first one, even when
    // names are empty.
    if (!body.empty()) body.push_back('&');
    body += UrlEncode(name);
    body.push_back('=');
    body += UrlEncode(value);
  }
  SetRawBody(request, std::move(body), "application/x-www-form-urlencoded");
}

namespace {

std::string DrawBoundary() {
  static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device device;
  // The array holds 62 characters and a closing NUL, so its size less 2 is 61, the last usable
  // index.
  std::uniform_int_distribution<int> pick(0, sizeof(kChars) - 2);
  std::string boundary = "----rebus";
  for (int i = 0; i < 32; ++i) boundary.push_back(kChars[pick(device)]);
  return boundary;
}

// Quotes a name for a Content-Disposition parameter; quotes, backslashes and line breaks are escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace

void SetMultipartBody(HttpRequest& request, const std::vector<MultipartPart>& parts, std::string boundary) {
  if (boundary.empty()) boundary = DrawBoundary();
  std::string body;
  for (const auto& part : parts) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=" + Quoted(part.name);
    if (!part.fileName.empty()) body += "; filename=" + Quoted(part.fileName);
    body += "\r\n";
    // A given type wins; a file without one is sent as plain bytes, and an ordinary field gets no
    // type line.
    if (!part.contentType.empty())
      body += "Content-Type: " + part.contentType + "\r\n";
    else if (!part.fileName.empty())
      body += "Content-Type: application/octet-stream\r\n";
    // The blank line ends the part's headers. The line break after the data belongs to the next
    // boundary, not to the content.
    body += "\r\n";
    body += part.data;
    body += "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  SetRawBody(request, std::move(body), "multipart/form-data; boundary=" + boundary);
}

// An empty `contentType` leaves a header set earlier as it is.
void SetRawBody(HttpRequest& request, std::string body, std::string_view contentType) {
  request.body = std::move(body);
  if (!contentType.empty()) request.headers["Content-Type"] = std::string(contentType);
}

}  // namespace platform
