#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rebus {

// Where an analytics event goes: the analytics service's event log, the engine's own custom events, or
// the social-network kit's app events.
enum class AnalyticsSink { Main, Custom, Social };

// The sink's name as written in event records: "main", "custom", "social".
std::string_view AnalyticsSinkName(AnalyticsSink sink);

// Result of the analytics service's dependency check.
enum class AnalyticsDependencies { Available, UpdateRequired, Other };

// The analytics service, the engine's custom events and the social kit's app events.
class AnalyticsPort {
 public:
  virtual ~AnalyticsPort() = default;

  // Logs an event by name.
  virtual void LogEvent(AnalyticsSink sink, std::string_view name) = 0;
  // Logs an event by name with one named integer parameter.
  virtual void LogEvent(AnalyticsSink sink, std::string_view name, std::string_view parameter, int value) = 0;

  // Checks and fixes the service's dependencies; `done` gets the result.
  virtual void CheckDependencies(std::function<void(AnalyticsDependencies)> done) = 0;
  // The id of the service's signed-in user (empty when none).
  virtual std::string CurrentUserId() = 0;
  // Deletes the signed-in user; `done` runs when that has completed.
  virtual void DeleteCurrentUser(std::function<void()> done) = 0;
  // Sets the analytics user id.
  virtual void SetUserId(const std::string& id) = 0;
  // Switches analytics collection on or off.
  virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace rebus
