#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "core/box_assets.h"
#include "engine/task.h"
#include "platform/image.h"

namespace PictavoNewModeUserPlaymode {

// A box picture made ready away from the main loop: its pixels laid on white, and the JPEG the save file
// keeps. The work runs on a thread of its own and touches nothing but its bytes, so a box's pictures are
// prepared side by side while the main loop runs on.
struct PreparedPicture {
  platform::Image image;  // empty when the bytes are no picture
  std::shared_ptr<const std::string> jpeg;
};

// Decodes downloaded PNG or JPEG bytes, lays them on white and encodes the JPEG (quality 75).
std::future<PreparedPicture> PrepareDownloadedPicture(std::string bytes);
// Decodes JPEG bytes read from a save file (which are the JPEG already).
std::future<PreparedPicture> PrepareSavedPicture(std::string bytes);
// Decodes a save file's pictures, a few side by side at a time, and returns them in their order.
std::vector<PreparedPicture> PrepareSavedPictures(std::vector<std::string> pictures);
// Most pictures of a save file decoded at once (a damaged file may list any number).
inline constexpr size_t kMaxParallelPictures = 16;
// The future has its picture.
bool IsReady(const std::future<PreparedPicture>& job);
// The box picture of a prepared one (empty when it is no picture).
BoxSprite MakePreparedSprite(PreparedPicture prepared);

// How long the main loop may wait for prepared pictures at the end of one frame.
struct PictureWaitBudget {
  std::chrono::milliseconds perFrame{8};
  std::uint64_t frame = 0;
  std::chrono::steady_clock::time_point until;
};
// Waits for a prepared picture: at the end of the frame it was started in, the main loop waits for it
// while the frame's budget lasts (the pictures that arrived with it are prepared side by side
// meanwhile), so the next step need not wait for another frame; one that is not ready by then is taken
// up in a later frame.
engine::Task AwaitPicture(const std::future<PreparedPicture>& job, PictureWaitBudget& budget);

}  // namespace PictavoNewModeUserPlaymode
