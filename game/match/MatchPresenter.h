#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EntityTemplate.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Tovi {

class Gameplay_Driving;
struct MatchEvent;

/// Turns the match's events into what a player hears and sees: the countdown and clock beeps, the goal and
/// result sounds, the music of a match, the team's goal pop-up, a goal's explosion, camera shake and crowd roar
/// (all stronger for a faster ball), crash sounds and sparks. It only reads the events (after the frame's rules have
/// run) and draws only from the sounds' own generator, so a match plays the same with or without it. Sits beside the
/// match director, whose clips it plays.
class MatchPresenter : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only heard and seen: skipped in a world without a view

  vb::EntityTemplate _goalBlastTemplate; ///< a goal's explosion, made where the ball went in (content; may be empty)
  vb::AudioClipPtr _crowdRoarSfx;        ///< the crowd rising at a goal (content; may be absent)
  float _goalShake = 0.6f;               ///< camera shake at a goal, world units at the start (a fast ball doubles it)
  float _goalShakeSecs = 0.8f;           ///< how long a goal's shake fades over

  /// Presents one event.
  void Present(const MatchEvent& event);
  /// The strength of a goal's effects for a ball going in at `speed` m/s: 0 for a roll, 1 from 30 m/s up.
  static float GoalPower(float speed);

protected:
  void LateUpdate() override;

private:
  /// The pictures of an event: crash sparks, a goal's pop-up and explosion.
  void ShowPictures(const MatchEvent& event);
  Gameplay_Driving* Director();
  void PresentGoal(const MatchEvent& event);

  vb::Ref<Gameplay_Driving> _director;
  vb::Ref<vb::Entity> _goalBlast; ///< the last goal's explosion, cleared away when its replay starts
  uint64_t _seen = 0;             ///< the serial of the last event presented
};

} // namespace Tovi
