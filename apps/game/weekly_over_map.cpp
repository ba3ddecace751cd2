/*
 * Connects the weekly rebus and the stage map in both directions without either owning the other.
 * The weekly side calls the map controller and the level manager through its links, and the map
 * stops timers, passes the back key and hides the weekly view through its own. The callbacks keep
 * weak references, so it does not matter which side is destroyed first.
 */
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
  // Turns a parameterless MapController method into a callback that checks the weak reference on
  // each call, so the three links below share one null check.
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
  // The result tells the map whether the weekly rebus took the back key; false, also given when
  // the weekly part is gone, leaves the key to the map.
  map.links.weeklyBack = [weakWeekly] {
    TimeWeekly* w = weakWeekly.Get();
    return w && w->onBackKey();
  };
  engine::Weak<engine::GameObject> weakCenter(center);
  map.links.hideWeeklyView = [weakCenter] {
    // All parts are looked up from "Center" on each call. The field and its answer button are
    // switched off separately from the game view, so showing that view again need not bring them
    // back.
    engine::GameObject* game = daily::FindBelow(weakCenter.Get(), "WeeklyRebusGame");
    engine::GameObject* field = daily::FindBelow(game, "TextInputWeek");
    daily::Show(daily::FindBelow(field, "CheckAnswBtn"), false);
    daily::Show(field, false);
    daily::Show(game, false);
  };
  return weekly;
}

TimeWeekly* BuildWeeklyIntoRegularScene(engine::GameObject* root, const ModeContext& context) {
  engine::GameObject* controller = root ? root->Find("Controller") : nullptr;
  engine::GameObject* levelsObject = root ? root->Find("GameController") : nullptr;
  engine::GameObject* area = root ? root->Find("Center/ScrollableArea") : nullptr;
  engine::GameObject* content = area ? area->Find("Content") : nullptr;
  MapController* map = controller ? controller->GetComponent<MapController>() : nullptr;
  NewGameManager* levels = levelsObject ? levelsObject->GetComponent<NewGameManager>() : nullptr;
  // Checked before the row is reserved: a failed lookup must not leave the stage boxes moved down
  // with an empty place above them.
  if (!map || !levels || !content) return nullptr;

  // The block takes a full-width row above the stage boxes.
  const float top = map->ReserveTopRow(kWeeklyBlockSize.y);
  // The reserved row's position becomes the block's height in the column, so the reservation has
  // to come first and happen once per build.
  return BuildWeeklyOverMap(*map, *levels, content, {0, top, 0}, root->Find("Center"), context);
}

}  // namespace rebus
