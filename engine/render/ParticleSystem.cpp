#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/TextureBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vb {
namespace {

constexpr float GRAVITY = 9.81f;

uint32_t NextSeed() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

} // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

void ParticleSystem::Play() {
  if (_playing) return;
  _playing = _emitting = true;
  _time = 0;
  _rateDebt = 0;
}

void ParticleSystem::Stop() { _playing = _emitting = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float deltaTime) {
  AdvanceParticles(deltaTime);
  RunEmission(deltaTime);
  // A finished single cycle stops playing once its last particle is gone.
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::RunEmission(float deltaTime) {
  float remaining = deltaTime;
  while (_emitting && remaining > 0) {
    const float step = std::min(remaining, duration - _time);
    EmitBetween(_time, _time + step);
    _time += step;
    remaining -= step;
    if (_time < duration) break; // the frame ends inside this cycle
    if (looping && duration > 0)
      _time = 0;
    else
      _emitting = false;
  }
}

void ParticleSystem::EmitBetween(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  _rateDebt += rateOverTime * (to - from);
  const auto due = static_cast<int>(std::floor(_rateDebt));
  _rateDebt -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::AdvanceParticles(float deltaTime) {
  std::erase_if(_particles, [deltaTime](Particle& p) { return (p.age += deltaTime) >= p.lifetime; });
  Vec3 gravity = Vec3::down() * (GRAVITY * gravityModifier);
  if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Exact for a steady pull, whatever the frame time.
  for (Particle& p : _particles) {
    p.position += p.velocity * deltaTime + gravity * (0.5f * deltaTime * deltaTime);
    p.velocity += gravity * deltaTime;
  }
}

float ParticleSystem::Pick(const FloatRange& range) {
  return range.min + (range.max - range.min) * std::uniform_real_distribution<float>(0, 1)(_random);
}

ParticleSystem::Start ParticleSystem::PickStart() {
  if (shape == EmitterShape::Sphere) {
    // Uniform on the sphere: height and angle round the axis, both uniform; uniform in the ball's volume.
    const float y = Pick({-1, 1}), angle = Pick({0, 2 * Mathf::PI}), ring = std::sqrt(std::max(0.0f, 1 - y * y));
    const Vec3 direction{ring * std::cos(angle), y, ring * std::sin(angle)};
    return {direction * (shapeRadius * std::cbrt(Pick({0, 1}))), direction};
  }
  // A point of the base disc; the direction leans out as far as the point lies from the axis.
  const float radius = std::sqrt(Pick({0, 1})), angle = Pick({0, 2 * Mathf::PI});
  const Vec3 disc{radius * std::cos(angle), radius * std::sin(angle), 0};
  const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
  return {disc * shapeRadius, (Vec3::forward() + disc * spread).normalized()};
}

void ParticleSystem::Spawn() {
  if (particleCount() >= maxParticles) return;
  const Start start = PickStart();
  Particle p;
  p.position = start.offset;
  p.velocity = start.direction * Pick(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    // From where the emitter is drawn, so particles leave a moving body where it shows.
    p.position = transform().drawnLocalToWorldMatrix().MultiplyPoint3x4(p.position);
    p.velocity = transform().drawnRotation() * p.velocity;
  }
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  p.size = Pick(startSize);
  p.color = Color::Lerp(startColor.min, startColor.max, Pick({0, 1}));
  _particles.push_back(p);
}

void ParticleSystem::Collect(RenderCollector& collector) const {
  if (_particles.empty()) return;
  Mesh& mesh = collector.BorrowMesh();
  const Matrix4x4 toWorld =
      simulationSpace == SimulationSpace::Local ? transform().drawnLocalToWorldMatrix() : Matrix4x4::identity();
  const Vec3 facing = -Vec3::Cross(collector.cameraRight(), collector.cameraUp());
  for (const Particle& p : _particles) {
    const Vec3 centre = toWorld.MultiplyPoint3x4(p.position);
    const Vec3 r = collector.cameraRight() * (p.size * 0.5f), u = collector.cameraUp() * (p.size * 0.5f);
    const Color color = p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // Lower-left, upper-left, upper-right, lower-right: clockwise as the camera sees it.
    const Vec3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
      mesh.vertices.push_back(corners[k]);
      mesh.normals.push_back(facing);
      mesh.uvs.push_back(uvs[k]);
      mesh.colors.push_back(color);
    }
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + k);
  }
  mesh.MarkChanged();
  collector.Add(mesh, drawMaterial(), Matrix4x4::identity());
}

const Material& ParticleSystem::defaultMaterial() const {
  static const Material fallback = [] {
    Material material(ShaderKind::Additive, Color::white());
    material.name = "Default-Particle";
    material.mainTexture = TextureBuilder::SoftDot();
    return material;
  }();
  return fallback;
}

} // namespace vb
