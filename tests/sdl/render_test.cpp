// Frames drawn with the software renderer, checked at known pixels (no golden images).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>

#include "apps/sdl_backend/frame_renderer.h"
#include "apps/sdl_backend/offscreen.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render_list.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/onscreen_keyboard.h"
#include "platform/device.h"
#include "platform/image.h"

using namespace engine;

namespace {

// Draws small scenes into a 720 × 1280 image in memory and checks pixels at computed places. The
// fixture supplies a blue background and a white sprite that tests tint; Draw advances the engine
// one frame and then renders it. World points become pixels through Px and Py, while Find measures
// the area that text covers, since the exact shape of glyphs is not compared. The cache tests at
// the end keep one renderer alive over several frames and read its counters.
struct Rgb {
  int r, g, b;
};

// Pixels lie row by row with four bytes each, and the fourth, alpha, is left out. In a 720 px wide
// image, (2, 1) starts at byte (720 + 2) * 4 = 2888. The point must lie inside the image.
Rgb At(const platform::Image& im, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * im.width + x) * 4;
  return {im.pixels[i], im.pixels[i + 1], im.pixels[i + 2]};
}

// The tolerance holds for each channel separately and includes its limit: with 6, a red of 249
// still matches 255 and 248 does not. It leaves room for rounding when colours are blended.
bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The bounding box of pixels near a colour inside a pixel rectangle; count 0 when none.
struct Box {
  // The edges start inverted, so the first match sets all four. They are inclusive: x1 - x0 is one
  // less than the number of columns covered.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
Box Find(const platform::Image& im, Rgb colour, int tolerance, int left = 0, int top = 0, int right = -1,
         int bottom = -1) {
  // A negative right or bottom stands for the image's edge. Both limits are exclusive, unlike the
  // edges of the returned box.
  if (right < 0) right = im.width;
  if (bottom < 0) bottom = im.height;
  Box b;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (!Near(At(im, x, y), colour, tolerance)) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x);
      b.y1 = std::max(b.y1, y);
      ++b.count;
    }
  }
  return b;
}

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->background = Color(0, 0, 1);
    SpriteAsset white;
    white.width = white.height = 4;
    // 4 × 4 pixels of 4 bytes, all 255: opaque white, so a tinted sprite shows exactly its tint.
    white.rgba.assign(4 * 4 * 4, 255);
    eng.assets().RegisterSprite("white", white);
  }
  // A sprite of the white asset, `size` world units, at a world point.
  SpriteRenderer* Sprite(const std::string& name, Vec3 at, Vec2 size, Color colour, int order = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>("white");
    s->size = size;
    s->color = colour;
    s->sortingOrder = order;
    return s;
  }
  TextMesh* Text(const std::string& text, Vec3 at, float size, Color colour) {
    GameObject* o = GameObject::Create("Text");
    o->transform().SetLocalPosition(at);
    auto* t = o->AddComponent<TextMesh>(text);
    t->fontSize = size;
    t->color = colour;
    return t;
  }
  // The engine frame comes first so that the picture reflects what the test has just set up. The
  // size is checked here because Px and Py are only right for 720 × 1280.
  platform::Image Draw() {
    run.Frames(1);
    platform::Image im = sdl::RenderToImage(eng);
    EXPECT_EQ(im.width, 720);
    EXPECT_EQ(im.height, 1280);
    return im;
  }
  Engine eng;
  HeadlessBackend run{eng};
};

// World (x, y) to the pixel of the default 720 × 1280 view (100 px a unit, origin at the centre).
int Px(float x) {
  return static_cast<int>(360 + x * 100);
}
// Image rows grow downwards while world y grows upwards, hence the minus: y = 2 gives row 440, y =
// -2 row 840.
int Py(float y) {
  return static_cast<int>(640 - y * 100);
}

