#pragma once

#include "reference_server/server_context.h"

namespace httplib {
class Server;
}

namespace refserver {

// GET "/pictures/<file>" and "/storage/<name>" from the server's own folders, and the time service GET
// "/time".
void RegisterFileRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
