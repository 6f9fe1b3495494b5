#pragma once

#include <string>
#include <string_view>

namespace vb {

/// Message digests over OpenSSL's EVP interface, so no layer above needs its headers.
class Digest {
public:
  /// MD5 of the bytes as 32 lower-case hex digits; empty (with an error line) if the digest is unavailable.
  static std::string Md5Hex(std::string_view bytes);
};

} // namespace vb
