// The connection layer in front of the handlers: slow and idle clients, oversized heads, connection caps
// and bytes no header may hold, against the real server on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "tests/reference_server/raw_socket.h"
#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience{5000};

TEST(ConnectionLimitsTest, SlowHeadsHoldNoWorkerAndGetA408WhenTheirTimeIsUp) {
  RunningServer server;
  // Two workers only: the slow clients below would hold every one of them if heads were read by workers.
  ASSERT_TRUE(
      server.Start({"--threads", "2", "--head-timeout-ms", "400", "--max-connections-per-client", "200"}));
  std::vector<std::unique_ptr<RawSocket>> slow;
  for (int i = 0; i < 70; ++i) {
    slow.push_back(std::make_unique<RawSocket>(server.process.Port()));
    ASSERT_TRUE(slow.back()->Connected());
    ASSERT_TRUE(slow.back()->Send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
  }
  auto client = server.Client();
  auto served = client->Get("/time");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);

  for (auto& socket : slow) {
    std::string reply = socket->ReadUntilClosed(kPatience);
    EXPECT_EQ(StatusOf(reply), 408) << reply;
    EXPECT_TRUE(IsErrorRecord(BodyOf(reply))) << reply;
  }
}

TEST(ConnectionLimitsTest, IdleConnectionsAreClosed) {
  RunningServer server;
  ASSERT_TRUE(server.Start({"--idle-timeout-ms", "200"}));
  RawSocket silent(server.process.Port());
  RawSocket kept(server.process.Port());
  ASSERT_TRUE(kept.Send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  std::string reply = kept.ReadUntil("\r\n\r\n", kPatience);
  EXPECT_EQ(StatusOf(reply), 200) << reply;
  EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << "a keep-alive reply";
  // Neither the connection that never spoke nor the one kept alive after its reply stays open.
  EXPECT_TRUE(silent.ClosedByServer(kPatience));
  EXPECT_TRUE(kept.ClosedByServer(kPatience));
}

TEST(ConnectionLimitsTest, OneAddressMayHoldOnlyItsShareOfConnections) {
  RunningServer server;
  ASSERT_TRUE(server.Start({"--max-connections-per-client", "4"}));
  std::vector<std::unique_ptr<RawSocket>> held;
  for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawSocket>(server.process.Port()));
  RawSocket extra(server.process.Port());
  std::string refused = extra.ReadUntilClosed(kPatience);
  EXPECT_EQ(StatusOf(refused), 503) << refused;
  EXPECT_TRUE(IsErrorRecord(BodyOf(refused))) << refused;

  // A connection that goes makes room for a new one.
  held.pop_back();
  bool servedAgain = false;
  for (int attempt = 0; attempt < 50 && !servedAgain; ++attempt) {
    auto client = server.Client();
    auto res = client->Get("/time");
    servedAgain = res && res->status == 200;
    if (!servedAgain) std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_TRUE(servedAgain);
}

TEST(ConnectionLimitsTest, HeadsOverTheCapGetA431AndCostNoMemory) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  // Each sender streams 2 MB of headers; each is stopped after 64 KiB with one reply.
  std::vector<std::thread> senders;
  std::vector<std::string> replies(4);
  for (int i = 0; i < 4; ++i) {
    senders.emplace_back([&, i] {
      RawSocket socket(server.process.Port());
      socket.Send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      std::string line = "X-Filler: " + std::string(1000, 'f') + "\r\n";
      for (int k = 0; k < 2000 && socket.Send(line); ++k) {
      }
      socket.FinishSending();
      replies[i] = socket.ReadUntilClosed(kPatience);
    });
  }
  for (auto& sender : senders) sender.join();
  for (const auto& reply : replies) {
    EXPECT_EQ(StatusOf(reply), 431) << reply.substr(0, 200);
    EXPECT_TRUE(IsErrorRecord(BodyOf(reply))) << reply.substr(0, 200);
  }
  auto client = server.Client();
  auto res = client->Get("/time");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

TEST(ConnectionLimitsTest, HeaderValuesWithControlCharactersAreRefused) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  std::string token = LoginDevice(*client, "device-control");
  ASSERT_FALSE(token.empty());
  auto ask = [&](const std::string& authorization) {
    RawSocket socket(server.process.Port());
    socket.Send("GET /calendar/today HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + authorization +
                "\r\nConnection: close\r\n\r\n");
    return socket.ReadUntilClosed(kPatience);
  };
  EXPECT_EQ(StatusOf(ask("Bearer " + token)), 200);
  for (const std::string& tail : {std::string("\0junk", 5), std::string("\x01"), std::string("\x1b[31m")}) {
    std::string reply = ask("Bearer " + token + tail);
    EXPECT_EQ(StatusOf(reply), 400) << reply;
    EXPECT_TRUE(IsErrorRecord(BodyOf(reply))) << reply;
  }
}

TEST(ConnectionLimitsTest, ABodyOverTheLimitIsRefusedWithItsReplyReadable) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  RawSocket socket(server.process.Port());
  socket.Send(
      "POST /users HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
      std::to_string(3 * 1024 * 1024) + "\r\n\r\n");
  // The client goes on sending its body; the server has answered already and drops the rest.
  std::string chunk(64 * 1024, 'a');
  for (int i = 0; i < 48 && socket.Send(chunk); ++i) {
  }
  socket.FinishSending();
  std::string reply = socket.ReadUntilClosed(kPatience);
  EXPECT_EQ(StatusOf(reply), 413) << reply.substr(0, 200);
  EXPECT_TRUE(IsErrorRecord(BodyOf(reply)));
}

}  // namespace
}  // namespace refserver_test
