// The frame renderer's fast paths (culling, covered items skipped, filled solids, kept scaled and turned
// copies, clipped scaled copies) against plain SDL copies of every item, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/sdl_backend/frame_renderer.h"
#include "apps/sdl_backend/offscreen.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

using namespace engine;

namespace {

// A software renderer on an offscreen surface in the canvas format, with its own frame renderer.
struct Canvas {
  Canvas(Engine& eng, sdl::DrawPaths paths, int width = 720, int height = 1280) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, sdl::kCanvasPixelFormat);
    renderer = SDL_CreateSoftwareRenderer(surface);
    frame = std::make_unique<sdl::FrameRenderer>(renderer, eng.assets(), sdl::FontSetup{}, paths);
  }
  ~Canvas() {
    frame.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  const Uint32* Draw(Engine& eng) {
    frame->DrawFrame(eng);
    SDL_RenderFlush(renderer);
    return static_cast<const Uint32*>(surface->pixels);
  }
  Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->w + x]; }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::FrameRenderer> frame;
};

// Pixels that differ between two frames, and by how much at most (per channel).
struct Difference {
  long pixels = 0;
  int most = 0;
};
Difference Compare(const Uint32* a, const Uint32* b, long count) {
  Difference d;
  for (long i = 0; i < count; ++i) {
    if (a[i] == b[i]) continue;
    ++d.pixels;
    for (int shift = 0; shift < 32; shift += 8) {
      d.most = std::max(d.most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                         static_cast<int>((b[i] >> shift) & 0xFF)));
    }
  }
  return d;
}

// A sprite of the scene: asset, world place of its pivot, world size, tint, turn (degrees counter-clockwise),
// mirrored, pivot.
struct Piece {
  const char* sprite;
  Vec3 at;
  Vec2 size;
  Color colour = Color::White();
  float rotation = 0;
  bool flipX = false;
  Vec2 pivot{0.5f, 0.5f};
};

class FastPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->background = Color(0.1f, 0.2f, 0.6f);
    // Noise with every kind of alpha: any pixel taken from the wrong place shows.
    std::mt19937 random(7);
    SpriteAsset noise;
    noise.width = 37;
    noise.height = 23;
    for (int i = 0; i < noise.width * noise.height; ++i) {
      const std::uint8_t alpha = i % 5 == 0 ? 0 : i % 3 == 0 ? 140 : 255;
      noise.rgba.insert(noise.rgba.end(),
                        {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                         static_cast<std::uint8_t>(random()), alpha});
    }
    eng.assets().RegisterSprite("noise", noise);
    SpriteAsset photo;  // opaque
    photo.width = 40;
    photo.height = 60;
    for (int i = 0; i < photo.width * photo.height; ++i) {
      photo.rgba.insert(photo.rgba.end(),
                        {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                         static_cast<std::uint8_t>(random()), 255});
    }
    eng.assets().RegisterSprite("photo", photo);
    SpriteAsset white;
    white.width = white.height = 4;
    white.rgba.assign(4 * 4 * 4, 255);
    eng.assets().RegisterSprite("white", white);
    SpriteAsset glass = white;  // one colour, half transparent
    for (size_t i = 0; i < glass.rgba.size(); i += 4) glass.rgba[i + 1] = 90, glass.rgba[i + 3] = 128;
    eng.assets().RegisterSprite("glass", glass);
  }
  void Add(const std::vector<Piece>& pieces) {
    int order = 0;
    for (const Piece& piece : pieces) {
      GameObject* o = GameObject::Create(piece.sprite);
      o->transform().SetLocalPosition(piece.at);
      o->transform().SetLocalEulerAngles({0, 0, piece.rotation});
      auto* s = o->AddComponent<SpriteRenderer>(piece.sprite);
      s->size = piece.size;
      s->color = piece.colour;
      s->flipX = piece.flipX;
      s->pivot = piece.pivot;
      s->sortingOrder = order++;
    }
  }
  // Draws three frames both ways (kept copies are made on the second) and compares each.
  void ExpectSameFrames(const char* what) {
    Canvas plain(eng, sdl::DrawPaths::Plain);
    Canvas fast(eng, sdl::DrawPaths::Fast);
    for (int frame = 0; frame < 3; ++frame) {
      run.Frames(1);
      const Difference d = Compare(plain.Draw(eng), fast.Draw(eng), 720L * 1280);
      EXPECT_EQ(d.pixels, 0) << what << ", frame " << frame << ": up to " << d.most << " off";
    }
  }
  Engine eng;
  HeadlessBackend run{eng};
};

