// Writes the fuzzer's starting corpus: a save file of a small box and the codec tests' sample stream.

#include <cstdio>
#include <fstream>
#include <string>

#include "box_mode/saved_box.h"
#include "tests/platform/nrbf_bytes.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string dir = argv[1];
  PictavoNewModeUserPlaymode::SavedBox box{3, {}};
  for (int l = 1; l <= 3; ++l) {
    PictavoNewModeUserPlaymode::SavedLevel level{
        l, {"кот", "кошка"}, std::string(8, static_cast<char>(l)), {}};
    for (int c = 1; c <= 2; ++c) level.cards.push_back({c, std::string(5, static_cast<char>(c))});
    box.levels.push_back(level);
  }
  std::ofstream(dir + "/box.bin", std::ios::binary) << *PictavoNewModeUserPlaymode::EncodeSavedBox(box);
  std::ofstream(dir + "/sample.bin", std::ios::binary) << nrbf_test::SampleBytes();
  return 0;
}
