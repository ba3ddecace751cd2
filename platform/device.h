#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/random.h"

namespace platform {

// Whether the network can be used: the override when set, else a real check (an interface other than
// loopback is up, or the probed server is on this machine).
bool IsNetworkReachable();
// Forces the network on or off (driver and tests); nullopt goes back to the real check.
void SetNetworkOverride(std::optional<bool> online);
// Switches the HTTP transport off (driver and tests): every request started while it is off ends with a
// network error at the next poll, as with no connection. On at start.
void SetHttpTransportOnline(bool online);
bool HttpTransportOnline();
// The server address whose host the real check accepts when it is a loopback address.
void SetNetworkProbeUrl(const std::string& url);

// The persistent data folder, ending with "/", created on first use: --data-dir, else
// $XDG_DATA_HOME/rebus/ or ~/.local/share/rebus/.
std::string DataDir();
// Sets the persistent data folder (a "/" is appended when missing) and creates it.
void SetDataDir(const std::string& dir);
// A temporary folder, ending with "/", created on first use ("tmp/" below a data folder set by
// SetDataDir, else "rebus/" below the system's temporary folder).
std::string TempDir();

// The stable device identifier: 32 lower-case hex digits, created on first use and kept in the
// file "device_id" of the data folder.
std::string DeviceId();

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);
// Writes a whole file atomically (a temporary beside it, then renamed); false (logged) on failure.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace platform
