/*
 * Encodes a painted surface as a palette PNG or a JPEG and puts it in place by renaming a finished
 * temporary file. For a PNG the pixels are counted by colour, the invisible colour and the
 * commonest ones get entries of their own, and a median cut averages the rest into what is left of
 * 256; each pixel is then mapped to its nearest entry. These steps depend on colour values and
 * counts alone, with ties broken in a fixed way, which keeps the output repeatable. A JPEG has no
 * alpha, so the picture is first laid over white.
 */
#include "tools/rebus_art/picture_files.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>
#include <vector>

#include "tools/rebus_art/surface_ops.h"

namespace rebus::art {

namespace {

using Colour = std::uint32_t;  // 0xAARRGGBB

// For 0x80FF0010, channel 1 shifts by 16 and gives 255.
int Channel(Colour c, int channel) {  // 0 alpha, 1 red, 2 green, 3 blue
  return static_cast<int>((c >> (24 - 8 * channel)) & 0xFF);
}

struct ColourCount {
  Colour colour;
  std::uint64_t count;
};

// A box of the median cut: a range of the colour list.
struct CutBox {
  size_t begin;
  size_t end;
};

// width starts at -1 so that the first channel is taken even when the box is flat; a tie keeps the
// lower channel.
int WidestChannel(const std::vector<ColourCount>& colours, CutBox box, int& width) {
  int best = 0;
  width = -1;
  for (int ch = 0; ch < 4; ++ch) {
    int lo = 255, hi = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      lo = std::min(lo, Channel(colours[i].colour, ch));
      hi = std::max(hi, Channel(colours[i].colour, ch));
    }
    if (hi - lo > width) {
      width = hi - lo;
      best = ch;
    }
  }
  return best;
}

// Up to `limit` palette colours for the histogram: the colours themselves when few, else a median cut.
std::vector<Colour> MakePalette(std::vector<ColourCount> colours, size_t limit) {
  std::vector<Colour> palette;
  if (colours.size() <= limit) {
    for (const auto& c : colours) palette.push_back(c.colour);
    return palette;
  }
  std::vector<CutBox> boxes{{0, colours.size()}};
  while (boxes.size() < limit) {
    // Split the box with the most pixels times its widest range.
    size_t pick = boxes.size();
    double pickScore = 0;
    int pickChannel = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int width = 0;
      int channel = WidestChannel(colours, boxes[b], width);
      std::uint64_t pixels = 0;
      for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) pixels += colours[i].count;
      double score = static_cast<double>(width) * static_cast<double>(pixels);
      // The strict comparison keeps the earliest box on a tie. pick stays at boxes.size() when
      // nothing qualifies, which ends the loop below.
      if (width > 0 && score > pickScore) {
        pickScore = score;
        pick = b;
        pickChannel = channel;
      }
    }
    if (pick == boxes.size()) break;
    CutBox box = boxes[pick];
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
              colours.begin() + static_cast<std::ptrdiff_t>(box.end),
              [&](const ColourCount& a, const ColourCount& b) {
                // Equal channel values fall back to the whole colour. The histogram's colours are
                // distinct, so the order is total and std::sort has only one possible result.
                int ca = Channel(a.colour, pickChannel), cb = Channel(b.colour, pickChannel);
                return ca != cb ? ca < cb : a.colour < b.colour;
              });
    std::uint64_t total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    std::uint64_t running = 0;
    size_t cut = box.begin + 1;
    // Cuts after the colour at which half the pixels are reached: counts 2, 5, 1, 4 make 12, the
    // running sum 7 passes half at the second, so the left box takes two colours. Stopping at end
    // - 1 leaves the right box at least one.
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      running += colours[i].count;
      cut = i + 1;
      if (running * 2 >= total) break;
    }
    // The two halves cover the old box exactly, so the boxes still split up the whole list without
    // overlap.
    boxes[pick] = {box.begin, cut};
    boxes.push_back({cut, box.end});
  }
  for (const auto& box : boxes) {
    std::array<double, 4> sum{};
    double weight = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      double w = static_cast<double>(colours[i].count);
      for (int ch = 0; ch < 4; ++ch) sum[static_cast<size_t>(ch)] += w * Channel(colours[i].colour, ch);
      weight += w;
    }
    Colour c = 0;
    for (int ch = 0; ch < 4; ++ch) {
      // The mean is weighted by pixel count and rounded: 10 in three pixels and 20 in one average
      // 12.5 and become 13.
      auto v = static_cast<Colour>(
          std::clamp(static_cast<int>(sum[static_cast<size_t>(ch)] / weight + 0.5), 0, 255));
      c |= v << (24 - 8 * ch);
    }
    palette.push_back(c);
  }
  // Two boxes can average to the same colour; sorting brings such twins together for unique to
  // drop.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

