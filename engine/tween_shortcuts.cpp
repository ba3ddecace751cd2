/*
 * Builds ready-made tweens for transforms, sprites, texts and plain floats. Each shortcut wraps a
 * property in a getter and a setter, or picks a special core for punches and typed text, and
 * passes it to Register, which sets duration and target and adds it to the manager. From there the
 * base class drives it: Startup reads the start value once and ApplyAt writes a new value on each
 * advance. The closures hold raw pointers, which is why the shortcuts for engine objects tie the
 * tween to the owning game object.
 */
#include "engine/tween_shortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/utf8.h"

namespace engine {
namespace {

// The start value is read when the tween first starts, not when it is made. In a sequence, a
// second move thus begins where the first one left the object.
template <typename V>
class ValueTween : public detail::TweenCore {
 public:
  ValueTween(std::function<V()> g, std::function<void(V)> s, V to)
      : get_(std::move(g)), set_(std::move(s)), to_(to) {}

 protected:
  void Startup() override { from_ = get_(); }
  void ApplyAt(double local) override {
    const float t = Eased(local);
    // At full progress the target is written as given, so rounding in Lerp can't leave the value
    // slightly off.
    set_(t == 1.f ? to_ : Lerp(from_, to_, t));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
};

// Adds a decaying offset to the value found at the start. Linear ease is the default here so that
// the swings are evenly spaced.
class PunchTween : public detail::TweenCore {
 public:
  PunchTween(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 punch, int vibrato, float elasticity)
      : get_(std::move(g)), set_(std::move(s)), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {
    ease = Ease::Linear;
  }

 protected:
  void Startup() override { start_ = get_(); }
  void ApplyAt(double local) override {
    const float u = Eased(local);
    // The end writes the captured start itself, whatever the ease returns, so nothing of the punch
    // remains. A zero duration gives no shake at all.
    if (duration <= 0 || local >= duration) {
      set_(start_);
      return;
    }
    set_(start_ + punch_ * PunchCurve(u, vibrato_, elasticity_));
  }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  Vec3 start_;
};

class TextTween : public detail::TweenCore {
 public:
  // Members are initialised in the order they are declared, so `points_` reads `text` before
  // `text_` takes it over. Declaring `text_` first would measure a moved-from string.
  TextTween(TextMesh* mesh, std::string text)
      : mesh_(mesh), points_(Utf8Boundaries(text)), text_(std::move(text)) {
    ease = Ease::Linear;
  }

 protected:
  void ApplyAt(double local) override {
    // Entry i of `points_` is the byte length of the first i characters, so there is one entry
    // more than there are characters.
    const size_t count = points_.size() - 1;
    // The small slack keeps a product such as 2.9999998 from flooring to 2 and showing a letter
    // late. With 4 characters, half progress shows 2; min guards against an ease that goes past 1.
    const auto shown = static_cast<size_t>(std::floor(Eased(local) * static_cast<float>(count) + 1e-4f));
    mesh_->text = text_.substr(0, points_[std::min(shown, count)]);
  }

