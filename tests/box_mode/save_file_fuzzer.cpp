// libFuzzer target of the box save files: the MS-NRBF reader and the record check behind DecodeSavedBox
// (built with clang and -DREBUS_FUZZ=ON, never by the tests):
//   mkdir corpus && save_file_fuzzer corpus -max_total_time=60
// An empty corpus folder given first is filled with a few seed files. Whatever is accepted must write back
// and read again as the same box.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "box_mode/saved_box.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

using namespace PictavoNewModeUserPlaymode;

void WriteSeeds(const std::filesystem::path& dir) {
  SavedBox box{2, {}};
  for (int l = 1; l <= 3; ++l) {
    SavedLevel level{l, {"ёж" + std::to_string(l), "еж"}, std::string(12, static_cast<char>(0xD0 + l)), {}};
    for (int c = 1; c <= l; ++c) level.cards.push_back({c, std::string(c * 5, static_cast<char>(c))});
    box.levels.push_back(level);
  }
  if (auto bytes = EncodeSavedBox(box)) platform::WriteWholeFile((dir / "three_rebuses").string(), *bytes);
  if (auto bytes = EncodeSavedBox(SavedBox{1, {}}))
    platform::WriteWholeFile((dir / "empty").string(), *bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  platform::SetLogFile("/dev/null", false);
  for (int i = 1; i < *argc; ++i) {
    std::error_code ec;
    const std::filesystem::path dir = (*argv)[i];
    if ((*argv)[i][0] == '-' || !std::filesystem::is_directory(dir, ec)) continue;
    if (std::filesystem::is_empty(dir, ec)) WriteSeeds(dir);
    break;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SavedBoxRead read = DecodeSavedBox(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.box) {
    const auto again = EncodeSavedBox(*read.box);
    if (!again) __builtin_trap();
    const SavedBoxRead back = DecodeSavedBox(*again);
    if (!back.box || !(*back.box == *read.box)) __builtin_trap();
  }
  platform::TakeCapturedLog();
  return 0;
}
