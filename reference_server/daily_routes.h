#pragma once

#include "reference_server/server_context.h"

namespace httplib {
class Server;
}

namespace refserver {

// The per-player daily endpoints: "/calendar/today", "/rebuses/daily", "/rebuses/daily/availability",
// "/rebuses/daily/guess", "/calendar", "/calendar/" + date and "/counter/plus-plus".
void RegisterDailyRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
