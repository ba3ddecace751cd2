/*
 * Turns the program's arguments into a CommandLine, driven by one static table of options. The
 * parser splits each argument into flag and value, looks the flag up in the table and lets that
 * row's function check the value and store it. The usage text walks the same table, so a new row
 * is parsed and listed without further changes here. Parsing stops at the first bad argument with
 * a message and no partial result.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace platform {
namespace {

// Accepts only text that is a number from end to end, so "12x" fails. For integers from_chars also
// refuses a leading blank or plus sign, a value too large for T and, for unsigned types, a minus
// sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" and turns "1e999" into infinity; isfinite refuses all
    // three.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

// One option: its flag, the name of its value (empty for a switch), its help text and what it sets.
// `apply` gets the value (empty for a switch) and returns false when the value is not acceptable.
struct Option {
  const char* flag;
  // Whether this is empty decides if the parser takes a value for the flag at all.
  const char* value;
  const char* help;
  const char* expects;  // what a bad value should have been, for the message
  std::function<bool(CommandLine&, const std::string&)> apply;
};

// Always succeeds, so a table row can store and report success in one expression; switches do the
// same by returning the assigned true.
bool Text(std::string& into, const std::string& value) {
  into = value;
  return true;
}

// The one table the parser and the usage text are made from, in the order the usage lists them.
const std::vector<Option>& Options() {
  // Built on the first call and kept, so the pointers FindOption hands out stay valid.
  static const std::vector<Option> options = {
      {"--data-dir", "DIR", "persistent data folder (the store, the log rebus.log)", "",
       [](CommandLine& c, const std::string& v) { return Text(c.dataDir, v); }},
      {"--config", "FILE", "settings file (default config/default.json)", "",
       [](CommandLine& c, const std::string& v) { return Text(c.configFile, v); }},
      {"--seed", "N", "seed of the random numbers", "a non-negative integer",
       [](CommandLine& c, const std::string& v) {
         std::uint64_t seed = 0;
         if (!ParseNumber(v, seed)) return false;
         c.seed = seed;
         return true;
       }},
      {"--server", "URL", "use one server for every outside address", "",
       [](CommandLine& c, const std::string& v) { return Text(c.server, v); }},
      {"--headless", "", "run without a window on the simulated clock", "",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--drive", "", "read automation commands on standard input (with --headless)", "",
       [](CommandLine& c, const std::string&) { return c.drive = true; }},
      {"--screenshot", "FILE", "write a PNG of the screen and exit", "",
       [](CommandLine& c, const std::string& v) { return Text(c.screenshot, v); }},
      {"--scene", "N", "scene to start in", "a scene number",
       [](CommandLine& c, const std::string& v) {
         int scene = 0;
         // The integer parse lets a minus sign through, so negatives are refused here; no upper
         // limit is checked.
         if (!ParseNumber(v, scene) || scene < 0) return false;
         c.scene = scene;
         return true;
       }},
      {"--advance", "S", "seconds to run before the screenshot (or before quitting headless)",
       "a number of seconds",
       [](CommandLine& c, const std::string& v) {
         double seconds = 0;
         if (!ParseNumber(v, seconds) || seconds < 0) return false;
         c.advance = seconds;
         return true;
       }},
      {"--admin", "", "open the administrator's authoring tool", "",
       [](CommandLine& c, const std::string&) { return c.admin = true; }},
      {"--admin-pictures", "DIR", "folder whose pictures the authoring tool lists", "",
       [](CommandLine& c, const std::string& v) { return Text(c.adminPictures, v); }},
      {"--verbose", "", "print the log on the terminal too", "",
       [](CommandLine& c, const std::string&) { return c.verbose = true; }},
      {"--help", "", "show this text and exit (also -h)", "",
       [](CommandLine& c, const std::string&) { return c.help = true; }},
  };
  return options;
}

const Option* FindOption(const std::string& flag) {
  // The short form has no row of its own.
  const std::string name = flag == "-h" ? "--help" : flag;
  for (const Option& option : Options())
    if (name == option.flag) return &option;
  return nullptr;
}

}  // namespace

std::string CommandLineUsage(const std::string& program) {
  std::string text = "Usage: " + program + " [options]\n";
  for (const Option& option : Options()) {
    std::string left = std::string("  ") + option.flag;
    if (*option.value) left += std::string(" ") + option.value;
    // Pads to column 24 but leaves at least two blanks before the help: "  --admin-pictures DIR"
    // is 22 characters and just fits.
    left.resize(std::max<size_t>(24, left.size() + 2), ' ');
    text += left + option.help + "\n";
  }
  return text;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
  std::string ignored;
  // Lets the code below write messages without testing for null.
  if (!error) error = &ignored;
  CommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first "=" only, so "--data-dir=a=b" gives the value "a=b".
    if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    const Option* option = FindOption(flag);
    if (!option) {
      *error = "unknown option " + args[i];
      return std::nullopt;
    }
    std::string value;
    if (!*option->value) {
      if (inlineValue) {
        *error = "option " + flag + " takes no value";
        return std::nullopt;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument as it stands, even one starting with dashes, and steps past it so
      // it isn't read as a flag.
      value = args[++i];
    }
    // Catches both a flag at the end of the arguments and an empty value such as "--seed=".
    if (*option->value && value.empty()) {
      *error = "option " + flag + " needs a value";
      return std::nullopt;
    }
    // Rows apply in argument order, so a repeated option keeps its last value.
    if (!option->apply(out, value)) {
      *error = "option " + flag + " needs " + option->expects + ", not \"" + value + "\"";
      return std::nullopt;
    }
  }
  return out;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args, error);
}

}  // namespace platform
