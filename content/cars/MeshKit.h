#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

#include <memory>

/// Bakes several posed, painted shapes into one mesh, so a car body is one renderer and one draw. The paint
/// goes into the vertex colours, which multiply the material colour: white parts show the team colour in
/// full, grey ones a darker shade of it.
class MeshKit {
public:
  /// Adds a copy of `part`, scaled, then turned, then moved, painted in `paint`.
  MeshKit& Add(const vb::Mesh& part, const vb::Vec3& position, const vb::Color& paint,
               const vb::Quat& rotation = vb::Quat::identity(), const vb::Vec3& scale = vb::Vec3::one());
  /// The baked mesh (the kit is left empty).
  std::shared_ptr<vb::Mesh> Build();

private:
  std::shared_ptr<vb::Mesh> _mesh = std::make_shared<vb::Mesh>();
};
