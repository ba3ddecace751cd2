#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// Stores an uploaded picture under a name the server chooses, "uploads/<kind>/<32 hex digits><extension>"
// below "<filesDir>/pictures" (written to a temporary file first, so a reader never sees half a picture);
// that name, or none when it could not be written.
std::optional<std::string> StoreUploadedPicture(const std::filesystem::path& filesDir, std::string_view kind,
                                                std::string_view bytes, std::string_view extension);

}  // namespace refserver
