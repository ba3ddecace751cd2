/*
 * Copies the administrator's login data from the settings, hides it from the log, and judges by
 * which fields are empty what that data allows.
 */
#include "authoring/admin_credentials.h"

#include "platform/log.h"

namespace PictavoNewMode {

AdminCredentials CredentialsFromSettings(const platform::AdminSettings& admin) {
  AdminCredentials credentials{admin.code, admin.user, admin.password, admin.boxId};
  for (const std::string* secret :
       {&credentials.code, &credentials.user, &credentials.password, &credentials.boxId})
    platform::AddLogSecret(*secret);
  return credentials;
}

bool CanUpload(const AdminCredentials& credentials) {
  return !credentials.code.empty() || (!credentials.user.empty() && !credentials.password.empty());
}

std::string BoxSideId(const AdminCredentials& credentials, const std::string& deviceId) {
  if (!credentials.boxId.empty()) return credentials.boxId;
  // A device "dev1" with code "123456" gives "dev1123456", joined the same way as in
  // AdminScript::AdminDeviceId.
  if (!credentials.code.empty()) return deviceId + credentials.code;
  return {};
}

std::string CredentialsStatus(const AdminCredentials& credentials) {
  if (CanUpload(credentials)) return {};
  // CanUpload failed, so the code is empty and BoxSideId would have only boxId to return.
  if (credentials.boxId.empty()) return std::string(kReadOnlyStatus) + ". " + kNoBoxIdStatus;
  return kReadOnlyStatus;
}

}  // namespace PictavoNewMode