// The screen is 7.2 × 12.8 units around (0, 0): edges at x ±3.6, y ±6.4.
TEST_F(FastPaths, PicturesAcrossTheEdgesMatchPlainCopies) {
  Add({
      {"noise", {-3.6f, 2, 0}, {1.7f, 1.1f}},                          // scaled up, across the left edge
      {"noise", {3.55f, -1, 0}, {0.9f, 0.5f}, Color(1, 0.6f, 0.3f)},   // scaled down and tinted, right edge
      {"noise", {0.3f, 6.3f, 0}, {2.3f, 1.7f}, Color(1, 1, 1, 0.5f)},  // faded, top edge
      {"noise", {-0.7f, -6.35f, 0}, {3.33f, 0.8f}},                    // bottom edge
      {"noise", {3.5f, 6.3f, 0}, {0.37f, 0.23f}},                      // unscaled, top-right corner
      {"noise", {-3.58f, -6.31f, 0}, {5.1f, 4.4f}},                    // bottom-left corner
      {"noise", {-3.7f, 0, 0}, {0.199f, 1}},                           // just off the left edge
      {"noise", {0, 6.52f, 0}, {1, 0.25f}},                            // just above the top
  });
  ExpectSameFrames("pictures across the edges");
}

TEST_F(FastPaths, SolidsBecomeRectanglesOfTheSameColour) {
  Add({
      {"white", {0, 0, 0}, {40, 40}, Color(0.3f, 0.7f, 0.2f)},          // the curtain, opaque
      {"white", {-1, 2, 0}, {2.05f, 1.33f}, Color(1, 0.5f, 0, 0.66f)},  // translucent, fractional size
      {"glass", {3, -5.9f, 0}, {2.5f, 1.5f}},                           // translucent pixels, across corner
      {"glass", {-2, -2, 0}, {1.5f, 1.5f}, Color(0.5f, 1, 1, 0.4f)},    // both
      {"white", {0, -6.4f, 0}, {9, 0.6f}, Color(0, 0, 0, 0.01f)},       // all but invisible
      {"white", {1.5f, 3, 0}, {0.004f, 2}},                             // thinner than a pixel
  });
  ExpectSameFrames("solid sprites");
}

TEST_F(FastPaths, ItemsUnderAnOpaqueFullScreenPictureAreSkippedOnlyThen) {
  Add({
      {"noise", {0, 0, 0}, {3, 3}},
      {"photo", {0, 0, 0}, {7.3f, 12.9f}},                             // covers the screen
      {"noise", {1, 1, 0}, {2, 2}, Color(1, 1, 1, 0.5f)},              // seen over it
      {"photo", {0.05f, 0, 0}, {7.3f, 12.8f}, Color(1, 1, 1, 0.99f)},  // covers, not opaque
      {"photo", {0, -0.2f, 0}, {7.2f, 12.8f}},                         // opaque, leaves a strip at the top
      {"noise", {-1, -3, 0}, {2, 1}},
  });
  ExpectSameFrames("covered items");
}

TEST_F(FastPaths, TurnedAndMirroredPicturesMatch) {
  Add({
      {"noise", {0, 3, 0}, {2.1f, 1.4f}, Color::White(), 8},
      {"noise", {-2, 0, 0}, {1.85f, 1.85f}, Color(1, 0.8f, 0.5f), -8},
      {"photo", {2, -2, 0}, {0.4f, 0.6f}, Color::White(), 90},
      {"noise", {1, -4, 0}, {2, 1}, Color(1, 1, 1, 0.6f), 0, true},
      {"noise", {-3.4f, 6, 0}, {3, 0.5f}, Color::White(), 33},  // across the corner
      {"noise", {4.1f, 0, 0}, {0.3f, 3}, Color::White(), 45},   // outside, turned into view
      // Pivoted at its end beyond the top-right corner, swung down into view.
      {"noise", {3.8f, 6.6f, 0}, {1.5f, 0.2f}, Color::White(), 225, false, {0, 0.5f}},
      {"noise", {-1, -6.3f, 0}, {1.3f, 0.9f}, Color::White(), 170, true},
  });
  ExpectSameFrames("turned pictures");
}

TEST_F(FastPaths, TextsAcrossTheEdgesMatch) {
  const struct {
    const char* text;
    Vec3 at;
    float size;
    Color colour;
  } texts[] = {
      {"ЛЕВЫЙ КРАЙ", {-3.6f, 3, 0}, 0.6f, Color(1, 1, 0)},
      {"верх", {0, 6.4f, 0}, 0.8f, Color::White()},
      {"Угол 🐈", {3.4f, -6.3f, 0}, 0.7f, Color(1, 0.5f, 0.5f, 0.5f)},
  };
  for (const auto& t : texts) {
    GameObject* o = GameObject::Create("Text");
    o->transform().SetLocalPosition(t.at);
    auto* mesh = o->AddComponent<TextMesh>(t.text);
    mesh->fontSize = t.size;
    mesh->color = t.colour;
  }
  ExpectSameFrames("texts");
}

