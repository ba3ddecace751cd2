/*
 * Gathers reply text in memory and writes it out only on flush, to a private copy of the original
 * standard output. If that copy cannot be made, the text goes through std::cout.
 */
#include "apps/rebus/reply_channel.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/log.h"

namespace rebus {

ReplyChannel::ReplyChannel() : std::ostream(nullptr) {
  // Text already buffered must leave before the redirect, or it would come out on standard error.
  std::fflush(stdout);
  std::cout.flush();
  int fd = dup(STDOUT_FILENO);
  if (fd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    platform::Log("driver: cannot keep standard output for replies");
    if (fd >= 0) close(fd);
    fd = -1;
  }
  buffer_.fd = fd;
  // The base was built with no buffer because buffer_ did not exist yet; rdbuf also clears the
  // error state this left.
  rdbuf(&buffer_);
}

ReplyChannel::~ReplyChannel() {
  flush();
  if (buffer_.fd >= 0) close(buffer_.fd);
}

bool ReplyChannel::Buffer::WriteAll(const char* data, size_t size) {
  if (fd < 0) {
    std::cout.write(data, static_cast<std::streamsize>(size));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  while (size > 0) {
    // write may take only part of the data, so the loop goes on with the rest.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

ReplyChannel::Buffer::int_type ReplyChannel::Buffer::overflow(int_type ch) {
  if (!traits_type::eq_int_type(ch, traits_type::eof())) pending_.push_back(traits_type::to_char_type(ch));
  return traits_type::not_eof(ch);
}

std::streamsize ReplyChannel::Buffer::xsputn(const char* data, std::streamsize size) {
  pending_.append(data, static_cast<size_t>(size));
  return size;
}

int ReplyChannel::Buffer::sync() {
  const bool ok = WriteAll(pending_.data(), pending_.size());
  // Dropped even after a failed write, so the next flush does not repeat it.
  pending_.clear();
  return ok ? 0 : -1;
}

}  // namespace rebus
