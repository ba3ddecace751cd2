#pragma once

#include <optional>
#include <string>

struct ssl_ctx_st;

namespace refserver {

// The server side of TLS: a certificate chain and its private key (PEM files), TLS 1.2 and later.
class TlsContext {
 public:
  TlsContext() = default;
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  // Loads the certificate and key; an error text when they cannot be used.
  std::optional<std::string> Load(const std::string& certFile, const std::string& keyFile);
  // The OpenSSL context, or null before a successful Load.
  ssl_ctx_st* Get() const { return ctx_; }

 private:
  ssl_ctx_st* ctx_ = nullptr;
};

}  // namespace refserver
