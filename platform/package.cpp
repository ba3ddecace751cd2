/*
 * Opens zip archives held in memory, reads their entries by name, and builds new archives in
 * memory. OpenFile and OpenBytes both lead to Open, which compares the claimed entry count with
 * the limit, lets libzip parse the bytes and has Index check each entry before a Package is handed
 * out. Reads of contents go through ReadAtMost, which finds the entry in files_ and holds its data
 * to the declared size. The libzip handle reads from bytes_, so that string must stay in place and
 * unchanged while the handle lives. Failures are logged and returned as null, nullopt or an empty
 * result.
 */
#include "platform/package.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>

#include "platform/log.h"

namespace platform {
namespace {

// Both the longest name accepted and the point where Printable cuts a refused one.
constexpr std::size_t kMaxNameBytes = 255;

// A name fit for a log line: control characters shown as "?".
std::string Printable(std::string_view name) {
  std::string out(name.substr(0, kMaxNameBytes));
  // The cast keeps bytes from 0x80 up, which may be negative as char, from counting as control
  // characters, so UTF-8 text passes through.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// The caller must make sure that at + size lies within the bytes. The highest byte is taken first:
// 34 12 gives 0x12, then 0x1234.
std::uint64_t LittleEndian(const std::string& bytes, size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The number of entries the archive's end record claims, read before the library sizes its tables by it;
// nullopt when there is no end record to read (the library then says what is wrong).
std::optional<std::uint64_t> ClaimedEntries(const std::string& bytes) {
  constexpr size_t kEndSize = 22;
  if (bytes.size() < kEndSize) return std::nullopt;
  const size_t last = bytes.size() - kEndSize;
  // The comment's length is a 16-bit field, so the record cannot start more than 65535 bytes
  // before the last possible place.
  const size_t first = last > 0xffff ? last - 0xffff : 0;  // the end record may carry a comment
  // Walks back from last down to first, both included. Comparing before the decrement lets the
  // unsigned index stop correctly when first is 0.
  for (size_t at = last + 1; at-- > first;) {
    if (bytes.compare(at, 4, "PK\x05\x06") != 0) continue;
    std::uint64_t entries = LittleEndian(bytes, at + 10, 2);
    // A larger archive keeps its count in the 64-bit end record that a locator before this one points to.
    if (at >= 20 && bytes.compare(at - 20, 4, "PK\x06\x07") == 0) {
      const std::uint64_t record = LittleEndian(bytes, at - 20 + 8, 8);
      // The size test comes first so that the subtraction cannot wrap. Comparing the offset with
      // size - 56, instead of adding to it, also withstands a huge offset, and leaves the count at
      // record + 32 within the bytes.
      if (bytes.size() >= 56 && record <= bytes.size() - 56 && bytes.compare(record, 4, "PK\x06\x06") == 0)
        entries = std::max(entries, LittleEndian(bytes, record + 32, 8));
    }
    return entries;
  }
  return std::nullopt;
}

// The archive of `bytes` (which must outlive it), checked for consistency; nullptr with `error` set.
zip_t* OpenArchive(const std::string& bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer, which still belongs to the caller.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
  if (!zip) {
    // The library refuses a name that is there twice while it reads the directory.
    error = zip_error_code_zip(&zipError) == ZIP_ER_EXISTS ? "a name is there twice"
                                                           : zip_error_strerror(&zipError);
    // An archive takes over its source only when opening succeeds; after a failure it must be
    // released here.
    if (source) zip_source_free(source);
  }
  // Comes after the message was copied into error, since the text may belong to zipError.
  zip_error_fini(&zipError);
  return zip;
}

// Reads at most `limit` bytes of a file; false when it cannot be read or is larger.
bool ReadFileAtMost(const std::string& path, std::size_t limit, std::string& out, std::string& error) {
  // Opening at the end makes tellg give the size, so an oversized file is turned away before
  // memory is set aside for it.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "it cannot be read";
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<unsigned long long>(size) > limit) {
    error = "it is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(out.data(), size);
  // A file that shrank since it was measured is refused; otherwise the tail of out would be zero
  // bytes.
  if (in.gcount() != size) {
    error = "it cannot be read";
    return false;
  }
  return true;
}

}  // namespace

struct Package::Archive {
  // Owned. It is closed with zip_discard because there are no changes to write back.
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

bool IsSafePackageName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  size_t start = 0;
  // Checks the name piece by piece, splitting at both kinds of slash. "a/../b" is refused for its
  // middle piece, while "a..b" passes. A trailing slash leaves an empty last piece, which is
  // allowed, so folder names pass.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Defined here, where Archive is a complete type, as deleting it requires.
Package::~Package() = default;

std::unique_ptr<Package> Package::OpenFile(const std::string& path, const PackageLimits& limits) {
  std::string bytes;
  std::string error;
  if (!ReadFileAtMost(path, limits.maxPackageBytes, bytes, error)) {
    Logf("Package {} cannot be opened: {}", path, error);
    return nullptr;
  }
  return Open(std::move(bytes), path, limits);
}

std::unique_ptr<Package> Package::OpenBytes(std::string bytes, const PackageLimits& limits) {
  // Stands in for a path in log messages. It is built before the bytes are moved away.
  std::string origin = "in memory (" + std::to_string(bytes.size()) + " bytes)";
  if (bytes.size() > limits.maxPackageBytes) {
    Logf("Package {} cannot be opened: it is larger than {} bytes", origin, limits.maxPackageBytes);
    return nullptr;
  }
  return Open(std::move(bytes), std::move(origin), limits);
}

std::unique_ptr<Package> Package::Open(std::string bytes, std::string origin, const PackageLimits& limits) {
  // The bytes settle in the package before libzip gets a pointer to them; moving the string
  // afterwards could leave that pointer dangling.
  std::unique_ptr<Package> package(new Package());
  package->bytes_ = std::move(bytes);
  package->origin_ = std::move(origin);
  if (package->bytes_.empty()) {
    Logf("Package {} cannot be opened: it is empty", package->origin_);
    return nullptr;
  }
  // With no end record found there is no claim to test, and OpenArchive reports the problem
  // instead.
  if (auto claimed = ClaimedEntries(package->bytes_); claimed && *claimed > limits.maxEntries) {
    Logf("Package {} is refused: {} entries, more than {}", package->origin_, *claimed, limits.maxEntries);
    return nullptr;
  }
  std::string error;
  zip_t* zip = OpenArchive(package->bytes_, error);
  if (!zip) {
    Logf("Package {} cannot be opened: {}", package->origin_, error);
    return nullptr;
  }
  package->archive_ = std::make_unique<Archive>();
  package->archive_->zip = zip;
  // The package already owns the handle, so returning early releases it.
  if (!package->Index(limits)) return nullptr;
  return package;
}

// Checks every entry against the limits and the naming rules and indexes the files by name.
bool Package::Index(const PackageLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  // Checked again on the count libzip found, since the earlier figure may have been absent or
  // differ.
  if (count < 0 || static_cast<unsigned long long>(count) > limits.maxEntries) {
    Logf("Package {} is refused: {} entries, more than {}", origin_, count, limits.maxEntries);
    return false;
  }
  // Holds folder names too, which files_ does not.
  std::set<std::string, std::less<>> seen;
  unsigned long long total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    const auto index = static_cast<zip_uint64_t>(i);
    if (zip_stat_index(archive_->zip, index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      Logf("Package {} is refused: entry {} cannot be read: {}", origin_, i, zip_strerror(archive_->zip));
      return false;
    }
    const std::string name = stat.name;
    if (!IsSafePackageName(name)) {
      // The name may hold control characters or be overlong, hence Printable; the messages further
      // down log names that passed the check.
      Logf("Package {} is refused: entry {} has an unsafe name \"{}\"", origin_, i, Printable(name));
      return false;
    }
    if (!seen.insert(name).second) {
      Logf("Package {} is refused: the name \"{}\" is there twice", origin_, name);
      return false;
    }
    if (stat.size > limits.maxEntryBytes) {
      Logf("Package {} is refused: entry \"{}\" of {} bytes is larger than {}", origin_, name, stat.size,
           limits.maxEntryBytes);
      return false;
    }
    // Adds up declared sizes, stopping at the first excess: with a limit of 100, entries of 60, 30
    // and 20 give 60, 90 and 110, and the third is refused.
    total += stat.size;
    if (total > limits.maxTotalBytes) {
      Logf("Package {} is refused: its entries unpack to more than {} bytes", origin_, limits.maxTotalBytes);
      return false;
    }
    // Folders count towards the limits but cannot be read or listed. The name is not empty here,
    // because IsSafePackageName refuses that.
    if (name.back() == '/') continue;  // a folder
    names_.push_back(name);
    files_[name] = File{index, static_cast<std::size_t>(stat.size)};
  }
  return true;
}

std::vector<std::string> Package::Entries() const {
  return names_;
}

bool Package::Has(std::string_view name) const {
  return files_.find(name) != files_.end();
}

std::optional<std::string> Package::Read(std::string_view name) const {
  // The largest size_t, so that only the limits applied at opening hold.
  return ReadAtMost(name, static_cast<std::size_t>(-1));
}

std::optional<std::string> Package::ReadAtMost(std::string_view name, std::size_t maxBytes) const {
  auto it = files_.find(name);
  if (it == files_.end()) {
    Logf("Package {} has no entry \"{}\"", origin_, name);
    return std::nullopt;
  }
  const File& entry = it->second;
  // Refused on the declared size, before the buffer is allocated.
  if (entry.size > maxBytes) {
    Logf("Package {}: entry \"{}\" of {} bytes is larger than {}", origin_, name, entry.size, maxBytes);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_->zip, entry.index, 0);
  if (!file) {
    Logf("Package {}: entry \"{}\" cannot be opened: {}", origin_, name, zip_strerror(archive_->zip));
    return std::nullopt;
  }
  // The size was checked against the limits when the package was opened.
  std::string bytes(entry.size, '\0');
  zip_int64_t got = entry.size ? zip_fread(file, bytes.data(), entry.size) : 0;
  // A short read, more data than declared or a bad checksum (reported at the end) is a damaged entry.
  char extra;
  // The extra read must return 0, the end of the data. If 10 bytes were declared and an eleventh
  // arrives it returns 1, and on a checksum error it is negative; both fail the entry.
  bool ok = got == static_cast<zip_int64_t>(entry.size) && zip_fread(file, &extra, 1) == 0;
  if (!ok) Logf("Package {}: entry \"{}\" is damaged: {}", origin_, name, zip_file_strerror(file));
  // Closed only after the log line, which still needs the file's error text.
  zip_fclose(file);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<std::string> Package::ReadText(std::string_view name, std::size_t maxBytes) const {
  std::optional<std::string> text = ReadAtMost(name, maxBytes);
  // Drops a UTF-8 byte order mark. It has already counted towards maxBytes.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

Image Package::ReadImage(std::string_view name, std::size_t maxBytes, int maxSide) const {
  std::optional<std::string> bytes = ReadAtMost(name, maxBytes);
  if (!bytes) return {};
  // Widened before multiplying: a side of 50000 gives 2500000000, more than a 32-bit int holds.
  Image image = DecodeImage(*bytes, ImageLimits{maxSide, static_cast<long long>(maxSide) * maxSide});
  if (image.Empty()) Logf("Package {}: entry \"{}\" is not a picture it can show", origin_, name);
  return image;
}

std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files) {
  std::set<std::string, std::less<>> seen;
  // All names are checked before any archive is created, by the same rule that Index applies on
  // opening.
  for (const auto& [name, bytes] : files) {
    if (!IsSafePackageName(name) || !seen.insert(name).second) {
      Logf("Package cannot take entry \"{}\": the name is not safe or repeats", Printable(name));
      return {};
    }
  }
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
  // Takes a second reference, because closing or discarding the archive drops its own. Each way
  // out from here on must therefore call zip_source_free on the buffer.
  zip_source_keep(buffer);  // the archive's bytes are read from it after closing
  bool ok = true;
  for (const auto& [name, bytes] : files) {
    // Borrows the bytes without copying; they are read in zip_close, so files must stay unchanged
    // until then.
    zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!data || zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      Logf("Package cannot take entry \"{}\": {}", name, zip_strerror(zip));
      // The archive owns the source only once zip_file_add has succeeded.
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
    // A failed zip_close leaves the archive open, so it still has to be discarded.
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
    // A partial read is dropped, so the caller gets an empty string and not a truncated archive.
    if (got != static_cast<zip_int64_t>(stat.size)) out.clear();
  }
  zip_source_free(buffer);
  // Empty can only mean failure, since even the end record of an archive takes 22 bytes.
  if (out.empty()) Log("Package cannot be written: its bytes cannot be read back");
  return out;
}

}  // namespace platform