TEST_F(Render, SpriteOnBackgroundAtItsWorldPlace) {
  // Centred on (-1, 2), the sprite covers x from -2 to 0 and y from 1.5 to 2.5. The points below
  // lie 0.05 units, 5 px, inside or outside those edges, so a small shift or a wrong size fails.
  Sprite("red", {-1, 2, 0}, {2, 1}, Color(1, 0, 0));
  const platform::Image im = Draw();
  ASSERT_FALSE(im.Empty());
  const struct {
    float x, y;
    Rgb expected;
  } points[] = {
      {-1, 2, kRed},      {-1.95f, 2.45f, kRed}, {-0.05f, 1.55f, kRed},  // centre and inner corners
      {-2.05f, 2, kBlue}, {0.05f, 2, kBlue},     {-1, 2.55f, kBlue},    {-1, 1.45f, kBlue}, {2, -3, kBlue},
  };
  for (const auto& p : points) {
    EXPECT_TRUE(Near(At(im, Px(p.x), Py(p.y)), p.expected))
        << p.x << "," << p.y << " is " << Show(At(im, Px(p.x), Py(p.y)));
  }
}

TEST_F(Render, SortingTintAlphaAndRotation) {
  // Red reaches 1 unit from the centre and green only 0.5, so (0, 0) shows which one is on top and
  // (0.8, 0.8) shows red alone.
  Sprite("red", {0, 0, 0}, {2, 2}, Color(1, 0, 0), 1);
  Sprite("green over red", {0, 0, 5}, {1, 1}, Color(0, 1, 0), 2);  // farther, but a higher order
  // Half-transparent white over blue: red and green become 0.5 * 255, about 128, and blue stays
  // 255.
  Sprite("half white", {2.5f, 0, 0}, {1, 1}, Color(1, 1, 1, 0.5f));
  Sprite("hidden", {-2.5f, 0, 0}, {1, 1}, Color(1, 1, 1, 0));
  // A bar 2 × 0.2 with its pivot at its left end, turned 90° counter-clockwise: it points up.
  SpriteRenderer* bar = Sprite("bar", {0, -3, 0}, {2, 0.2f}, Color(1, 1, 0));
  // With the pivot on the left end, the turned bar runs from (0, -3) up to (0, -1). The point (0,
  // -1.5) is therefore yellow, and (1, -3), inside the unturned bar, stays blue.
  bar->pivot = {0, 0.5f};
  bar->transform().SetLocalEulerAngles({0, 0, 90});
  const platform::Image im = Draw();
  EXPECT_TRUE(Near(At(im, Px(0), Py(0)), {0, 255, 0})) << Show(At(im, Px(0), Py(0)));
  EXPECT_TRUE(Near(At(im, Px(0.8f), Py(0.8f)), kRed));
  EXPECT_TRUE(Near(At(im, Px(2.5f), Py(0)), {128, 128, 255}, 8)) << Show(At(im, Px(2.5f), Py(0)));
  EXPECT_TRUE(Near(At(im, Px(-2.5f), Py(0)), kBlue));
  EXPECT_TRUE(Near(At(im, Px(0), Py(-1.5f)), {255, 255, 0})) << Show(At(im, Px(0), Py(-1.5f)));
  EXPECT_TRUE(Near(At(im, Px(1), Py(-3)), kBlue)) << "the unturned bar would be here";
}

TEST_F(Render, CyrillicTextIsDrawnCentredOnItsObject) {
  Text("ПРИВЕТ", {0, -2, 0}, 0.8f, Color::White());
  const platform::Image im = Draw();
  // Glyph edges blend with the blue background; tolerance 40 keeps only nearly white pixels, so
  // the box follows the solid strokes.
  const Box b = Find(im, kWhite, 40);
  ASSERT_GT(b.count, 500) << "no text pixels";
  EXPECT_NEAR((b.x0 + b.x1) / 2.0, Px(0), 4);
  // More slack than across: capitals fill only part of a line's height, so the middle of their ink
  // can sit off the middle of the line.
  EXPECT_NEAR((b.y0 + b.y1) / 2.0, Py(-2), 12);
  EXPECT_LT(b.y1 - b.y0, 80) << "one line no taller than its line height";
  EXPECT_GT(b.x1 - b.x0, 200) << "six capitals at 80 px";
}

