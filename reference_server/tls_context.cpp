/*
 * Builds an OpenSSL server context from PEM files and owns it until destruction or the next
 * successful Load.
 */
#include "reference_server/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace refserver {

TlsContext::~TlsContext() {
  SSL_CTX_free(ctx_);
}

std::optional<std::string> TlsContext::Load(const std::string& certFile, const std::string& keyFile) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx == nullptr) return "cannot make a TLS context";
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx) != 1) {
    // OpenSSL's error queue belongs to the thread, so leftovers could confuse a later
    // SSL_get_error there.
    ERR_clear_error();
    SSL_CTX_free(ctx);
    return "cannot use the TLS certificate " + certFile + " and key " + keyFile;
  }
  // Replaced only after every check has passed, so a failed Load keeps the earlier context.
  SSL_CTX_free(ctx_);
  ctx_ = ctx;
  return std::nullopt;
}

}  // namespace refserver
