#include "content/cars/CarEffects.h"

#include "content/cars/SkidMarkPool.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "game/cars/BlobShadow.h"

namespace CarEffects {
namespace {

// A mark fades over this long, then waits to be laid again.
constexpr float SKID_FADE_SECS = 3.5f;

/// A material of this kind whose particles draw as soft round dots.
std::shared_ptr<vb::Material> Glow(vb::ShaderKind kind, const vb::Color& color) {
  static const std::shared_ptr<const vb::Texture2D> dot = vb::TextureBuilder::SoftDot();
  auto material = vb::Material::Create(kind, color);
  material->mainTexture = dot;
  return material;
}

vb::Gradient Fade(const vb::Color& start, const vb::Color& end) {
  vb::Gradient gradient;
  gradient.keys = {{0, start}, {1, end}};
  return gradient;
}

} // namespace

vb::Entity& BurstFlame(vb::Transform& parent, const vb::Vec3& at) {
  vb::Entity& flame = vb::Entity::Create("Burst Flame", &parent);
  flame.transform().SetLocalPosition(at);
  flame.transform().SetLocalRotation(vb::Quat::Euler(0, 180, 0)); // blows out of the back
  auto& ps = flame.AddComponent<vb::ParticleSystem>();
  ps.SetSharedMaterial(Glow(vb::ShaderKind::Additive, {1, 0.62f, 0.18f, 1}));
  ps.playOnAwake = false;
  ps.looping = true;
  ps.duration = 1;
  // Few, large, short-lived dots: a full flame for a small share of the frame.
  ps.maxParticles = 24;
  ps.rateOverTime = 55;
  ps.startLifetime = {0.12f, 0.22f};
  ps.startSpeed = {5, 9};
  ps.startSize = {0.6f, 1.1f};
  ps.startColor = {{1, 0.9f, 0.5f, 1}, {1, 0.5f, 0.12f, 1}};
  ps.colorOverLifetime = Fade({1, 1, 1, 1}, {1, 0.3f, 0.05f, 0});
  ps.shape = vb::EmitterShape::Cone;
  ps.shapeAngle = 10;
  ps.shapeRadius = 0.08f;
  ps.simulationSpace = vb::SimulationSpace::World; // the flame trails behind a fast car
  return flame;
}

vb::Entity& Shadow(vb::Transform& parent, const vb::Vec3& scale) {
  vb::Entity& shadow = vb::Entity::Create("Shadow", &parent);
  shadow.transform().SetLocalPosition({0, 0.025f, 0});
  shadow.transform().SetLocalScale(scale);
  shadow
      .AddComponent<vb::MeshRenderer>(vb::MeshBuilder::SoftDisc(1, 24),
                                      vb::Material::Create(vb::ShaderKind::Transparent, {0, 0, 0.04f, 0.6f}))
      .blobShadow = true;
  // A car never tilts or leaves its height (its body is locked), so the shadow rides along as a plain child,
  // drawn with the car at no cost per frame; the component stays, switched off, to keep the team tint off it.
  shadow.AddComponent<BlobShadow>().SetEnabled(false);
  return shadow;
}

vb::EntityTemplate SkidTemplate(float width) {
  auto pool = std::make_shared<SkidMarkPool>(width, SKID_FADE_SECS);
  return vb::EntityTemplate([pool](vb::Transform* parent) -> vb::Entity& { return pool->Take(parent); });
}

vb::Entity& Crash(const std::string& name) {
  vb::Entity& fx = vb::Entity::Create(name);
  auto& sparks = fx.AddComponent<vb::ParticleSystem>();
  sparks.SetSharedMaterial(Glow(vb::ShaderKind::Additive, {1, 0.85f, 0.45f, 1}));
  sparks.playOnAwake = false;
  sparks.looping = false;
  sparks.duration = 0.4f;
  sparks.rateOverTime = 0;
  sparks.bursts = {{0, 26}};
  sparks.startLifetime = {0.25f, 0.55f};
  sparks.startSpeed = {6, 13};
  sparks.startSize = {0.18f, 0.38f};
  sparks.gravityModifier = 1.5f;
  sparks.shape = vb::EmitterShape::Sphere;
  sparks.shapeRadius = 0.3f;
  sparks.simulationSpace = vb::SimulationSpace::World;
  sparks.colorOverLifetime = Fade({1, 1, 1, 1}, {1, 0.4f, 0.1f, 0});

  vb::Entity& dust = vb::Entity::Create("Dust", &fx.transform());
  auto& puff = dust.AddComponent<vb::ParticleSystem>();
  puff.SetSharedMaterial(Glow(vb::ShaderKind::Transparent, {0.92f, 0.9f, 0.85f, 1}));
  puff.playOnAwake = false;
  puff.looping = false;
  puff.duration = 0.4f;
  puff.rateOverTime = 0;
  puff.bursts = {{0, 10}};
  puff.startLifetime = {0.4f, 0.8f};
  puff.startSpeed = {1.5f, 3.5f};
  puff.startSize = {0.9f, 1.6f};
  puff.shape = vb::EmitterShape::Sphere;
  puff.shapeRadius = 0.5f;
  puff.simulationSpace = vb::SimulationSpace::World;
  puff.colorOverLifetime = Fade({1, 1, 1, 0.6f}, {1, 1, 1, 0});
  fx.SetActive(false);
  return fx;
}

} // namespace CarEffects
