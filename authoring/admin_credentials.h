#pragma once

#include <string>

#include "platform/settings.h"

namespace PictavoNewMode {

// The administrator's secrets as the settings give them (never built in).
struct AdminCredentials {
  std::string code;      // six-digit administrator code
  std::string user;      // identity server user
  std::string password;  // identity server password
  std::string boxId;     // device identifier of the box-side account; empty: device identifier + code
};

// The credentials of the settings, each registered as a log secret.
AdminCredentials CredentialsFromSettings(const platform::AdminSettings& admin);
// Uploads need an administrator login: the code, or the identity user with the password.
bool CanUpload(const AdminCredentials& credentials);
// The identifier the box side logs in with: boxId, else the device identifier followed by the code (the
// administrator account "/users/admins" makes), else empty (the box list cannot be fetched).
std::string BoxSideId(const AdminCredentials& credentials, const std::string& deviceId);
// What the screen says about the credentials: empty when uploads are possible.
std::string CredentialsStatus(const AdminCredentials& credentials);

// Status texts shared by the authoring components.
inline constexpr const char* kReadOnlyStatus =
    "Данные администратора не заданы (config/local.json или REBUS_ADMIN_*): только просмотр, загрузка "
    "отключена";
inline constexpr const char* kNoBoxIdStatus =
    "Не задан вход для коробок (admin.boxId или код администратора): список коробок не загружается";

}  // namespace PictavoNewMode
