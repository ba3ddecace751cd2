/*
 * Hands one set of settings to whichever authoring components the caller supplies and skips the
 * null ones. The credentials are built once at the top, and the admin script, the box side's
 * identifier, the upload switch and the opening status text all derive from that one value, so
 * they agree with each other.
 */
#include "authoring/admin_setup.h"

#include "authoring/admin_credentials.h"
#include "authoring/admin_script.h"
#include "authoring/authoring_status.h"
#include "authoring/new_data_to_post.h"
#include "authoring/picture_chooser.h"
#include "authoring/post_message.h"
#include "platform/device.h"

namespace PictavoNewMode {

void SetUpAdminTool(const platform::Settings& settings, const std::string& picturesFolder,
                    const AdminToolParts& parts) {
  const AdminCredentials credentials = CredentialsFromSettings(settings.admin);
  if (AdminScript* admin = parts.adminScript) {
    admin->serverUrl = settings.serverUrl;
    admin->authServerUrl = settings.authServerUrl;
    admin->credentials = credentials;
    admin->status = parts.status;
  }
  if (PostMessage* post = parts.postMessage) {
    post->host = settings.boxHost;
    post->ID = BoxSideId(credentials, platform::DeviceId());
    post->status = parts.status;
  }
  if (NewDataToPOST* data = parts.newData) {
    // The flag is the inverse of CanUpload: credentials that allow no upload leave the data
    // component read-only.
    data->readOnly = !CanUpload(credentials);
    data->status = parts.status;
  }
  if (PictureChooser* chooser = parts.pictureChooser) {
    chooser->picturesFolder = picturesFolder;
    chooser->status = parts.status;
  }
  if (AuthoringStatus* status = parts.status) status->Show(CredentialsStatus(credentials));
}

}  // namespace PictavoNewMode
