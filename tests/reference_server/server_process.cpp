/*
 * Gives the server tests their surroundings: temporary folders, generated pictures, a content
 * tree, a config file and a live rebus-server child process. The content builder copies fixture
 * JSON and then draws the pictures, going through the same file helpers that tests can call. Start
 * forks the binary with its output on a pipe and learns the port from the first line printed
 * there. The process id is the state that Start, Running and Stop share, with -1 meaning that
 * there is no child.
 */
#include "tests/reference_server/server_process.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/image.h"
#include "reference_server/password_hash.h"
#include "reference_server/secure_random.h"

namespace refserver_test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
  // afterwards holds the real folder name.
  std::string pattern = (fs::temp_directory_path() / "refserver-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WritePng(const fs::path& file, int width, int height, unsigned char red) {
  FILE* out = fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row of three bytes per pixel (12 bytes for a width of 4) serves the whole picture, since
  // every row is the same.
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = red;
    row[x * 3 + 1] = 40;
    row[x * 3 + 2] = 200;
  }
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  fclose(out);
}

void WriteJpeg(const fs::path& file, int size, unsigned char red) {
  platform::Image image;
  image.width = image.height = size;
  // Four bytes per pixel, all 255 at first; the loop then replaces only the first of each four, so
  // the fourth stays at full value.
  image.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
  for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
  WriteFile(file, platform::EncodeJpeg(image));
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // Callers may name a file in a folder that does not exist yet, as the storage package below
  // does.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

fs::path FixtureFile(const std::string& name) {
  // Without REBUS_SOURCE_DIR the fixtures are looked up from the current directory, so the tests
  // must then run from the source root.
  const char* source = std::getenv("REBUS_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "tests" / "reference_server" / "fixtures" / name;
}

void MakeFixtureContent(const fs::path& contentDir) {
  fs::create_directories(contentDir / "daily" / "pictures");
  fs::copy_file(FixtureFile("daily.json"), contentDir / "daily" / "daily.json",
                fs::copy_options::overwrite_existing);
  // Every box picture the fixture names, each of its own size, but the one that box 3 misses.
  fs::create_directories(contentDir / "boxes" / "pictures");
  fs::copy_file(FixtureFile("boxes.json"), contentDir / "boxes" / "boxes.json",
                fs::copy_options::overwrite_existing);
  auto boxes = nlohmann::json::parse(ReadFile(contentDir / "boxes" / "boxes.json"));
  // The width grows by one with each picture written (6x4, 7x4, 8x4), which lets a test tell
  // pictures apart by their bytes. The skipped name uses up no size.
  int size = 6;
  for (const auto& box : boxes)
    for (const auto& rebus : box["rebuses"]) {
      std::vector<std::string> names{rebus["preview"].get<std::string>()};
      for (const auto& card : rebus["cards"]) names.push_back(card["picture"].get<std::string>());
      for (const auto& name : names)
        if (name != "pictures/b03_r1_c1.png") WritePng(contentDir / "boxes" / name, size++, 4, 90);
    }
  // d001 is 5x3 with red 50 and d004 is 8x3 with red 200.
  for (int i = 1; i <= 4; ++i)
    WritePng(contentDir / "daily" / "pictures" / ("d00" + std::to_string(i) + ".png"), 4 + i, 3, 50 * i);
  // A picture beside the pictures folder, which the daily set must not reach.
  WritePng(contentDir / "daily" / "outside.png", 2, 2, 7);
  // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9. Without it the string
  // would end after "PKG".
  WriteFile(contentDir / "storage" / "android" / "notes.bin", std::string("PKG\0notes", 9));
  // The weekly set: a JPEG picture of its own for each entry.
  fs::create_directories(contentDir / "weekly" / "pictures");
  fs::copy_file(FixtureFile("weekly.json"), contentDir / "weekly" / "weekly.json",
                fs::copy_options::overwrite_existing);
  // Red is 30, 60 and 90, so the three files differ although all are 16x16.
  for (int i = 1; i <= 3; ++i)
    WriteJpeg(contentDir / "weekly" / "pictures" / ("w0" + std::to_string(i) + ".jpg"), 16, 30 * i);
  WritePng(contentDir / "weekly" / "pictures" / "not-a-jpeg.png", 4, 4, 1);
}

void WriteConfig(const fs::path& file, const std::string& password, const std::string& code,
                 const std::string& adminDevice) {
  // One hash serves both users, so a test can log in as either with the same password and see only
  // the roles differ.
  std::string hash = refserver::HashPassword(password, 1000);
  nlohmann::json config{
      {"identity",
       {{"clientId", "pictavo-server"},
        {"users",
         {{{"username", "admin"}, {"passwordHash", hash}, {"roles", {"admin"}}},
          {{"username", "viewer"}, {"passwordHash", hash}, {"roles", nlohmann::json::array()}}}}}},
      {"adminTokenSeconds", 600}};
  // An empty argument leaves its key out of the config altogether instead of writing an empty
  // value.
  if (!code.empty()) config["adminCodeHash"] = refserver::HashPassword(code, 1000);
  if (!adminDevice.empty()) config["adminDevices"] = {"sha256:" + refserver::Sha256Hex(adminDevice)};
  WriteFile(file, config.dump());
}

fs::path ServerBinary() {
  // The fallback reads the running program's own path from /proc, so it depends on Linux and on
  // both binaries being built into one folder.
  if (const char* dir = std::getenv("REBUS_BIN_DIR")) return fs::path(dir) / "rebus-server";
  return fs::read_symlink("/proc/self/exe").parent_path() / "rebus-server";
}

ServerProcess::~ServerProcess() {
  Stop();
}

bool ServerProcess::Start(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  std::string binary = ServerBinary().string();
  // Port 0 lets the system pick a free port, so servers started side by side do not collide; the
  // real number has to be read back from the output.
  std::vector<std::string> argvText{binary, "--port", "0"};
  argvText.insert(argvText.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    // Standard output becomes a copy of the pipe's write end, so both original descriptors can be
    // closed in the child.
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (auto& arg : argvText) argv.push_back(arg.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // child inherited from the test program.
    _exit(127);
  }
  // While the parent held its own write end, the read below would never see end of file, and a
  // server that died early would cost the full ten seconds.
  close(pipeFds[1]);
  if (pid_ < 0) {
    close(pipeFds[0]);
    return false;
  }
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The line may arrive in pieces, so they are gathered until a newline. Each poll waits at most
  // 100 ms so that the deadline is looked at even when nothing is printed.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, got);
  }
  close(pipeFds[0]);
  const std::string prefix = "listening on ";
  // rfind at position 0 tests for a prefix. Any other first line, or none, counts as a failed
  // start, and the child is stopped before returning.
  if (line.rfind(prefix, 0) != 0) {
    Stop();
    return false;
  }
  // atoi stops at the newline: "listening on 40123\n" gives 40123. Text that is no number gives 0,
  // which the next line reports as failure.
  port_ = std::atoi(line.c_str() + prefix.size());
  return port_ > 0;
}

bool ServerProcess::Running() {
  // With WNOHANG, waitpid returns 0 only while the child exists and has not ended.
  return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

void ServerProcess::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Allows about five seconds (50 waits of 100 ms) for an orderly exit before SIGKILL.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    usleep(100 * 1000);
  }
  kill(pid_, SIGKILL);
  // SIGKILL cannot be ignored, so this wait may block; it also collects the exit status so that no
  // zombie stays behind.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace refserver_test
