#pragma once

#include <string>

#include "engine/component.h"

namespace rebus {

// The local notifications: their scheduling operations only clear a one-shot flag; nothing is scheduled.
class LocalPushNotifAI : public engine::Component {
 public:
  static LocalPushNotifAI* instance;
  int LastNotificationId = 0;
  bool p1 = false;
  bool p2 = false;
  bool p3 = true;

  void WeekPush1(double time);
  void WeekPush2(double time);
  void DailyPush(double time);
  void CancelAll() {}

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
};

// The same for the Android notification channel (with its big picture, title and body).
class PushAndroid : public engine::Component {
 public:
  static PushAndroid* instance;
  std::string bigPicture;
  int LastNotificationId = 0;
  std::string title;
  std::string body;
  bool p1 = true;
  bool p2 = true;
  bool p3 = true;

  void WeekPush1(double time);
  void WeekPush2(double time);
  void DailyPush(double time);
  void CancelAll() {}

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;
};

}  // namespace rebus
