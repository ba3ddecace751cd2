#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PictavoNewModeUserPlaymode {

// One card of a saved rebus.
struct SavedCard {
  std::int32_t cardOrder = 0;
  std::string cardImage;  // JPEG bytes
  bool operator==(const SavedCard&) const = default;
};

// One rebus of a saved box.
struct SavedLevel {
  std::int32_t inBoxOrder = 0;
  std::vector<std::string> answers;
  std::string previewImage;  // JPEG bytes
  std::vector<SavedCard> cards;
  bool operator==(const SavedLevel&) const = default;
};

// The content of one box's save file.
struct SavedBox {
  std::int32_t boxOrder = 0;
  std::vector<SavedLevel> levels;
  bool operator==(const SavedBox&) const = default;
};

// The library record written in every save file: the game's code library.
inline constexpr char kSaveLibraryName[] = "RebusGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The class names of the three records.
inline constexpr char kSavedBoxClass[] = "PictavoNewModeUserPlaymode.SavedBox";
inline constexpr char kSavedLevelClass[] = "PictavoNewModeUserPlaymode.SavedLevel";
inline constexpr char kSavedCardClass[] = "PictavoNewModeUserPlaymode.SavedCard";

// The box as an MS-NRBF stream whose root is a SavedBox; nullopt (logged) when it cannot be written.
std::optional<std::string> EncodeSavedBox(const SavedBox& box);

// The outcome of decoding a save file.
struct SavedBoxRead {
  std::optional<SavedBox> box;
  std::string error;  // why the bytes are not a save file, when `box` is empty
};

// Reads a save file strictly: an MS-NRBF stream whose root is a SavedBox with exactly the members, member
// types and classes the writer gives them (any member order, any library name), no null arrays or items,
// and no array or object used twice.
SavedBoxRead DecodeSavedBox(std::string_view bytes);

}  // namespace PictavoNewModeUserPlaymode