// A picture scaled larger than the screen, with no kept copy yet (its first frame) or none to keep (past
// the size copies are kept at), is clipped to the screen with a matching source rectangle: the visible part
// stays where it was, within a fraction of a source pixel.
TEST_F(FastPaths, LargePicturesAreClippedInPlace) {
  SpriteAsset ramp;  // smooth, so that a sub-pixel shift changes little and a misplaced clip a lot
  ramp.width = ramp.height = 64;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      ramp.rgba.insert(ramp.rgba.end(),
                       {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255});
    }
  }
  eng.assets().RegisterSprite("ramp", ramp);
  Add({{"ramp", {2.3f, -1.7f, 0}, {31, 33}, Color(1, 1, 1, 0.8f)},          // never kept
       {"ramp", {-0.4f, 0.3f, 0}, {13, 20}, Color(0.9f, 0.9f, 1, 0.7f)}});  // kept from its second frame
  ASSERT_GT(31L * 100 * 33 * 100, sdl::TextureCache::kMaxCopyPixels);
  ASSERT_LT(13L * 100 * 20 * 100, sdl::TextureCache::kMaxCopyPixels);
  Canvas plain(eng, sdl::DrawPaths::Plain);
  Canvas fast(eng, sdl::DrawPaths::Fast);
  for (int frame = 0; frame < 2; ++frame) {
    run.Frames(1);
    const Difference d = Compare(plain.Draw(eng), fast.Draw(eng), 720L * 1280);
    EXPECT_LE(d.most, 2) << "frame " << frame << ": " << d.pixels << " pixels differ";
  }
  EXPECT_EQ(fast.frame->textures().copyCount(), 1u);
}

// The bottom items that stay the same are kept drawn in a layer; whatever changes under, in or over it (each
// change a frame after the layer held everything), each frame still matches plain copies: a moving item in
// the middle, a new tint, a re-registered picture, a new text, a fade of the lowest item.
TEST_F(FastPaths, StillBottomItemsFollowEveryChange) {
  Add({
      {"photo", {0, 0, 0}, {7.2f, 12.8f}, Color(0.8f, 0.9f, 1)},
      {"noise", {-1, 3, 0}, {2.5f, 1.5f}},
      {"white", {0, 0, 0}, {40, 40}, Color(0, 0, 0, 0.5f)},  // a dimming curtain
      {"noise", {1, -2, 0}, {2, 2}, Color::White(), 12},
  });
  GameObject* moving = GameObject::Create("Moving");
  auto* sprite = moving->AddComponent<SpriteRenderer>("noise");
  sprite->size = {1, 1};
  sprite->sortingOrder = 1;  // between the picture and the curtain
  GameObject* label = GameObject::Create("Label");
  label->transform().SetLocalPosition({0, -5, 0});
  auto* text = label->AddComponent<TextMesh>("Счёт: 10");
  text->sortingOrder = 10;
  SpriteRenderer* lowest = FindObject("photo")->GetComponent<SpriteRenderer>();

  Canvas plain(eng, sdl::DrawPaths::Plain);
  Canvas fast(eng, sdl::DrawPaths::Fast);
  size_t heldMost = 0;
  for (int frame = 0; frame < 15; ++frame) {
    if (frame == 4 || frame == 5) moving->transform().SetLocalPosition({0.3f * frame, 0, 0});
    if (frame == 7) FindObject("noise")->GetComponent<SpriteRenderer>()->color = Color(1, 0.5f, 0.5f);
    if (frame == 9) {
      SpriteAsset other = *eng.assets().FindSprite("noise");
      for (size_t i = 0; i < other.rgba.size(); i += 4)
        other.rgba[i] = static_cast<std::uint8_t>(255 - other.rgba[i]);
      eng.assets().RegisterSprite("noise", other);  // other pixels under the same name
    }
    if (frame == 11) text->text = "Счёт: 20";
    if (frame == 13) lowest->color = Color(0.8f, 0.9f, 1, 0.97f);
    run.Frames(1);
    const Difference d = Compare(plain.Draw(eng), fast.Draw(eng), 720L * 1280);
    EXPECT_EQ(d.pixels, 0) << "frame " << frame << ": up to " << d.most << " off";
    heldMost = std::max(heldMost, fast.frame->stillItems());
  }
  EXPECT_GE(heldMost, 5u) << "every item was held once nothing changed";
}

