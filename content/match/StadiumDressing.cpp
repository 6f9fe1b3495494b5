/*
 * Draws the scenery of a look and moves its crowd. LateUpdate turns new goal events into a cheer
 * start time; Collect builds the pieces on the first draw and works out the crowd's lift from that
 * time, so no animation state is kept per group. FadeScreens, called by the fader, changes the
 * opacity stored in the pieces, which the next Collect reads.
 */
#include "content/match/StadiumDressing.h"

#include "content/match/OccluderFader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"

#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;
constexpr float SWAY_HEIGHT = 0.05f; // the idle crowd shifts about by this much
constexpr float JUMPS_PER_SECOND = 2.2f;

} // namespace

void StadiumDressing::Cheer() { _cheerStart = vb::Time::time(); }

float StadiumDressing::CrowdLift(int group, float time) const {
  const float phase = static_cast<float>(group) / CROWD_GROUPS;
  float lift = SWAY_HEIGHT * (0.5f + 0.5f * std::sin(time * 1.3f + phase * TWO_PI));
  const float since = time - _cheerStart;
  if (since >= 0 && since < cheerSeconds) {
    // Each group jumps on its own beat, less and less as the cheer dies away.
    const float fade = 1.0f - since / cheerSeconds;
    // The absolute value of a half-rate sine gives one hop per beat, 2.2 a second. With the
    // defaults, group 0 three seconds into a cheer has fade 0.5 and |sin(6.6 pi)| = 0.95, so about
    // 0.21 is added.
    lift += jumpHeight * fade * std::abs(std::sin((since * JUMPS_PER_SECOND + phase) * TWO_PI * 0.5f));
  }
  return lift;
}

void StadiumDressing::BuildOnce() const {
  if (_built) return;
  // Set even when there is no recipe, so one assigned after the first draw is not run.
  _built = true;
  if (recipe) _pieces = recipe();
}

void StadiumDressing::LateUpdate() {
  // Looked up, not asked of the game, which would make one where a test shows the arena alone.
  if (!_director) _director = vb::World::Current().FindFirst<Tovi::Gameplay_Driving>();
  const Tovi::Gameplay_Driving* director = _director.get();
  const Tovi::MatchEvents* events = director ? director->events() : nullptr;
  if (!events) return;
  for (const Tovi::MatchEvent& event : events->Since(_seen))
    if (event.type == Tovi::eMatchEvent::Goal) Cheer();
  // Moves past the events just read, so a goal starts one cheer and not a new one each frame.
  _seen = events->lastSerial();
}

void StadiumDressing::FadeScreens(const OccluderFader& fader) {
  const vb::Matrix4x4 model = transform().localToWorldMatrix();
  for (Piece& piece : _pieces)
    if (!piece.screenParts.empty()) piece.opacity = fader.Faded(piece.opacity, piece.screenParts, model);
}

void StadiumDressing::Collect(vb::RenderCollector& collector) const {
  BuildOnce();
  const vb::Matrix4x4 model = transform().drawnLocalToWorldMatrix();
  const float time = vb::Time::time();
  for (const Piece& piece : _pieces) {
    if (!piece.mesh || !piece.material) continue;
    if (piece.crowdGroup < 0) {
      collector.Add(*piece.mesh, *piece.material, model, false, false, piece.opacity * opacity);
      continue;
    }
    const vb::Matrix4x4 lifted = model * vb::Matrix4x4::Translate({0, CrowdLift(piece.crowdGroup, time), 0});
    collector.Add(*piece.mesh, *piece.material, lifted, false, false, opacity);
  }
}

const vb::Material& StadiumDressing::defaultMaterial() const {
  static const vb::Material fallback(vb::ShaderKind::Lit, vb::Color::white());
  return fallback;
}
