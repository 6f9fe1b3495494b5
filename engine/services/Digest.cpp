#include "engine/services/Digest.h"

#include "engine/core/Log.h"

#include <md5.h>

namespace vb {

std::string Digest::Md5Hex(std::string_view bytes) {
  char hex[MD5_DIGEST_STRING_LENGTH];
  if (!MD5Data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), hex)) {
    Log::Error("Digest", "MD5 digest failed");
    return {};
  }
  return hex; // MD5Data writes lower-case hex digits
}

} // namespace vb