// Compares squared distances with alpha counted double; a tie keeps the lower index. An empty
// palette would give 0.
size_t Nearest(const std::vector<Colour>& palette, Colour c) {
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long d = 0;
    for (int ch = 0; ch < 4; ++ch) {
      long diff = Channel(palette[i], ch) - Channel(c, ch);
      d += (ch == 0 ? 2 : 1) * diff * diff;
    }
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool Rename(const std::string& temp, const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) error = "cannot write " + path + ": " + ec.message();
  return !ec;
}

}  // namespace

bool WritePalettePng(SDL_Surface* picture, const std::string& path, std::string& error) {
  SurfacePtr argb = ToCanvasFormat(picture);
  if (!argb) {
    error = SDL_GetError();
    return false;
  }
  const int w = argb->w, h = argb->h;
  auto pixel = [&](int x, int y) {
    // pitch counts bytes and may exceed the visible row, so the step down is made on a byte
    // pointer before the cast to pixels.
    Colour c = reinterpret_cast<const Colour*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
    return (c >> 24) == 0 ? Colour{0} : c;  // every invisible pixel is one colour
  };
  std::map<Colour, std::uint64_t> histogram;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ++histogram[pixel(x, y)];
  // The invisible colour and the big flat areas (the card, a flat fill) keep exact entries of their own,
  // so no cut shifts them; the rest is cut into the entries left.
  std::vector<Colour> exact;
  if (histogram.erase(0) > 0) exact.push_back(0);
  // One pixel in a hundred: 2621 at 512 by 512. Exact entries stop at 32 with the invisible one
  // included, so the cut has at least 224 entries.
  const std::uint64_t big = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) / 100;
  std::vector<ColourCount> colours;
  for (const auto& [colour, count] : histogram) {
    if (count >= big && exact.size() < 32)
      exact.push_back(colour);
    else
      colours.push_back({colour, count});
  }
  std::vector<Colour> palette = MakePalette(std::move(colours), 256 - exact.size());
  palette.insert(palette.begin(), exact.begin(), exact.end());
  // Translucent entries first, so that the transparency table is short.
  std::stable_sort(palette.begin(), palette.end(), [](Colour a, Colour b) { return (a >> 24) < (b >> 24); });

  // Remembers the entry found for a colour, so the palette is searched once per distinct colour
  // and not once per pixel.
  std::unordered_map<Colour, Uint8> index;
  std::vector<png_byte> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Colour c = pixel(x, y);
      auto it = index.find(c);
      if (it == index.end()) it = index.emplace(c, static_cast<Uint8>(Nearest(palette, c))).first;
      rows[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = it->second;
    }
  }

  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    error = "cannot open " + temp;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temp.c_str());
    error = "cannot encode " + path;
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> entries;
  std::vector<png_byte> alphas;
  for (Colour c : palette) {
    entries.push_back(png_color{static_cast<png_byte>(Channel(c, 1)), static_cast<png_byte>(Channel(c, 2)),
                                static_cast<png_byte>(Channel(c, 3))});
    // The tRNS table covers the first entries, and the ones past its end count as opaque. The sort
    // above put alpha 255 last: alphas 0, 128, 255, 255 need a table of two.
    if (Channel(c, 0) < 255) alphas.push_back(static_cast<png_byte>(Channel(c, 0)));
  }
  png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * static_cast<size_t>(w)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes can still fail to reach the disk at close, so the rename waits for its result.
  if (std::fclose(file) != 0) {
    error = "cannot write " + temp;
    return false;
  }
  return Rename(temp, path, error);
}

bool WriteJpeg(SDL_Surface* picture, const std::string& path, std::string& error) {
  SurfacePtr flat = NewCanvas(picture->w, picture->h);
  if (!flat) {
    error = SDL_GetError();
    return false;
  }
  SDL_FillRect(flat.get(), nullptr, 0xFFFFFFFF);
  DrawOver(picture, flat.get(), 0, 0);
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // With jpeg null, TurboJPEG allocates the buffer itself, so tjFree must release it. TJPF_BGRA is
  // the byte order of 0xAARRGGBB on a little-endian machine.
  bool ok =
      handle && tjCompress2(handle, static_cast<const unsigned char*>(flat->pixels), flat->w, flat->pitch,
                            flat->h, TJPF_BGRA, &jpeg, &size, TJSAMP_444, 88, TJFLAG_ACCURATEDCT) == 0;
  if (!ok)
    error = std::string("cannot encode ") + path + ": " + (handle ? tjGetErrorStr2(handle) : "no encoder");
  const std::string temp = path + ".tmp";
  if (ok) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok =
        static_cast<bool>(out.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size)));
    if (!ok) error = "cannot write " + temp;
  }
  if (jpeg) tjFree(jpeg);
  if (handle) tjDestroy(handle);
  return ok && Rename(temp, path, error);
}

}  // namespace rebus::art
