#pragma once

// The rewards and the outside services' screens, put into the scenes that have them: the fortune wheel
// (main menu, stage map, and any scene that opens it through the mode context), the daily reward and the
// daily banner of the main menu, the leaderboard, the screenshot for sharing, the map's wheel tutorial and
// cross-promotion banner, and the objects that live for the whole run (the coin flight, the error log,
// the holder of the double-win offers).

namespace engine {
class GameObject;
}

namespace rebus {

struct ModeContext;

// What the main menu offers besides the wheel and the daily reward.
struct MenuRewardsOptions {
  bool dailyBanner = false;  // the daily rebus is part of the game: its banner shows
};

// Builds the fortune wheel over the active scene when it has none, then opens it (the context's hook).
void OpenFortuneWheel();
// The main menu's rewards, added to the menu's root inside its scene builder.
void AddMenuRewards(engine::GameObject* menu, const ModeContext& context, const MenuRewardsOptions& options);
// The stage map's rewards, added to the regular-mode scene's root inside its scene builder.
void AddMapRewards(engine::GameObject* regularMode, const ModeContext& context);
// The box mode's rewards, added to its scene's root inside its scene builder.
void AddBoxModeRewards(engine::GameObject* boxMode);
// The run's persistent objects of the rewards (inside the loading scene's builder, after the shell's).
void EnsureRewardsPersistentObjects();

}  // namespace rebus
