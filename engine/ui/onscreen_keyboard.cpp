/*
 * Builds and runs a Cyrillic touch keyboard that types into the focused text input. Awake creates
 * the panel and keys once and hides them; from then on Update shows the panel whenever an input
 * has focus, fits it to the camera and colours the pressed key. A tap goes through a key's button
 * to Press, which edits or submits the input and notes the label and a time limit for the
 * highlight. Only the panel is switched on and off, so the component's own object stays active and
 * can bring it back.
 */
#include "engine/ui/onscreen_keyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace engine {
namespace {

// Layout in world units of the default view (7.2 units wide); the keyboard is scaled to other widths.
constexpr float kWidth = 7.2f;
// 7.2 / 12 = 0.6, which leaves a gap of 0.07 beside a 0.53 key. The longest row has 12 letters and
// so fills the width.
constexpr float kPitch = kWidth / 12;  // one letter key and its gap
constexpr float kKeyWidth = 0.53f;
constexpr float kKeyHeight = 0.78f;
constexpr float kRowHeight = 0.92f;
constexpr float kPadding = 0.14f;
// Four rows and the padding: 4 * 0.92 + 0.28 = 3.96.
constexpr float kHeight = 4 * kRowHeight + 2 * kPadding;
constexpr float kBackspaceWidth = 1.05f;
constexpr float kDoneWidth = 4.2f;
constexpr float kLetterSize = 0.46f;  // line height of the key labels
constexpr float kDoneSize = 0.4f;
constexpr float kDepth = -40.f;  // nearer than any scene object: its keys take the touches
constexpr int kOrder = 30000;    // drawn over everything

constexpr Color kPanelColor = Color::FromBytes(214, 204, 192);
constexpr Color kKeyColor = Color::FromBytes(255, 252, 243);
constexpr Color kSpecialColor = Color::FromBytes(186, 173, 160);
constexpr Color kDoneColor = Color::FromBytes(255, 149, 36);
constexpr Color kPressedColor = Color::FromBytes(255, 196, 120);  // a lit key: warm orange
constexpr Color kPressedSpecialColor = Color::FromBytes(150, 136, 122);
constexpr Color kPressedDoneColor = Color::FromBytes(214, 105, 10);
constexpr float kPressedScale = 1.12f;  // a lit key grows a little
constexpr Color kLabelColor = Color::FromBytes(99, 48, 2);

constexpr char kPanelSprite[] = "keyboard/panel";
constexpr float kPixelsPerUnit = 100.f;
constexpr float kKeyRadius = 0.12f;

// A white rounded rectangle with a soft edge and a slightly darker bottom rim, `w` × `h` pixels. Each row's
// left half is worked out and mirrored; the square root is taken only in the corners.
SpriteAsset RoundedKey(int w, int h, float radius, bool shaded) {
  SpriteAsset a;
  a.width = w;
  a.height = h;
  a.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const auto byte = [](float share) { return static_cast<std::uint8_t>(255.f * share + 0.5f); };
  // Rounded up so that an odd width covers its middle column: with w = 5, columns 0 to 2 are
  // computed and column 2 mirrors onto itself.
  const int half = (w + 1) / 2;
  for (int y = 0; y < h; ++y) {
    // Distance past the inner box whose corners are the centres of the corner arcs; it is negative
    // inside that box. The same is done for x below, and the two combine into a signed distance to
    // the rounded edge.
    const float qy = std::fabs(y + 0.5f - h / 2.f) - (h / 2.f - radius);
    const float oy = std::max(qy, 0.f);
    const std::uint8_t value = byte(shaded && y > h * 0.88f ? 0.78f : 1.f);
    std::uint8_t* row = a.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < half; ++x) {
      const float qx = std::fabs(x + 0.5f - w / 2.f) - (w / 2.f - radius);
      const float ox = std::max(qx, 0.f);
      const float outside = ox > 0 && oy > 0 ? std::sqrt(ox * ox + oy * oy) : ox + oy;
      const float d = outside + std::min(std::max(qx, qy), 0.f) - radius;
      // Fades over one pixel across the edge: d = -0.5 is opaque, 0 is half and 0.5 is clear.
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      // The buffer starts as zeros, so clear pixels need no write.
      if (alpha <= 0) continue;
      const std::uint8_t pixel[4] = {value, value, value, byte(alpha)};
      std::copy(pixel, pixel + 4, row + static_cast<size_t>(x) * 4);
      std::copy(pixel, pixel + 4, row + static_cast<size_t>(w - 1 - x) * 4);
    }
  }
  return a;
}

