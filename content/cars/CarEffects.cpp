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
#include "game/cars/DestroyInSecs.h"
#include "game/cars/Shockwave.h"

#include <algorithm>

namespace CarEffects {
namespace {

// A mark fades over this long, then waits to be laid again.
constexpr float SKID_FADE_SECS = 3.5f;
// The goal blast's parts have all played out by then.
constexpr float GOAL_BLAST_SECS = 2.5f;
const vb::Color BLAST_GOLD{1, 0.82f, 0.35f, 1};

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

vb::Entity& BurstTrail(vb::Transform& parent, const vb::Vec3& at) {
  vb::Entity& holder = vb::Entity::Create("Burst Trail", &parent);
  holder.transform().SetLocalPosition(at);
  auto& trail = holder.AddComponent<vb::TrailRenderer>();
  // Blended rather than added, so the flame colour holds over bright grass and sand alike.
  trail.SetSharedMaterial(vb::Material::Create(vb::ShaderKind::Transparent, vb::Color::white()));
  trail.emitting = false;
  trail.color = {1, 0.5f, 0.12f, 1}; // its car sets the opacity, width and length from its speed
  trail.widthAtEnd = 0.2f;           // tapers like a flame
  trail.minVertexDistance = 0.25f;
  return holder;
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

namespace {

/// A one-shot burst of particles flying out of a ball, left in the world as they fly.
struct Burst {
  vb::ShaderKind kind = vb::ShaderKind::Additive;
  vb::Color color;
  int count = 0;
  vb::FloatRange lifetime, speed, size;
  float radius = 0;
  float gravity = 0;
  vb::Color fadeFrom, fadeTo;
};

vb::ParticleSystem& AddBurst(vb::Entity& holder, const Burst& b, bool playOnAwake) {
  auto& ps = holder.AddComponent<vb::ParticleSystem>();
  ps.SetSharedMaterial(Glow(b.kind, b.color));
  ps.playOnAwake = playOnAwake;
  ps.looping = false;
  ps.duration = 0.4f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, b.count}};
  ps.maxParticles = std::max(ps.maxParticles, b.count);
  ps.startLifetime = b.lifetime;
  ps.startSpeed = b.speed;
  ps.startSize = b.size;
  ps.gravityModifier = b.gravity;
  ps.shape = vb::EmitterShape::Sphere;
  ps.shapeRadius = b.radius;
  ps.simulationSpace = vb::SimulationSpace::World;
  ps.colorOverLifetime = Fade(b.fadeFrom, b.fadeTo);
  return ps;
}

} // namespace

vb::Entity& Crash(const std::string& name) {
  vb::Entity& fx = vb::Entity::Create(name);
  AddBurst(fx,
           {.color = {1, 0.85f, 0.45f, 1},
            .count = 26,
            .lifetime = {0.25f, 0.55f},
            .speed = {6, 13},
            .size = {0.18f, 0.38f},
            .radius = 0.3f,
            .gravity = 1.5f,
            .fadeFrom = {1, 1, 1, 1},
            .fadeTo = {1, 0.4f, 0.1f, 0}},
           false);
  AddBurst(vb::Entity::Create("Dust", &fx.transform()),
           {.kind = vb::ShaderKind::Transparent,
            .color = {0.92f, 0.9f, 0.85f, 1},
            .count = 10,
            .lifetime = {0.4f, 0.8f},
            .speed = {1.5f, 3.5f},
            .size = {0.9f, 1.6f},
            .radius = 0.5f,
            .fadeFrom = {1, 1, 1, 0.6f},
            .fadeTo = {1, 1, 1, 0}},
           false);
  fx.SetActive(false);
  return fx;
}

vb::EntityTemplate GoalBlastTemplate() {
  return vb::EntityTemplate([](vb::Transform* parent) -> vb::Entity& {
    vb::Entity& root = vb::Entity::Create("Goal Blast", parent);
    root.AddComponent<DestroyInSecs>().delay = GOAL_BLAST_SECS;
    AddBurst(vb::Entity::Create("Flash", &root.transform()),
             {.color = {1, 0.95f, 0.8f, 1},
              .count = 5,
              .lifetime = {0.25f, 0.4f},
              .speed = {0, 1},
              .size = {16, 24},
              .radius = 0.5f,
              .fadeFrom = {1, 1, 1, 0.9f},
              .fadeTo = {1, 0.6f, 0.2f, 0}},
             true);
    AddBurst(vb::Entity::Create("Sparks", &root.transform()),
             {.color = BLAST_GOLD,
              .count = 220,
              .lifetime = {0.7f, 1.5f},
              .speed = {12, 32},
              .size = {0.6f, 1.5f},
              .radius = 0.6f,
              .gravity = 0.7f,
              .fadeFrom = {1, 1, 1, 1},
              .fadeTo = {1, 0.35f, 0.05f, 0}},
             true);
    vb::Entity& ring = vb::Entity::Create("Shockwave", &root.transform());
    ring.AddComponent<vb::MeshRenderer>(vb::MeshBuilder::Ring(0.82f, 1.0f, 0.5f, 64),
                                        vb::Material::Create(vb::ShaderKind::Additive, BLAST_GOLD));
    ring.AddComponent<Shockwave>();
    return root;
  });
}

} // namespace CarEffects
