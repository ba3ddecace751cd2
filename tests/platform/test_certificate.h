/*
 * Makes an RSA key and a certificate signed with that same key, then writes both as PEM files. The
 * certificate names itself as issuer and is marked as a CA, so a test client can take the
 * certificate file itself as its trust root.
 */
#pragma once

// A self-signed certificate for 127.0.0.1 and localhost, made with OpenSSL for one test run.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

namespace testing_http {

struct TestCertificate {
  std::string certFile;
  std::string keyFile;
};

// Writes "<prefix>cert.pem" and "<prefix>key.pem"; false when OpenSSL fails.
inline bool MakeTestCertificate(const std::string& prefix, TestCertificate& out) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  if (!key || !cert) return false;
  // The field counts from zero, so 2 means version 3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starting an hour back leaves room for clocks that differ slightly.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  bool ok = true;
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    ok = ok && extension && X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension is freed here either way.
    X509_EXTENSION_free(extension);
  }
  // Signing comes last because the signature covers every field set above.
  ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
  out.certFile = prefix + "cert.pem";
  out.keyFile = prefix + "key.pem";
  if (ok) {
    FILE* certOut = std::fopen(out.certFile.c_str(), "wb");
    FILE* keyOut = std::fopen(out.keyFile.c_str(), "wb");
    ok = certOut && keyOut && PEM_write_X509(certOut, cert) &&
         PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (certOut) std::fclose(certOut);
    if (keyOut) std::fclose(keyOut);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

}  // namespace testing_http
