/*
 * Writes a box's assets to a file and fills them again from it. Saving goes from the assets
 * through a SavedBox record to encoded bytes. While enabled, the component answers the box
 * selection's OnReadFile with FillBoxSO, which reads, checks and decodes the file and reports
 * through OnDiskRead. The file name carries the box index, while the number stored inside is one
 * higher: "SavedBoxN0.asset" holds box 1.
 */
#include "box_mode/save_to_disk.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "box_mode/box_sprite.h"
#include "box_mode/box_to_load.h"
#include "box_mode/picture_worker.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/log.h"

namespace PictavoNewModeUserPlaymode {
namespace {

// Larger files are not save files of one box (nine rebuses of a few pictures each).
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

// The picture's JPEG: made while it downloaded (or read from a file), or encoded now.
std::string Jpeg(const BoxSprite& picture) {
  // A missing picture is written as an empty string, which makes CheckIfSaveWasModified reject the
  // file when it is loaded.
  if (!picture) return {};
  if (picture.jpeg && !picture.jpeg->empty()) return *picture.jpeg;
  return platform::EncodeJpeg(*picture.texture, 75);
}

}  // namespace

void SaveToDisk::OnEnable() {
  if (boxToLoad)
    readFileSubscription_ =
        boxToLoad->OnReadFile.Subscribe([this](int index, BoxSO& box) { FillBoxSO(index, box); });
}

void SaveToDisk::OnDisable() {
  // The handle belongs to this boxToLoad's event, so the pointer must not change between OnEnable
  // and OnDisable.
  if (boxToLoad) boxToLoad->OnReadFile.Unsubscribe(readFileSubscription_);
  readFileSubscription_ = 0;
}

std::string SaveToDisk::FilePath(int number) {
  return fmt::format("{0}{1}{2}{3}", platform::DataDir(), "SavedBoxN", number, ".asset");
}

// boxSO.boxNumber has to be number + 1, because FillBoxSO rejects a file whose stored number
// differs from that.
bool SaveToDisk::SaveSO(const BoxSO& boxSO, int number) {
  SavedBox saved;
  saved.boxOrder = boxSO.boxNumber;
  for (const LevelSO& level : boxSO.levelsInBox) {
    SavedLevel savedLevel{level.inBoxOrder, level.rightAnswers, Jpeg(level.levelPreviewImage), {}};
    for (const CardSO& card : level.cards)
      savedLevel.cards.push_back({card.cardOrder, Jpeg(card.cardSprite)});
    saved.levels.push_back(std::move(savedLevel));
  }
  auto bytes = EncodeSavedBox(saved);
  // Writing starts only once encoding has succeeded, so a failed encode leaves an earlier file of
  // this index as it was.
  if (!bytes || !platform::WriteWholeFile(FilePath(number), *bytes)) {
    platform::Logf("SO not saved: box #{0}", number);
    return false;
  }
  platform::Log("SO saved");
  return true;
}

bool SaveToDisk::CheckIfFileExists(int number) const {
  std::error_code error;
  // The error_code overload makes a failed lookup count as "no file" instead of throwing.
  return std::filesystem::is_regular_file(FilePath(number), error);
}

std::optional<SavedBox> SaveToDisk::ReadSavedFile(int number) const {
  const std::string path = FilePath(number);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::string bytes;
  // The size is tested before the read, so a file above 64 MiB is never loaded into memory.
  // `error` comes first because `size` means nothing when it is set.
  if (error || size > kMaxFileSize || !platform::ReadWholeFile(path, bytes)) {
    platform::Logf("save file of box #{0} cannot be read", number);
    return std::nullopt;
  }
  SavedBoxRead read = DecodeSavedBox(bytes);
  if (!read.box) platform::Logf("save file of box #{0} is not a save file: {1}", number, read.error);
  return std::move(read.box);
}

bool SaveToDisk::CheckIfSaveWasModified(const SavedBox& savedBox) {
  // Tests only that bytes are present; whether they decode shows later, in FillBoxSO.
  for (const SavedLevel& level : savedBox.levels)
    if (level.previewImage.empty()) return true;
  for (const SavedLevel& level : savedBox.levels)
    for (const SavedCard& card : level.cards)
      if (card.cardImage.empty()) return true;
  return false;
}

void SaveToDisk::FillBoxSO(int boxNumber, BoxSO& boxSO) {
  std::optional<SavedBox> saved = ReadSavedFile(boxNumber);
  // A file of another box would put this box's progress under the wrong number: it is no save of this box.
  const bool foreign = saved && saved->boxOrder != boxNumber + 1;
  // `!saved` must come first, since the last test dereferences it. For index 3 the stored boxOrder
  // has to be 4.
  if (!saved || foreign || CheckIfSaveWasModified(*saved)) {
    platform::Log("Save is corrupted");
    DeleteFile(boxNumber);
    OnDiskRead.Invoke(boxNumber, false);
    return;
  }
  // Every picture of the file is decoded side by side, then the assets are filled in file order.
  std::vector<std::string> bytes;
  // Flattens the pictures into one list, each preview followed by its cards. The strings are moved
  // out, but the card vectors keep their sizes, which the loop below still relies on.
  for (SavedLevel& savedLevel : saved->levels) {
    bytes.push_back(std::move(savedLevel.previewImage));
    for (SavedCard& card : savedLevel.cards) bytes.push_back(std::move(card.cardImage));
  }
  // Blocks the caller until the last picture is decoded.
  std::vector<PreparedPicture> pictures = PrepareSavedPictures(std::move(bytes));
  // Walks the flat list in the order it was built. With four cards per level, level 0 takes
  // pictures 0 to 4 and level 1 starts at 5; a picture skipped here would shift all that follow.
  size_t next = 0;
  // The content is built apart and moved into boxSO after the last level has passed, so a rejected
  // file leaves the caller's assets untouched.
  BoxSO filled;
  filled.name = boxSO.name;
  filled.boxNumber = saved->boxOrder;
  for (size_t k = 0; k < saved->levels.size(); ++k) {
    const SavedLevel& savedLevel = saved->levels[k];
    LevelSO level;
    level.name = fmt::format("level {0}", k);
    level.rightAnswers = savedLevel.answers;
    // Orders are numbered anew from the position, k = 0 giving 1; the stored inBoxOrder and
    // cardOrder are not used.
    level.inBoxOrder = static_cast<int>(k) + 1;
    level.levelPreviewImage = MakePreparedSprite(std::move(pictures[next++]));
    level.cardsReceived = true;
    bool decoded = static_cast<bool>(level.levelPreviewImage);
    for (size_t i = 0; i < savedLevel.cards.size(); ++i) {
      CardSO card;
      card.cardOrder = static_cast<int>(i) + 1;
      card.name = fmt::format("Card_{0}", i + 1);
      card.cardSprite = MakePreparedSprite(std::move(pictures[next++]));
      decoded = decoded && static_cast<bool>(card.cardSprite);
      level.cards.push_back(std::move(card));
    }
    if (!decoded) {  // a picture that does not decode is as incomplete as an empty one
      platform::Log("Save is corrupted");
      DeleteFile(boxNumber);
      OnDiskRead.Invoke(boxNumber, false);
      return;
    }
    filled.levelsInBox.push_back(std::move(level));
  }
  // The assets are in place before OnDiskRead is raised, so its handlers find the box filled.
  boxSO = std::move(filled);
  platform::Log("loaded from file");
  OnDiskRead.Invoke(boxNumber, true);
}

void SaveToDisk::DeleteFile(int boxNumber) {
  std::error_code error;
  // remove returns false for a missing file as well as for an error, so both are logged here and
  // neither throws.
  if (!std::filesystem::remove(FilePath(boxNumber), error)) {
    platform::Log("can't find file to delete");
    return;
  }
  platform::Logf("deleted box #{0} file", boxNumber);
}

BoxSprite SaveToDisk::LoadIMGFromByteArray(std::string_view img) {
  BoxSprite picture = MakeBoxSprite(platform::DecodeImage(img));
  // `img` is only a view, so the sprite gets its own copy of the bytes.
  if (picture) picture.jpeg = std::make_shared<const std::string>(img);
  return picture;
}

BoxSprite SaveToDisk::RetractLVLPreviewIMG(const SavedBox& savedBox, int levelNumber) {
  if (levelNumber < 0 || levelNumber >= static_cast<int>(savedBox.levels.size())) return {};
  return LoadIMGFromByteArray(savedBox.levels[static_cast<size_t>(levelNumber)].previewImage);
}

}  // namespace PictavoNewModeUserPlaymode
