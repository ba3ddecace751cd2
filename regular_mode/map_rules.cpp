/*
 * Works out what the stage map should show or do from plain numbers: the look of the boxes,
 * badges, scroll positions, lock wording and the rate request. The functions touch no scene object
 * and no stored key; callers pass the values in and apply the result.
 */
#include "regular_mode/map_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "regular_mode/regular_texts.h"

namespace rebus {

std::vector<StageLook> PlanStageLooks(int lastStage, int maxStages, bool unlock) {
  // A negative maxStages must give an empty list, because converted to a size it would become
  // enormous.
  std::vector<StageLook> looks(maxStages > 0 ? maxStages : 0);
  if (looks.empty()) return looks;
  looks[0].kind = StageLook::Kind::Open;
  if (lastStage >= maxStages) {
    for (auto& look : looks) look.kind = StageLook::Kind::Open;
    return looks;
  }
  // With lastStage 5 of 8, stages 2 to 5 open and 6, 7, 8 get pictures 1, 2, 3. With unlock, 2 to
  // 4 open, 5 and 6 stay Untouched, and 7, 8 get pictures 1, 2.
  const int u = unlock ? 1 : 0;
  for (int stage = 2; stage <= lastStage - u && stage <= maxStages; ++stage) {
    looks[stage - 1].kind = StageLook::Kind::Open;
  }
  int picture = 0;
  for (int stage = lastStage + 1 + u; stage <= maxStages; ++stage) {
    // With lastStage 0 or less the loop would start at stage 1 or below; skipping keeps stage 1
    // open and the index from going negative.
    if (stage < 2) continue;
    looks[stage - 1].kind = StageLook::Kind::Locked;
    looks[stage - 1].lockPicture = picture % 4 + 1;
    ++picture;
  }
  return looks;
}

BadgeLook BadgeFor(int completed) {
  BadgeLook badge;
  if (completed == 9) {
    badge.done = true;
  } else {
    badge.counter = std::to_string(std::clamp(completed, 0, 9)) + "/9";
  }
  return badge;
}

std::optional<int> FocusToWrite(int lastStage, const std::function<int(int stage)>& completedIn) {
  for (int stage = 1; stage < lastStage; ++stage) {
    if (completedIn(stage) == 0) continue;
    if (stage == 1) return std::nullopt;
    return stage;
  }
  return 2;
}

float StageScrollValue(int targetStage, int stageEntries) {
  if (targetStage < 2 || stageEntries <= 0) return 0.f;
  return static_cast<float>(targetStage - 2) / static_cast<float>(stageEntries);
}

float LastStageScrollValue(int lastBoxToFocusOn) {
  const int a = lastBoxToFocusOn;
  // The upper bound keeps the divisor positive. For a = 5 the value is 20 / 190, about 0.105.
  if (a < 3 || a >= 195) return 0.f;
  return 4.f * a / static_cast<float>(195 - a);
}

LockWindowWording LockWindowTextFor(int tapped, int lastStage) {
  namespace t = regular_texts;
  const std::string next = std::to_string(lastStage + 1);
  LockWindowWording wording;
  wording.title = fmt::format(fmt::runtime(t::kLockTitle), std::to_string(tapped));
  wording.text = tapped == lastStage + 1
                     ? fmt::format(fmt::runtime(t::kLockTextNext), std::to_string(lastStage), next)
                     : fmt::format(fmt::runtime(t::kLockTextLater), next);
  return wording;
}

bool ShouldAskToRate(int stage, bool ratedPresent, int rated) {
  return (stage == 10 && !ratedPresent) || (stage == 20 && rated != 2);
}

std::optional<int> RatedValueFor(const std::string& buttonName) {
  if (buttonName == "RateBtn" || buttonName == "rate") return 2;
  if (buttonName == "LaterBtn") return 1;
  return std::nullopt;
}

}  // namespace rebus
