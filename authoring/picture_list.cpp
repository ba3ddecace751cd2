/*
 * Shows the files of the pictures folder in pages of small previews and sends the chosen one to
 * the PictureChooser. Open fixes the target and takes one snapshot of the file list, which paging
 * and choosing then index by page and slot. ShowPage reloads the previews of its page and keeps
 * them in thumbnails_, since a sprite key works only while its picture is held. A refused choice
 * leaves the window open with the reason in it.
 */
#include "authoring/picture_list.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "authoring/authoring_texts.h"
#include "authoring/picture_file.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/image.h"
#include "shell/ui/dialog.h"

namespace PictavoNewMode {
namespace {

// The pixels of a small copy, each the average of the pixels it covers.
platform::Image Shrink(const platform::Image& image, int side) {
  // The cap at 1 keeps small images from being enlarged. With side 96, a 384 x 192 image gets
  // scale 0.25 and becomes 96 x 48; a 2048 x 16 one would get height 0.75, cut to 0, so it is
  // raised to 1.
  const float scale =
      std::min(1.f, static_cast<float>(side) / static_cast<float>(std::max(image.width, image.height)));
  const int width = std::max(1, static_cast<int>(static_cast<float>(image.width) * scale));
  const int height = std::max(1, static_cast<int>(static_cast<float>(image.height) * scale));
  platform::Image out{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    // Source rows covered by this output row. Shrinking 5 rows to 2 gives 0-1 and 2-4, with no gap
    // or overlap. The maximum guarantees at least one row, so the count divided by below is never
    // zero.
    const int y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c)
            sum[c] += image.pixels[(static_cast<size_t>(sy) * image.width + sx) * 4 + c];
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        out.pixels[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return out;
}

}  // namespace

// Applies the size and decoding limits of LoadPictureFile, but not its minimum side or PNG upload
// limit, so a file with a preview can still be refused when chosen.
Picture Thumbnail(const std::string& path, int side) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPictureFileBytes) return nullptr;
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return nullptr;
  platform::ImageLimits limits;
  limits.maxSide = kMaxPictureSide;
  limits.maxPixels = static_cast<long long>(kMaxPictureSide) * kMaxPictureSide;
  platform::Image image = platform::DecodeImage(bytes, limits);
  if (image.Empty()) return nullptr;
  return MakePicture(Shrink(image, side));
}

void PictureList::Open(PictureTarget target) {
  PictureChooser* taker = chooser.Get();
  if (!taker) return;
  // Set on the shared chooser, so the target also holds for files that reach it by other ways than
  // this list.
  taker->target = target;
  files_ = taker->PictureFiles();
  if (engine::TextMesh* text = subtitle.Get())
    text->text = target == PictureTarget::DailyRebus ? texts::kPicturesForDaily : texts::kPicturesForCard;
  if (engine::TextMesh* text = message.Get()) {
    // Three cases: no folder configured, a folder that gave no files (listed again to get the
    // reason), or the folder with its file count.
    const std::string folder = taker->picturesFolder;
    text->text = folder.empty()   ? std::string(texts::kNoPicturesFolder)
                 : files_.empty() ? ListPictureFiles(folder).message
                                  : fmt::format("{} · файлов: {}", folder, files_.size());
  }
  ShowPage(0);
  if (auto* dialog = GetComponent<rebus::ui::Dialog>()) dialog->Open();
}

void PictureList::Close() {
  // The list is the holder of these pictures, so clearing it also removes their sprites from the
  // engine.
  thumbnails_.clear();
  if (auto* dialog = GetComponent<rebus::ui::Dialog>()) dialog->Close();
}

int PictureList::PageCount() const {
  // Rounds up: 13 files give (13 + 5) / 6 = 3 pages. No files still count as one page, which keeps
  // the clamp in ShowPage valid.
  return std::max<int>(1, (static_cast<int>(files_.size()) + kSlots - 1) / kSlots);
}

void PictureList::ShowPage(int page) {
  page_ = std::clamp(page, 0, PageCount() - 1);
  thumbnails_.clear();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    // On page 2 slot 0 is file 12 and slot 1 is file 13; with 13 files only the first exists and
    // the other button is hidden.
    const size_t index = static_cast<size_t>(page_ * kSlots + i);
    const bool used = index < files_.size();
    const Slot& slot = slots[static_cast<size_t>(i)];
    if (engine::GameObject* button = slot.button.Get()) button->SetActive(used);
    if (!used) continue;
    if (engine::TextMesh* name = slot.name.Get())
      name->text = std::filesystem::path(files_[index]).filename().string();
    Picture small = Thumbnail(files_[index], 96);
    if (engine::SpriteRenderer* sprite = slot.thumbnail.Get()) sprite->sprite = small ? small->sprite() : "";
    // The renderer got only the key, so the picture must be kept here or its sprite would be
    // removed at once. An unreadable file adds an empty entry.
    thumbnails_.push_back(std::move(small));
  }
  if (engine::TextMesh* label = pageLabel.Get())
    label->text = fmt::format(texts::kPage, page_ + 1, PageCount());
  if (engine::GameObject* button = previous.Get()) button->SetActive(PageCount() > 1);
  if (engine::GameObject* button = next.Get()) button->SetActive(PageCount() > 1);
  if (engine::TextMesh* label = pageLabel.Get()) label->gameObject().SetActive(PageCount() > 1);
}

void PictureList::Choose(int slot) {
  const size_t index = static_cast<size_t>(page_ * kSlots + slot);
  PictureChooser* taker = chooser.Get();
  // A negative slot wraps to a huge or wrong index above, so the slot range is tested before the
  // index is used.
  if (!taker || slot < 0 || slot >= kSlots || index >= files_.size()) return;
  const PictureChoice choice = taker->ChoosePicture(files_[index]);
  if (engine::TextMesh* text = message.Get()) text->text = choice.message;
  if (choice.accepted) Close();
}

void PictureList::NextPage() {
  // Wraps from the last page to the first; PreviousPage wraps the other way.
  ShowPage(page_ + 1 >= PageCount() ? 0 : page_ + 1);
}

void PictureList::PreviousPage() {
  ShowPage(page_ - 1 < 0 ? PageCount() - 1 : page_ - 1);
}

}  // namespace PictavoNewMode
