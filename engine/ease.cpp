/*
 * Maps linear progress to eased progress with closed-form curves, one switch case per curve.
 * EaseValue settles both end points before the switch, so the formulas need not hit 0 and 1
 * exactly. Many in-out curves are built by InOut from their ease-in half, and the bounce family is
 * folded out of OutBounce. Nothing here keeps state.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of the same parabola: each later branch shifts t to the middle of its arc and adds the
// arc's lowest height. For t = 0.5 the second branch shifts to -0.0455 and returns about 0.0156 +
// 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Plays the ease-in at double speed, then its point mirror, so the halves meet at 0.5. With x * x,
// t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  t = std::clamp(t, 0.f, 1.f);
  // Without this the exponential curves would miss their ends: InExpo would give 2^-10, about
  // 0.001, at t = 0.
  if (t == 0.f || t == 1.f) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOut([](float x) { return x * x; }, t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return InOut([](float x) { return x * x * x; }, t);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
      return InOut([](float x) { return x * x * x * x; }, t);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
      return InOut([](float x) { return x * x * x * x * x; }, t);
    case Ease::InExpo:
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return InOut([](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); }, t);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
    case Ease::InBack:
      return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // The result can leave 0..1: with the default overshoot, s2 is about 2.595 and t = 0.25
      // gives about -0.1.
      const float s2 = s * 1.525f;
      if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2;
      return (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    }
    case Ease::InElastic:
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 4.5f;
      if (t < 0.5f) return -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
      return std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator; it eases linearly.
  return t;
}

}  // namespace engine
