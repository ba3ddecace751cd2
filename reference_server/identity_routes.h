#pragma once

#include "reference_server/server_context.h"

namespace httplib {
class Server;
}

namespace refserver {

// The identity server's password-grant token endpoint
// POST "/auth/realms/pictavo/protocol/openid-connect/token".
void RegisterIdentityRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
