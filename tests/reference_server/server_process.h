#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace refserver_test {

// A temporary folder removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes a solid-colour PNG of the given size.
void WritePng(const std::filesystem::path& file, int width, int height, unsigned char red);
// Writes a square JPEG of the given size.
void WriteJpeg(const std::filesystem::path& file, int size, unsigned char red);
// Reads a whole file.
std::string ReadFile(const std::filesystem::path& file);
// Writes a whole file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// A file of tests/reference_server/fixtures.
std::filesystem::path FixtureFile(const std::string& name);
// Builds a content folder: the fixture daily and box sets, a PNG per listed picture and a storage package.
void MakeFixtureContent(const std::filesystem::path& contentDir);

// Writes a server config with one admin user ("admin", password given) and one user without rights
// ("viewer", the same password), and, when given, the administrator's code and a device granted rights.
void WriteConfig(const std::filesystem::path& file, const std::string& password, const std::string& code = {},
                 const std::string& adminDevice = {});

// The rebus-server binary: REBUS_BIN_DIR/rebus-server, or next to the running program.
std::filesystem::path ServerBinary();

// A running rebus-server child process on a free loopback port.
class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the binary with "--port 0" and the extra arguments and waits (up to 10 s) for "listening on PORT";
  // false when it did not come up.
  bool Start(const std::vector<std::string>& args);
  // Stops the process (SIGTERM, then waits).
  void Stop();
  // The port it listens on.
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT".
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Whether the process still runs.
  bool Running();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace refserver_test
