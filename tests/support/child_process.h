#pragma once

#include <optional>
#include <string>
#include <vector>

// A program run with pipes on its standard input, output and error: the one way tests and benchmarks start
// the real binaries. It dies with the test (it is killed when the test process ends or this object goes).
class ChildProcess {
 public:
  // Starts `argv[0]` with the arguments; the environment is inherited. With `stderrFile` its standard
  // error is appended to that file instead of being kept.
  explicit ChildProcess(const std::vector<std::string>& argv, const std::string& stderrFile = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Started and not yet reaped.
  bool running() const { return pid_ > 0 && !exited_; }
  // Writes one line to its standard input.
  bool WriteLine(const std::string& line);
  // Reads one line from its standard output (nullopt at end of output or after `timeoutSeconds`).
  std::optional<std::string> ReadLine(double timeoutSeconds = 20);
  // Closes its standard input (end of input).
  void CloseInput();
  // Waits for the exit; the exit code, or nullopt when it did not exit in time (it is then killed).
  std::optional<int> Wait(double timeoutSeconds = 20);
  // Kills it at once (no-op when it has exited).
  void Kill();
  // Everything it wrote to standard output after the lines read, until it closed it (call after Wait).
  std::string RestOfOutput();
  // Everything it wrote to standard error (call after Wait).
  std::string ErrorOutput();

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string outBuffer_;
  std::string errBuffer_;
  bool exited_ = false;
};

// Runs a program to its end with no input; its exit code and both outputs.
struct RunResult {
  std::optional<int> code;
  std::string out;
  std::string err;
};
RunResult RunProgram(const std::vector<std::string>& argv, double timeoutSeconds = 30);
