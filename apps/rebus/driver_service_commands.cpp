/*
 * Lets a script play the part of the outside services: it reads the analytics events, sets how ads
 * behave, finishes or skips a video, and delivers push messages. The handlers share the
 * LocalServices object by reference, so it must outlive the command table. Each one checks the
 * JSON and passes plain values to the service, whose answer goes into the reply. "ads" works
 * through its members in a fixed order, so one command can both prepare the ads and act on the
 * video being shown.
 */
#include <map>
#include <optional>
#include <string>

#include "apps/rebus/driver_commands.h"
#include "services/service_ports.h"

namespace rebus {

namespace {

using Json = Driver::Json;

Json AdsState(const LocalAds& ads) {
  Json state;
  state["video"] = ads.videoAvailable();
  state["interstitial"] = ads.interstitialAvailable();
  // Null when no video is on screen, otherwise the value the service holds for the one being
  // shown.
  state["showing"] = ads.showingVideo() ? Json(*ads.showingVideo()) : Json(nullptr);
  state["shownVideos"] = ads.shownVideos();
  state["shownInterstitials"] = ads.shownInterstitials();
  state["banner"] = ads.isBannerVisible();
  state["openedLinks"] = ads.openedLinks();
  state["videoFill"] = AdFillName(ads.videoFill());
  state["interstitialFill"] = AdFillName(ads.interstitialFill());
  state["loading"] = ads.videoLoading();
  state["ended"] = ads.videoPlayedToEnd();
  const std::optional<double> left = ads.videoSecondsLeft();
  // Null stands for no remaining time to report, which differs from 0 seconds left.
  state["secondsLeft"] = left ? Json(*left) : Json(nullptr);
  state["interstitialShowing"] = ads.showingInterstitial();
  return state;
}

// The member must exist: indexing a const JSON object with a missing key is undefined behaviour in
// this library, so callers test contains first. A value that is not a string takes the same path
// as an unknown name and gets the same error.
AdFill FillArg(const Json& command, const char* name) {
  const std::optional<AdFill> fill =
      command[name].is_string() ? AdFillFromName(command[name].get<std::string>()) : std::nullopt;
  if (!fill)
    throw DriverError(std::string("\"") + name + "\" must be \"none\", \"fill\", \"nofill\" or \"error\"");
  return *fill;
}

// Has the same precondition as FillArg. The type is tested first because get<double> throws on a
// string, and || stops before reaching it.
double SecondsArg(const Json& command, const char* name) {
  if (!command[name].is_number() || command[name].get<double>() < 0 || command[name].get<double>() > 3600)
    throw DriverError(std::string("\"") + name + "\" must be seconds from 0 to 3600");
  return command[name].get<double>();
}

}  // namespace

void RegisterServiceCommands(Driver& driver, LocalServices& services) {
  driver.Register("analytics", [&services](const Json&, Json& reply) {
    Json events = Json::array();
    for (const AnalyticsEvent& event : services.analytics.TakeEvents())
      events.push_back(AnalyticsEventJson(event));
    reply["events"] = std::move(events);
  });

  // Every member is optional: availability first, then a video on screen is completed or skipped.
  driver.Register("ads", [&services](const Json& command, Json& reply) {
    LocalAds& ads = services.ads;
    if (command.contains("placements")) {
      const Json& placements = command["placements"];
      if (!placements.is_object()) throw DriverError("\"placements\" must map names to true, false or null");
      // Entries take effect as they are read: in {"a":true,"b":5} the first is already set when
      // the second raises the error.
      for (const auto& [name, value] : placements.items()) {
        if (value.is_null()) {
          // Null passes an empty optional, a third state besides available and unavailable.
          ads.SetPlacementAvailable(name, std::nullopt);
        } else if (value.is_boolean()) {
          ads.SetPlacementAvailable(name, value.get<bool>());
        } else {
          throw DriverError("\"placements\" must map names to true, false or null");
        }
      }
    }
    // Starts from the current timing, so a member left out keeps its value. The seconds are all
    // checked before SetTiming, so a bad one leaves the whole timing as it was.
    LocalAdsTiming timing = ads.timing();
    if (command.contains("load_seconds")) timing.loadSeconds = SecondsArg(command, "load_seconds");
    if (command.contains("video_seconds")) timing.videoSeconds = SecondsArg(command, "video_seconds");
    if (command.contains("interstitial_seconds"))
      timing.interstitialSeconds = SecondsArg(command, "interstitial_seconds");
    ads.SetTiming(timing);
    if (command.contains("video")) ads.SetVideoAvailable(BoolArg(command, "video"));
    if (command.contains("interstitial")) ads.SetInterstitialAvailable(BoolArg(command, "interstitial"));
    if (command.contains("video_fill")) ads.SetVideoFill(FillArg(command, "video_fill"));
    if (command.contains("interstitial_fill")) ads.SetInterstitialFill(FillArg(command, "interstitial_fill"));
    // The && keeps BoolArg from failing on an absent member, and makes "complete":false the same
    // as leaving it out.
    const bool complete = command.contains("complete") && BoolArg(command, "complete");
    const bool skip = command.contains("skip") && BoolArg(command, "skip");
    // Refused before either action, though the settings given in the same command are already in
    // force.
    if (complete && skip) throw DriverError("\"complete\" and \"skip\" exclude each other");
    if (complete && !ads.CompleteVideo()) throw DriverError("no video is being shown");
    if (skip && !ads.SkipVideo()) throw DriverError("no video is being shown");
    // Taken last, so it shows the result of the whole command; with no members given, the command
    // serves as a query.
    reply["ads"] = AdsState(ads);
  });

  // Opens a notification as the player would: {"cmd":"push","body":B,"data":{...}} (no "data": none), or
  // reports a subscription change: {"cmd":"push","subscription":ID}.
  driver.Register("push", [&services](const Json& command, Json& reply) {
    // A subscription change is handled alone: "body" and "data" in the same command are ignored.
    if (command.contains("subscription")) {
      const std::string id = StringArg(command, "subscription");
      reply["delivered"] = services.push.InjectSubscription({id, true});
      return;
    }
    PushNotification notification;
    if (command.contains("body")) notification.body = StringArg(command, "body");
    if (command.contains("data")) {
      const Json& data = command["data"];
      if (!data.is_object()) throw DriverError("\"data\" must be an object of strings");
      // Gathered apart from the notification, which receives the map once all the values have
      // proved to be strings. An empty "data" object therefore sets an empty map, while leaving
      // "data" out sets none.
      std::map<std::string, std::string> values;
      for (const auto& [key, value] : data.items()) {
        if (!value.is_string()) throw DriverError("\"data\" must be an object of strings");
        values[key] = value.get<std::string>();
      }
      notification.additionalData = std::move(values);
    }
    // The push service's own answer, so a notification it reports as not delivered still gives a
    // reply with "ok" true.
    reply["delivered"] = services.push.InjectOpened(notification);
  });
}

}  // namespace rebus
