#include "engine/services/Digest.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

namespace vb {

std::string Digest::Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    Log::Error("Digest", "MD5 digest failed");
    return {};
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  text.reserve(size_t(length) * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += HEX[digest[i] >> 4];
    text += HEX[digest[i] & 0x0f];
  }
  return text;
}

} // namespace vb
