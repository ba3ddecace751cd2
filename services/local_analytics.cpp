/*
 * Records analytics events locally. Both LogEvent overloads build an event with its sink name,
 * parameters and local time and give it to Record, which appends it to a file as one JSON line
 * when a path is set. Record also keeps it in memory until TakeEvents collects it or the cap drops
 * it, even if the write failed.
 */
#include "services/local_analytics.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/log.h"

namespace rebus {

std::string_view AnalyticsSinkName(AnalyticsSink sink) {
  switch (sink) {
    case AnalyticsSink::Main:
      return "main";
    case AnalyticsSink::Custom:
      return "custom";
    case AnalyticsSink::Social:
      return "social";
  }
  return "main";
}

namespace {

constexpr size_t kMaxKeptEvents = 10000;

std::string LocalTimeText() {
  const platform::CivilTime t = platform::ToLocalTime(platform::Now());
  const int offset = platform::TimeZoneOffsetMinutes();
  // Hours and minutes come from the absolute value, with the sign printed apart: -210 gives
  // -03:30.
  const int absOffset = std::abs(offset);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second, offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
}

}  // namespace

nlohmann::ordered_json AnalyticsEventJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json json;
  json["name"] = event.name;
  json["sink"] = event.sink;
  // Anything but an object is written as {}, so readers can rely on the type.
  json["parameters"] = event.parameters.is_object() ? event.parameters : nlohmann::ordered_json::object();
  json["time"] = event.time;
  return json;
}

LocalAnalytics::LocalAnalytics(std::string path) : path_(std::move(path)) {}

void LocalAnalytics::LogEvent(AnalyticsSink sink, std::string_view name) {
  Record({std::string(name), std::string(AnalyticsSinkName(sink)), nlohmann::ordered_json::object(),
          LocalTimeText()});
}

void LocalAnalytics::LogEvent(AnalyticsSink sink, std::string_view name, std::string_view parameter,
                              int value) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  parameters[std::string(parameter)] = value;
  Record({std::string(name), std::string(AnalyticsSinkName(sink)), std::move(parameters), LocalTimeText()});
}

void LocalAnalytics::CheckDependencies(std::function<void(AnalyticsDependencies)> done) {
  if (done) done(AnalyticsDependencies::Available);
}

void LocalAnalytics::DeleteCurrentUser(std::function<void()> done) {
  // Only the id is cleared; recorded events and the file stay.
  userId_.clear();
  if (done) done();
}

std::vector<AnalyticsEvent> LocalAnalytics::TakeEvents() {
  std::vector<AnalyticsEvent> taken;
  // The swap hands over the events without copying them and leaves the list empty.
  taken.swap(events_);
  return taken;
}

void LocalAnalytics::Record(AnalyticsEvent event) {
  if (!path_.empty()) {
    // Text that is not valid UTF-8 is replaced rather than thrown on.
    const std::string line =
        AnalyticsEventJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
        "\n";
    // Opened for appending and closed per event, so earlier lines are kept and none waits in a
    // buffer for the next event.
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    bool ok = file != nullptr && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose comes first in the condition so the file is closed even after a short write; it also
    // reports errors from flushing.
    if (file != nullptr) ok = std::fclose(file) == 0 && ok;
    if (!ok && !writeFailed_) {
      writeFailed_ = true;  // logged once; events are still kept in memory
      platform::Log("analytics: cannot write " + path_);
    }
  }
  // Nobody takes them in a windowed run: keep the newest only.
  if (events_.size() >= kMaxKeptEvents) events_.erase(events_.begin(), events_.begin() + kMaxKeptEvents / 2);
  events_.push_back(std::move(event));
}

}  // namespace rebus
