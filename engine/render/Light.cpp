#include "engine/render/Light.h"

#include "engine/core/World.h"

namespace vb {

Light* Light::main() { return World::Exists() ? World::Current().FindFirst<Light>() : nullptr; }

} // namespace vb