// The asset key of a key's picture of that world size, at twice the default view's pixels (registered once).
std::string KeySprite(float width) {
  // A letter key of 0.53 by 0.78 becomes 106 by 156 pixels. The size is part of the name, so keys
  // of equal width share one picture. lround matters because 0.53f * 200 may fall just below 106.
  const int w = static_cast<int>(std::lround(width * kPixelsPerUnit * 2));
  const int h = static_cast<int>(std::lround(kKeyHeight * kPixelsPerUnit * 2));
  std::string name = "keyboard/key_" + std::to_string(w) + "x" + std::to_string(h);
  Assets& assets = Engine::Get().assets();
  if (!assets.FindSprite(name))
    assets.RegisterSprite(name, RoundedKey(w, h, kKeyRadius * kPixelsPerUnit * 2, true));
  return name;
}

void RegisterPanelSprite() {
  Assets& assets = Engine::Get().assets();
  // With a radius near 0 even the border pixels are opaque: 3.5 - 3.99 - 0.01 = -0.5, which gives
  // alpha 1. The result is a plain white tile that is stretched and tinted as the panel.
  if (!assets.FindSprite(kPanelSprite)) assets.RegisterSprite(kPanelSprite, RoundedKey(8, 8, 0.01f, false));
}

}  // namespace

// The strings serve as label, lookup key and typed text at once. The static table is built on the
// first call and shared afterwards.
const std::vector<std::vector<std::string>>& OnscreenKeyboard::Rows() {
  static const std::vector<std::vector<std::string>> rows{
      {"Й", "Ц", "У", "К", "Е", "Н", "Г", "Ш", "Щ", "З", "Х", "Ъ"},
      {"Ф", "Ы", "В", "А", "П", "Р", "О", "Л", "Д", "Ж", "Э"},
      {"Я", "Ч", "С", "М", "И", "Т", "Ь", "Б", "Ю", "Ё"},
  };
  return rows;
}

void OnscreenKeyboard::Awake() {
  Build();
  Show(false);
}

void OnscreenKeyboard::AddKey(GameObject* parent, std::string label, float x, float y, float width,
                              bool special) {
  GameObject* key = GameObject::Create("Key_" + label, parent);
  // Slightly nearer than the panel, whose collider covers the whole area and would otherwise
  // compete for the tap.
  key->transform().SetLocalPosition({x, y, -0.01f});
  auto* sprite = key->AddComponent<SpriteRenderer>(KeySprite(width));
  sprite->size = {width, kKeyHeight};
  const bool done = label == kDoneLabel;
  sprite->color = done ? kDoneColor : special ? kSpecialColor : kKeyColor;
  sprite->sortingOrder = kOrder + 1;
  // The touch area is wider than the picture: 0.53 + 0.07 equals the pitch, and the height is a
  // full row, so neighbouring letter keys meet without a dead strip.
  key->AddComponent<BoxCollider>(Vec3(width + (kPitch - kKeyWidth), kRowHeight, 0.2f));
  auto* button = key->AddComponent<Button>();
  // The label is captured by copy, because the parameter is moved into `keys_` at the end.
  button->onClick.Subscribe([this, label] { Press(label); });
  GameObject* text = GameObject::Create("Label", key);
  text->transform().SetLocalPosition({0, 0.02f, -0.01f});
  auto* mesh = text->AddComponent<TextMesh>(label);
  mesh->fontSize = done ? kDoneSize : kLetterSize;
  mesh->color = done ? Color::White() : kLabelColor;
  mesh->sortingOrder = kOrder + 2;
  // Weak references let Update and FindKey notice a key that has been destroyed.
  keys_.push_back({std::move(label), Weak<GameObject>(key), Weak<SpriteRenderer>(sprite), special});
}

void OnscreenKeyboard::Build() {
  RegisterPanelSprite();
  GameObject* panel = GameObject::Create("Keys", &gameObject());
  panel_ = Weak<GameObject>(panel);
  auto* back = panel->AddComponent<SpriteRenderer>(kPanelSprite);
  back->size = {kWidth, kHeight};
  back->color = kPanelColor;
  back->sortingOrder = kOrder;
  panel->AddComponent<BoxCollider>(Vec3(kWidth, kHeight, 0.2f));  // swallows taps between the keys

  const auto& rows = Rows();
  // The centre of the first row: 1.98 - 0.14 - 0.46 = 1.38. The rows below sit at 0.46, -0.46 and
  // -1.38.
  const float top = kHeight / 2 - kPadding - kRowHeight / 2;
  for (size_t r = 0; r < rows.size(); ++r) {
    const float y = top - static_cast<float>(r) * kRowHeight;
    const size_t n = rows[r].size();
    // Rows 1 and 2 are centred; row 3 starts at the left edge and ends with the backspace key.
    float x0 = -static_cast<float>(n) * kPitch / 2 + kPitch / 2;
    // This row has 10 letters and starts at -3.3, the same x as the first row, leaving two pitches
    // free on the right.
    if (r == 2) x0 = -kWidth / 2 + kPitch / 2;
    for (size_t i = 0; i < n; ++i)
      AddKey(panel, rows[r][i], x0 + static_cast<float>(i) * kPitch, y, kKeyWidth, false);
    if (r == 2) {
      // The right edge of the last letter's cell: -3.3 + 6 - 0.3 = 2.4. The backspace is centred
      // between that and the panel edge at 3.6, so at 3.0.
      const float left = x0 + static_cast<float>(n) * kPitch - kPitch / 2;
      AddKey(panel, kBackspaceLabel, (left + kWidth / 2) / 2, y, kBackspaceWidth, true);
    }
  }
  AddKey(panel, kDoneLabel, 0, top - 3 * kRowHeight, kDoneWidth, true);
}

