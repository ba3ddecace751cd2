#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

class Transform;
class SpriteRenderer;
class TextMesh;

// Moves to a world position.
Tween DoMove(Transform& t, Vec3 to, float duration);
Tween DoMoveX(Transform& t, float to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoMoveZ(Transform& t, float to, float duration);
// Moves to a local position.
Tween DoLocalMove(Transform& t, Vec3 to, float duration);
Tween DoLocalMoveX(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveZ(Transform& t, float to, float duration);
// Scales to a local scale (a float scales all three axes).
Tween DoScale(Transform& t, Vec3 to, float duration);
Tween DoScale(Transform& t, float to, float duration);
Tween DoScaleX(Transform& t, float to, float duration);
Tween DoScaleY(Transform& t, float to, float duration);
// Rotates to local Euler angles (degrees, no wrapping).
Tween DoLocalRotate(Transform& t, Vec3 to, float duration);
// Shakes the local rotation by `punch` degrees, decaying, `vibrato` half-swings; elasticity 0..1 is how far
// it swings back past the start (values above 1 count as 1). Ends exactly at the starting rotation.
Tween DoPunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
// The same on the local position and scale.
Tween DoPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DoPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
// Tints to a colour.
Tween DoColor(SpriteRenderer& s, Color to, float duration);
Tween DoColor(TextMesh& s, Color to, float duration);
// Fades the alpha.
Tween DoFade(SpriteRenderer& s, float to, float duration);
Tween DoFade(TextMesh& s, float to, float duration);
// Types `text` over the duration, character by character (UTF-8 aware; linear unless an ease is set).
Tween DoText(TextMesh& s, std::string text, float duration);
// Tweens any float through a getter and a setter (no target unless SetTarget is used).
Tween DoFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

// The offset curve of the punch tweens at progress u (0..1): 0 at both ends.
float PunchCurve(float u, int vibrato, float elasticity);

}  // namespace engine
