/*
 * Answers process-wide questions about the machine: whether the network counts as usable, where
 * persistent and temporary files go, and which identifier this data folder carries. The answers
 * live in one static state object without a lock, so callers have to share a thread. Folders and
 * the identifier are worked out on first use and then cached; SetDataDir replaces the data folder
 * and drops what was derived from the old one. The two whole-file helpers at the end keep no state
 * and also serve the identifier.
 */
#include "platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
  std::optional<bool> networkOverride;
  bool httpTransportOnline = true;
  std::string probeHost;
  // Empty until the first interface check; `checkedAt` has no meaning before that.
  std::optional<bool> cachedInterfaces;
  std::chrono::steady_clock::time_point checkedAt;
  std::string dataDir;
  // Set by SetDataDir alone, not when DataDir picks a default, because TempDir chooses its place
  // by it.
  bool dataDirSet = false;
  std::string tempDir;
  std::string deviceId;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// An empty text becomes "/", the root folder, which is why SetDataDir passes "." instead.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A folder that already exists is no error. A failure is only logged, and callers go on with the
// path.
void CreateFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Logf("Cannot create folder {}: {}", dir, ec.message());
}

// The host part of "scheme://host:port/path" (brackets of an IPv6 address removed).
std::string HostOf(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.starts_with("[")) return authority.substr(1, authority.find(']') - 1);
  return authority.substr(0, authority.find(':'));
}

// Compares the text only; no name is resolved.
bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

bool HasNonLoopbackInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface can be listed without an address, so the pointer is tested before the family is
    // read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    int family = i->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}

bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// The override wins over everything; a loopback probe host comes next, since it needs no outside
// interface.
bool IsNetworkReachable() {
  auto& state = State();
  if (state.networkOverride) return *state.networkOverride;
  if (IsLoopbackHost(state.probeHost)) return true;
  // The interface list is read at most once a second, as callers may ask every frame.
  auto now = std::chrono::steady_clock::now();
  if (!state.cachedInterfaces || now - state.checkedAt > std::chrono::seconds(1)) {
    state.cachedInterfaces = HasNonLoopbackInterface();
    state.checkedAt = now;
  }
  return *state.cachedInterfaces;
}

void SetNetworkOverride(std::optional<bool> online) {
  State().networkOverride = online;
}

void SetHttpTransportOnline(bool online) {
  State().httpTransportOnline = online;
}

bool HttpTransportOnline() {
  return State().httpTransportOnline;
}

void SetNetworkProbeUrl(const std::string& url) {
  State().probeHost = HostOf(url);
}

// An unset or empty variable falls through to the next choice: with only HOME=/home/u the result
// is "/home/u/.local/share/rebus/".
std::string DataDir() {
  auto& state = State();
  if (state.dataDir.empty()) {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
      base = WithSlash(xdg);
    else if (const char* home = std::getenv("HOME"); home && *home)
      base = WithSlash(home) + ".local/share/";
    else
      base = WithSlash(fs::temp_directory_path().string());
    state.dataDir = base + "rebus/";
    CreateFolder(state.dataDir);
  }
  return state.dataDir;
}

void SetDataDir(const std::string& dir) {
  auto& state = State();
  state.dataDir = WithSlash(dir.empty() ? "." : dir);
  state.dataDirSet = true;
  // Both values depend on the data folder, so they are forgotten here and derived again on the
  // next call.
  state.tempDir.clear();
  state.deviceId.clear();
  CreateFolder(state.dataDir);
}

std::string TempDir() {
  auto& state = State();
  if (state.tempDir.empty()) {
    std::error_code ec;
    state.tempDir =
        state.dataDirSet ? DataDir() + "tmp/" : WithSlash(fs::temp_directory_path(ec).string()) + "rebus/";
    CreateFolder(state.tempDir);
  }
  return state.tempDir;
}

std::string DeviceId() {
  auto& state = State();
  if (!state.deviceId.empty()) return state.deviceId;
  std::string path = DataDir() + "device_id";
  std::string stored;
  if (ReadWholeFile(path, stored)) {
    // Trailing line ends and blanks are dropped first, so a file saved by an editor still passes
    // the strict 32-character test.
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r' || stored.back() == ' '))
      stored.pop_back();
    if (IsDeviceId(stored)) return state.deviceId = stored;
    Logf("Device identifier file {} is not valid; making a new identifier", path);
  }
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Each digit takes the low four bits of one draw, so 32 digits hold 128 bits.
  for (int i = 0; i < 32; ++i) id += kHex[entropy() & 15];
  WriteWholeFile(path, id);
  return state.deviceId = id;
}

// When the file cannot be opened, `out` keeps its old content.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  // The temporary sits in the target's folder, so the rename stays on one file system; the process
  // id keeps two processes from sharing it.
  std::string temp = path + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it.
    out.flush();
    if (!out) {
      Logf("Cannot write file {}", path);
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    Logf("Cannot write file {}: {}", path, ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace platform
