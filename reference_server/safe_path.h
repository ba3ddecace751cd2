#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace refserver {

// Whether a name is a plain relative path: not empty, not absolute, no "." or ".." segments, no empty
// segments, backslashes or NUL.
bool IsSafeRelativeName(std::string_view name);

// Resolves a relative name inside a root folder. None when the name is empty, absolute, holds "." or ".."
// segments, backslashes or NUL, or when the resolved file (following symbolic links) lies outside the
// root or is not a regular file.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view name);

// The Content-Type of a file by its extension (application/octet-stream when unknown).
std::string_view ContentTypeFor(const std::filesystem::path& file);

}  // namespace refserver
