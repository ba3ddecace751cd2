/*
 * Covers the way from a picture file on disk to the authoring screen. The first test feeds
 * LoadPictureFile good, damaged, too small and too large files and compares the message shown for
 * each. The second checks which names ListPictureFiles returns and what it says about absent and
 * empty folders. The last drops files on a built scene, where the result depends on whether a new
 * card is open and on the chooser's target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "authoring/admin_script.h"
#include "authoring/picture_chooser.h"
#include "authoring/picture_file.h"
#include "engine/engine.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/authoring/authoring_scene.h"

namespace {

using PictavoNewMode::LoadPictureFile;

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A picture of random pixels: it does not compress, so its PNG is about four bytes a pixel.
platform::Image Noise(int width, int height) {
  platform::Image image = testing_authoring::SolidImage(width, height);
  // The fixed seed gives the same pixels, and so the same file size, on each run.
  std::mt19937 random(7);
  for (auto& byte : image.pixels) byte = static_cast<std::uint8_t>(random());
  return image;
}

class PictureFileTest : public testing_authoring::AuthoringFixture {};

TEST_F(PictureFileTest, OnlyReadablePngAndJpegPicturesWithinTheLimitsAreAccepted) {
  const auto png = platform::EncodePng(testing_authoring::SolidImage(64, 40));
  WriteFile(dir / "card.png", png);
  WriteFile(dir / "photo.jpg", platform::EncodeJpeg(testing_authoring::SolidImage(100, 80)));
  WriteFile(dir / "notes.png", "just some text");
  // Half a PNG still begins with the PNG signature, so it passes as a picture by its first bytes
  // and fails only in decoding.
  WriteFile(dir / "cut.png", png.substr(0, png.size() / 2));
  // One short side is enough for a refusal: 8 is under 16, though 40 is not.
  WriteFile(dir / "tiny.png", platform::EncodePng(testing_authoring::SolidImage(8, 40)));
  WriteFile(dir / "wide.png", platform::EncodePng(testing_authoring::SolidImage(3000, 16)));
  // Both sides are below 2048 and the file is below 10 MB, but 1100 × 1100 × 4 = 4,840,000 bytes
  // is more than 4096 KB, which is 4,194,304. So it is the limit on the encoded picture that
  // refuses this one.
  WriteFile(dir / "noisy.png", platform::EncodePng(Noise(1100, 1100)));
  // A whole, valid PNG with the full limit in zero bytes behind it: the file is over the limit by
  // the length of the PNG, so its size alone has to refuse it.
  WriteFile(dir / "huge.png", png + std::string(PictavoNewMode::kMaxPictureFileBytes, '\0'));
  std::filesystem::create_directories(dir / "folder.png");

  struct Case {
    const char* file;
    const char* message;
    int width;
  };
  const Case cases[] = {
      {"card.png", "Картинка «card.png» (64 × 40)", 64},
      {"photo.jpg", "Картинка «photo.jpg» (100 × 80)", 100},
      {"missing.png", "Файл «missing.png» не найден", 0},
      {"folder.png", "«folder.png» — не файл", 0},
      {"notes.png", "«notes.png» — не картинка PNG или JPEG", 0},
      {"cut.png", "Картинку «cut.png» не прочитать: повреждена или больше 2048 × 2048 точек", 0},
      {"wide.png", "Картинку «wide.png» не прочитать: повреждена или больше 2048 × 2048 точек", 0},
      {"tiny.png", "Картинка «tiny.png» меньше 16 × 16 точек", 0},
      {"huge.png", "Файл «huge.png» больше 10 МБ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PictavoNewMode::PictureFile file = LoadPictureFile((dir / c.file).string());
    EXPECT_EQ(file.message, c.message);
    // A width of 0 in the table stands for no picture, so a refusal must come with an empty
    // picture and not just with a message.
    EXPECT_EQ(file.picture ? file.picture->width() : 0, c.width);
  }
  // Kept out of the table because its message also names the size reached, which depends on the
  // encoder; only the fixed ending is compared.
  PictavoNewMode::PictureFile noisy = LoadPictureFile((dir / "noisy.png").string());
  EXPECT_FALSE(noisy.picture);
  EXPECT_TRUE(noisy.message.ends_with("а можно не больше 4096 КБ: уменьшите её")) << noisy.message;

  PictavoNewMode::PictureFile card = LoadPictureFile((dir / "card.png").string());
  EXPECT_EQ(card.picture->ToImage().pixels, testing_authoring::SolidImage(64, 40).pixels);
}

TEST_F(PictureFileTest, APictureFolderListsItsPicturesByName) {
  // All four files get the same PNG bytes, so the listing can only go by the name's ending.
  // "b.PNG" shows that upper case counts too, and "more.png" is a folder, which must be left out.
  const auto png = platform::EncodePng(testing_authoring::SolidImage(16, 16));
  std::filesystem::create_directories(dir / "pictures" / "more.png");
  for (const char* name : {"b.PNG", "a.jpg", "c.jpeg", "notes.txt"}) WriteFile(dir / "pictures" / name, png);
  PictavoNewMode::PictureFolder folder = PictavoNewMode::ListPictureFiles((dir / "pictures").string());
  std::vector<std::string> names;
  for (const auto& file : folder.files) names.push_back(std::filesystem::path(file).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.PNG", "c.jpeg"}));
  EXPECT_EQ(folder.message, "");

  EXPECT_EQ(PictavoNewMode::ListPictureFiles((dir / "none").string()).message,
            "Папки с картинками «" + (dir / "none").string() + "» нет");
  std::filesystem::create_directories(dir / "empty");
  EXPECT_TRUE(PictavoNewMode::ListPictureFiles((dir / "empty").string()).message.starts_with("В папке"));
}

TEST_F(PictureFileTest, ADroppedPictureBecomesTheNewCardsOrTheDailyRebussPicture) {
  WriteFile(dir / "card.png", platform::EncodePng(testing_authoring::SolidImage(32, 32)));
  WriteFile(dir / "bad.png", "nope");
  const std::string card = (dir / "card.png").string();
  // No scene has been built yet, so there is no chooser to take the picture and even a good file
  // is refused.
  EXPECT_EQ(PictavoNewMode::DropPictureFile(card).message,
            "Картинки принимает только инструмент администратора");

  scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"box-tok"})");
  scripted.Reply("GET", "/admin-panel/multi-card-rebuses", 200, R"({"boxes":[]})");
  testing_authoring::AuthoringScene scene;
  scene.Build(scripted.Url(), "box-id-9");
  // New boxes can be added only after the list has arrived, even when it is empty as here.
  ASSERT_TRUE(StepUntil([&] { return scene.container->boxListReceived; }));
  auto* chooser = scene.prepare->gameObject().AddComponent<PictavoNewMode::PictureChooser>();
  chooser->prepare = scene.prepare;
  chooser->status = scene.status;
  auto* admin = scene.prepare->gameObject().AddComponent<PictavoNewMode::AdminScript>();
  chooser->adminScript = admin;

  PictavoNewMode::PictureChoice choice = PictavoNewMode::DropPictureFile(card);
  EXPECT_FALSE(choice.accepted);
  EXPECT_EQ(choice.message, "Сначала добавьте новую карточку в открытый ребус");

  // Each step needs the one before: the empty list makes the new box number 1, its first rebus has
  // index 0, and a card can be added only to an open rebus.
  scene.prepare->AddNewBox();
  scene.OpenBox(1);
  scene.prepare->AddNewRebus();
  scene.OpenLevel(0);
  scene.prepare->AddNewCard();
  choice = PictavoNewMode::DropPictureFile((dir / "bad.png").string());
  EXPECT_FALSE(choice.accepted);
  EXPECT_EQ(scene.status->text, "«bad.png» — не картинка PNG или JPEG");
  EXPECT_FALSE(scene.prepare->additionalCards[0]->cardSprite);

  choice = PictavoNewMode::DropPictureFile(card);
  EXPECT_TRUE(choice.accepted);
  EXPECT_EQ(choice.message, "Картинка «card.png» (32 × 32) — картинка новой карточки");
  ASSERT_TRUE(scene.prepare->additionalCards[0]->cardSprite);
  EXPECT_EQ(scene.prepare->additionalCards[0]->cardSprite->width(), 32);

  // The target is looked at on each choice, so the same chooser now passes the picture to the
  // admin script instead of the card.
  chooser->target = PictavoNewMode::PictureTarget::DailyRebus;
  choice = chooser->ChoosePicture(card);
  EXPECT_TRUE(choice.accepted);
  ASSERT_TRUE(admin->rebusSprite);
  EXPECT_EQ(admin->rebusSprite->height(), 32);
}

}  // namespace