// A size that changes every frame (a zoom) keeps only the frame's own copy; one that stays is kept until
// unused.
TEST_F(FastPaths, CopiesAreKeptForSizesThatStay) {
  Add({{"noise", {0, 0, 0}, {1, 1}}});
  SpriteRenderer* zoomed = FindObject("noise")->GetComponent<SpriteRenderer>();
  Canvas fast(eng, sdl::DrawPaths::Fast);
  for (int frame = 0; frame < 10; ++frame) {
    zoomed->size = {1 + frame * 0.1f, 1 + frame * 0.1f};
    run.Frames(1);
    fast.Draw(eng);
    EXPECT_EQ(fast.frame->textures().copyCount(), 1u) << "frame " << frame;
  }
  zoomed->size = {0.37f, 0.23f};  // its own size: copied as it is
  run.Frames(1);
  fast.Draw(eng);
  run.Frames(1);
  fast.Draw(eng);
  EXPECT_EQ(fast.frame->textures().copyCount(), 0u) << "a zoom's copies went a frame after their own";
  zoomed->size = {2, 2};
  for (int frame = 0; frame <= sdl::TextureCache::kKeepFrames + 2; ++frame) {
    if (frame == 2) zoomed->size = {0.37f, 0.23f};
    run.Frames(1);
    fast.Draw(eng);
    if (frame == 1 || frame == sdl::TextureCache::kKeepFrames) {
      EXPECT_EQ(fast.frame->textures().copyCount(), 1u) << "a size that stayed, frame " << frame;
    }
  }
  EXPECT_EQ(fast.frame->textures().copyCount(), 0u) << "the unused copy was let go";
}

// A picture that turns on every frame (a spinning wheel) is drawn as SDL draws it, with no copy made and
// dropped each frame; one that rests is copied from its second frame; both match plain copies. A picture
// that is not smooth turns with nearest pixels either way.
TEST_F(FastPaths, ATurnIsCopiedOnlyOnceItRests) {
  SpriteAsset sharp = *eng.assets().FindSprite("noise");
  sharp.smooth = false;
  eng.assets().RegisterSprite("sharp", sharp);
  Add({{"noise", {-1, 2, 0}, {3, 2}}, {"sharp", {1, -2, 0}, {3, 2}}});
  std::vector<engine::Transform*> turning = {&FindObject("noise")->transform(),
                                             &FindObject("sharp")->transform()};
  Canvas plain(eng, sdl::DrawPaths::Plain);
  Canvas fast(eng, sdl::DrawPaths::Fast);
  for (int frame = 0; frame < 7; ++frame) {  // an unchanged third resting frame would not be drawn again
    const float angle = frame < 5 ? 13.f * static_cast<float>(frame + 1) : 70.f;  // turns, then rests
    for (engine::Transform* t : turning) t->SetLocalEulerAngles({0, 0, angle});
    run.Frames(1);
    const Difference d = Compare(plain.Draw(eng), fast.Draw(eng), 720L * 1280);
    EXPECT_EQ(d.pixels, 0) << "frame " << frame << ": up to " << d.most << " off";
    if (frame < 6) {
      EXPECT_EQ(fast.frame->textures().copyCount(), 0u) << "frame " << frame;
    }
  }
  EXPECT_EQ(fast.frame->textures().copyCount(), 2u) << "each resting turn is kept";
}

// In a window the logical screen sits inside bars: items reaching past it stay off the bars.
TEST_F(FastPaths, AViewKeepsTheScreenInsideItsBars) {
  Add({
      {"noise", {0, 0, 0}, {11, 15}},                // past every edge of the screen
      {"white", {0, 0, 0}, {1, 1}, Color(1, 0, 0)},  // at the centre
  });
  for (const sdl::DrawPaths paths : {sdl::DrawPaths::Plain, sdl::DrawPaths::Fast}) {
    Canvas canvas(eng, paths, 800, 1000);
    const sdl::ScreenView view = sdl::FitView(800, 1000, {720, 1280});
    ASSERT_NEAR(view.scale, 1000.f / 1280, 1e-6);
    canvas.frame->SetView(view);
    run.Frames(1);
    canvas.Draw(eng);
    const Uint32 background = SDL_MapRGB(canvas.surface->format, 26, 51, 153);
    const int barWidth = static_cast<int>(view.x);
    for (int y = 0; y < 1000; y += 37) {
      EXPECT_EQ(canvas.At(barWidth / 2, y), background) << "left bar, row " << y;
      EXPECT_EQ(canvas.At(799 - barWidth / 2, y), background) << "right bar, row " << y;
    }
    EXPECT_NE(canvas.At(barWidth + 2, 500), background) << "the screen starts after the bar";
    EXPECT_EQ(canvas.At(400, 500), SDL_MapRGB(canvas.surface->format, 255, 0, 0)) << "the centre";
  }
}

}  // namespace
