#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <random>
#include <vector>

namespace vb {

/// A value picked uniformly between min and max for each new particle.
struct FloatRange {
  float min = 0; ///< smallest pick
  float max = 0; ///< largest pick
  /// Always this value.
  constexpr FloatRange(float value = 0) : min(value), max(value) {}
  /// Between the two.
  constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
};

/// A colour picked between two colours (one blend factor for all channels) for each new particle.
struct ColorRange {
  Color min = Color::white(); ///< one end of the blend
  Color max = Color::white(); ///< the other end
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0; ///< seconds into the cycle
  int count = 0;  ///< particles emitted
};

/// Where live particles are kept: moving with the system's transform, or left in the world.
enum class SimulationSpace { Local, World };

/// Where new particles start and which way they fly.
enum class EmitterShape {
  Cone,   ///< from a disc of `shapeRadius` facing forward, within `shapeAngle` of the forward axis
  Sphere, ///< from inside a ball of `shapeRadius`, outwards in every direction
};

/// Emits, moves and draws particles as quads facing the camera. Simulated on game time in the frame
/// update, the same with or without a window. A playing system emits for `duration` seconds per cycle
/// (repeating when `looping`); Stop ends the emission and lets the live particles finish.
class ParticleSystem : public Renderer {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// Each system draws from a generator of its own, so effects never shift the game's random sequence.
  ParticleSystem();

  float duration = 5;  ///< seconds of one emission cycle
  bool looping = true; ///< start the next cycle when one ends
  /// Starts playing whenever the system is enabled.
  bool playOnAwake = true;
  int maxParticles = 1000;                                  ///< emission pauses at this many live particles
  SimulationSpace simulationSpace = SimulationSpace::Local; ///< where live particles are kept

  FloatRange startLifetime{5}; ///< seconds a new particle lives
  FloatRange startSpeed{5};    ///< units per second along its direction
  FloatRange startSize{1};     ///< width of its quad
  ColorRange startColor;       ///< its colour at birth
  /// Multiplies the start colour over each particle's life (0: birth, 1: death).
  Gradient colorOverLifetime;
  /// Times world gravity (9.81 down).
  float gravityModifier = 0;

  /// Particles per second while emitting.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;       ///< extra particles at set times of each cycle
  EmitterShape shape = EmitterShape::Cone; ///< where particles start
  float shapeAngle = 25;                   ///< degrees from the forward axis
  float shapeRadius = 1;                   ///< of the cone's base disc or the sphere

  /// Starts a new cycle (a system that is playing keeps going).
  void Play();
  /// Ends the emission; live particles play out.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  /// From Play until Stop, or until a finished non-looping system has no particles left.
  bool isPlaying() const { return _playing; }
  /// Playing and inside the emitting part of the cycle.
  bool isEmitting() const { return _emitting; }
  /// Live particles.
  int particleCount() const { return static_cast<int>(_particles.size()); }
  /// Seconds into the current cycle.
  float time() const { return _time; }
  /// Advances the simulation (the frame update calls it with the frame's game time).
  void Simulate(float deltaTime);

  /// Adds the live particles as quads facing the camera.
  void Collect(RenderCollector& collector) const override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const Material& defaultMaterial() const override;

private:
  struct Particle {
    Vec3 position; ///< in the simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  void Spawn();
  void RunEmission(float deltaTime);
  void EmitBetween(float from, float to);
  void AdvanceParticles(float deltaTime);
  float Pick(const FloatRange& range);
  struct Start {
    Vec3 offset;
    Vec3 direction;
  };
  /// Where a new particle starts and which way it flies, in local space.
  Start PickStart();

  std::vector<Particle> _particles;
  std::minstd_rand _random;
  float _time = 0;
  float _rateDebt = 0; ///< fraction of a particle owed by the rate
  bool _playing = false;
  bool _emitting = false;
};

} // namespace vb
