/*
 * Turns lines of JSON into calls on a table of named handlers, and their results or exceptions
 * back into single lines of JSON. Run feeds a stream to HandleLine, which checks the shape of a
 * command, finds its handler by "cmd" and passes it a reply to fill. The argument readers throw
 * DriverError, so a handler validates its input just by reading it, and HandleLine makes the error
 * reply. The quit flag links the "quit" command to the reading loop.
 */
#include "apps/rebus/driver.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "apps/rebus/driver_commands.h"
#include "engine/engine.h"
#include "platform/log.h"
#include "platform/records.h"

namespace rebus {

namespace {

using Json = Driver::Json;

const Json& Member(const Json& command, const char* name) {
  auto it = command.find(name);
  if (it == command.end()) throw DriverError(std::string("missing \"") + name + "\"");
  return *it;
}

// Indent -1 keeps the text on one line, as the protocol needs. Invalid UTF-8 is replaced because
// the library's default is to throw, and HandleLine calls this outside its try block.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ErrorReply(const std::string& error) {
  return Json{{"ok", false}, {"error", error}};
}

}  // namespace

double NumberArg(const Json& command, const char* name) {
  const Json& value = Member(command, name);
  if (!value.is_number()) throw DriverError(std::string("\"") + name + "\" must be a number");
  const double number = value.get<double>();
  // NaN would pass a caller's check such as n < 0 || n > max, since both comparisons are false for
  // it.
  if (!std::isfinite(number)) throw DriverError(std::string("\"") + name + "\" must be finite");
  return number;
}

std::string StringArg(const Json& command, const char* name) {
  const Json& value = Member(command, name);
  if (!value.is_string()) throw DriverError(std::string("\"") + name + "\" must be a string");
  return value.get<std::string>();
}

bool BoolArg(const Json& command, const char* name) {
  const Json& value = Member(command, name);
  if (!value.is_boolean()) throw DriverError(std::string("\"") + name + "\" must be true or false");
  return value.get<bool>();
}

Driver::Driver(engine::Engine& engine, engine::HeadlessBackend& headless, LocalServices& services,
               DriverHooks hooks)
    : engine_(engine), headless_(headless), services_(services), hooks_(std::move(hooks)) {
  RegisterBuiltins();
}

void Driver::Register(std::string name, Handler handler) {
  commands_[std::move(name)] = std::move(handler);
}

void Driver::RegisterBuiltins() {
  RegisterSceneCommands(*this, engine_, headless_);
  RegisterStateCommands(*this, engine_);
  RegisterServiceCommands(*this, services_);
  RegisterAuthoringCommands(*this);
  RegisterAppCommands(*this, engine_, headless_);
  // Comes after the command groups, so this entry would win over one of the same name. This
  // handler and "quit" capture this, which ties them to the driver object that registered them.
  Register("screenshot", [this](const Json& command, Json& reply) {
    const std::string file = StringArg(command, "file");
    if (file.empty()) throw DriverError("\"file\" must not be empty");
    // Calling an empty std::function would throw std::bad_function_call, so the absent hook gets
    // its own message.
    if (!hooks_.screenshot) throw DriverError("screenshots are not available in this build");
    const std::string error = hooks_.screenshot(file);
    if (!error.empty()) throw DriverError(error);
    reply["file"] = file;
  });
  Register("quit", [this](const Json&, Json&) { Quit(); });
}

void Driver::Quit() {
  if (quit_) return;
  // Set before the engine is told, so a nested or later call returns at once and the engine is
  // asked to quit a single time from here.
  quit_ = true;
  engine_.Quit();  // quit handlers, then the store is saved
}

std::string Driver::HandleLine(std::string_view line) {
  if (line.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  // Bounded in depth: a value nested too deep is left out, so no line can exhaust the stack.
  const std::optional<Json> parsed = platform::ParseJson(line);
  if (!parsed) return Dump(ErrorReply("malformed JSON"));
  const Json& command = *parsed;
  if (!command.is_object()) return Dump(ErrorReply("a command must be a JSON object"));
  auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string()) return Dump(ErrorReply("missing \"cmd\""));
  const std::string name = cmd->get<std::string>();
  auto it = commands_.find(name);
  if (it == commands_.end()) return Dump(ErrorReply("unknown command \"" + name + "\""));
  Json reply = Json::object();
  // The ordered JSON type keeps insertion order, so "ok" is printed first.
  reply["ok"] = true;
  try {
    it->second(command, reply);
  } catch (const DriverError& e) {
    // The partly filled reply is dropped for a fresh one, but whatever the handler changed before
    // it threw stays changed.
    return Dump(ErrorReply(e.what()));
  } catch (const std::exception& e) {
    // Unlike a DriverError, this is not a handler's own refusal, so it is logged too; the loop
    // still goes on with the next line.
    platform::Logf("driver: command {} failed: {}", name, e.what());
    return Dump(ErrorReply(std::string("command failed: ") + e.what()));
  }
  // Restores the value if the handler wrote its own "ok"; the member keeps its first place.
  reply["ok"] = true;
  return Dump(reply);
}

void Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // The game may quit by itself (the back key on the main menu): the reply is written, then the loop ends.
  while (!quit_ && !engine_.quitting() && std::getline(in, line)) {
    const std::string reply = HandleLine(line);
    if (reply.empty()) continue;
    out << reply << '\n';
    // A caller on a pipe may wait for this reply before sending its next line, so it cannot stay
    // in the buffer.
    out.flush();
  }
  // Covers the end of input and a game that quit by itself; after a "quit" command the flag makes
  // it do nothing.
  Quit();
}

}  // namespace rebus
