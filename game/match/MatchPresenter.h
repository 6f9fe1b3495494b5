#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Tovi {

class Gameplay_Driving;
struct MatchEvent;

/// Turns the match's events into what a player hears and sees: the countdown and clock beeps, the goal and
/// result sounds, the music of a match, the team's goal pop-up, crash sounds and sparks. It only reads the events (after the
/// frame's rules have run) and draws only from the sounds' own generator, so a match plays the same with or without it. Sits
/// beside the match director, whose clips it plays.
class MatchPresenter : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only heard and seen: skipped in a world without a view

  /// Presents one event.
  void Present(const MatchEvent& event);

protected:
  void LateUpdate() override;

private:
  /// The pictures of an event: crash sparks, a goal's pop-up.
  void ShowPictures(const MatchEvent& event);
  Gameplay_Driving* Director();

  vb::Ref<Gameplay_Driving> _director;
  uint64_t _seen = 0; ///< the serial of the last event presented
};

} // namespace Tovi
