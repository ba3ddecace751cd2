#pragma once

namespace rebus {

struct ShellConfig;

// Creates each of the objects that live until the application ends and that does not exist yet:
// "AdForCoins" (rewarded-ad buttons), "AudioM" (sound manager), "BackAI" (back key), "PlayerInfo" (progress
// store and game-server client), "PushNotifications" (push service) and "GetTime" (time service).
void EnsurePersistentObjects(const ShellConfig& config);

}  // namespace rebus
