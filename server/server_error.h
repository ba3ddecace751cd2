#pragma once

#include <optional>

#include "platform/http_response.h"
#include "server/server_records.h"

namespace rebus {

// The error record of a finished request: one with a non-empty "message" in the body, else whatever the
// transport's error text reads as (a record whose message may be empty), else none. The HTTP status is
// never consulted. Texts that cannot be read are logged.
std::optional<ErrorMessage> DetectServerError(const platform::HttpResponse& response);

}  // namespace rebus
