#pragma once

namespace httplib {
class Server;
}

namespace refserver {

struct ServerContext;

// The box mode's endpoints: "/multi-card-rebuses/boxes-count", "/multi-card-rebuses/{n}" and
// "/multi-card-rebuses/{n}/{k}", each for a player's bearer token.
void RegisterBoxRoutes(httplib::Server& server, ServerContext& ctx);

}  // namespace refserver
