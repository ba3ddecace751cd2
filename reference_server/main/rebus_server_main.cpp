// rebus-server: the game server, identity server, time service, picture host and cloud storage on one port.
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "reference_server/password_hash.h"
#include "reference_server/ref_server.h"

namespace {

int PrintPasswordHash() {
  std::string password;
  if (!std::getline(std::cin, password) || password.empty()) {
    std::cerr
        << "give the password on standard input, e.g.: read -rs P; printf '%s\\n' \"$P\" | rebus-server "
           "--hash-password\n";
    return 2;
  }
  // getline has dropped the newline, so the hash covers just the typed password.
  std::string hash = refserver::HashPassword(password);
  if (hash.empty()) {
    std::cerr << "hashing failed\n";
    return 1;
  }
  std::cout << hash << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  refserver::ServerOptions options;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = refserver::ParseServerOptions(args, options)) {
    std::cerr << *error << "\n" << refserver::ServerUsage();
    return 2;
  }
  if (options.help) {
    std::cout << refserver::ServerUsage();
    return 0;
  }
  if (options.hashPassword) return PrintPasswordHash();

  // SIGINT and SIGTERM are taken by one thread that stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before Setup and before any thread starts: new threads inherit this mask, and one
  // that had the signals unblocked could take them and end the process at once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a socket whose peer has gone then fails with an error instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  refserver::RefServer server;
  if (auto error = server.Setup(options)) {
    std::cerr << *error << "\n";
    return 1;
  }
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  // endl flushes, so a script reading through a pipe sees the port at once, which matters when
  // port 0 let the system choose.
  std::cout << "listening on " << server.Port() << std::endl;
  bool ran = server.Run();
  // If Run returned by itself, the stopper still sits in sigwait and join would block forever;
  // this signal wakes it.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return ran ? 0 : 1;
}
