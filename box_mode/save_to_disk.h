#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "box_mode/box_assets.h"
#include "box_mode/saved_box.h"
#include "engine/component.h"
#include "engine/event.h"

namespace PictavoNewModeUserPlaymode {

class BoxToLoad;

// The box save files: one MS-NRBF file per box in the persistent data folder, "SavedBoxN" + box index +
// ".asset", holding the box's answers and pictures (never the player's progress). A file that is incomplete
// or cannot be read is deleted and reported, so the box is downloaded again.
class SaveToDisk : public engine::Component {
 public:
  // The box selection whose OnReadFile this component answers while enabled.
  BoxToLoad* boxToLoad = nullptr;

  // A file was read for a box index: true when the box's assets were filled from it, false when it was
  // rejected and deleted.
  engine::Event<int, bool> OnDiskRead;

  // Writes the file of index `number` from the box's assets (pictures re-encoded as JPEG at quality 75),
  // replacing any file of that name; false (logged) when it cannot be written.
  bool SaveSO(const BoxSO& boxSO, int number);
  // A file of that index exists.
  bool CheckIfFileExists(int number) const;
  // Reads and parses the file of that index; nullopt (logged) when it is missing or not a save file.
  std::optional<SavedBox> ReadSavedFile(int number) const;
  // Fills the box's assets from the file of index boxNumber, or rejects and deletes the file; raises
  // OnDiskRead either way.
  void FillBoxSO(int boxNumber, BoxSO& boxSO);
  // True when a preview or a card picture of the file is empty (the content is incomplete).
  static bool CheckIfSaveWasModified(const SavedBox& savedBox);
  // Deletes the file of that index if it exists.
  void DeleteFile(int boxNumber);
  // A picture from PNG or JPEG bytes (empty when they do not decode).
  static BoxSprite LoadIMGFromByteArray(std::string_view img);
  // The preview picture of a saved level (empty for an index out of range).
  static BoxSprite RetractLVLPreviewIMG(const SavedBox& savedBox, int levelNumber);
  // The file's path: the persistent data folder followed by "SavedBoxN", the index and ".asset".
  static std::string FilePath(int number);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t readFileSubscription_ = 0;
};

}  // namespace PictavoNewModeUserPlaymode
