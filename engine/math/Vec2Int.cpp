#include "engine/math/Vec2Int.h"

#include <ostream>

namespace vb {

std::ostream& operator<<(std::ostream& out, const Vec2Int& v) { return out << '(' << v.x << ", " << v.y << ')'; }

} // namespace vb
