/*
 * Passes a picture file to the target the authoring screen has selected and reports what came of
 * it. A path goes through LoadPictureFile first, and only a loaded picture is offered to the daily
 * rebus or to a pending card. The outcome is both shown on the status line and returned to the
 * caller.
 */
#include "authoring/picture_chooser.h"

#include "authoring/admin_script.h"
#include "authoring/picture_file.h"
#include "authoring/prepare_level_to_send.h"
#include "engine/find.h"
#include "platform/log.h"

namespace PictavoNewMode {

PictureChoice PictureChooser::ChoosePicture(const std::string& path) {
  PictureFile file = LoadPictureFile(path);
  // Starts as a refusal carrying the loader's own message, so a file that failed to load keeps its
  // reason unless a branch below replaces it.
  PictureChoice choice{false, file.message};
  if (file.picture) {
    if (target == PictureTarget::DailyRebus) {
      if (AdminScript* admin = adminScript.Get()) {
        admin->rebusSprite = file.picture;
        choice = {true, file.message + " — картинка ребуса дня"};
      } else {
        choice.message = "Экран ребуса дня не подключён";
      }
    } else if (PrepareLevelToSend* pending = prepare.Get();
               pending && pending->SetCardPicture(file.picture)) {
      choice = {true, file.message + " — картинка новой карточки"};
    } else {
      choice.message = "Сначала добавьте новую карточку в открытый ребус";
    }
  }
  ShowStatus(status, choice.message);
  return choice;
}

std::vector<std::string> PictureChooser::PictureFiles() {
  PictureFolder folder = ListPictureFiles(picturesFolder);
  if (!folder.message.empty()) ShowStatus(status, folder.message);
  return folder.files;
}

PictureChoice DropPictureFile(const std::string& path) {
  // The chooser is looked up at each drop, so no pointer to it is kept between scenes.
  if (PictureChooser* chooser = engine::FindObjectOfType<PictureChooser>())
    return chooser->ChoosePicture(path);
  platform::Log("A picture file was dropped where nothing takes it: " + path);
  return {false, "Картинки принимает только инструмент администратора"};
}

}  // namespace PictavoNewMode
