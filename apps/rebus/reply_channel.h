#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace rebus {

// Keeps standard output for the driver's replies alone: the original output moves to a private descriptor
// and descriptor 1 is pointed at standard error, so a stray print of any library cannot corrupt the
// protocol.
class ReplyChannel : public std::ostream {
 public:
  // Takes over standard output; on failure (logged) replies go to std::cout as they are.
  ReplyChannel();
  ~ReplyChannel() override;
  ReplyChannel(const ReplyChannel&) = delete;
  ReplyChannel& operator=(const ReplyChannel&) = delete;

 private:
  // Collects written text and sends it to the descriptor on flush.
  class Buffer : public std::streambuf {
   public:
    int fd = -1;

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

   private:
    bool WriteAll(const char* data, size_t size);
    std::string pending_;
  };
  Buffer buffer_;
};

}  // namespace rebus
