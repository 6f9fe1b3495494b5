#include "engine/ui/FontLocator.h"

namespace vb {

// The page carries its one font and the browser lends none, so there is nothing else to try.
std::string FontLocator::FindInstalled(const std::string&, const std::string&, const std::function<bool(const std::string&)>&) {
  return {};
}

} // namespace vb
