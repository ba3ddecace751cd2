#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

namespace rebus {

class LocalServices;

// A command's failure: its text becomes the reply's "error".
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the driver needs from the program besides the engine.
struct DriverHooks {
  // Draws the current frame to a PNG file; empty error text on success.
  std::function<std::string(const std::string& file)> screenshot;
};

// The automation driver: one JSON command a line in, exactly one JSON reply line out
// ({"ok":true,...} or {"ok":false,"error":"..."}). Commands are a table; unknown ones answer an error.
class Driver {
 public:
  using Json = nlohmann::ordered_json;
  // Handles a command object: fills the reply's members ("ok" is set by the driver) or throws DriverError.
  using Handler = std::function<void(const Json& command, Json& reply)>;

  Driver(engine::Engine& engine, engine::HeadlessBackend& headless, LocalServices& services,
         DriverHooks hooks);

  // Adds or replaces a command.
  void Register(std::string name, Handler handler);
  // Answers one line (without its newline). Blank lines answer nothing (empty result).
  std::string HandleLine(std::string_view line);
  // Reads lines until "quit" or the end of input (which quits too), writing one reply line each.
  void Run(std::istream& in, std::ostream& out);
  // A quit command was handled.
  bool quit() const { return quit_; }

 private:
  void RegisterBuiltins();
  void Quit();

  engine::Engine& engine_;
  engine::HeadlessBackend& headless_;
  LocalServices& services_;
  DriverHooks hooks_;
  std::map<std::string, Handler, std::less<>> commands_;
  bool quit_ = false;
};

// Reads a member of a command; DriverError naming the member when it is missing or of another type.
double NumberArg(const Driver::Json& command, const char* name);
std::string StringArg(const Driver::Json& command, const char* name);
bool BoolArg(const Driver::Json& command, const char* name);

}  // namespace rebus
