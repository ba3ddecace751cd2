#include "apps/rebus/driver.h"
#include "apps/rebus/driver_commands.h"
#include "authoring/picture_chooser.h"

namespace rebus {

void RegisterAuthoringCommands(Driver& driver) {
  // {"cmd":"drop","path":FILE}: as if the file were dropped onto the window.
  driver.Register("drop", [](const Driver::Json& command, Driver::Json& reply) {
    const PictavoNewMode::PictureChoice choice = PictavoNewMode::DropPictureFile(StringArg(command, "path"));
    reply["accepted"] = choice.accepted;
    reply["message"] = choice.message;
  });
}

}  // namespace rebus