 private:
  TextMesh* mesh_;
  std::vector<size_t> points_;
  std::string text_;
};

// A negative duration becomes 0, which jumps to the end on the first advance after the delay.
// Without a target `hasTarget` stays false, so the tween is never taken for one whose object is
// gone.
Tween Register(std::shared_ptr<detail::TweenCore> core, float duration, GameObject* target) {
  core->duration = std::max(0.f, duration);
  if (target) {
    core->target = Weak<GameObject>(target);
    core->hasTarget = true;
  }
  Engine::Get().tweens().Add(core);
  return Tween(std::move(core));
}

// Callers name V themselves, because a lambda can't be matched to std::function<V()> by deduction.
template <typename V>
Tween Make(std::function<V()> g, std::function<void(V)> s, V to, float duration, GameObject* target) {
  return Register(std::make_shared<ValueTween<V>>(std::move(g), std::move(s), to), duration, target);
}

Tween Axis(Transform& t, int axis, float to, float duration, bool world) {
  Transform* p = &t;
  auto get = [p, axis, world] {
    Vec3 v = world ? p->position() : p->localPosition();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  };
  auto set = [p, axis, world](float value) {
    // The vector is read afresh on each step and only one component is replaced, so an x tween and
    // a y tween can run on the same object together.
    Vec3 v = world ? p->position() : p->localPosition();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    world ? p->SetPosition(v) : p->SetLocalPosition(v);
  };
  return Make<float>(get, set, to, duration, &t.gameObject());
}

// `which` picks the property: 0 is local rotation, 1 local position and 2 local scale.
Tween Punch(Transform& t, int which, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  std::function<Vec3()> get = [p, which] {
    return which == 0 ? p->localEulerAngles() : which == 1 ? p->localPosition() : p->localScale();
  };
  std::function<void(Vec3)> set = [p, which](Vec3 v) {
    which == 0 ? p->SetLocalEulerAngles(v) : which == 1 ? p->SetLocalPosition(v) : p->SetLocalScale(v);
  };
  return Register(std::make_shared<PunchTween>(get, set, punch, vibrato, elasticity), duration,
                  &t.gameObject());
}

}  // namespace

float PunchCurve(float u, int vibrato, float elasticity) {
  if (u <= 0.f || u >= 1.f) return 0.f;
  // At u = 0.25 with vibrato 2 the sine is 1 and the decay 0.75, giving 0.75. At u = 0.75 the sine
  // is -1 and the decay 0.25, so elasticity 0.5 gives -0.125. Elasticity scales only the backward
  // swings; at 0 the value never passes behind its start.
  const float swing = std::sin(u * static_cast<float>(std::max(1, vibrato)) * std::numbers::pi_v<float>);
  const float back = std::clamp(elasticity, 0.f, 1.f);
  return (1.f - u) * (swing < 0 ? swing * back : swing);
}

Tween DoMove(Transform& t, Vec3 to, float d) {
  Transform* p = &t;
  return Make<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, d,
                    &t.gameObject());
}
Tween DoMoveX(Transform& t, float to, float d) {
  return Axis(t, 0, to, d, true);
}
Tween DoMoveY(Transform& t, float to, float d) {
  return Axis(t, 1, to, d, true);
}
Tween DoMoveZ(Transform& t, float to, float d) {
  return Axis(t, 2, to, d, true);
}
Tween DoLocalMove(Transform& t, Vec3 to, float d) {
  Transform* p = &t;
  return Make<Vec3>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to, d,
                    &t.gameObject());
}
Tween DoLocalMoveX(Transform& t, float to, float d) {
  return Axis(t, 0, to, d, false);
}
Tween DoLocalMoveY(Transform& t, float to, float d) {
  return Axis(t, 1, to, d, false);
}
Tween DoLocalMoveZ(Transform& t, float to, float d) {
  return Axis(t, 2, to, d, false);
}
Tween DoScale(Transform& t, Vec3 to, float d) {
  Transform* p = &t;
  return Make<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, d,
                    &t.gameObject());
}
Tween DoScale(Transform& t, float to, float d) {
  return DoScale(t, Vec3(to, to, to), d);
}
Tween DoScaleX(Transform& t, float to, float d) {
  Transform* p = &t;
  return Make<float>([p] { return p->localScale().x; },
                     [p](float v) {
                       // As in Axis, the other components are read fresh, so x and y can be scaled
                       // by separate tweens.
                       Vec3 s = p->localScale();
                       s.x = v;
                       p->SetLocalScale(s);
                     },
                     to, d, &t.gameObject());
}
Tween DoScaleY(Transform& t, float to, float d) {
  Transform* p = &t;
  return Make<float>([p] { return p->localScale().y; },
                     [p](float v) {
                       Vec3 s = p->localScale();
                       s.y = v;
                       p->SetLocalScale(s);
                     },
                     to, d, &t.gameObject());
}
// The angles are blended as plain numbers: going from 350 to 10 turns back through 180 instead of
// 20 degrees forward.
Tween DoLocalRotate(Transform& t, Vec3 to, float d) {
  Transform* p = &t;
  return Make<Vec3>([p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); }, to, d,
                    &t.gameObject());
}
Tween DoPunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, 0, punch, d, vibrato, elasticity);
}
Tween DoPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, 1, punch, d, vibrato, elasticity);
}
Tween DoPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, 2, punch, d, vibrato, elasticity);
}
// Writes the whole colour, alpha included. If a DoFade runs on the same object, the tween advanced
// later in the frame decides the alpha.
Tween DoColor(SpriteRenderer& s, Color to, float d) {
  SpriteRenderer* p = &s;
  return Make<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, d, &s.gameObject());
}
Tween DoColor(TextMesh& s, Color to, float d) {
  TextMesh* p = &s;
  return Make<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, d, &s.gameObject());
}
Tween DoFade(SpriteRenderer& s, float to, float d) {
  SpriteRenderer* p = &s;
  return Make<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, d, &s.gameObject());
}
Tween DoFade(TextMesh& s, float to, float d) {
  TextMesh* p = &s;
  return Make<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, d, &s.gameObject());
}
// Goes straight to Register because typing needs no start value: the text is rebuilt from its
// beginning on each step, replacing what the mesh showed.
Tween DoText(TextMesh& s, std::string text, float d) {
  return Register(std::make_shared<TextTween>(&s, std::move(text)), d, &s.gameObject());
}
// With no target nothing stops this tween early, so whatever the two functions capture must
// outlive it, unless the caller kills it or sets a target.
Tween DoFloat(std::function<float()> g, std::function<void(float)> s, float to, float d) {
  return Make<float>(std::move(g), std::move(s), to, d, nullptr);
}

}  // namespace engine
