#include "platform/package.h"

#include <zip.h>

#include "platform/log.h"

namespace platform {

// Entries larger than this are refused rather than inflated into memory.
constexpr zip_uint64_t kMaxEntrySize = 512ull * 1024 * 1024;

struct Package::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

Package::~Package() = default;

std::unique_ptr<Package> Package::OpenFile(const std::string& path) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    Logf("Package {} cannot be opened: {}", path, zip_error_strerror(&error));
    zip_error_fini(&error);
    return nullptr;
  }
  std::unique_ptr<Package> package(new Package());
  package->archive_ = std::make_unique<Archive>();
  package->archive_->zip = zip;
  package->origin_ = path;
  return package;
}

std::unique_ptr<Package> Package::OpenBytes(std::string bytes) {
  std::unique_ptr<Package> package(new Package());
  package->bytes_ = std::move(bytes);
  package->origin_ = "in memory (" + std::to_string(package->bytes_.size()) + " bytes)";
  if (package->bytes_.empty()) {
    Log("Package in memory cannot be opened: it is empty");
    return nullptr;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(package->bytes_.data(), package->bytes_.size(), 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!zip) {
    Logf("Package {} cannot be opened: {}", package->origin_, zip_error_strerror(&error));
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  package->archive_ = std::make_unique<Archive>();
  package->archive_->zip = zip;
  return package;
}

std::vector<std::string> Package::Entries() const {
  std::vector<std::string> names;
  zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (name && *name && name[std::char_traits<char>::length(name) - 1] != '/') names.emplace_back(name);
  }
  return names;
}

bool Package::Has(std::string_view name) const {
  std::string key(name);
  return !key.empty() && key.back() != '/' && zip_name_locate(archive_->zip, key.c_str(), 0) >= 0;
}

std::optional<std::string> Package::Read(std::string_view name) const {
  std::string key(name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (key.empty() || zip_stat(archive_->zip, key.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    Logf("Package {} has no entry \"{}\"", origin_, key);
    return std::nullopt;
  }
  if (stat.size > kMaxEntrySize) {
    Logf("Package {}: entry \"{}\" of {} bytes is too large", origin_, key, stat.size);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen(archive_->zip, key.c_str(), 0);
  if (!file) {
    Logf("Package {}: entry \"{}\" cannot be opened: {}", origin_, key, zip_strerror(archive_->zip));
    return std::nullopt;
  }
  std::string bytes(stat.size, '\0');
  zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
  // A short read or a bad checksum (reported when the end is reached) is a damaged entry.
  char extra;
  bool ok = got == static_cast<zip_int64_t>(stat.size) && zip_fread(file, &extra, 1) == 0;
  if (!ok) Logf("Package {}: entry \"{}\" is damaged: {}", origin_, key, zip_file_strerror(file));
  zip_fclose(file);
  if (!ok) return std::nullopt;
  return bytes;
}

std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  if (!zip) {
    Logf("Package cannot be created: {}", zip_error_strerror(&error));
    if (buffer) zip_source_free(buffer);
    zip_error_fini(&error);
    return {};
  }
  zip_error_fini(&error);
  zip_source_keep(buffer);  // the archive's bytes are read from it after closing
  bool ok = true;
  for (const auto& [name, bytes] : files) {
    zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!data || zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      Logf("Package cannot take entry \"{}\": {}", name, zip_strerror(zip));
      if (data) zip_source_free(data);
      ok = false;
      break;
    }
  }
  if (!ok) {
    zip_discard(zip);
    zip_source_free(buffer);
    return {};
  }
  if (zip_close(zip) != 0) {
    Logf("Package cannot be written: {}", zip_strerror(zip));
    zip_discard(zip);
    zip_source_free(buffer);
    return {};
  }
  std::string out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    out.resize(stat.size);
    zip_int64_t got = zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    if (got != static_cast<zip_int64_t>(stat.size)) out.clear();
  }
  zip_source_free(buffer);
  if (out.empty()) Log("Package cannot be written: its bytes cannot be read back");
  return out;
}

}  // namespace platform
