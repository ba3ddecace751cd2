// HTTPS with a certificate and key given on the command line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

TEST(TlsTest, ServesTheSameEndpointsOverHttps) {
  TempDir certs;
  auto key = certs.Path() / "key.pem";
  auto cert = certs.Path() / "cert.pem";
  // The client connects by address, so the address must stand in subjectAltName for the
  // certificate check to match it. With -nodes the key is unencrypted and the server can load it
  // without a passphrase.
  std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
  // A machine without a usable openssl tool skips the test instead of failing it.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";

  RunningServer server;
  ASSERT_TRUE(server.Start({"--tls-cert", cert.string(), "--tls-key", key.string()}));
  httplib::SSLClient client("127.0.0.1", server.process.Port());
  // The certificate is self-signed, so it acts as its own authority and verification can stay on.
  client.set_ca_cert_path(cert.string());
  client.enable_server_certificate_verification(true);
  client.set_connection_timeout(5);
  auto time = client.Get("/time");
  ASSERT_TRUE(time) << httplib::to_string(time.error());
  EXPECT_EQ(time->status, 200);
  // The account is created first, since the login below uses the same device id.
  client.Post("/users", R"({"deviceId":"device-tls"})", "application/json");
  auto login = client.Post("/users/login", R"({"deviceId":"device-tls"})", "application/json");
  ASSERT_TRUE(login);
  std::string token = Json(login->body).value("accessToken", "");
  auto rebus = client.Get("/rebuses/daily", Bearer(token));
  ASSERT_TRUE(rebus);
  // The picture link must follow the scheme of the connection; the port is left out of the
  // comparison because it changes with every start.
  EXPECT_EQ(Json(rebus->body).value("pictureUrl", "").rfind("https://127.0.0.1:", 0), 0u) << rebus->body;

  // Plain HTTP on the TLS port gets no reply.
  httplib::Client plain("127.0.0.1", server.process.Port());
  // Bounds the wait in case the server keeps the connection open without answering.
  plain.set_read_timeout(2);
  auto refused = plain.Get("/time");
  EXPECT_TRUE(!refused || refused->status != 200);
}

}  // namespace
}  // namespace refserver_test
