#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics_port.h"

namespace rebus {

// One analytics event as the desktop build records it.
struct AnalyticsEvent {
  std::string name;
  std::string sink;                   // "main", "custom" or "social"
  nlohmann::ordered_json parameters;  // an object: parameter name → integer value
  std::string time;                   // device local time "yyyy-MM-ddTHH:mm:ss+hh:mm"
};

// The event as one compact JSON object: {"name","sink","parameters","time"}.
nlohmann::ordered_json AnalyticsEventJson(const AnalyticsEvent& event);

// The desktop build's analytics: each event is appended as one JSON line to a file (when a path is given)
// and kept until taken (the automation driver's "analytics" command).
class LocalAnalytics : public AnalyticsPort {
 public:
  // Appends to `path` ("analytics.jsonl" in the data folder); an empty path keeps events in memory only.
  explicit LocalAnalytics(std::string path = "");

  void LogEvent(AnalyticsSink sink, std::string_view name) override;
  void LogEvent(AnalyticsSink sink, std::string_view name, std::string_view parameter, int value) override;
  void CheckDependencies(std::function<void(AnalyticsDependencies)> done) override;
  std::string CurrentUserId() override { return userId_; }
  void DeleteCurrentUser(std::function<void()> done) override;
  void SetUserId(const std::string& id) override { userId_ = id; }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }

  // The events since the last call.
  std::vector<AnalyticsEvent> TakeEvents();
  // The events not yet taken.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  bool collectionEnabled() const { return collectionEnabled_; }
  const std::string& path() const { return path_; }

 private:
  void Record(AnalyticsEvent event);

  std::string path_;
  std::vector<AnalyticsEvent> events_;
  std::string userId_;
  bool collectionEnabled_ = false;
  bool writeFailed_ = false;
};

}  // namespace rebus
