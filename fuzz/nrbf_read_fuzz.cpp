// libFuzzer target: the MS-NRBF reader and the save-file decoder on any bytes. Whatever the reader accepts
// and the writer can write must read back and write again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "box_mode/saved_box.h"
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::nrbf::ReadResult read = platform::nrbf::ReadNrbf(bytes);
  if (read.ok()) {
    if (auto again = platform::nrbf::WriteNrbf(*read.graph)) {
      platform::nrbf::ReadResult back = platform::nrbf::ReadNrbf(*again);
      if (!back.ok() || platform::nrbf::WriteNrbf(*back.graph) != again) std::abort();
    }
  } else if (read.error.empty()) {
    std::abort();
  }
  PictavoNewModeUserPlaymode::SavedBoxRead box = PictavoNewModeUserPlaymode::DecodeSavedBox(bytes);
  if (box.box) {
    auto encoded = PictavoNewModeUserPlaymode::EncodeSavedBox(*box.box);
    if (!encoded) std::abort();
    auto decoded = PictavoNewModeUserPlaymode::DecodeSavedBox(*encoded);
    if (!decoded.box || !(*decoded.box == *box.box)) std::abort();
  }
  return 0;
}
