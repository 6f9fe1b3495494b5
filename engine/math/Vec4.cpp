#include "engine/math/Vec4.h"

#include <cassert>
#include <ostream>

namespace vb {

float& Vec4::operator[](int index) {
  assert(index >= 0 && index < 4);
  switch (index) {
  case 0:
    return x;
  case 1:
    return y;
  case 2:
    return z;
  default:
    return w;
  }
}

float Vec4::operator[](int index) const { return const_cast<Vec4&>(*this)[index]; }

bool Vec4::operator==(const Vec4& o) const {
  const float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
  return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
}

std::ostream& operator<<(std::ostream& out, const Vec4& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace vb
