#pragma once

namespace engine {
class PlayerPrefs;
}  // namespace engine

namespace rebus {

// The spins the wheel's button starts without asking for a video: the free spins left ("FortuneCount"
// when above zero) and a spin paid by a video that has not paid out yet ("FortuneVideoSpin").
int SpinsWithoutVideo(const engine::PlayerPrefs& prefs);

// A video for a spin was watched to the end: the spin it paid for is stored at once, so quitting before
// its payout keeps it for the next time the wheel opens.
void StoreVideoSpin(engine::PlayerPrefs& prefs);

// A spin paid out: a stored video spin is used first (the free spins stay; with none left the count goes
// one lower, below zero, as after any spin); otherwise one free spin is used. Stored at once.
void UseSpin(engine::PlayerPrefs& prefs);

}  // namespace rebus
