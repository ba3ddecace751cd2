/*
 * Drives the loading screen's bar and label. Update looks up the box being opened and, once its
 * record list has arrived, shows the share that CountBoxDownload works out; until then it moves a
 * fixed piece of bar to and fro. Enabling and disabling both restart that movement.
 */
#include "box_mode/box_download_progress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "box_mode/box_container.h"
#include "box_mode/box_texts.h"
#include "box_mode/box_to_load.h"
#include "box_mode/download_boxes.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "engine/time.h"

namespace PictavoNewModeUserPlaymode {

// With 5 rebuses of which two records hold 3 and 4 cards, the average 3.5 rounds up to 4, so the
// total is 10 + 7 + 3 * 4 = 29. The total can shift as records replace estimates, so the percent
// may step back.
DownloadProgress CountBoxDownload(const BoxSO& box, int rebuses, int previewsArrived) {
  int previews = 0, records = 0, cards = 0, cardsIn = 0;
  for (const LevelSO& level : box.levelsInBox) {
    if (level.levelPreviewImage) ++previews;
    if (!level.cardsReceived) continue;
    ++records;
    cards += static_cast<int>(level.cards.size());
    for (const CardSO& card : level.cards) cardsIn += card.cardSprite ? 1 : 0;
  }
  rebuses = std::max(rebuses, static_cast<int>(box.levelsInBox.size()));
  // Takes the larger of pictures already in place and pictures reported as arrived, capped at the
  // rebus count so that done cannot exceed total.
  previews = std::max(previews, std::min(previewsArrived, rebuses));
  const int perRebus = records > 0 ? (cards + records - 1) / records : 2;
  DownloadProgress p;
  p.total = 2 * rebuses + cards + std::max(0, rebuses - records) * perRebus;
  p.done = previews + records + cardsIn;
  return p;
}

void BoxDownloadProgress::OnEnable() {
  sweep_ = 0;
  // Draws the right state at once, without waiting for the next update.
  Update();
}

void BoxDownloadProgress::OnDisable() {
  sweep_ = 0;
  if (label) label->text = rebus::box_texts::kLoading;
  if (fill) {
    const engine::Vec3 at = fill->transform().localPosition();
    fill->transform().SetLocalPosition({-fillWidth / 2, at.y, at.z});
    fill->transform().SetLocalScale({0, 1, 1});
  }
}

void BoxDownloadProgress::Update() {
  namespace t = rebus::box_texts;
  const int index = boxToLoad ? boxToLoad->openingBox : -1;
  const BoxSO* box = boxContainer && index >= 0 ? boxContainer->BoxAt(index) : nullptr;
  const bool downloading =
      box && downloadBoxes && index < static_cast<int>(downloadBoxes->receivedBoxes.size());
  float share = 0;
  float start = 0;
  if (downloading) {
    const int rebuses =
        static_cast<int>(downloadBoxes->receivedBoxes[static_cast<size_t>(index)].rebuses.size());
    const DownloadProgress p = CountBoxDownload(*box, rebuses, downloadBoxes->previewsAmount);
    share = p.total > 0 ? static_cast<float>(p.done) / static_cast<float>(p.total) : 0.f;
    if (label) label->text = fmt::format("{} {}%", t::kDownloadingBox, p.Percent());
  } else {
    // A third of the bar runs to and fro while nothing can be counted.
    sweep_ += engine::Time::deltaTime() * 0.8f;
    share = 1.f / 3.f;
    // A triangle wave: sweep 0 gives start 0, sweep 1 gives 2/3, where the third-long piece
    // touches the right end, and sweep 2 gives 0 again. At 0.8 a second a round trip takes 2.5
    // seconds.
    start = (1.f - std::abs(std::fmod(sweep_, 2.f) - 1.f)) * (1.f - share);
    if (label) label->text = t::kLoading;
  }
  if (!fill) return;
  engine::Transform& bar = fill->transform();
  const engine::Vec3 at = bar.localPosition();
  const float width = fillWidth;
  bar.SetLocalScale({std::clamp(share, 0.f, 1.f), 1, 1});
  // The position is that of the fill's left edge: with a width of 4 and a start of 0 it is -2.
  bar.SetLocalPosition({-width / 2 + start * width, at.y, at.z});
}

}  // namespace PictavoNewModeUserPlaymode
