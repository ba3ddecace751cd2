#pragma once

#include <string>

#include "platform/settings.h"

namespace PictavoNewMode {

class AdminScript;
class AuthoringStatus;
class NewDataToPOST;
class PictureChooser;
class PostMessage;

// The components of the authoring tool that take settings (any may be null).
struct AdminToolParts {
  AdminScript* adminScript = nullptr;
  PostMessage* postMessage = nullptr;
  NewDataToPOST* newData = nullptr;
  PictureChooser* pictureChooser = nullptr;
  AuthoringStatus* status = nullptr;
};

// Gives the components their addresses, credentials (masked in the log from now on), the box side's
// identifier and the pictures folder; uploads stay off without credentials, and the status line says so.
void SetUpAdminTool(const platform::Settings& settings, const std::string& picturesFolder,
                    const AdminToolParts& parts);

}  // namespace PictavoNewMode
