/*
 * Starts a program with fork and execv, joins its standard streams to pipes and collects what it
 * writes in two buffers. ReadLine takes whole lines out of the output buffer and Wait adds the
 * rest, so RestOfOutput returns only what was not read as lines. Both also empty the error pipe,
 * since a child blocked on a full one would never finish. exited_ records that the process was
 * reaped.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Needs a non-blocking descriptor: an empty pipe then fails the read and ends the loop, where a
// blocking one would hang.
void ReadAvailable(int fd, std::string& buffer) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

// Reads a descriptor to its end (or the deadline).
void Drain(int fd, std::string& buffer, Clock::time_point deadline) {
  if (fd < 0) return;
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Polls in slices of 100 ms so the deadline is noticed. It is needed because a grandchild can
  // hold the pipe open after the child has gone, and then no end of file comes.
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& stderrFile) {
  int inPipe[2], outPipe[2], errPipe[2];
  // Leaves pid_ at -1, so started() is false.
  if (argv.empty() || pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) return;
  // Process-wide: writing to a child that has gone then returns an error, which WriteLine reports,
  // instead of ending the test.
  signal(SIGPIPE, SIG_IGN);
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes takes its children down with it
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    const int file = stderrFile.empty() ? -1 : open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(file >= 0 ? file : errPipe[1], 2);
    if (file >= 0) close(file);
    // The child must drop its copy of the input pipe's write end, or it would never see the end of
    // its own input.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. The object still counts as started, and Wait returns 127.
    _exit(127);
  }
  // With its own copies of the write ends open, the parent would never see the end of the output.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  in_ = inPipe[1];
  out_ = outPipe[0];
  err_ = errPipe[0];
  fcntl(err_, F_SETFL, fcntl(err_, F_GETFL) | O_NONBLOCK);
  fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  Kill();
  for (int fd : {in_, out_, err_}) {
    if (fd >= 0) close(fd);
  }
}

void ChildProcess::Kill() {
  // A reaped pid may already belong to another process, so it must not be signalled.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    exited_ = true;
  }
}

bool ChildProcess::WriteLine(const std::string& line) {
  if (in_ < 0) return false;
  const std::string data = line + "\n";
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(in_, data.data() + done, data.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ChildProcess::ReadLine(double timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    // The buffer is searched before the deadline is checked, so a line already received is
    // returned even with no time left.
    const size_t newline = outBuffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = outBuffer_.substr(0, newline);
      outBuffer_.erase(0, newline + 1);
      return line;
    }
    if (out_ < 0 || Clock::now() >= deadline) return std::nullopt;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, 50) <= 0) continue;
    if (fds[1].revents & POLLIN) ReadAvailable(err_, errBuffer_);
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char chunk[4096];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      // At the end of output an unfinished last line stays in the buffer for RestOfOutput.
      if (n <= 0) return std::nullopt;
      outBuffer_.append(chunk, static_cast<size_t>(n));
    }
  }
}

void ChildProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

std::optional<int> ChildProcess::Wait(double timeoutSeconds) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  while (Clock::now() < deadline) {
    ReadAvailable(out_, outBuffer_);  // a full pipe would block the child
    ReadAvailable(err_, errBuffer_);
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      Drain(out_, outBuffer_, Clock::now() + std::chrono::seconds(2));
      Drain(err_, errBuffer_, Clock::now() + std::chrono::seconds(2));
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // Death by a signal is reported as in a shell: SIGKILL, 9, gives 137.
      return 128 + WTERMSIG(status);
    }
    usleep(5000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  exited_ = true;
  return std::nullopt;
}

std::string ChildProcess::RestOfOutput() {
  return outBuffer_;
}

std::string ChildProcess::ErrorOutput() {
  return errBuffer_;
}

RunResult RunProgram(const std::vector<std::string>& argv, double timeoutSeconds) {
  ChildProcess child(argv);
  // Gives the program an immediate end of input, so one that reads it does not wait until the
  // timeout.
  child.CloseInput();
  RunResult result;
  result.code = child.Wait(timeoutSeconds);
  result.out = child.RestOfOutput();
  result.err = child.ErrorOutput();
  return result;
}