void OnscreenKeyboard::Press(const std::string& label) {
  pressed_ = label;
  // Unscaled time lets the highlight run out even while game time is slowed or stopped.
  pressedUntil_ = Engine::Get().time().unscaledTime + kFeedbackSeconds;
  TextInput* input = Engine::Get().input().focused();
  // Focus may be gone by the time the tap arrives; then nothing is typed and the keyboard just
  // hides.
  if (!input) {
    Show(false);
    return;
  }
  if (label == kBackspaceLabel) {
    input->Backspace();
  } else if (label == kDoneLabel) {
    // Hidden before Submit, so code that Submit runs already finds the keyboard closed. If an
    // input has focus afterwards, the next Update shows it again.
    Show(false);
    input->Submit();
  } else {
    input->Append(label);
  }
}

// False as well when the panel has not been built or is gone.
bool OnscreenKeyboard::isShown() const {
  const GameObject* p = panel_.Get();
  return p && p->activeSelf();
}

GameObject* OnscreenKeyboard::FindKey(std::string_view label) const {
  for (const Key& k : keys_) {
    if (k.label == label) return k.object.Get();
  }
  return nullptr;
}

void OnscreenKeyboard::Show(bool shown) {
  GameObject* p = panel_.Get();
  if (!p) return;
  // Runs on each call with true, so on every frame while an input has focus, which keeps the
  // keyboard attached to a moving or resized view. SetActive is called only on a real change.
  if (shown) Place();
  if (p->activeSelf() != shown) p->SetActive(shown);
}

// Lays the keyboard along the bottom of the main camera's view, as wide as the view.
void OnscreenKeyboard::Place() {
  const Camera* cam = Camera::Main();
  const Vec2 centre = cam ? cam->transform().position().xy() : Vec2{};
  const Vec2 half = cam ? cam->HalfExtents() : Vec2{kWidth / 2, 6.4f};
  // A view with half width 5.4 gives 10.8 / 7.2 = 1.5, and the keyboard is then 5.94 high. Raising
  // the centre by half of that puts its lower edge on the view's lower edge. A zero width falls
  // back to 1.
  const float scale = half.x > 0 ? 2 * half.x / kWidth : 1.f;
  transform().SetPosition({centre.x, centre.y - half.y + kHeight * scale / 2, kDepth});
  transform().SetLocalScale({scale, scale, 1});
}

void OnscreenKeyboard::Update() {
  Input& input = Engine::Get().input();
  Show(input.focused() != nullptr);
  if (!isShown()) return;
  // The key under a held touch, or the one tapped a moment ago, looks pressed.
  const GameObject* held = input.touchHeld() ? input.lastHit() : nullptr;
  const bool recent = Engine::Get().time().unscaledTime < pressedUntil_;
  const Key* lit = nullptr;
  for (const Key& k : keys_) {
    SpriteRenderer* s = k.sprite.Get();
    if (!s) continue;
    const bool done = k.label == kDoneLabel;
    // A held touch takes precedence over the recent tap, so sliding to another key doesn't light
    // two at once. After release the tapped key stays lit until its time runs out.
    const bool pressed = (held && held == k.object.Get()) || (!held && recent && k.label == pressed_);
    if (pressed) lit = &k;
    const Color normal = done ? kDoneColor : k.special ? kSpecialColor : kKeyColor;
    const Color down = done ? kPressedDoneColor : k.special ? kPressedSpecialColor : kPressedColor;
    // Set for every key on each frame, which also returns the previously lit key to its normal
    // colour.
    s->color = pressed ? down : normal;
    if (GameObject* key = k.object.Get()) {
      const float scale = pressed ? kPressedScale : 1.f;
      // x and y are set together, so comparing x is enough to skip needless writes.
      if (key->transform().localScale().x != scale) key->transform().SetLocalScale({scale, scale, 1});
    }
  }
  lit_ = lit ? lit->label : std::string();
}

OnscreenKeyboard* InstallOnscreenKeyboard() {
  // Repeated calls return the keyboard that already exists instead of building a second one.
  if (auto* existing = FindObjectOfType<OnscreenKeyboard>(true)) return existing;
  GameObject* root = GameObject::Create(OnscreenKeyboard::kObjectName);
  // Keeps the keyboard across scene changes, so one install serves the scenes loaded later.
  DontDestroyOnLoad(root);
  return root->AddComponent<OnscreenKeyboard>();
}

}  // namespace engine
