/*
 * Runs HTTP requests on libcurl's multi interface, on the caller's thread. Send wraps a request in
 * a shared HttpTransfer, and Start gives it a curl handle and files it in the client's active map.
 * Poll drives the network, judges the transfers that ended, removes them, and only then runs
 * callbacks or resumes waiters. Curl holds plain pointers to the transfer, so the map's shared
 * ownership must last until the handle is detached. A transfer started with the transport off
 * takes the same route without a curl handle.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"

namespace platform {

// One request and the transport state that carries it.
struct HttpTransfer {
  HttpRequest request;
  HttpResponse response;
  HttpCallback onDone;
  // The coroutine Poll resumes; unused when a `suspendAwaiter` is installed.
  std::coroutine_handle<> waiter;
  // Set while the client holds the transfer; null after it ended, was aborted or lost its client.
  HttpClient* client = nullptr;
  // Stays null for a transfer started offline.
  CURL* easy = nullptr;
  // Curl does not copy this list, so it is freed only after the easy handle is gone.
  curl_slist* headerList = nullptr;
  // Body bytes already handed to curl, never more than the body's size; OnSeek moves it back.
  size_t uploaded = 0;
  size_t headerBytes = 0;
  bool replyTooLarge = false;  // the body or the header block passed its limit
  bool offline = false;        // started while the transport was switched off: never reaches the network
  // Curl writes here while the handle lives, so the transfer must not move in memory.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;
};

namespace {

// Global set-up runs once, however many clients are made.
void EnsureGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// Reply header lines of all replies of one transfer (redirects included) may take this much together.
constexpr size_t kMaxReplyHeaderBytes = 256 * 1024;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  const size_t limit = transfer->request.maxReplyBytes;
  // Subtracting the smaller of the two keeps the room left from wrapping below zero. With a limit
  // of 100 and 90 bytes stored, 10 are left, so a block of 20 ends the transfer.
  if (size * count > limit - std::min(limit, transfer->response.body.size())) {
    transfer->replyTooLarge = true;
    return 0;  // ends the transfer
  }
  transfer->response.body.append(data, size * count);
  return size * count;
}

// Reply header lines; a new status line (redirect, "100 Continue") starts the header set afresh.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  // This count is not reset by a new status line, so a long chain of redirects cannot restart the
  // allowance.
  transfer->headerBytes += size * count;
  if (transfer->headerBytes > kMaxReplyHeaderBytes) {
    transfer->replyTooLarge = true;
    return 0;
  }
  std::string_view line(data, size * count);
  if (line.substr(0, 5) == "HTTP/") {
    transfer->statusLine = Trim(line);
    transfer->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer->response.headers[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  return size * count;
}

size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  const std::string& body = transfer->request.body;
  // At the end of the body this is 0, which tells curl that the upload is complete.
  size_t n = std::min(size * count, body.size() - transfer->uploaded);
  std::memcpy(buffer, body.data() + transfer->uploaded, n);
  transfer->uploaded += n;
  return n;
}

// Rewinds the body when the transport has to send it again (a redirect or an authentication round).
int OnSeek(void* user, curl_off_t offset, int origin) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  // Offsets up to and including the body's size are accepted, which keeps the subtraction in
  // OnUpload from wrapping.
  if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > transfer->request.body.size())
    return CURL_SEEKFUNC_FAIL;
  transfer->uploaded = static_cast<size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// A header name is a token: letters, digits and a few marks, nothing else.
bool IsHeaderName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) &&
        std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) == std::string_view::npos)
      return false;
  return true;
}

// A header value holds no control character but the tab: a line break would start a header (or a request)
// of its own, and a NUL would cut the value short.
bool IsHeaderValue(const std::string& value) {
  for (unsigned char c : value)
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  return true;
}

// A text fit for a log line: control characters shown as "?".
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

bool IsHttpsUrl(const std::string& url) {
  return url.size() >= 8 && (url[0] | 0x20) == 'h' && (url[1] | 0x20) == 't' && (url[2] | 0x20) == 't' &&
         (url[3] | 0x20) == 'p' && (url[4] | 0x20) == 's' && url.compare(5, 3, "://") == 0;
}

bool HasHeader(const HttpHeaders& headers, const char* name) {
  return headers.find(name) != headers.end();
}

// Translates a request into curl options. The transfer's own address goes to curl as the callback
// argument and as private data, by which Poll finds it again.
void Configure(HttpTransfer& t, const HttpClientOptions& options) {
  const HttpRequest& request = t.request;
  CURL* easy = t.easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request is never redirected to plain HTTP, where its headers and body would travel in clear.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsUrl(request.url) ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
  constexpr double kLongest = 1e9;  // seconds, about 30 years: anything longer is "without limit" too
  // Zero or less sets no limit. Adding 0.5 rounds to the nearest millisecond: 1.2346 seconds
  // become 1235.
  if (request.timeoutSeconds > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::min(request.timeoutSeconds, kLongest) * 1000.0 + 0.5));
  if (request.stallSeconds > 0) {
    // Curl counts this in whole seconds, and 0 would switch the check off, so 0.3 is rounded up to
    // 1.
    const long stall = static_cast<long>(std::ceil(std::min(request.stallSeconds, kLongest)));
    // Less than one byte a second over the stall time ends the transfer; the connection phase gets
    // the same bound of its own.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stall);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, stall);
  }
  // Lets curl refuse early a reply that announces too large a size; OnBody catches those that
  // announce none.
  curl_easy_setopt(
      easy, CURLOPT_MAXFILESIZE_LARGE,
      static_cast<curl_off_t>(std::min<std::size_t>(
          request.maxReplyBytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))));

  const bool hasBody = request.method != HttpMethod::Get;
  // A size of -1 means unknown, as chunked sending needs.
  const curl_off_t size = request.chunkedTransfer ? -1 : static_cast<curl_off_t>(request.body.size());
  if (hasBody) {
    // The body is pulled through OnUpload instead of being given to curl as a buffer; a GET sends
    // none, even if `body` is filled.
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, OnUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, &t);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, OnSeek);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, &t);
    if (request.method == HttpMethod::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
    } else {
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, size);
    }
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.headers) {
    if (!IsHeaderName(name) || !IsHeaderValue(value)) {
      platform::Logf(
          "Header dropped: its name is not a plain word or its value holds a control character: {}",
          Printable(name));
      continue;
    }
    // "Name;" sends a header with an empty value; "Name:" would remove it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  if (hasBody) {
    // The body's type comes only from the caller's headers; the transport adds none of its own.
    if (!HasHeader(request.headers, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
    // A bare "Expect:" stops curl from adding the header by itself, which could hold the body back
    // while it waits for the server's go-ahead.
    if (!HasHeader(request.headers, "Expect"))
      list = curl_slist_append(
          list, request.expect100Continue && !request.body.empty() ? "Expect: 100-continue" : "Expect:");
    if (request.chunkedTransfer && !HasHeader(request.headers, "Transfer-Encoding"))
      list = curl_slist_append(list, "Transfer-Encoding: chunked");
  }
  t.headerList = list;
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
}

// Turns curl's result into the response's final state. The tests run from the outermost failure
// inward: size limits, transport, HTTP status, then decoding.
void Judge(HttpTransfer& t, CURLcode code) {
  HttpResponse& response = t.response;
  response.curlCode = static_cast<int>(code);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  // Must come before the general error test: a callback that returns 0 makes curl report a write
  // error, which would be taken for a data processing error below.
  if (t.replyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.result = HttpResult::NetworkError;
    response.curlCode = CURLE_FILESIZE_EXCEEDED;
    response.error =
        t.headerBytes > kMaxReplyHeaderBytes
            ? "The reply's headers are larger than " + std::to_string(kMaxReplyHeaderBytes) + " bytes"
            : "The reply is larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
    response.body.clear();
    return;
  }
  if (code != CURLE_OK) {
    response.result = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING
                          ? HttpResult::DataProcessingError
                          : HttpResult::NetworkError;
    // Curl's detailed message is preferred; its generic text serves when the buffer stayed empty.
    response.error = t.errorBuffer[0] ? Trim(t.errorBuffer) : curl_easy_strerror(code);
    return;
  }
  // The body is kept, so the caller can read the server's explanation of the error.
  if (status >= 400) {
    response.result = HttpResult::ProtocolError;
    response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
    return;
  }
  if (t.request.replyKind == HttpReplyKind::Image) {
    response.image = DecodeImage(response.body);
    if (response.image.Empty()) {
      response.result = HttpResult::DataProcessingError;
      response.error = "Cannot decode the picture";
      return;
    }
  }
  response.result = HttpResult::Success;
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  // Owns each unfinished transfer; for one sent with a callback this is the only owner. The raw
  // key lets Poll turn curl's private pointer back into a shared one.
  std::unordered_map<HttpTransfer*, std::shared_ptr<HttpTransfer>> active;
  std::vector<HttpTransfer*> offline;  // started while the transport was off, in start order
};

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)), impl_(new Impl) {
  EnsureGlobalInit();
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Moved to a local, the transfers and the callbacks they hold are destroyed after the loop has
  // detached all of them and the multi handle is gone.
  auto active = std::move(impl_->active);
  for (auto& [raw, transfer] : active) {
    curl_multi_remove_handle(impl_->multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
    curl_slist_free_all(transfer->headerList);
    transfer->easy = nullptr;
    transfer->headerList = nullptr;
    // Handles may outlive the client; with this null, their Abort no longer calls into it, and a
    // scheduler's `isDone` turns true. No callback runs and the result stays as it was.
    transfer->client = nullptr;
    transfer->waiter = {};
  }
  curl_multi_cleanup(impl_->multi);
}

HttpOperation HttpClient::Send(HttpRequest request) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->request = std::move(request);
  Start(transfer);
  return HttpOperation(transfer);
}

// No handle is returned, so such a request cannot be aborted singly; it ends by itself or with the
// client.
void HttpClient::Send(HttpRequest request, HttpCallback onDone) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->request = std::move(request);
  transfer->onDone = std::move(onDone);
  Start(transfer);
}

void HttpClient::Start(const std::shared_ptr<HttpTransfer>& transfer) {
  transfer->client = this;
  if (!HttpTransportOnline()) {
    transfer->offline = true;  // ends at the next Poll, as a refused connection would
    impl_->active[transfer.get()] = transfer;
    impl_->offline.push_back(transfer.get());
    return;
  }
  transfer->easy = curl_easy_init();
  Configure(*transfer, options_);
  impl_->active[transfer.get()] = transfer;
  CURLMcode code = curl_multi_add_handle(impl_->multi, transfer->easy);
  assert(code == CURLM_OK);
  (void)code;
  // Gets the request moving without waiting for the next frame's Poll.
  if (transfer->request.startAtOnce) {  // its end is still read by Poll
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
  }
}

// Detaches a transfer in the order curl needs: out of the multi handle, easy handle freed, then
// the header list it pointed to. Serves both normal ends and aborts.
void HttpClient::Remove(HttpTransfer& transfer) {
  if (transfer.easy) {
    curl_multi_remove_handle(impl_->multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  curl_slist_free_all(transfer.headerList);
  transfer.headerList = nullptr;
  transfer.client = nullptr;
  // Comes last, since the map may hold the last owner. Callers keep a shared pointer of their own,
  // so the reference stays valid through the call.
  impl_->active.erase(&transfer);
}

void HttpClient::Poll() {
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  std::vector<std::shared_ptr<HttpTransfer>> ended;
  // The list is emptied before the loop. Its raw pointers may be stale, so each is looked up in
  // the map before use; the `offline` test also passes over a newer online transfer that received
  // a freed one's address.
  for (HttpTransfer* raw : std::exchange(impl_->offline, {})) {
    auto it = impl_->active.find(raw);
    if (it == impl_->active.end() || !it->second->offline) continue;  // aborted meanwhile
    const std::shared_ptr<HttpTransfer>& transfer = it->second;
    transfer->response.result = HttpResult::NetworkError;
    transfer->response.curlCode = CURLE_COULDNT_CONNECT;
    transfer->response.error = "The network is switched off";
    ended.push_back(transfer);
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpTransfer* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it = impl_->active.find(raw);
    if (it == impl_->active.end()) continue;
    // Sets the result now, while the easy handle still exists to be asked for the status. The
    // shared pointer taken next keeps the transfer alive past Remove.
    Judge(*raw, message->data.result);
    ended.push_back(it->second);
  }
  // Finish after reading every message: callbacks may start or abort other transfers.
  for (auto& transfer : ended) {
    // Removal precedes the callback, so Pending no longer counts this transfer when user code
    // runs.
    Remove(*transfer);
    if (transfer->onDone) {
      // Moved out first, so whatever the callback captured is released as soon as it has run.
      HttpCallback onDone = std::move(transfer->onDone);
      onDone(transfer->response);
    }
    // Cleared before resuming, because the coroutine may drop its handle, and with it its share of
    // the transfer, while it runs.
    if (auto waiter = std::exchange(transfer->waiter, {})) waiter.resume();
  }
}

void HttpClient::WaitAndPoll(int milliseconds) {
  // Waits the full time even when no transfer is active. One started offline has no curl handle
  // and does not shorten the wait.
  curl_multi_poll(impl_->multi, nullptr, 0, milliseconds, nullptr);
  Poll();
}

int HttpClient::Pending() const {
  return static_cast<int>(impl_->active.size());
}

// `caFile` is read when a request starts, but `suspendAwaiter` at the moment of awaiting, so a new
// one also applies to requests already in flight.
void HttpClient::SetOptions(HttpClientOptions options) {
  options_ = std::move(options);
}

HttpOperation::HttpOperation(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

HttpOperation& HttpOperation::operator=(HttpOperation&& other) noexcept {
  // Without this test, assigning a handle to itself would abort its own request.
  if (this != &other) {
    Abort();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

HttpOperation::~HttpOperation() {
  Abort();
}

bool HttpOperation::IsDone() const {
  return transfer_ && transfer_->response.Done();
}

// A handle without a transfer gives a shared empty response. Otherwise the reference points into
// the transfer and lasts only as long as that does.
const HttpResponse& HttpOperation::Response() const {
  static const HttpResponse kNone;
  return transfer_ ? transfer_->response : kNone;
}

void HttpOperation::Abort() {
  if (!transfer_) return;
  // Cleared even for an ended transfer: Poll may have judged it but not yet resumed its waiter,
  // whose coroutine could be gone by then.
  transfer_->waiter = {};
  // Remove nulls `client`, so a second Abort does nothing. The transfer itself is kept, and
  // Response can still be read.
  if (!transfer_->response.Done() && transfer_->client) transfer_->client->Remove(*transfer_);
}

void HttpOperation::await_suspend(std::coroutine_handle<> waiter) {
  assert(transfer_ && transfer_->client && "awaiting a request that was never started");
  if (const auto& suspend = transfer_->client->Options().suspendAwaiter) {
    // The lambda shares ownership, so the scheduler may poll it after the handle is gone. The null
    // client covers aborts and a destroyed client, where the result never becomes final and the
    // task would wait forever.
    suspend([transfer = transfer_] { return transfer->response.Done() || !transfer->client; });
  } else {
    // There is room for one waiter; a second await on the same transfer would replace the first.
    transfer_->waiter = waiter;
  }
}

}  // namespace platform
