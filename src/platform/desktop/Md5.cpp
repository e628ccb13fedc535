/*
 * Hashes a text with MD5 through OpenSSL's EVP calls and returns the digest as lowercase hex, two
 * characters for each byte.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

std::string DesktopPlatform::Md5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The unique_ptr frees the context on both returns; a null one ends the chain below at its first
  // test.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  const bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx.get(), text.data(), text.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx.get(), digest, &size) == 1;
  // Only an out-of-memory failure lands here; an empty digest never matches a stored tag.
  if (!ok) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0x3A becomes "3a".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace engine
