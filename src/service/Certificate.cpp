/*
 * Makes an elliptic-curve key and an X.509 certificate signed with that same key, and holds both
 * until destruction. Make either returns a complete pair or frees what it had and reports the
 * reason. Only the certificate can be written to disk; the private key stays in memory, reachable
 * through its accessor.
 */
#include "service/Certificate.h"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace service {
namespace {

constexpr long kValidSeconds = 7L * 24 * 3600;

std::string OpenSslError(const char* what) {
  char text[256] = {};
  // Takes the oldest entry off OpenSSL's error queue, so a second call would report the next one.
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return std::string(what) + ": " + text;
}

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Issuer and subject are the same certificate, because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool added = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so the extension made here is freed whether or not it was added.
  X509_EXTENSION_free(ext);
  return added;
}

bool Fill(X509* cert, EVP_PKEY* key) {
  unsigned char serial[8];
  if (RAND_bytes(serial, sizeof serial) != 1) return false;
  // The bytes are read with the highest first, so clearing this bit keeps the number below 2^63
  // and its encoding needs no leading zero byte.
  serial[0] &= 0x7F;  // a positive serial number
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  const bool serialSet = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
  BN_free(bn);
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  if (!serialSet || X509_set_version(cert, 2) != 1) return false;
  // Validity starts an hour in the past, so a client whose clock runs slightly behind still
  // accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), kValidSeconds);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("hexdots_service"), -1, -1, 0);
  // Using the subject as issuer makes it self-signed. The signature comes last because it covers
  // every field set before it, and the chain stops at the first step that fails.
  return X509_set_issuer_name(cert, name) == 1 && X509_set_pubkey(cert, key) == 1 &&
         AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         X509_sign(cert, key, EVP_sha256()) > 0;
}

}  // namespace

std::unique_ptr<Certificate> Certificate::Make(std::string& error) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = key ? X509_new() : nullptr;
  if (!cert || !Fill(cert, key)) {
    error = OpenSslError("Certificate cannot be made");
    // Both free functions accept null, so this one path serves a failure at any stage.
    X509_free(cert);
    EVP_PKEY_free(key);
    return nullptr;
  }
  return std::unique_ptr<Certificate>(new Certificate(cert, key));
}

Certificate::~Certificate() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
}

bool Certificate::WritePem(const std::filesystem::path& file, std::string& error) const {
  FILE* out = std::fopen(file.c_str(), "w");
  bool written = out && PEM_write_X509(out, cert_) == 1;
  // Buffered data may reach the disk only on closing, so a failed close counts as a failed write.
  if (out && std::fclose(out) != 0) written = false;
  if (!written) error = "Certificate: cannot write " + file.string();
  return written;
}

}  // namespace service
