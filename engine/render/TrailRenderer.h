#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace vb {

/// Lays a flat ribbon along the path its entity travels (skid marks). Points are dropped every
/// `minVertexDistance` while emitting and fade out over `time` seconds of game time; the ribbon lies
/// flat, facing up, at the height of its points.
class TrailRenderer : public Renderer {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  bool emitting = true;                      ///< lays new points while set
  /// Seconds a point lasts.
  float time = 5;
  float width = 0.3f; ///< across the path at a fresh point
  /// Share of `width` left at a point about to fade (1: the same width all along; less: the ribbon tapers).
  float widthAtEnd = 1;
  /// Colour of a fresh point; its alpha falls to zero as the point ages.
  Color color{0.08f, 0.08f, 0.08f, 0.75f};
  float minVertexDistance = 0.1f; ///< distance travelled before the next point

  /// Removes every point.
  void Clear() { _points.clear(); }
  /// Points laid and still alive.
  int positionCount() const { return static_cast<int>(_points.size()); }

  /// Adds the ribbon through the live points.
  void Collect(RenderCollector& collector) const override;

protected:
  void LateUpdate() override;
  const Material& defaultMaterial() const override;

private:
  struct Point {
    Vec3 position;
    double born = 0; ///< game time
  };

  std::vector<Point> _points;
};

} // namespace vb
