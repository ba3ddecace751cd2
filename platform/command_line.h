#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The options of the game program.
struct CommandLine {
  std::string dataDir;                // --data-dir DIR: the persistent data folder
  std::string configFile;             // --config FILE: the settings file
  std::optional<std::uint64_t> seed;  // --seed N: seed of the random numbers
  std::string server;                 // --server URL: one server for every outside address
  bool headless = false;              // --headless: no window, simulated clock
  bool drive = false;                 // --drive: automation driver on standard input and output
  std::string screenshot;             // --screenshot FILE: write a picture of the screen and exit
  std::optional<int> scene;           // --scene N: the scene to start in
  std::optional<double> advance;      // --advance S: seconds to run before the screenshot
  bool admin = false;                 // --admin: the administrator's authoring tool
  std::string adminPictures;          // --admin-pictures DIR: the folder the authoring tool lists pictures of
  bool verbose = false;               // --verbose: log lines on the terminal too
  bool help = false;                  // --help or -h
};

// The usage text listing every option.
std::string CommandLineUsage(const std::string& program);

// Parses the arguments after the program name ("--flag value" or "--flag=value"); on a bad or unknown
// option returns nullopt and sets error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
// The same for main's arguments.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error);

}  // namespace platform
