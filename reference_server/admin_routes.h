#pragma once

namespace httplib {
class Server;
}

namespace refserver {

struct ServerContext;

// The administrator's endpoints below "/admin-panel/": the full box list, new boxes, rebuses and cards,
// and the daily rebus of a date. Each wants an administrator's token (401 without a valid token, 403
// for one without rights) before it reads a body.
void RegisterAdminRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
