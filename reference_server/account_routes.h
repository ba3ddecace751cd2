#pragma once

#include "reference_server/server_context.h"

namespace httplib {
class Server;
}

namespace refserver {

// POST "/users" (account by device id) and POST "/users/login" (bearer token for the device).
void RegisterAccountRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
