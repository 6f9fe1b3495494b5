#include "bench/render/BenchClock.h"

#include "engine/core/Time.h"
#include "engine/ui/Label.h"

#include <cstdio>

namespace vb {

void BenchClock::Update() {
  char text[64];
  const float t = Time::time();
  std::snprintf(text, sizeof text, "<color=#FFD700>%02d:%05.2f</color>", static_cast<int>(t / 60),
                t - 60 * static_cast<float>(static_cast<int>(t / 60)));
  for (const Ref<Label>& label : labels)
    if (label) label->SetText(text);
}

} // namespace vb
