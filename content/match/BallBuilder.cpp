#include "content/match/BallBuilder.h"

#include "engine/core/Entity.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/cars/BlobShadow.h"
#include "game/match/Ball.h"
#include "game/match/Pitch.h"

#include <memory>
#include <string>

namespace BallBuilder {
namespace {

// Light against the cars (14 to 32 units) so a car carries it, heavy enough not to jitter on contact.
constexpr float MASS = 3;
// A little air drag slows a loose ball over a few seconds; a lively bounce off the boards.
constexpr float DRAG = 0.25f;
constexpr float ANGULAR_DRAG = 0.4f;
constexpr float BOUNCINESS = 0.72f;

// A polished ball: the sun's highlight shows its roundness.
constexpr float BALL_GLOSS = 0.5f;

vb::MeshRenderer& Polished(vb::MeshRenderer& renderer) {
  renderer.sharedMaterial()->gloss = BALL_GLOSS;
  return renderer;
}

vb::MeshRenderer& Part(vb::Entity& ball, const std::string& name, std::shared_ptr<vb::Mesh> mesh, const vb::Color& color,
                       const vb::Vec3& euler) {
  vb::Entity& part = vb::Entity::Create(name, &ball.transform());
  part.transform().SetLocalEulerAngles(euler);
  return Polished(part.AddComponent<vb::MeshRenderer>(std::move(mesh), vb::Material::Create(vb::ShaderKind::Lit, color)));
}

void Looks(vb::Entity& ball) {
  // The shell alone throws the ball's shadow; bands and caps lie within its outline.
  Part(ball, "Ball Shell", vb::MeshBuilder::Sphere(RADIUS, 32, 20), {0.97f, 0.97f, 0.94f, 1}, {}).castsShadow = true;
  // Two crossed bands and a pair of caps show the spin from any side.
  const vb::Color band{1.0f, 0.5f, 0.08f, 1};
  Part(ball, "Ball Band", vb::MeshBuilder::Ring(RADIUS - 0.03f, RADIUS + 0.05f, 0.55f, 48), band, {});
  Part(ball, "Ball Band Cross", vb::MeshBuilder::Ring(RADIUS - 0.03f, RADIUS + 0.05f, 0.55f, 48), band, {90, 0, 0});
  const vb::Color cap{0.12f, 0.16f, 0.3f, 1};
  for (float side : {-1.0f, 1.0f}) {
    vb::Entity& c = vb::Entity::Create("Ball Cap", &ball.transform());
    c.transform().SetLocalPosition({side * (RADIUS - 0.28f), 0, 0});
    c.transform().SetLocalEulerAngles({0, 0, 90});
    Polished(c.AddComponent<vb::MeshRenderer>(vb::MeshBuilder::Cylinder(0.9f, 0.62f, 24),
                                              vb::Material::Create(vb::ShaderKind::Lit, cap)));
  }
}

void Shadow(vb::Entity& ball) {
  vb::Entity& shadow = vb::Entity::Create("Ball Shadow", &ball.transform());
  shadow.transform().SetLocalPosition({0, 0.03f - 2, 0});
  shadow
      .AddComponent<vb::MeshRenderer>(vb::MeshBuilder::SoftDisc(RADIUS * 1.1f),
                                      vb::Material::Create(vb::ShaderKind::Transparent, {0, 0, 0, 0.45f}))
      .blobShadow = true;
  shadow.AddComponent<BlobShadow>();
}

} // namespace

Tovi::Ball& Build() {
  vb::Entity& entity = vb::Entity::Create("Ball");
  entity.transform().SetPosition(Tovi::Pitch::CENTRE_SPOT);
  vb::RigidBody& body = entity.AddComponent<vb::RigidBody>();
  body.SetMass(MASS);
  body.SetDrag(DRAG);
  body.SetAngularDrag(ANGULAR_DRAG);
  vb::SphereCollider& collider = entity.AddComponent<vb::SphereCollider>();
  collider.SetRadius(RADIUS);
  auto surface = std::make_shared<vb::PhysicsMaterial>();
  surface->bounciness = BOUNCINESS;
  surface->dynamicFriction = surface->staticFriction = 0.35f;
  surface->bounceCombine = vb::PhysicsMaterialCombine::Maximum;
  collider.SetMaterial(surface);
  Looks(entity);
  Shadow(entity);
  return entity.AddComponent<Tovi::Ball>();
}

} // namespace BallBuilder