// Runs of pixels near a colour along one image row.
int RunsOnRow(const platform::Image& im, int y, Rgb colour) {
  // A run is counted where the colour begins, so neighbouring matching pixels count once, and a
  // run that touches the left edge counts too.
  int runs = 0;
  bool in = false;
  for (int x = 0; x < im.width; ++x) {
    const bool now = Near(At(im, x, y), colour, 60);
    if (now && !in) ++runs;
    in = now;
  }
  return runs;
}

TEST_F(Render, CyrillicGlyphsNotPlaceholderBoxes) {
  // At size 3 the letter is about 300 px tall, which keeps its stems and gaps many pixels wide.
  // The middle row also stays clear of the bottom bar, which would join the stems into one run.
  Text("Ш", {0, 0, 0}, 3.f, Color::White());
  const platform::Image im = Draw();
  const Box b = Find(im, kWhite, 40);
  ASSERT_GT(b.count, 0);
  // Across its middle Ш shows three stems; a box for a missing glyph would show two sides.
  EXPECT_EQ(RunsOnRow(im, (b.y0 + b.y1) / 2, kWhite), 3);
}

TEST_F(Render, FontKeysChooseTheFace) {
  // The key is tied to a bold face from the default font folder, so "title" and the built-in
  // "bold" should give the same ink.
  eng.assets().RegisterFont("title", FontAsset{sdl::FontSetup{}.fontDir + "/DejaVuSans-Bold.ttf"});
  Text("ЖИР", {0, 4, 0}, 1.f, Color::White());
  Text("ЖИР", {0, 2, 0}, 1.f, Color::White())->font = "bold";
  Text("ЖИР", {0, 0, 0}, 1.f, Color::White())->font = "title";
  Text("ЖИР", {0, -2, 0}, 1.f, Color::White())->font = "no such font";
  const platform::Image im = Draw();
  // Counts white pixels in a band 0.6 units above and below a text's centre: for y = 4, rows of
  // about 180 to 300. The texts are 2 units apart, so the bands do not overlap. The higher y comes
  // first because it is the smaller row.
  const auto ink = [&](float y) { return Find(im, kWhite, 80, 0, Py(y + 0.6f), 720, Py(y - 0.6f)).count; };
  const int regular = ink(4);
  ASSERT_GT(regular, 0);
  EXPECT_GT(ink(2), regular * 1.2) << "bold strokes are thicker";
  EXPECT_EQ(ink(0), ink(2)) << "a registered font asset";
  EXPECT_EQ(ink(-2), regular) << "an unknown font falls back to the default";
}

TEST_F(Render, TextAlignmentWrappingAndFade) {
  TextMesh* left = Text("ДОМ", {-3, 4, 0}, 0.5f, Color(1, 0, 0));
  left->alignment = TextAlignment::Left;
  TextMesh* wrapped = Text("один два три четыре пять шесть", {0, 0, 0}, 0.5f, Color::White());
  // 3 world units are 300 px, the limit checked below. At a font size of 50 px, ink more than 120
  // px high cannot come from a single line.
  wrapped->wrapWidth = 3;
  Text("невидимый", {0, -4, 0}, 0.5f, Color(1, 1, 1, 0));
  const platform::Image im = Draw();

  // Each search is limited to rows around one text, so the other texts in the same picture cannot
  // affect the result.
  const Box l = Find(im, kRed, 60, 0, Py(4.5f), 720, Py(3.5f));
  ASSERT_GT(l.count, 0);
  EXPECT_NEAR(l.x0, Px(-3), 6) << "left-aligned text starts at its object";

  const Box w = Find(im, kWhite, 40, 0, Py(2), 720, Py(-2));
  ASSERT_GT(w.count, 0);
  EXPECT_LE(w.x1 - w.x0, 300) << "lines fit the wrap width";
  EXPECT_GT(w.y1 - w.y0, 120) << "the text took several lines";
  EXPECT_NEAR((w.y0 + w.y1) / 2.0, Py(0), 15) << "the block is centred on its object";

  EXPECT_EQ(Find(im, kWhite, 60, 0, Py(-3.5f), 720, Py(-4.5f)).count, 0) << "alpha 0 draws nothing";
}

