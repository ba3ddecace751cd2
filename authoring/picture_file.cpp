/*
 * Turns a path on disk into a registered picture, or into a refusal with a text for the screen,
 * and lists the candidate files of a folder. Loading runs from cheap checks to costly ones:
 * existence, size, first bytes, decoding, dimensions, then the PNG size. Each failing check leaves
 * through Refuse, which also logs it, so MakePicture is reached only by an image that met every
 * limit.
 */
#include "authoring/picture_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "platform/image.h"
#include "platform/log.h"

namespace PictavoNewMode {
namespace {

namespace fs = std::filesystem;

std::string FileName(const std::string& path) {
  return fs::path(path).filename().string();
}

// Judges the name alone, ignoring case, so "A.JPG" is listed; the contents are checked when the
// file is loaded.
bool IsPictureName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Compares the leading signature bytes, whatever the extension says. An empty or very short file
// matches neither and is refused.
bool LooksLikePngOrJpeg(const std::string& bytes) {
  return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}

PictureFile Refuse(const std::string& path, std::string message) {
  platform::Log("Picture " + path + " refused: " + message);
  return {nullptr, std::move(message)};
}

}  // namespace

PictureFile LoadPictureFile(const std::string& path) {
  const std::string name = FileName(path);
  std::error_code error;
  if (path.empty() || !fs::exists(path, error)) return Refuse(path, fmt::format("Файл «{}» не найден", name));
  if (!fs::is_regular_file(path, error)) return Refuse(path, fmt::format("«{}» — не файл", name));
  // The size is known before the buffer below is allocated, so an oversized file is never read
  // into memory.
  const auto size = fs::file_size(path, error);
  if (error) return Refuse(path, fmt::format("Файл «{}» не читается", name));
  if (size > kMaxPictureFileBytes)
    return Refuse(path, fmt::format("Файл «{}» больше {} МБ", name, kMaxPictureFileBytes >> 20));

  std::ifstream in(path, std::ios::binary);
  // The read must deliver exactly the size measured above; a file that shrank meanwhile fails it
  // and is refused.
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return Refuse(path, fmt::format("Файл «{}» не читается", name));
  if (!LooksLikePngOrJpeg(bytes)) return Refuse(path, fmt::format("«{}» — не картинка PNG или JPEG", name));

  // A small compressed file can unpack to a huge image, so the decoder gets its own limits. The
  // cast makes the multiplication run in long long.
  platform::ImageLimits limits;
  limits.maxSide = kMaxPictureSide;
  limits.maxPixels = static_cast<long long>(kMaxPictureSide) * kMaxPictureSide;
  platform::Image image = platform::DecodeImage(bytes, limits);
  if (image.Empty())
    return Refuse(path, fmt::format("Картинку «{}» не прочитать: повреждена или больше {} × {} точек", name,
                                    kMaxPictureSide, kMaxPictureSide));
  if (image.width < kMinPictureSide || image.height < kMinPictureSide)
    return Refuse(path,
                  fmt::format("Картинка «{}» меньше {} × {} точек", name, kMinPictureSide, kMinPictureSide));
  // Encoded only to learn its size: a JPEG well inside the file limit can grow past the upload
  // limit as PNG. The message rounds up, so 4194305 bytes reads as 4097 KB against 4096 and never
  // looks equal to the limit.
  const size_t png = platform::EncodePng(image).size();
  if (png > kMaxPictureUploadBytes)
    return Refuse(path, fmt::format("Картинка «{}» в PNG займёт {} КБ, а можно не больше {} КБ: уменьшите её",
                                    name, (png + 1023) / 1024, kMaxPictureUploadBytes / 1024));

  // Copied out because the image is moved into MakePicture before the message is formatted.
  const int width = image.width;
  const int height = image.height;
  platform::Logf("Picture {} accepted: {} x {}", path, width, height);
  return {MakePicture(std::move(image)), fmt::format("Картинка «{}» ({} × {})", name, width, height)};
}

PictureFolder ListPictureFiles(const std::string& folder) {
  PictureFolder out;
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    out.message = fmt::format("Папки с картинками «{}» нет", folder);
    return out;
  }
  fs::directory_iterator it(folder, error), end;
  if (error) {
    out.message = fmt::format("Папку «{}» не прочитать", folder);
    return out;
  }
  for (; it != end; it.increment(error)) {
    // An error midway ends the listing but keeps the files already found.
    if (error) break;
    if (it->is_regular_file(error) && IsPictureName(it->path())) out.files.push_back(it->path().string());
  }
  // Directory iteration has no defined order, and the sort gives the pages of a list a steady one.
  std::sort(out.files.begin(), out.files.end(),
            [](const std::string& a, const std::string& b) { return FileName(a) < FileName(b); });
  if (out.files.empty()) out.message = fmt::format("В папке «{}» нет картинок PNG или JPEG", folder);
  return out;
}

}  // namespace PictavoNewMode
