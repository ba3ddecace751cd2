/*
 * Clears one-shot flags when a push is asked for and keeps each class's instance pointer from
 * outliving its component.
 */
#include "services/local_notifications.h"

namespace rebus {

LocalPushNotifAI* LocalPushNotifAI::instance = nullptr;
PushAndroid* PushAndroid::instance = nullptr;

void LocalPushNotifAI::WeekPush1(double) {
  if (p1) p1 = false;
}
void LocalPushNotifAI::WeekPush2(double) {
  if (p2) p2 = false;
}
void LocalPushNotifAI::DailyPush(double) {
  if (p3) p3 = false;
}
void LocalPushNotifAI::OnDestroy() {
  // Another component may have replaced the pointer in its own Awake, so only the current holder
  // clears it.
  if (instance == this) instance = nullptr;
}

void PushAndroid::WeekPush1(double) {
  if (p1) p1 = false;
}
void PushAndroid::WeekPush2(double) {
  if (p2) p2 = false;
}
void PushAndroid::DailyPush(double) {
  if (p3) p3 = false;
}
void PushAndroid::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace rebus