TEST_F(Render, EmojiAreDrawnInColourBesideLetters) {
  Text("КОТ 🐈", {0, 0, 0}, 1.f, Color::White());
  const platform::Image im = Draw();
  const Box letters = Find(im, kWhite, 30);
  ASSERT_GT(letters.count, 0);
  // Colour pixels that are neither the white letters nor the blue background: the cat.
  int coloured = 0;
  // Rightmost coloured column; it stays 0 if no emoji is found, and then the comparison with the
  // letters fails as well.
  int right = 0;
  for (int y = Py(0.6f); y < Py(-0.6f); ++y) {
    for (int x = 0; x < im.width; ++x) {
      const Rgb c = At(im, x, y);
      // Grey covers the white letters, whose channels are nearly equal. Bluish covers the
      // background and the letters' soft edges: a half blend such as (128, 128, 255) has blue 127
      // above the rest.
      const bool grey = std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30;
      const bool bluish = c.b > c.r + 40 && c.b > c.g + 40;
      if (!grey && !bluish) {
        ++coloured;
        right = std::max(right, x);
      }
    }
  }
  EXPECT_GT(coloured, 300);
  EXPECT_GT(right, letters.x1) << "the emoji follows the letters";
  EXPECT_LT(letters.y1 - letters.y0, 120);
}

TEST_F(Render, SpriteFilesAndReRegisteredPixels) {
  // A 30 × 20 red PNG file, registered without a size: drawn at its pixel size from the first frame.
  platform::Image red;
  red.width = 30;
  red.height = 20;
  // 30 × 20 = 600 pixels, each added as four bytes in RGBA order.
  for (int i = 0; i < 600; ++i) red.pixels.insert(red.pixels.end(), {255, 0, 0, 255});
  // The process id in the name keeps test processes that run at the same time from writing to each
  // other's file.
  const std::string file = platform::TempDir() + "sdl_render_red_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(platform::WriteWholeFile(file, platform::EncodePng(red)));
  eng.assets().RegisterSprite("file", SpriteAsset{file, 0, 0, {}});
  GameObject* o = GameObject::Create("file");
  o->transform().SetLocalPosition({2, 2, 0});
  o->AddComponent<SpriteRenderer>("file");
  Sprite("swapped", {-2, -2, 0}, {1, 1}, Color::White());

  platform::Image im = Draw();
  EXPECT_TRUE(Near(At(im, Px(2), Py(2)), kRed));
  // 30 × 20 px are 0.3 × 0.2 units, so the sprite ends 0.15 to the side of its centre and 0.1
  // above it. The offset (0.13, 0.08) is just inside, and 0.17 to the side is just outside.
  EXPECT_TRUE(Near(At(im, Px(2.13f), Py(2.08f)), kRed));
  EXPECT_TRUE(Near(At(im, Px(2.17f), Py(2)), kBlue)) << "30 px wide at 100 px a unit";
  EXPECT_TRUE(Near(At(im, Px(-2), Py(-2)), kWhite));

  // The same name with other pixels: the next frame shows the new ones (kept canvas, cached textures).
  sdl::OffscreenCanvas canvas(eng);
  // This first capture draws the white version on the kept canvas. Without it, the second capture
  // would meet the sprite for the first time and say nothing about replaced pixels.
  canvas.Capture();
  SpriteAsset green;
  green.width = green.height = 4;
  for (int i = 0; i < 16; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
  // Only the asset under this name changes; the sprite object still refers to it by the same key.
  eng.assets().RegisterSprite("white", green);
  run.Frames(1);
  im = canvas.Capture();
  EXPECT_TRUE(Near(At(im, Px(-2), Py(-2)), {0, 255, 0})) << Show(At(im, Px(-2), Py(-2)));
  std::filesystem::remove(file);
}

TEST_F(Render, PngFileHoldsTheFrame) {
  Sprite("red", {0, 0, 0}, {1, 1}, Color(1, 0, 0));
  run.Frames(1);
  const std::string file = platform::TempDir() + "sdl_render_frame_" + std::to_string(getpid()) + ".png";
  EXPECT_EQ(sdl::RenderToPng(eng, file), "");
  // Reading the file back checks the encoded picture and not only the return value. The red square
  // is 100 px wide around the centre, so (360, 640) is red and the corner shows the background.
  const platform::Image im = platform::LoadImageFile(file);
  ASSERT_EQ(im.width, 720);
  ASSERT_EQ(im.height, 1280);
  EXPECT_TRUE(Near(At(im, 360, 640), kRed));
  EXPECT_TRUE(Near(At(im, 10, 10), kBlue));
  // The folder does not exist, so the file cannot be written, and the result must differ from that
  // of the successful call.
  EXPECT_NE(sdl::RenderToPng(eng, platform::TempDir() + "no/such/folder/x.png"), "");
  std::filesystem::remove(file);
}

}  // namespace

