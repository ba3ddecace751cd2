#pragma once

#include <string>

#include "platform/http_request.h"

namespace PictavoNewModeUserPlaymode {

// Seconds a box-mode request may take before it counts as a lost connection (the catalogue, the rebus
// records and their pictures), so a server that never answers cannot hold the loading screen for ever.
inline constexpr double kBoxRequestTimeout = 30;

// A GET of a box-mode record with the bearer token as its only header. Box requests leave when sent.
platform::HttpRequest BoxRecordRequest(const std::string& url, const std::string& accessToken,
                                       double timeout);
// A GET of a picture by its absolute address, with no header; its bytes are prepared off the main loop
// (picture_worker.h).
platform::HttpRequest BoxPictureRequest(const std::string& url, double timeout);

}  // namespace PictavoNewModeUserPlaymode
