#include "platform/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

}  // namespace

std::string CommandLineUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --data-dir DIR      persistent data folder\n"
         "  --config FILE       settings file (default config/default.json)\n"
         "  --seed N            seed of the random numbers\n"
         "  --server URL        use one server for every outside address\n"
         "  --headless          run without a window on the simulated clock\n"
         "  --drive             read automation commands on standard input\n"
         "  --screenshot FILE   write a PNG of the screen and exit\n"
         "  --scene N           scene to start in\n"
         "  --advance S         seconds to run before the screenshot\n"
         "  --admin             open the administrator's authoring tool\n"
         "  --verbose           print the log on the terminal too\n"
         "  --help              show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  CommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    auto value = [&](std::string& into) {
      if (inlineValue) {
        into = *inlineValue;
      } else if (i + 1 < args.size()) {
        into = args[++i];
      } else {
        *error = "option " + flag + " needs a value";
        return false;
      }
      if (into.empty()) {
        *error = "option " + flag + " needs a value";
        return false;
      }
      return true;
    };
    auto noValue = [&](bool& into) {
      if (inlineValue) {
        *error = "option " + flag + " takes no value";
        return false;
      }
      into = true;
      return true;
    };
    std::string text;
    bool ok = true;
    if (flag == "--data-dir") {
      ok = value(out.dataDir);
    } else if (flag == "--config") {
      ok = value(out.configFile);
    } else if (flag == "--server") {
      ok = value(out.server);
    } else if (flag == "--screenshot") {
      ok = value(out.screenshot);
    } else if (flag == "--seed") {
      std::uint64_t seed = 0;
      ok = value(text) && ParseNumber(text, seed);
      if (ok) out.seed = seed;
      if (!ok && error->empty()) *error = "option --seed needs a non-negative integer, not \"" + text + "\"";
    } else if (flag == "--scene") {
      int scene = 0;
      ok = value(text) && ParseNumber(text, scene) && scene >= 0;
      if (ok) out.scene = scene;
      if (!ok && error->empty()) *error = "option --scene needs a scene number, not \"" + text + "\"";
    } else if (flag == "--advance") {
      double seconds = 0;
      ok = value(text) && ParseNumber(text, seconds) && seconds >= 0;
      if (ok) out.advance = seconds;
      if (!ok && error->empty()) *error = "option --advance needs a number of seconds, not \"" + text + "\"";
    } else if (flag == "--headless") {
      ok = noValue(out.headless);
    } else if (flag == "--drive") {
      ok = noValue(out.drive);
    } else if (flag == "--admin") {
      ok = noValue(out.admin);
    } else if (flag == "--verbose") {
      ok = noValue(out.verbose);
    } else if (flag == "--help" || flag == "-h") {
      ok = noValue(out.help);
    } else {
      *error = "unknown option " + args[i];
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  return out;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args, error);
}

}  // namespace platform
