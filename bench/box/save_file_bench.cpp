// One box's save file, 9 rebuses of 4 cards from the game's own 512 x 512 box pictures: writing it (JPEG
// encodes, the MS-NRBF stream, the file) against the JPEG encodes it needs alone (goal: at most 1.2 ×);
// writing it after a download, whose workers made the JPEGs already; reading it back (file, stream, JPEG
// decodes on workers) against its JPEG decodes on one thread. After the benchmarks a ratio of interleaved
// medians is printed, which holds up on a noisy machine better than two separate figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "box_mode/box_sprite.h"
#include "box_mode/save_to_disk.h"
#include "box_mode/saved_box.h"
#include "core/box_assets.h"
#include "platform/device.h"
#include "platform/image.h"

namespace {

using namespace PictavoNewModeUserPlaymode;

constexpr int kRebuses = 9;
constexpr int kCards = 4;
constexpr double kGoal = 1.2;

std::vector<platform::Image> Pictures() {
  std::vector<platform::Image> pictures;
  const std::filesystem::path dir =
      std::filesystem::path(REBUS_SOURCE_DIR) / "content" / "boxes" / "pictures";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (pictures.size() == static_cast<size_t>(kRebuses * (kCards + 1))) break;
    platform::Image image = platform::LoadImageFile(file.string());
    if (!image.Empty()) pictures.push_back(std::move(image));
  }
  return pictures;
}

const BoxSO& Box() {
  static const BoxSO box = [] {
    std::vector<platform::Image> pictures = Pictures();
    BoxSO b{"Box_1_SO", 1, {}};
    size_t next = 0;
    auto picture = [&] { return MakeBoxSprite(pictures[next++ % pictures.size()]); };
    for (int k = 1; k <= kRebuses; ++k) {
      LevelSO level;
      level.inBoxOrder = k;
      level.rightAnswers = {"главное", "другое"};
      level.levelPreviewImage = picture();
      level.cardsReceived = true;
      for (int c = 1; c <= kCards; ++c)
        level.cards.push_back(CardSO{"Card_" + std::to_string(c), c, false, picture()});
      b.levelsInBox.push_back(std::move(level));
    }
    return b;
  }();
  return box;
}

// The same box as a download leaves it: every picture carries the JPEG its worker made.
const BoxSO& DownloadedBox() {
  static const BoxSO box = [] {
    BoxSO b = Box();
    auto keep = [](BoxSprite& picture) {
      picture.jpeg = std::make_shared<const std::string>(platform::EncodeJpeg(*picture.texture, 75));
    };
    for (LevelSO& level : b.levelsInBox) {
      keep(level.levelPreviewImage);
      for (CardSO& card : level.cards) keep(card.cardSprite);
    }
    return b;
  }();
  return box;
}

void EncodeAll() {
  for (const LevelSO& level : Box().levelsInBox) {
    benchmark::DoNotOptimize(platform::EncodeJpeg(*level.levelPreviewImage.texture, 75));
    for (const CardSO& card : level.cards)
      benchmark::DoNotOptimize(platform::EncodeJpeg(*card.cardSprite.texture, 75));
  }
}

void WriteFile() {
  SaveToDisk disk;
  if (!disk.SaveSO(Box(), 0)) std::abort();
}

void BM_JpegEncodesAlone(benchmark::State& state) {
  for (auto _ : state) EncodeAll();
}
BENCHMARK(BM_JpegEncodesAlone)->Unit(benchmark::kMillisecond);

void BM_WriteSaveFile(benchmark::State& state) {
  for (auto _ : state) WriteFile();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(SaveToDisk::FilePath(0)));
}
BENCHMARK(BM_WriteSaveFile)->Unit(benchmark::kMillisecond);

// Writing after a download: the JPEGs exist already, so only the stream and the file are left.
void BM_WriteSaveFileAfterDownload(benchmark::State& state) {
  SaveToDisk disk;
  for (auto _ : state)
    if (!disk.SaveSO(DownloadedBox(), 0)) std::abort();
}
BENCHMARK(BM_WriteSaveFileAfterDownload)->Unit(benchmark::kMillisecond);

// The JPEG decodes a read needs, one after another on one thread (the floor of a read without workers).
void BM_JpegDecodesAlone(benchmark::State& state) {
  std::vector<std::string> jpegs;
  for (const LevelSO& level : DownloadedBox().levelsInBox) {
    jpegs.push_back(*level.levelPreviewImage.jpeg);
    for (const CardSO& card : level.cards) jpegs.push_back(*card.cardSprite.jpeg);
  }
  for (auto _ : state)
    for (const std::string& jpeg : jpegs) benchmark::DoNotOptimize(platform::DecodeImage(jpeg));
}
BENCHMARK(BM_JpegDecodesAlone)->Unit(benchmark::kMillisecond);

void BM_ReadSaveFile(benchmark::State& state) {
  WriteFile();
  SaveToDisk disk;
  for (auto _ : state) {
    BoxSO box{"Box_1_SO", 1, {}};
    disk.FillBoxSO(0, box);
    if (box.levelsInBox.size() != kRebuses) std::abort();
  }
}
BENCHMARK(BM_ReadSaveFile)->Unit(benchmark::kMillisecond);

void BM_DecodeSavedBoxStream(benchmark::State& state) {
  WriteFile();
  std::string bytes;
  platform::ReadWholeFile(SaveToDisk::FilePath(0), bytes);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeSavedBox(bytes));
}
BENCHMARK(BM_DecodeSavedBoxStream)->Unit(benchmark::kMicrosecond);

template <class F>
double Seconds(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median ratio of write time to encode time over interleaved rounds.
void PrintRatio() {
  std::vector<double> ratios;
  for (int round = 0; round < 15; ++round) ratios.push_back(Seconds(WriteFile) / Seconds(EncodeAll));
  std::sort(ratios.begin(), ratios.end());
  const double median = ratios[ratios.size() / 2];
  std::printf("save file write / JPEG encodes alone: %.3f (goal <= %.1f) %s\n", median, kGoal,
              median <= kGoal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetDataDir((std::filesystem::temp_directory_path() / "rebus_box_bench").string());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio();
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "rebus_box_bench");
  return 0;
}
