/*
 * Turns encoded picture bytes into an image laid on white plus the JPEG to keep, normally on a
 * thread per picture. Launch starts a job and returns its future; the main loop then either waits
 * in a coroutine with AwaitPicture or blocks for a whole batch in PrepareSavedPictures.
 * MakePreparedSprite moves the finished result into a sprite. Bytes that do not decode come out as
 * an empty image and then as an empty sprite, not as an exception.
 */
#include "box_mode/picture_worker.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "box_mode/box_sprite.h"
#include "engine/time.h"

namespace PictavoNewModeUserPlaymode {

namespace {

PreparedPicture PrepareDownloaded(const std::string& bytes) {
  PreparedPicture prepared;
  prepared.image = platform::DecodeImage(bytes);
  if (prepared.image.Empty()) return prepared;
  FlattenOnWhite(prepared.image);
  prepared.jpeg = std::make_shared<const std::string>(platform::EncodeJpeg(prepared.image, 75));
  return prepared;
}

PreparedPicture PrepareSaved(std::string bytes) {
  PreparedPicture prepared;
  prepared.image = platform::DecodeImage(bytes);
  if (prepared.image.Empty()) return prepared;
  FlattenOnWhite(prepared.image);  // a JPEG is opaque; a foreign PNG may not be
  // The bytes read are kept as they are, so saving the box again does not re-encode the picture
  // and lose quality.
  prepared.jpeg = std::make_shared<const std::string>(std::move(bytes));
  return prepared;
}

// Runs `work` on a thread of its own; when no thread can be had, runs it here and hands back a ready
// future, so a failure to start a thread never throws into the main loop.
template <class Work>
std::future<PreparedPicture> Launch(Work work) {
  try {
    // The async policy rules out a deferred future, which IsReady would never report as ready.
    // `work` is passed as an lvalue and so copied, which leaves it usable in the catch below.
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    std::promise<PreparedPicture> done;
    done.set_value(work());
    return done.get_future();
  }
}

}  // namespace

std::future<PreparedPicture> PrepareDownloadedPicture(std::string bytes) {
  return Launch([bytes = std::move(bytes)] { return PrepareDownloaded(bytes); });
}

std::future<PreparedPicture> PrepareSavedPicture(std::string bytes) {
  return Launch([bytes = std::move(bytes)] { return PrepareSaved(bytes); });
}

std::vector<PreparedPicture> PrepareSavedPictures(std::vector<std::string> pictures) {
  // hardware_concurrency may return 0 when the count is unknown; the clamp then gives 2.
  const size_t parallel = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, kMaxParallelPictures);
  std::vector<PreparedPicture> prepared(pictures.size());
  std::deque<std::future<PreparedPicture>> running;
  size_t started = 0;
  for (size_t done = 0; done < pictures.size(); ++done) {
    // Refills the window before each wait. With a limit of 2 and five pictures, jobs 0 and 1
    // start, result 0 is taken, then job 2 starts. The front of the queue is the job of index
    // `done`, which keeps the results in order.
    while (started < pictures.size() && running.size() < parallel)
      running.push_back(PrepareSavedPicture(std::move(pictures[started++])));
    prepared[done] = running.front().get();
    running.pop_front();
  }
  return prepared;
}

bool IsReady(const std::future<PreparedPicture>& job) {
  return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

BoxSprite MakePreparedSprite(PreparedPicture prepared) {
  BoxSprite picture;
  if (prepared.image.Empty()) return picture;
  picture.texture = std::make_shared<const platform::Image>(std::move(prepared.image));
  picture.jpeg = std::move(prepared.jpeg);
  return picture;
}

engine::Task AwaitPicture(const std::future<PreparedPicture>& job, PictureWaitBudget& budget) {
  co_await engine::EndOfFrame();
  const std::uint64_t frame = engine::Time::frameCount();
  // The first waiter of a frame sets the deadline and later ones share it, so with the default 8
  // ms three waits in one frame block for about 8 ms together, not 24.
  if (budget.frame != frame) {
    budget.frame = frame;
    budget.until = std::chrono::steady_clock::now() + budget.perFrame;
  }
  if (!IsReady(job)) job.wait_until(budget.until);
  // `job` is held by reference across frames, so the future must outlive this task.
  if (!IsReady(job)) co_await engine::WaitUntil([&job] { return IsReady(job); });
}

}  // namespace PictavoNewModeUserPlaymode
