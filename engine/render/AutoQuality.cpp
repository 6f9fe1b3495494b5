#include "engine/render/AutoQuality.h"

#include <algorithm>

namespace vb {

RenderQuality AutoQuality::Choose(RenderQuality measured, std::span<const double> frameMs) {
  if (frameMs.empty() || measured == RenderQuality::Low) return measured;
  std::vector<double> sorted(frameMs.begin(), frameMs.end());
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  const double median = *middle;
  if (median > 2 * BUDGET_MS) return RenderQuality::Low;
  if (median > BUDGET_MS) return measured == RenderQuality::High ? RenderQuality::Medium : RenderQuality::Low;
  return measured;
}

std::optional<RenderQuality> AutoQuality::AddFrame(double frameMs) {
  if (_settled) return std::nullopt;
  if (_skipped < SETTLE_FRAMES) {
    ++_skipped;
    return std::nullopt;
  }
  _frames.push_back(frameMs);
  if (static_cast<int>(_frames.size()) < MEASURED_FRAMES) return std::nullopt;
  const RenderQuality chosen = Choose(_level, _frames);
  _frames.clear();
  _skipped = 0;
  if (chosen == _level) {
    _settled = true;
    return std::nullopt;
  }
  _level = chosen;
  _settled = _level == RenderQuality::Low;
  return _level;
}

} // namespace vb
