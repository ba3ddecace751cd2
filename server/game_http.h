#pragma once

#include "platform/http_client.h"

namespace rebus {

// The HTTP client of the game's components: polled at the start of every frame of the running engine, and
// awaitable from engine tasks (`co_await GameHttp().Send(request)`). Attaches itself to the engine on first
// use, and afresh when the engine it polled from is gone.
platform::HttpClient& GameHttp();

// Sets the shared settings (the CA file of the settings) for requests started from now on.
void ConfigureGameHttp(platform::HttpClientOptions options);

}  // namespace rebus
