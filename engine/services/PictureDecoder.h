#pragma once

#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vb {

/// Turns PNG and JPEG files into RGBA pictures. The size is read from the header and checked before any
/// pixel is decoded, so a small file that claims a huge picture costs nothing. Safe on any thread.
class PictureDecoder {
public:
  /// The outcome: a picture, or an error text.
  struct Result {
    std::shared_ptr<Texture2D> texture; ///< null on failure
    std::string error;                  ///< empty on success
  };

  /// Decodes a PNG or JPEG (told apart by their signatures) whose sides are at most `maxSide` pixels.
  static Result Decode(std::span<const uint8_t> bytes, int maxSide);
};

} // namespace vb