namespace {

// A frame does not re-render texts it drew before; a fade changes no texture; unused ones are let go.
TEST(TextCache, RendersEachTextOnceWhileItIsShown) {
  Engine eng;
  HeadlessBackend run(eng);
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* label = GameObject::Create("Label")->AddComponent<TextMesh>("Монеты: 10");
  // The software renderer draws into this surface in memory, so no window is needed. The surface
  // has to outlive the renderer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The block ends the frame renderer's life before SDL_DestroyRenderer: SDL textures belong to
    // their renderer and must not be released after it is gone.
    sdl::FrameRenderer frame(renderer, eng.assets(), sdl::FontSetup{});
    const auto drawFrames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        run.Frames(1);
        frame.DrawFrame(eng);
      }
    };
    drawFrames(3);
    EXPECT_EQ(frame.text().renderCount(), 1u);
    // Only the alpha changes, so the cached picture of the text is reused and the render count
    // stays at 1.
    label->color.a = 0.4f;  // fading
    drawFrames(2);
    EXPECT_EQ(frame.text().renderCount(), 1u);
    // A new string needs its own picture, making two renders. The old one is still cached because
    // it was shown only a frame ago.
    label->text = "Монеты: 20";
    drawFrames(1);
    EXPECT_EQ(frame.text().renderCount(), 2u);
    EXPECT_EQ(frame.text().cachedCount(), 2u);
    // Runs past the number of frames for which an unused text is kept. The current text is drawn
    // in each of them, so it stays cached and is not rendered again: one entry, still two renders.
    drawFrames(sdl::TextRenderer::kKeepFrames + 2);
    EXPECT_EQ(frame.text().cachedCount(), 1u) << "the old text was let go";
    EXPECT_EQ(frame.text().renderCount(), 2u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(TextureCache, LetsGoOfRemovedPictures) {
  Engine eng;
  HeadlessBackend run(eng);
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  SpriteAsset pic;
  pic.width = pic.height = 2;
  // 2 × 2 pixels of 4 bytes give 16.
  pic.rgba.assign(16, 255);
  eng.assets().RegisterSprite("downloaded", pic);
  GameObject::Create("Card")->AddComponent<SpriteRenderer>("downloaded")->size = {1, 1};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // Scoped for the same reason as in the text test: the cached textures must go before their
    // renderer.
    sdl::FrameRenderer frame(renderer, eng.assets(), sdl::FontSetup{});
    run.Frames(1);
    frame.DrawFrame(eng);
    EXPECT_EQ(frame.textures().size(), 1u);
    // The card still names the removed sprite, so the next draw must cope with a missing asset.
    // Its texture goes in that very frame, whereas an unused text is kept for a while.
    eng.assets().RemoveSprite("downloaded");
    run.Frames(1);
    frame.DrawFrame(eng);
    EXPECT_EQ(frame.textures().size(), 0u);
  }
  // The renderer goes first, since it draws into the surface.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
