// libFuzzer target of content packages (built with clang and -DREBUS_FUZZ=ON, never by the tests):
//   mkdir corpus && package_fuzzer corpus -max_total_time=60
// An empty corpus folder given first is filled with a few seed packages.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/package.h"

namespace {

// Three different archive shapes give the mutator valid structure to start from: a JPEG beside an
// XML text, a folder entry with a PNG inside it, and 5000 equal bytes that compress well.
void WriteSeeds(const std::filesystem::path& dir) {
  platform::Image picture{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 90)};
  const std::string xml = R"(<levels><level body="КОТ"/></levels>)";
  platform::WriteWholeFile(
      (dir / "weekly").string(),
      platform::BuildPackage({{"1_85.jpg", platform::EncodeJpeg(picture)}, {"W_85.xml", xml}}));
  platform::WriteWholeFile((dir / "folders").string(),
                           platform::BuildPackage({{"a/", ""}, {"a/b.png", platform::EncodePng(picture)}}));
  platform::WriteWholeFile((dir / "repeated").string(),
                           platform::BuildPackage({{"z", std::string(5000, 'z')}}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  platform::SetLogFile("/dev/null", false);
  for (int i = 1; i < *argc; ++i) {
    std::error_code ec;
    const std::filesystem::path dir = (*argv)[i];
    // Arguments that begin with '-' are libFuzzer flags. The first real folder ends the search
    // whether or not it was filled, so later corpus folders stay as they are.
    if ((*argv)[i][0] == '-' || !std::filesystem::is_directory(dir, ec)) continue;
    if (std::filesystem::is_empty(dir, ec)) WriteSeeds(dir);
    break;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::PackageLimits limits;
  // 1 MiB an entry and 4 MiB in all keep the memory and time of a single input small.
  limits.maxEntryBytes = 1u << 20;
  limits.maxTotalBytes = 4u << 20;
  auto package = platform::Package::OpenBytes(std::string(reinterpret_cast<const char*>(data), size), limits);
  if (package) {
    for (const std::string& name : package->Entries()) {
      // libFuzzer records a trap as a crash, so a broken promise of the reader is kept as a
      // finding.
      if (!platform::IsSafePackageName(name)) __builtin_trap();
      auto bytes = package->Read(name);
      // A read may fail on damaged data; only success with too many bytes breaks the rule.
      if (bytes && bytes->size() > limits.maxEntryBytes) __builtin_trap();
      package->ReadText(name);
      package->ReadImage(name, 1u << 20, 512);
    }
  }
  // Drained after each input, so that log lines do not pile up over a long run.
  platform::TakeCapturedLog();
  return 0;
}
