#include "content/match/ArenaBuilder.h"

#include "content/Backdrop.h"

namespace ArenaBuilder {

Parts Build() {
  Backdrop::Build();
  return {};
}

} // namespace ArenaBuilder
