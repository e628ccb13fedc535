#pragma once
#include <filesystem>
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace service {

// A self-signed certificate for 127.0.0.1 and localhost, made fresh each time:
// it is its own authority, so a client trusts it by naming its PEM file.
class Certificate {
 public:
  // nullptr with the reason in `error`.
  static std::unique_ptr<Certificate> Make(std::string& error);
  ~Certificate();
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&) = delete;

  bool WritePem(const std::filesystem::path& file, std::string& error) const;
  X509* cert() const { return cert_; }
  EVP_PKEY* key() const { return key_; }

 private:
  Certificate(X509* cert, EVP_PKEY* key) : cert_(cert), key_(key) {}
  X509* cert_;
  EVP_PKEY* key_;
};

}  // namespace service
