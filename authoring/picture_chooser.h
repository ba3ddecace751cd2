#pragma once

#include <string>
#include <vector>

#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/object.h"

namespace PictavoNewMode {

class AdminScript;
class PrepareLevelToSend;

// What a chosen picture becomes.
enum class PictureTarget {
  Card,        // the picture of a new card of the open rebus
  DailyRebus,  // the picture of the daily rebus
};

// The answer to a chosen picture file.
struct PictureChoice {
  bool accepted = false;
  std::string message;  // what the screen says
};

// Takes picture files for the authoring screens: dropped onto the window, chosen from the pictures folder
// or named by the driver. Every file is read and checked before it becomes a picture.
class PictureChooser : public engine::Component {
 public:
  // Where accepted pictures go; the daily-rebus screen sets DailyRebus while it is open.
  PictureTarget target = PictureTarget::Card;
  // The new card's side and the daily rebus's side.
  engine::Weak<PrepareLevelToSend> prepare;
  engine::Weak<AdminScript> adminScript;
  // The folder given with --admin-pictures (empty: none).
  std::string picturesFolder;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // Reads, checks and hands on a picture file.
  PictureChoice ChoosePicture(const std::string& path);
  // The picture files of the pictures folder, by name (the message on the status line when there are none).
  std::vector<std::string> PictureFiles();
};

// The one entry point for a picture file (the SDL drop event and the driver's "drop"): handed to the
// scene's PictureChooser; refused when the scene has none.
PictureChoice DropPictureFile(const std::string& path);

}  // namespace PictavoNewMode
