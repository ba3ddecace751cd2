#include "apps/game/weekly_over_map.h"

#include "daily/daily_scene.h"
#include "daily/time_weekly.h"
#include "daily/weekly_rebus_view.h"
#include "engine/game_object.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"

namespace rebus {

TimeWeekly* BuildWeeklyOverMap(MapController& map, NewGameManager& levels, engine::GameObject* column,
                               engine::Vec3 blockAt, engine::GameObject* center, const ModeContext& context) {
  engine::Weak<MapController> weakMap(&map);
  engine::Weak<NewGameManager> weakLevels(&levels);
  TimeWeekly* weekly = BuildWeeklyRebus({.column = column,
                                         .blockAt = blockAt,
                                         .center = center,
                                         .onPencilInfo =
                                             [weakMap] {
                                               if (MapController* m = weakMap.Get()) m->onInfoPensil();
                                             }},
                                        context);
  auto onMap = [weakMap](void (MapController::*handler)()) {
    return [weakMap, handler] {
      if (MapController* m = weakMap.Get()) (m->*handler)();
    };
  };
  WeeklyLinks& links = weekly->links;
  links.onBack = [weakMap](bool unlock) {
    if (MapController* m = weakMap.Get()) m->onBack(unlock);
  };
  links.onCoinPanel = onMap(&MapController::onCoinPanel);
  links.offCoinPanel = onMap(&MapController::offCoinPanel);
  links.onCoinUpdate = onMap(&MapController::onCoinUpdate);
  links.levelCompleteWeekly = [weakLevels] {
    if (NewGameManager* m = weakLevels.Get()) m->onLevelCompleteWeekly();
  };

  engine::Weak<TimeWeekly> weakWeekly(weekly);
  map.links.stopWeeklyTimers = [weakWeekly] {
    if (TimeWeekly* w = weakWeekly.Get()) w->onCancelTimers();
  };
  engine::Weak<engine::GameObject> weakCenter(center);
  map.links.hideWeeklyView = [weakCenter] {
    engine::GameObject* game = daily::FindBelow(weakCenter.Get(), "WeeklyRebusGame");
    engine::GameObject* field = daily::FindBelow(game, "TextInputWeek");
    daily::Show(daily::FindBelow(field, "CheckAnswBtn"), false);
    daily::Show(field, false);
    daily::Show(game, false);
  };
  return weekly;
}

}  // namespace rebus
