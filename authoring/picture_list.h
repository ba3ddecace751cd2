#pragma once

#include <string>
#include <vector>

#include "authoring/picture.h"
#include "authoring/picture_chooser.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace PictavoNewMode {

// The window that lists the picture files of the pictures folder a page at a time, each with a small
// picture of it; choosing one hands it to the PictureChooser, and the window closes once it is taken.
class PictureList : public engine::Component {
 public:
  // The files shown at once.
  static constexpr int kSlots = 6;

  // One file's button: its name and its small picture.
  struct Slot {
    engine::Weak<engine::GameObject> button;
    engine::Weak<engine::TextMesh> name;
    engine::Weak<engine::SpriteRenderer> thumbnail;
  };

  engine::Weak<PictureChooser> chooser;
  std::vector<Slot> slots;
  engine::Weak<engine::TextMesh> subtitle;
  engine::Weak<engine::TextMesh> pageLabel;
  engine::Weak<engine::GameObject> previous;
  engine::Weak<engine::GameObject> next;
  // What the window says about the folder and the last choice.
  engine::Weak<engine::TextMesh> message;

  // Lists the folder for a new card or the daily rebus and opens the window on its first page.
  void Open(PictureTarget target);
  // Hides the window.
  void Close();
  // Chooses the file of a slot of the page shown.
  void Choose(int slot);
  void NextPage();
  void PreviousPage();
  // The files listed, full paths in the order shown.
  const std::vector<std::string>& files() const { return files_; }
  int page() const { return page_; }

 private:
  void ShowPage(int page);
  int PageCount() const;
  std::vector<std::string> files_;
  std::vector<Picture> thumbnails_;
  int page_ = 0;
};

// A picture file made small (its longer side at most `side` pixels) for a list; empty when it is not a
// picture the tool can read.
Picture Thumbnail(const std::string& path, int side);

}  // namespace PictavoNewMode
